"""Building blocks for the game's sounds: noise, filters, envelopes and tone sources.

Every looping sound is made periodic by construction (spectral noise, circular placement,
filters run twice round the loop), so its last sample runs straight on into its first.
"""

import wave

import numpy as np

EFFECT_RATE = 22050
MUSIC_RATE = 44100


def seconds(count, rate):
    return np.arange(count) / rate


def spectral_noise(count, rate, rng, gain_of_freq):
    """Noise of exactly `count` samples whose spectrum follows `gain_of_freq`; it is periodic."""
    spectrum = np.fft.rfft(rng.standard_normal(count))
    freqs = np.fft.rfftfreq(count, 1.0 / rate)
    spectrum *= gain_of_freq(np.maximum(freqs, 1e-3))
    spectrum[0] = 0.0
    noise = np.fft.irfft(spectrum, count)
    return noise / (np.std(noise) + 1e-12)


def band(lo, hi, order=2):
    """Smooth band-pass gain curve; lo or hi may be None for a one-sided slope."""

    def gain(freqs):
        g = np.ones_like(freqs)
        if lo:
            g /= np.sqrt(1.0 + (lo / freqs) ** (2 * order))
        if hi:
            g /= np.sqrt(1.0 + (freqs / hi) ** (2 * order))
        return g

    return gain


def tilted(gain, slope_db_per_octave, pivot=1000.0):
    """Tilts a gain curve, e.g. -3 dB per octave turns white noise pink."""
    return lambda freqs: gain(freqs) * (freqs / pivot) ** (slope_db_per_octave / 6.0206)


def resonator(x, centre, q, rate, loop=False):
    """Band-pass biquad whose centre may change per sample (an array or a number).

    With loop=True the input is run round twice and the second lap kept, so the filter's state
    at the seam is the one it would have if the loop went on for ever.
    """
    centre = np.broadcast_to(np.asarray(centre, dtype=float), x.shape)
    source = np.concatenate([x, x]) if loop else x
    centres = np.concatenate([centre, centre]) if loop else centre
    w = 2.0 * np.pi * np.clip(centres, 20.0, rate * 0.45) / rate
    alpha = np.sin(w) / (2.0 * q)
    a0 = 1.0 + alpha
    b0 = (alpha / a0).tolist()
    a1 = (-2.0 * np.cos(w) / a0).tolist()
    a2 = ((1.0 - alpha) / a0).tolist()
    data = source.tolist()
    out = [0.0] * len(data)
    x1 = x2 = y1 = y2 = 0.0
    for i, value in enumerate(data):
        y = b0[i] * (value - x2) - a1[i] * y1 - a2[i] * y2
        x2, x1 = x1, value
        y2, y1 = y1, y
        out[i] = y
    result = np.array(out)
    return result[len(x):] if loop else result


def envelope(count, rate, attack, decay, curve=1.0):
    """Fast rise then exponential fall, ending at zero: the shape of a struck or scraped sound."""
    t = seconds(count, rate)
    rise = np.clip(t / max(attack, 1e-4), 0.0, 1.0) ** curve
    fall = np.exp(-np.maximum(t - attack, 0.0) / max(decay, 1e-4))
    return rise * fall * end_fade(count, rate, 0.004)


def end_fade(count, rate, length):
    fade = np.ones(count)
    n = min(count, max(1, int(length * rate)))
    fade[-n:] = np.linspace(1.0, 0.0, n)
    return fade


def hann_burst(count):
    return np.hanning(count + 2)[1:-1]


def chirp(freq_start, freq_end, count, rate):
    """Sine gliding evenly in pitch between two frequencies."""
    freqs = freq_start * (freq_end / freq_start) ** np.linspace(0.0, 1.0, count)
    return np.sin(2.0 * np.pi * np.cumsum(freqs) / rate)


def bubble(rate, radius_freq, length, rise=1.6, decay=None):
    """A bubble pop: a sine whose pitch climbs as it dies away (the sound of a closing bubble)."""
    count = max(8, int(length * rate))
    t = seconds(count, rate)
    decay = decay or length / 4.0
    freqs = np.minimum(radius_freq * (1.0 + rise * t / length), 0.45 * rate)
    tone = np.sin(2.0 * np.pi * np.cumsum(freqs) / rate)
    return tone * envelope(count, rate, 0.002, decay)


def place(buffer, sound, start, gain=1.0, loop=False):
    """Adds `sound` into `buffer` at sample `start`; in a loop the overhang wraps to the front."""
    start = int(start)
    if loop:
        idx = (start + np.arange(len(sound))) % len(buffer)
        np.add.at(buffer, idx, sound * gain)
        return
    end = min(len(buffer), start + len(sound))
    if end > start >= 0:
        buffer[start:end] += sound[: end - start] * gain


def upsample_loop(x, factor):
    """Resamples a loop to `factor` times its rate round the circle, so the seam stays exact."""
    spectrum = np.fft.rfft(x)
    longer = np.zeros(len(x) * factor // 2 + 1, dtype=complex)
    longer[: len(spectrum)] = spectrum
    return np.fft.irfft(longer, len(x) * factor) * factor


def periodic_lfo(count, cycles, phase=0.0, depth=1.0):
    """0..1 wobble that completes a whole number of cycles over the buffer."""
    angle = 2.0 * np.pi * (cycles * np.arange(count) / count + phase)
    return 1.0 - depth * 0.5 * (1.0 - np.cos(angle))


def db(value):
    return 10.0 ** (value / 20.0)


def level(x, rms_db, peak_db):
    """Scales to the wanted RMS unless that would push the peak past `peak_db`."""
    rms = np.sqrt(np.mean(x**2)) + 1e-12
    peak = np.max(np.abs(x)) + 1e-12
    return x * min(db(rms_db) / rms, db(peak_db) / peak)


def write_wav(path, samples, rate):
    """Writes mono 16-bit PCM."""
    data = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(data.tobytes())
