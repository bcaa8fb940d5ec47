"""The table of the game's sound effects, by the index the effect player knows them by."""

from dataclasses import dataclass
from typing import Callable

import numpy as np

import effects_dry as dry
import effects_wet as wet
from synth import (EFFECT_RATE as R, MUSIC_RATE, band, end_fade, envelope, level, place,
                   spectral_noise, tilted, upsample_loop, write_wav)


@dataclass(frozen=True)
class Effect:
    index: int
    accompanies: str
    loops: bool
    make: Callable
    rms_db: float = -18.0
    peak_db: float = -3.0

    @property
    def rate(self):
        return MUSIC_RATE if self.loops else R

    @property
    def file_name(self):
        return f"effect_{self.index:02d}.wav"


def massage(rng):
    """Hands kneading the foot to a calm, warm chord with a few soft chimes (played once)."""
    count = int(6.0 * R)
    t = np.arange(count) / R
    out = np.zeros(count)
    for i in range(6):
        rub_len = int(0.8 * R)
        rub = spectral_noise(rub_len, R, rng, tilted(band(220, 2000), -4.0)) * np.hanning(rub_len)
        place(out, rub, int((0.1 + i * 0.95) * R), 0.35 if i % 2 else 0.45)
    swell = np.clip(t / 1.2, 0.0, 1.0) * np.clip((6.0 - t) / 1.5, 0.0, 1.0)
    for freq in (174.61, 220.0, 261.63, 329.63):
        out += 0.09 * np.sin(2 * np.pi * freq * t + freq) * swell
    for moment, freq in ((0.4, 698.46), (1.6, 880.0), (2.8, 1046.5), (4.0, 880.0)):
        chime_len = int(1.6 * R)
        tc = np.arange(chime_len) / R
        chime = np.sin(2 * np.pi * freq * tc) + 0.25 * np.sin(2 * np.pi * 2.76 * freq * tc)
        place(out, chime * envelope(chime_len, R, 0.004, 0.45), int(moment * R), 0.12)
    return out


def ready_chime(rng):
    """The next-level button lighting up: four bright bell notes rising, with a shimmer."""
    count = int(0.9 * R)
    out = np.zeros(count)
    for i, freq in enumerate((1046.5, 1318.5, 1568.0, 2093.0)):
        note_len = int(0.5 * R)
        tn = np.arange(note_len) / R
        note = np.sin(2 * np.pi * freq * tn) + 0.3 * np.sin(2 * np.pi * 2.0 * freq * tn)
        place(out, note * envelope(note_len, R, 0.003, 0.16), int(i * 0.09 * R), 0.5 + 0.1 * i)
    sparkle = spectral_noise(count, R, rng, band(5000, 9000)) * envelope(count, R, 0.25, 0.2)
    return out + 0.05 * sparkle


def not_yet(_rng):
    """A tool pressed before its turn: a soft, friendly two-note wobble going down (uh-uh)."""
    count = int(0.36 * R)
    out = np.zeros(count)
    for moment, freq in ((0.0, 392.0), (0.15, 329.6)):
        note_len = int(0.17 * R)
        tn = np.arange(note_len) / R
        wobble = 1.0 + 0.03 * np.sin(2 * np.pi * 18.0 * tn)
        note = np.sin(2 * np.pi * np.cumsum(freq * wobble) / R)
        note += 0.2 * np.sin(2 * np.pi * np.cumsum(2 * freq * wobble) / R)
        place(out, note * envelope(note_len, R, 0.01, 0.07), int(moment * R))
    return out


EFFECTS = [
    Effect(0, "button click", False, dry.click, peak_db=-5.0),
    Effect(1, "soaping, showering (foam squish)", True, wet.soaping, -21.0, -4.0),
    Effect(2, "running water (shower)", True, wet.running_water, -21.0, -4.0),
    Effect(3, "squeezing gel or cream", False, wet.gel_squeeze),
    Effect(4, "towel rubbing", True, dry.towel, -22.0, -4.0),
    Effect(5, "nail clipper snip", False, dry.clipper),
    Effect(6, "cream dabbed and spread", False, wet.cream_dab),
    Effect(7, "spray hiss", True, dry.spray, -24.0, -6.0),
    Effect(8, "camera shutter", False, dry.shutter),
    Effect(9, "tissue wiping (paper rustle)", True, dry.tissue, -22.0, -4.0),
    Effect(10, "powder puffs", True, dry.powder, -22.0, -4.0),
    Effect(11, "massage (played once, over the faded music)", False, massage, -20.0, -4.0),
    Effect(12, "fish nibbling", False, wet.fish_nibble),
    Effect(13, "skin removal (peel)", False, dry.skin_peel),
    Effect(14, "skin scraping, tweezers", True, dry.scraping, -22.0, -4.0),
    Effect(15, "nail file rasp", False, dry.nail_file),
    Effect(16, "sponge squish", True, wet.sponge, -21.0, -4.0),
    Effect(17, "nail brush scrub", False, dry.nail_brush),
    Effect(18, "cotton bud dab", False, dry.cotton_bud, peak_db=-6.0),
    Effect(19, "fish tapped (bloop)", False, wet.fish_tap),
    Effect(20, "oil drop", False, wet.oil_drop),
    Effect(21, "next-level button ready (rising chime)", False, ready_chime, peak_db=-6.0),
    Effect(22, "tool pressed before its turn (soft uh-uh)", False, not_yet, peak_db=-8.0),
]


def render(effect):
    """Makes one effect at the rate it is stored at (see `rate`).

    One-shots are faded to silence at both ends; loops are left periodic and are stored at the
    music's rate, resampled round the loop, so that an output running at that rate plays them
    unconverted: a converter pads a clip's ends with silence, which would tick at the seam.
    """
    samples = effect.make(np.random.default_rng(1000 + effect.index))
    if effect.loops:
        samples = upsample_loop(samples, MUSIC_RATE // R)
    else:
        samples = samples * end_fade(len(samples), R, 0.01) * end_fade(len(samples), R, 0.001)[::-1]
    return level(samples, effect.rms_db, effect.peak_db)


def write_all(out_dir):
    for effect in EFFECTS:
        write_wav(out_dir / effect.file_name, render(effect), effect.rate)
        print(f"{effect.file_name}: {effect.accompanies}")
