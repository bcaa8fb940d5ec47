"""Dry sounds: the click, towel, tissue, powder, spray, clipper, file, brush, camera and the rest."""

import numpy as np

from synth import (EFFECT_RATE as R, band, bubble, chirp, envelope, hann_burst, periodic_lfo,
                   place, resonator, seconds, spectral_noise, tilted)


def ring(freqs, decays, length, gains=None):
    """A struck bit of metal: a few inharmonic partials dying away at their own rates."""
    count = int(length * R)
    t = seconds(count, R)
    gains = gains or [1.0] * len(freqs)
    out = sum(g * np.sin(2 * np.pi * f * t) * np.exp(-t / d) for f, d, g in zip(freqs, decays, gains))
    return out * envelope(count, R, 0.0005, length)


def burst(rng, length, lo, hi, decay):
    count = max(4, int(length * R))
    noise = spectral_noise(count, R, rng, band(lo, hi))
    return noise * envelope(count, R, 0.0005, decay)


def strokes(count, per_loop, sharpness=1.5, floor=0.1):
    """Back-and-forth rubbing: one swell per stroke, never quite silent between strokes."""
    swell = np.abs(np.sin(np.pi * per_loop * np.arange(count) / count)) ** sharpness
    return floor + (1.0 - floor) * swell


def crackle(rng, count, density, lo, hi):
    """Sparse random ticks, filtered: paper fibres, bristles, file teeth."""
    ticks = np.zeros(count)
    hits = rng.integers(0, count, int(density * count / R))
    ticks[hits] = rng.uniform(-1.0, 1.0, len(hits))
    return spectral_noise_from(ticks, band(lo, hi))


def spectral_noise_from(signal, gain):
    spectrum = np.fft.rfft(signal)
    freqs = np.maximum(np.fft.rfftfreq(len(signal), 1.0 / R), 1e-3)
    shaped = np.fft.irfft(spectrum * gain(freqs), len(signal))
    return shaped / (np.std(shaped) + 1e-12)


def click(rng):
    """The interface button: a short, friendly wooden pop."""
    count = int(0.09 * R)
    tone = chirp(1900.0, 950.0, count, R) * envelope(count, R, 0.0008, 0.014)
    overtone = np.sin(2 * np.pi * 3300.0 * seconds(count, R)) * envelope(count, R, 0.0005, 0.005)
    out = tone + 0.35 * overtone
    place(out, burst(rng, 0.003, 2500, None, 0.001), 0, 0.3)
    return out


def towel(rng):
    """A fluffy towel rubbed to and fro over the skin."""
    count = int(2.0 * R)
    cloth = spectral_noise(count, R, rng, tilted(band(600, 6500), -3.0))
    rub = strokes(count, 4)
    brighter = resonator(cloth, 2000.0 + 1400.0 * periodic_lfo(count, 2), 1.2, R, loop=True)
    brighter /= np.std(brighter)
    fibres = crackle(rng, count, 900, 2500, 8000)
    return (0.5 * cloth + 0.5 * brighter + 0.15 * fibres) * rub


def spray(rng):
    """An aerosol held down: a bright steady hiss with a slight flutter."""
    count = int(2.0 * R)
    hiss = spectral_noise(count, R, rng, band(2600, 10000))
    sibilance = resonator(hiss, 6200.0, 1.6, R, loop=True)
    sibilance /= np.std(sibilance)
    return (0.6 * hiss + 0.4 * sibilance) * periodic_lfo(count, 14, depth=0.1)


def tissue(rng):
    """A paper tissue wiped over the foot: a crinkly rustle with each stroke."""
    count = int(2.0 * R)
    rub = strokes(count, 4, sharpness=2.0, floor=0.15)
    crinkle = crackle(rng, count, 1400, 1800, 9000)
    crinkle *= np.where(rng.random(count) < 0.5, 1.0, 0.4)
    wipe = spectral_noise(count, R, rng, tilted(band(900, 5000), -2.0))
    return (0.7 * crinkle + 0.35 * wipe) * rub


def powder(rng):
    """Talc puffed from a bottle: soft poofs, each followed by a sprinkle of falling grains."""
    count = int(2.0 * R)
    out = np.zeros(count)
    for i in range(4):
        start = int(i * count / 4)
        puff = spectral_noise(int(0.5 * R), R, rng, tilted(band(180, 2800), -3.0))
        place(out, puff * envelope(int(0.5 * R), R, 0.018, 0.08), start, 1.0, loop=True)
        for _ in range(26):
            grain = bubble(R, rng.uniform(4500, 7000), 0.006, rise=0.4)
            place(out, grain, start + rng.integers(int(0.05 * R), int(0.45 * R)), 0.18, loop=True)
    return out + 0.03 * spectral_noise(count, R, rng, band(3000, 8000))


def clipper(rng):
    """The nail clipper closing: a sharp metallic snip and the jaw springing back."""
    count = int(0.28 * R)
    out = np.zeros(count)
    snip = ring([3150, 4730, 6240, 7900], [0.05, 0.035, 0.025, 0.02], 0.12, [1, 0.7, 0.5, 0.3])
    place(out, burst(rng, 0.004, 2500, None, 0.0012), int(0.01 * R), 1.2)
    place(out, snip, int(0.01 * R), 0.5)
    place(out, np.sin(2 * np.pi * 180 * seconds(600, R)) * envelope(600, R, 0.001, 0.012),
          int(0.01 * R), 0.4)
    place(out, burst(rng, 0.003, 3000, None, 0.001), int(0.12 * R), 0.45)
    place(out, ring([2600, 4100], [0.03, 0.02], 0.06), int(0.12 * R), 0.2)
    return out


def rasp_stroke(rng, length, tooth_rate, brightness):
    """One stroke of a file or scraper: noise chopped by the teeth passing under it."""
    count = int(length * R)
    t = seconds(count, R)
    grit = spectral_noise(count, R, rng, band(1400, 9500))
    teeth = 0.35 + 0.65 * (np.sin(np.pi * tooth_rate * t) ** 2) ** 3
    body = resonator(grit, brightness, 2.0, R)
    body /= np.std(body)
    return (0.5 * grit + 0.5 * body) * teeth * envelope(count, R, 0.03, length / 2.5, curve=0.7)


def nail_file(rng):
    """A nail file pushed and pulled across the nail: two gritty rasps."""
    out = np.zeros(int(0.9 * R))
    place(out, rasp_stroke(rng, 0.38, 120.0, 3600.0), 0, 1.0)
    place(out, rasp_stroke(rng, 0.38, 105.0, 3000.0), int(0.44 * R), 0.85)
    return out


def scraping(rng):
    """The scraper and the tweezers at work: quick gritty strokes with small metal ticks."""
    count = int(2.0 * R)
    out = np.zeros(count)
    for i in range(8):
        stroke = rasp_stroke(rng, 0.17, rng.uniform(150, 220), rng.uniform(2800, 4200))
        place(out, stroke, i * count // 8, 0.8 if i % 2 else 1.0, loop=True)
        if i % 2 == 0:
            tick = ring([4100, 6300], [0.02, 0.012], 0.05)
            place(out, tick, i * count // 8 + int(0.14 * R), 0.25, loop=True)
    return out


def skin_peel(rng):
    """Dead skin lifting off: a quick rising zip ending in a tiny pop."""
    count = int(0.36 * R)
    t = seconds(count, R)
    rip = resonator(rng.standard_normal(count), 1200.0 * (4.5 ** (t / t[-1])), 5.0, R)
    rip /= np.std(rip)
    out = rip * envelope(count, R, 0.012, 0.1)
    place(out, bubble(R, 720.0, 0.035), int(0.2 * R), 0.6)
    return out


def nail_brush(rng):
    """A little brush scrubbing under the nails: four quick bristly strokes."""
    out = np.zeros(int(0.8 * R))
    for i in range(4):
        count = int(0.17 * R)
        bristles = crackle(rng, count, 2500, 2400, 10000)
        hush = spectral_noise(count, R, rng, band(3000, 9000))
        stroke = (0.7 * bristles + 0.3 * hush) * envelope(count, R, 0.02, 0.06)
        place(out, stroke, int(i * 0.18 * R), 1.0 if i % 2 == 0 else 0.75)
    return out


def cotton_bud(rng):
    """A cotton bud dabbed on: two soft, muffled dabs."""
    out = np.zeros(int(0.5 * R))
    for moment, gain in ((0.0, 1.0), (0.24, 0.7)):
        count = int(0.17 * R)
        fluff = spectral_noise(count, R, rng, tilted(band(700, 3800), -3.0)) * hann_burst(count)
        tap = np.sin(2 * np.pi * 260 * seconds(400, R)) * envelope(400, R, 0.001, 0.012)
        place(out, fluff, int(moment * R), 0.6 * gain)
        place(out, tap, int(moment * R) + 200, 0.5 * gain)
    return out


def shutter(rng):
    """The photo: a camera's click-clack with the whirr of the film moving on."""
    out = np.zeros(int(0.5 * R))
    for moment, pitch, gain in ((0.0, 1.0, 1.0), (0.1, 0.82, 0.8)):
        start = int(moment * R)
        place(out, burst(rng, 0.006, 1500, 9000, 0.0018), start, 1.1 * gain)
        place(out, ring([2200 * pitch, 3750 * pitch], [0.018, 0.01], 0.04), start, 0.35 * gain)
        thump = np.sin(2 * np.pi * 120 * seconds(900, R)) * envelope(900, R, 0.001, 0.02)
        place(out, thump, start, 0.5 * gain)
    whirr = spectral_noise(int(0.2 * R), R, rng, band(1800, 6000))
    motor = 0.6 + 0.4 * np.sin(2 * np.pi * 55 * seconds(len(whirr), R))
    place(out, whirr * motor * hann_burst(len(whirr)), int(0.2 * R), 0.12)
    return out
