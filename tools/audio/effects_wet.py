"""Wet sounds: soap foam, the shower, gel and cream, the sponge, oil drops and the fish."""

import numpy as np

from synth import (EFFECT_RATE as R, band, bubble, chirp, envelope, hann_burst, periodic_lfo,
                   place, resonator, seconds, spectral_noise, tilted)


def scatter_bubbles(buffer, rng, count, freq_range, length_range, gain_range, loop, rise=1.6):
    """Sprinkles bubble pops at random moments; the foam and trickle of every wet loop."""
    for _ in range(count):
        freq = np.exp(rng.uniform(*np.log(freq_range)))
        length = rng.uniform(*length_range)
        gain = rng.uniform(*gain_range)
        place(buffer, bubble(R, freq, length, rise), rng.integers(len(buffer)), gain, loop)


def soaping(rng):
    """Hands working soap into foam: a squelchy rub that swells with each stroke, fizzing."""
    count = int(3.0 * R)
    rub = spectral_noise(count, R, rng, tilted(band(350, 2600), -2.0))
    strokes = periodic_lfo(count, 7, depth=0.7)
    formant = 700.0 + 700.0 * strokes
    squelch = resonator(rub, formant, 4.0, R, loop=True)
    squelch /= np.std(squelch)
    out = (0.55 * squelch + 0.25 * rub) * (0.35 + 0.65 * strokes)
    scatter_bubbles(out, rng, 260, (1500, 4000), (0.006, 0.02), (0.1, 0.5), True)
    scatter_bubbles(out, rng, 40, (700, 1600), (0.02, 0.05), (0.2, 0.5), True)
    return out


def running_water(rng):
    """The shower: a hiss of falling water, splashing unevenly, over a babble of droplets."""
    count = int(3.0 * R)
    hiss = spectral_noise(count, R, rng, tilted(band(300, 7500), -2.5))
    body = spectral_noise(count, R, rng, band(90, 450))
    gusts = np.abs(spectral_noise(count, R, rng, band(None, 25.0)))
    spatter = spectral_noise(count, R, rng, band(1200, 6000)) * gusts
    out = 0.4 * hiss + 0.3 * body + 0.35 * spatter
    scatter_bubbles(out, rng, 450, (450, 2400), (0.01, 0.04), (0.3, 1.0), True, rise=1.2)
    return out


def gel_squeeze(rng):
    """Gel squeezed out of a tube: a wobbling squelch that ends in a soft blorp."""
    count = int(0.55 * R)
    t = seconds(count, R)
    noise = rng.standard_normal(count)
    sweep = 1900.0 * (350.0 / 1900.0) ** (t / t[-1])
    squelch = resonator(noise, sweep, 7.0, R)
    squelch /= np.std(squelch)
    wobble = 0.55 + 0.45 * np.sin(2 * np.pi * 14.0 * t) ** 2
    out = squelch * wobble * envelope(count, R, 0.03, 0.16)
    blorp = chirp(230.0, 105.0, int(0.16 * R), R) * envelope(int(0.16 * R), R, 0.01, 0.05)
    place(out, blorp, int(0.3 * R), 1.4)
    return out


def cream_dab(rng):
    """A dollop of cream pressed on the skin and spread: a round plop and a smooth smear."""
    count = int(0.6 * R)
    t = seconds(count, R)
    plop = chirp(320.0, 170.0, int(0.12 * R), R) * envelope(int(0.12 * R), R, 0.004, 0.04)
    smear = resonator(rng.standard_normal(count), 950.0 - 350.0 * t / t[-1], 2.5, R)
    smear /= np.std(smear)
    out = 0.45 * smear * envelope(count, R, 0.09, 0.16, curve=2.0)
    place(out, plop, 0, 1.3)
    return out


def sponge(rng):
    """A soaked sponge squeezed and rubbed: slow wet squishes with drips running off."""
    count = int(2.0 * R)
    wet = spectral_noise(count, R, rng, tilted(band(150, 1600), -2.0))
    squeeze = periodic_lfo(count, 3, depth=0.85)
    squish = resonator(wet, 380.0 + 600.0 * squeeze, 5.0, R, loop=True)
    squish /= np.std(squish)
    out = (0.6 * squish + 0.15 * wet) * (0.2 + 0.8 * squeeze**1.5)
    scatter_bubbles(out, rng, 26, (350, 1400), (0.03, 0.07), (0.3, 0.7), True, rise=1.0)
    scatter_bubbles(out, rng, 90, (1500, 3800), (0.006, 0.015), (0.1, 0.3), True)
    return out


def oil_drop(rng):
    """A drop of essential oil falling on the foot: a round plink and a smaller second drip."""
    count = int(0.6 * R)
    out = np.zeros(count)
    tap = rng.standard_normal(int(0.003 * R)) * hann_burst(int(0.003 * R))
    place(out, tap, 0, 0.3)
    place(out, bubble(R, 780.0, 0.16, rise=2.2, decay=0.05), int(0.004 * R), 1.0)
    place(out, bubble(R, 1250.0, 0.1, rise=1.8, decay=0.03), int(0.24 * R), 0.45)
    place(out, bubble(R, 1600.0, 0.06, rise=1.5, decay=0.02), int(0.36 * R), 0.2)
    return out


def fish_nibble(rng):
    """Little fish nibbling at the skin: a quick run of tiny kissing pips."""
    count = int(0.42 * R)
    out = np.zeros(count)
    for i, moment in enumerate((0.0, 0.075, 0.165, 0.235, 0.31)):
        freq = rng.uniform(850.0, 1250.0) * (1.0 + 0.08 * i)
        pip = chirp(freq, freq * 2.1, int(0.028 * R), R) * envelope(int(0.028 * R), R, 0.002, 0.008)
        click = rng.standard_normal(int(0.002 * R)) * 0.25
        place(out, click, int(moment * R))
        place(out, pip, int(moment * R) + 20, rng.uniform(0.6, 1.0))
    return out


def fish_tap(rng):
    """A fish tapped on the nose: a cartoon bloop with a little squeak and a trail of bubbles."""
    count = int(0.5 * R)
    out = np.zeros(count)
    length = int(0.15 * R)
    glide = 420.0 * (2.2 ** np.linspace(0.0, 1.0, length))
    glide *= 1.0 + 0.03 * np.sin(2 * np.pi * 28.0 * seconds(length, R))
    bloop = np.sin(2 * np.pi * np.cumsum(glide) / R) * envelope(length, R, 0.008, 0.06)
    place(out, bloop, 0, 1.0)
    squeak = chirp(1100.0, 1700.0, int(0.07 * R), R) * envelope(int(0.07 * R), R, 0.004, 0.025)
    place(out, squeak, int(0.14 * R), 0.55)
    for i in range(5):
        place(out, bubble(R, rng.uniform(1400, 2600), 0.03), int((0.24 + 0.045 * i) * R), 0.3)
    return out
