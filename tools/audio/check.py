#!/usr/bin/python3
"""Checks the shipped sounds: format, length, loudness, clipping, loop seams, size, and that
SDL2_mixer loads every file. Prints one line a file and exits non-zero on any fault.

Usage: tools/audio/check.py [DIR]   (default: content/audio)
"""

import ctypes
import ctypes.util
import os
import subprocess
import sys
import wave
from pathlib import Path

import numpy as np

from effects import EFFECTS
from tracks import TRACKS

REPO = Path(__file__).resolve().parents[2]
MAX_TOTAL_BYTES = 6 * 1024 * 1024
CLIP = 32700 / 32768
# A loop cut at a wrong sample leaves a prediction error of -25 dBFS or more at the join; the
# codec's own error in soft, smooth music leaves about -45, which nobody hears under the music.
AUDIBLE_TICK = 10 ** (-40 / 20)


def read_wav(path):
    with wave.open(str(path), "rb") as wav:
        fmt = (wav.getnchannels(), wav.getsampwidth(), wav.getframerate())
        data = np.frombuffer(wav.readframes(wav.getnframes()), dtype="<i2") / 32768.0
    return fmt, data.reshape(-1, fmt[0])


def read_ogg(path):
    """Decodes through sox to 32-bit floats: the samples a player will hear."""
    info = [subprocess.run(["soxi", flag, str(path)], capture_output=True, text=True,
                           check=True).stdout for flag in ("-r", "-c")]
    raw = subprocess.run(["sox", str(path), "-t", "f32", "-"], capture_output=True,
                         check=True).stdout
    rate, channels = int(info[0]), int(info[1])
    return rate, np.frombuffer(raw, dtype="<f4").reshape(-1, channels).astype(float)


def seam_tick(x, order=24):
    """How loud a tick the loop makes where its end runs into its start.

    A linear predictor fitted to the whole file guesses each sample from the ones before; at a
    seamless join it guesses the first samples from the last ones as well as anywhere else.
    Returns the worst error at the join and the 99.9th percentile of the errors inside.
    """
    x = x.mean(axis=1)
    rows = np.lib.stride_tricks.sliding_window_view(x, order + 1)
    sample = rows[:: max(1, len(rows) // 20000)]
    coeffs = np.linalg.lstsq(sample[:, :-1], sample[:, -1], rcond=None)[0]
    inside = np.abs(rows[:, :-1] @ coeffs - rows[:, -1])
    join = np.lib.stride_tricks.sliding_window_view(np.concatenate([x[-order:], x[:8]]), order + 1)
    return np.max(np.abs(join[:, :-1] @ coeffs - join[:, -1])), np.percentile(inside, 99.9)


def check_seam(path, x, faults):
    """A join passes when its tick is no worse than the file's own steps, or too faint to hear."""
    tick, inside = seam_tick(x)
    if tick > max(inside, AUDIBLE_TICK):
        faults.append(f"{path.name}: the loop ticks at the join ({dbfs(tick):.0f} dBFS, "
                      f"the steps inside reach {dbfs(inside):.0f} dBFS)")
    return f" join {dbfs(tick):4.0f}/{dbfs(inside):4.0f} dBFS"


def dbfs(value):
    return 20 * np.log10(max(value, 1e-9))


def stats(x):
    return dbfs(np.sqrt(np.mean(x**2))), dbfs(np.max(np.abs(x))), int(np.sum(np.abs(x) >= CLIP))


def check_effect(path, effect, faults):
    (channels, width, rate), x = read_wav(path)
    if (channels, width) != (1, 2) or rate not in (22050, 44100):
        faults.append(f"{path.name}: {channels} channels, {8 * width}-bit, {rate} Hz; "
                      "want mono 16-bit at 22050 or 44100 Hz")
    rms, peak, clipped = stats(x)
    line = f"{path.name}: {len(x) / rate:5.2f} s rms {rms:6.1f} dBFS peak {peak:5.1f} dBFS"
    if effect.loops:
        line += check_seam(path, x, faults)
    elif max(abs(x[0, 0]), abs(x[-1, 0])) > 0.01:
        faults.append(f"{path.name}: a one-shot must start and end near silence")
    return line, peak, clipped


def check_track(path, track, faults):
    rate, x = read_ogg(path)
    seconds = len(x) / rate
    rms, peak, clipped = stats(x)
    if x.shape[1] != 1:
        faults.append(f"{path.name}: {x.shape[1]} channels, want mono")
    line = f"{path.name}: {seconds:5.2f} s rms {rms:6.1f} dBFS peak {peak:5.1f} dBFS"
    line += check_seam(path, x, faults)
    if not 30.0 <= seconds <= 60.0:
        faults.append(f"{path.name}: {seconds:.1f} s long, want a 30 to 60 s loop")
    if abs(seconds - track.seconds) > 0.01:
        faults.append(f"{path.name}: {seconds:.3f} s, the loop is {track.seconds:.3f} s")
    if not -24.0 <= rms <= -17.0:
        faults.append(f"{path.name}: rms {rms:.1f} dBFS, want a modest -24 to -17")
    return line, peak, clipped


def sdl_mixer():
    """Opens SDL2_mixer on the dummy audio driver, or returns None when it is not installed."""
    sdl_name = ctypes.util.find_library("SDL2-2.0") or ctypes.util.find_library("SDL2")
    mix_name = ctypes.util.find_library("SDL2_mixer-2.0") or ctypes.util.find_library("SDL2_mixer")
    if not sdl_name or not mix_name:
        return None
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    sdl, mix = ctypes.CDLL(sdl_name), ctypes.CDLL(mix_name)
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    mix.Mix_LoadWAV_RW.restype = ctypes.c_void_p
    mix.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
    mix.Mix_LoadMUS.restype = ctypes.c_void_p
    mix.Mix_FreeChunk.argtypes = [ctypes.c_void_p]
    mix.Mix_FreeMusic.argtypes = [ctypes.c_void_p]
    mix.Mix_Init(0x10)  # MIX_INIT_OGG
    if sdl.SDL_Init(0x10) != 0 or mix.Mix_OpenAudio(44100, 0x8010, 2, 1024) != 0:
        return None
    return sdl, mix


def sdl_loads(mixer, path):
    sdl, mix = mixer
    if path.suffix == ".wav":
        chunk = mix.Mix_LoadWAV_RW(sdl.SDL_RWFromFile(str(path).encode(), b"rb"), 1)
        if chunk:
            mix.Mix_FreeChunk(chunk)
        return bool(chunk)
    music = mix.Mix_LoadMUS(str(path).encode())
    if music:
        mix.Mix_FreeMusic(music)
    return bool(music)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else REPO / "content" / "audio"
    faults = []
    mixer = sdl_mixer()
    print("SDL2_mixer not found: the load test is skipped" if mixer is None
          else "every file is also loaded through SDL2_mixer")
    checks = [(folder / e.file_name, e, check_effect) for e in EFFECTS]
    checks += [(folder / t.file_name, t, check_track) for t in TRACKS]
    for path, item, check in checks:
        if not path.exists():
            faults.append(f"{path.name}: missing")
            continue
        try:
            line, peak, clipped = check(path, item, faults)
        except (wave.Error, EOFError, ValueError, subprocess.CalledProcessError) as error:
            faults.append(f"{path.name}: cannot be read ({error})")
            continue
        print(line)
        if clipped or peak > -0.5:
            faults.append(f"{path.name}: clips ({clipped} samples at full scale, peak {peak:.1f})")
        if mixer and not sdl_loads(mixer, path):
            faults.append(f"{path.name}: SDL2_mixer cannot load it")
    total = sum(p.stat().st_size for p in folder.iterdir() if p.suffix in (".wav", ".ogg"))
    print(f"total {total / 1e6:.2f} MB in {folder}")
    if total > MAX_TOTAL_BYTES:
        faults.append(f"{folder}: {total} bytes, over the {MAX_TOTAL_BYTES} allowed")
    for fault in faults:
        print("FAULT", fault)
    print(f"{len(checks) - len({f.split(':')[0] for f in faults})} passed, "
          f"{len({f.split(':')[0] for f in faults})} failed")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
