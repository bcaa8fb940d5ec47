"""The little band that plays the game's music: each instrument turns (pitch, length, loudness)
into a mono note, made from a handful of sine partials with their own decays."""

import numpy as np

from synth import MUSIC_RATE as R, band, envelope, spectral_noise


def additive(freq, length, partials, attack, gate=None, release=0.08, vibrato=None, scoop=None):
    """Sums partials (ratio, amplitude, decay seconds or None for steady) on one pitch.

    `gate` ends a held note with a `release` fade; `vibrato` is (rate Hz, cents, delay s);
    `scoop` is (cents, seconds): the note slides up into pitch from below, like a blown horn.
    """
    count = int(length * R)
    t = np.arange(count) / R
    pitch = np.full(count, freq)
    if vibrato:
        rate, cents, delay = vibrato
        depth = np.clip((t - delay) / 0.25, 0.0, 1.0) * cents / 1200.0
        pitch *= 2.0 ** (depth * np.sin(2 * np.pi * rate * t))
    if scoop:
        pitch *= 2.0 ** (-scoop[0] / 1200.0 * np.exp(-t / scoop[1]))
    phase = 2 * np.pi * np.cumsum(pitch) / R
    out = np.zeros(count)
    for ratio, amp, decay in partials:
        if freq * ratio < 0.45 * R:
            tone = np.sin(ratio * phase + ratio)
            out += amp * (tone * np.exp(-t / decay) if decay else tone)
    shape = np.sin(0.5 * np.pi * np.clip(t / attack, 0.0, 1.0)) ** 2
    if gate is not None:
        shape *= np.clip(1.0 - (t - gate) / release, 0.0, 1.0)
    return out * shape * _tail_fade(count)


def _tail_fade(count):
    fade = np.ones(count)
    n = min(count, int(0.005 * R))
    fade[-n:] = np.linspace(1.0, 0.0, n)
    return fade


def _ring(freq, base):
    """Low notes ring longer than high ones, as on a real string or bar."""
    return base * (262.0 / freq) ** 0.5


def pluck(freq, dur, vel):
    """Harp or ukulele string: bright at the pluck, mellowing as it rings."""
    ring = _ring(freq, 0.9)
    partials = [(k, k**-1.4, ring / (1.0 + 0.12 * k * k)) for k in range(1, 14)]
    return vel * additive(freq, min(dur + ring * 2.0, 3.0), partials, 0.002)


def pizz(freq, dur, vel):
    """Plucked violin or double bass: short and woody."""
    ring = _ring(freq, 0.28)
    partials = [(k, k**-1.2, ring / (1.0 + 0.3 * k)) for k in range(1, 10)]
    return vel * additive(freq, ring * 4.0, partials, 0.003)


def marimba(freq, dur, vel):
    ring = _ring(freq, 0.45)
    partials = [(1.0, 1.0, ring), (4.0, 0.25, ring * 0.2), (10.0, 0.06, ring * 0.06)]
    return vel * additive(freq, ring * 4.5, partials, 0.0015)


def glock(freq, dur, vel):
    """Glockenspiel: a sweet bell with bright inharmonic overtones."""
    partials = [(1.0, 1.0, 1.1), (2.76, 0.35, 0.45), (5.4, 0.18, 0.2), (8.93, 0.08, 0.1)]
    return vel * additive(freq, 2.6, partials, 0.001)


def vibes(freq, dur, vel):
    """Vibraphone with its slow shimmer; underwater music for the fish."""
    note = additive(freq, 3.0, [(1.0, 1.0, 1.6), (4.0, 0.15, 0.4), (10.0, 0.03, 0.1)], 0.002)
    t = np.arange(len(note)) / R
    return vel * note * (1.0 - 0.3 * (0.5 + 0.5 * np.sin(2 * np.pi * 5.2 * t)))


def epiano(freq, dur, vel):
    """Soft electric piano: warm with a faint bell on the attack."""
    ring = _ring(freq, 1.6)
    partials = [(1.0, 1.0, ring), (2.0, 0.28, ring * 0.5), (3.0, 0.1, ring * 0.3),
                (14.0, 0.04, 0.03)]
    return vel * additive(freq, dur + 0.5, partials, 0.003, gate=dur, release=0.45)


def flute(freq, dur, vel):
    partials = [(1.0, 1.0, None), (2.0, 0.3, None), (3.0, 0.1, None), (4.0, 0.04, None)]
    note = additive(freq, dur + 0.12, partials, 0.05, gate=dur, release=0.11,
                    vibrato=(5.0, 14.0, 0.18))
    breath = spectral_noise(len(note), R, np.random.default_rng(int(freq)), band(freq * 2, 9000))
    breath *= envelope(len(note), R, 0.02, 0.06)
    return vel * (note + 0.05 * breath)


def toy_lead(freq, dur, vel):
    """A soft square-wave lead like a toy keyboard; cheerful without being shrill."""
    partials = [(k, (1.0 / k) * 0.8 ** k, None) for k in (1, 3, 5, 7, 9)]
    note = additive(freq, dur + 0.07, partials, 0.006, gate=dur, release=0.06,
                    vibrato=(5.5, 8.0, 0.25))
    t = np.arange(len(note)) / R
    return vel * note * (0.65 + 0.35 * np.exp(-t / 0.25))


def reed(freq, dur, vel):
    """Clarinet-like reed with a comic wobble, for the smelly-foot tune."""
    amps = [1.0, 0.12, 0.55, 0.1, 0.3, 0.06, 0.14, 0.03]
    partials = [(k + 1, a, None) for k, a in enumerate(amps)]
    return vel * additive(freq, dur + 0.08, partials, 0.025, gate=dur, release=0.07,
                          vibrato=(6.0, 20.0, 0.12), scoop=(40.0, 0.03))


def pad(freq, dur, vel):
    """Slow warm strings: three detuned layers of a soft sawtooth."""
    out = 0.0
    for cents in (-7.0, 0.0, 7.0):
        partials = [(k * 2.0 ** (cents / 1200.0), k**-1.3, None) for k in range(1, 9)]
        out = out + additive(freq, dur + 0.6, partials, 0.35, gate=dur, release=0.55)
    return vel * out / 3.0


def bass(freq, dur, vel):
    partials = [(1.0, 1.0, 1.2), (2.0, 0.45, 0.5), (3.0, 0.15, 0.3)]
    return vel * additive(freq, dur + 0.07, partials, 0.006, gate=dur, release=0.06)


def tuba(freq, dur, vel):
    partials = [(k, a, None) for k, a in enumerate([1.0, 0.6, 0.4, 0.25, 0.14, 0.07], 1)]
    note = additive(freq, dur + 0.09, partials, 0.03, gate=dur, release=0.08, scoop=(50.0, 0.04))
    t = np.arange(len(note)) / R
    return vel * note * (0.7 + 0.3 * np.exp(-t / 0.15))


MELODIC = {
    "pluck": pluck,
    "pizz": pizz,
    "marimba": marimba,
    "glock": glock,
    "vibes": vibes,
    "epiano": epiano,
    "flute": flute,
    "toy_lead": toy_lead,
    "reed": reed,
    "pad": pad,
    "bass": bass,
    "tuba": tuba,
}
