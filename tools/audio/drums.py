"""Light percussion for the music: nothing harsh, nothing that would startle a child."""

import numpy as np

from synth import MUSIC_RATE as R, band, envelope, spectral_noise


def _noise(rng, length, lo, hi):
    return spectral_noise(int(length * R), R, rng, band(lo, hi))


def kick(rng):
    count = int(0.22 * R)
    t = np.arange(count) / R
    pitch = 48.0 + 95.0 * np.exp(-t / 0.03)
    return np.sin(2 * np.pi * np.cumsum(pitch) / R) * envelope(count, R, 0.002, 0.09)


def snare(rng):
    count = int(0.18 * R)
    t = np.arange(count) / R
    tone = np.sin(2 * np.pi * 185.0 * t) * np.exp(-t / 0.035)
    return 0.5 * tone + 0.45 * _noise(rng, 0.18, 900, 7000) * envelope(count, R, 0.001, 0.05)


def clap(rng):
    count = int(0.2 * R)
    out = np.zeros(count)
    for delay in (0.0, 0.011, 0.021):
        start = int(delay * R)
        hit = _noise(rng, 0.012, 800, 5000) * envelope(int(0.012 * R), R, 0.0005, 0.004)
        out[start:start + len(hit)] += hit
    tail = _noise(rng, 0.2, 800, 5000) * envelope(count, R, 0.022, 0.05)
    return 0.6 * out + 0.4 * tail


def hat(rng):
    count = int(0.06 * R)
    return _noise(rng, 0.06, 6500, None) * envelope(count, R, 0.0005, 0.018)


def shaker(rng):
    count = int(0.09 * R)
    return _noise(rng, 0.09, 4500, 12000) * envelope(count, R, 0.018, 0.025, curve=2.0)


def woodblock(rng):
    count = int(0.12 * R)
    t = np.arange(count) / R
    tone = np.sin(2 * np.pi * 920.0 * t) * np.exp(-t / 0.035)
    tone += 0.4 * np.sin(2 * np.pi * 2430.0 * t) * np.exp(-t / 0.015)
    return tone * envelope(count, R, 0.0005, 0.12)


def triangle(rng):
    count = int(1.4 * R)
    t = np.arange(count) / R
    partials = [(1760.0, 1.0, 0.7), (5100.0, 0.4, 0.35), (8960.0, 0.2, 0.2)]
    tone = sum(a * np.sin(2 * np.pi * f * t) * np.exp(-t / d) for f, a, d in partials)
    return tone * envelope(count, R, 0.001, 1.4)


def tambourine(rng):
    count = int(0.25 * R)
    t = np.arange(count) / R
    jingles = sum(np.sin(2 * np.pi * f * t) for f in (4800.0, 6900.0, 8700.0)) / 3.0
    jingles *= np.exp(-t / 0.07)
    return 0.5 * jingles + 0.5 * _noise(rng, 0.25, 5000, 13000) * envelope(count, R, 0.002, 0.06)


DRUMS = {
    "kick": kick,
    "snare": snare,
    "clap": clap,
    "hat": hat,
    "shaker": shaker,
    "woodblock": woodblock,
    "triangle": triangle,
    "tambourine": tambourine,
}
