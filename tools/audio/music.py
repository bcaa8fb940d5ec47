"""Renders the music tracks, evens out their loudness and encodes them as Ogg Vorbis."""

import shutil
import subprocess
import tempfile
from pathlib import Path

import numpy as np

from arranger import Arranger
from synth import MUSIC_RATE as R, db, write_wav
from tracks import TRACKS

TARGET_RMS_DB = -21.0
CEILING_DB = -3.0
# Mono, as phone and tablet speakers play it; at quality 5 the codec's own error at the start
# and end of the file stays too small to be heard as a tick where the loop joins.
VORBIS_QUALITY = 5


def soft_limit(x, threshold, ceiling):
    """Leaves quiet samples alone and bends louder ones smoothly under the ceiling.

    It looks at one sample at a time, so it cannot disturb the seam of a loop.
    """
    magnitude = np.abs(x)
    over = magnitude > threshold
    room = ceiling - threshold
    bent = threshold + room * np.tanh((magnitude[over] - threshold) / room)
    out = x.copy()
    out[over] = np.sign(x[over]) * bent
    return out


def master(mix):
    mix = mix - mix.mean()
    rms = np.sqrt(np.mean(mix**2))
    return soft_limit(mix * db(TARGET_RMS_DB) / rms, db(CEILING_DB - 3.0), db(CEILING_DB))


def decoded(path):
    return subprocess.run(["sox", str(path), "-t", "f32", "-"], capture_output=True,
                          check=True).stdout


def encode(samples, target):
    """Writes a temporary WAV and lets sox encode it; the loop keeps its exact sample count.

    Each encoding gets a random Ogg serial number, so a file whose sound has not changed is
    left as it is rather than rewritten with different bytes.
    """
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "track.wav"
        write_wav(wav, samples, R)
        fresh = Path(scratch) / "track.ogg"
        subprocess.run(["sox", str(wav), "-C", str(VORBIS_QUALITY), str(fresh)], check=True)
        if target.exists() and decoded(target) == decoded(fresh):
            return
        partial = target.with_suffix(".part.ogg")
        shutil.copyfile(fresh, partial)
        partial.replace(target)


def write_all(out_dir, only=None):
    for track in TRACKS:
        if only is not None and track.index not in only:
            continue
        encode(master(Arranger(track).render()), out_dir / track.file_name)
        print(f"{track.file_name}: {track.seconds:.1f} s, {track.plays_in}")
