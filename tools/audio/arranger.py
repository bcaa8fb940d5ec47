"""Turns a track description into a seamless mono loop.

Every note is laid into the loop buffer circularly, so a note still ringing at the end of the
loop sounds on at its start, and the reverb is a circular convolution: the end of the loop runs
into its beginning exactly as bar 1 follows the last bar when the player loops the track.
"""

from dataclasses import dataclass, field

import numpy as np

from composer import MelodyWriter, chord_at, chord_tones, degree_to_midi, midi_to_freq
from drums import DRUMS
from instruments import MELODIC
from synth import MUSIC_RATE as R, band, db, spectral_noise


@dataclass(frozen=True)
class Part:
    instrument: str
    role: str  # melody, thirds, counter, bass, chords, arp or drums
    pattern: tuple = ()
    octave: int = 0  # semitones above the key's root (melodic roles), or the chords' centre
    gain_db: float = 0.0
    reverb: float = 0.2
    phrases: tuple = None  # the phrase numbers it plays in; None for all


@dataclass(frozen=True)
class Track:
    index: int
    plays_in: str
    mood: str
    key: int  # midi note of the tonic
    bpm: float
    meter: int
    form: tuple
    progression: dict
    parts: tuple
    seed: int
    swing: float = 0.5
    reverb_decay: float = 0.3
    bars: tuple = field(init=False, default=())

    def __post_init__(self):
        chords = [self.progression.get(p, self.progression.get(p[0])) for p in self.form]
        object.__setattr__(self, "bars", tuple(c for phrase in chords for c in phrase))

    @property
    def file_name(self):
        return f"music_{self.index:02d}.ogg"

    @property
    def seconds(self):
        return len(self.bars) * self.meter * 60.0 / self.bpm


class Arranger:
    def __init__(self, track):
        self.track = track
        self.rng = np.random.default_rng(track.seed)
        self.count = int(round(track.seconds * R))
        self.dry = np.zeros(self.count)
        self.send = np.zeros(self.count)
        self.cache = {}
        self.melody = MelodyWriter(self.rng, track.bars, track.meter).write(track.form)

    def render(self):
        for part in self.track.parts:
            self._play_part(part)
        wet = self._reverb()
        return self.dry + wet

    def _play_part(self, part):
        roles = {"melody": self._melody, "thirds": self._thirds, "counter": self._counter,
                 "bass": self._bass, "chords": self._chords, "arp": self._arp,
                 "drums": self._drums}
        for beat, length, midi, vel in roles[part.role](part):
            phrase = int(beat // (4 * self.track.meter)) % len(self.track.form)
            if part.phrases is None or phrase in part.phrases:
                self._note(part, beat, length, midi, vel)

    def _melody(self, part):
        for n in self.melody:
            accent = 1.0 if n.beat % 1 == 0 else 0.85
            yield n.beat, n.length, degree_to_midi(self.track.key, n.degree) + part.octave, accent

    def _thirds(self, part):
        for n in self.melody:
            yield n.beat, n.length, degree_to_midi(self.track.key, n.degree - 2) + part.octave, 0.8

    def _counter(self, part):
        """A slow line moving to the nearest tone of each chord: strings under the tune."""
        current = 2
        for bar in range(len(self.track.bars)):
            beat = 0.0
            for length in part.pattern:
                chord = chord_at(self.track.bars, bar, beat, self.track.meter)
                options = [d for d in range(-1, 8) if d % 7 in chord_tones(chord)]
                current = min(options, key=lambda d: (abs(d - current), d))
                midi = degree_to_midi(self.track.key, current) + part.octave
                yield bar * self.track.meter + beat, length, midi, 0.8
                beat += length

    def _bass(self, part):
        bars = self.track.bars
        for bar in range(len(bars)):
            for beat, length, tone in part.pattern:
                chord = chord_at(bars, bar, beat, self.track.meter)
                if tone == "A":
                    upcoming = chord_at(bars, (bar + 1) % len(bars), 0, self.track.meter)
                    degree = upcoming - 1
                else:
                    degree = chord + {"R": 0, "3": 2, "5": 4, "8": 7}[tone]
                root = degree_to_midi(self.track.key, chord)
                low = self.track.key + part.octave - 5
                root = low + (root - low) % 12
                midi = root + degree_to_midi(0, degree) - degree_to_midi(0, chord)
                yield bar * self.track.meter + beat, length, midi, 1.0 if beat == 0 else 0.85

    def _voicing(self, chord, centre):
        tones = []
        for degree in sorted(chord_tones(chord)):
            midi = degree_to_midi(self.track.key, degree)
            midi += 12 * round((centre - midi) / 12.0)
            tones.append(midi)
        return sorted(tones)

    def _chords(self, part):
        for bar in range(len(self.track.bars)):
            for beat, length, *style in part.pattern:
                chord = chord_at(self.track.bars, bar, beat, self.track.meter)
                tones = self._voicing(chord, part.octave)
                order = tones[::-1] if style == ["up"] else tones
                for i, midi in enumerate(order):
                    lag = i * 0.03 if part.instrument == "pluck" else 0.0
                    yield bar * self.track.meter + beat + lag, length, midi, 0.7 if style else 0.8

    def _arp(self, part):
        step, indices = part.pattern
        steps_per_bar = int(round(self.track.meter / step))
        for bar in range(len(self.track.bars)):
            for s in range(steps_per_bar):
                beat = s * step
                chord = chord_at(self.track.bars, bar, beat, self.track.meter)
                tones = self._voicing(chord, part.octave)
                index = indices[s % len(indices)]
                midi = tones[index % 3] + 12 * (index // 3)
                yield bar * self.track.meter + beat, step, midi, 1.0 if s % 2 == 0 else 0.8

    def _drums(self, part):
        bar_patterns = part.pattern
        for bar in range(len(self.track.bars)):
            for beat, vel in bar_patterns[bar % len(bar_patterns)]:
                yield bar * self.track.meter + beat, 0.0, None, vel

    def _time(self, beat):
        whole, frac = divmod(beat, 1.0)
        if abs(frac - 0.5) < 1e-6:
            frac = self.track.swing
        return (whole + frac) * 60.0 / self.track.bpm

    def _note(self, part, beat, length, midi, vel):
        seconds = self._time(beat)
        key = (part.instrument, midi, round(length, 4))
        if key not in self.cache:
            if midi is None:
                self.cache[key] = DRUMS[part.instrument](np.random.default_rng(self.track.seed))
            else:
                dur = length * 60.0 / self.track.bpm * 0.92
                self.cache[key] = MELODIC[part.instrument](midi_to_freq(midi), dur, 1.0)
        sound = self.cache[key] * vel * self.rng.uniform(0.88, 1.0) * db(part.gain_db)
        jitter = 0.0 if midi is None else self.rng.uniform(-0.004, 0.004)
        start = int(round((seconds + jitter) * R))
        self._add_wrapped(self.dry, start, sound)
        self._add_wrapped(self.send, start, sound * part.reverb)

    def _add_wrapped(self, buffer, start, sound):
        position = 0
        start %= self.count
        while position < len(sound):
            take = min(len(sound) - position, self.count - start)
            buffer[start:start + take] += sound[position:position + take]
            position += take
            start = 0

    def _reverb(self):
        """A soft room, convolved round the loop so its tail wraps to the start."""
        length = int(2.5 * R)
        t = np.arange(length) / R
        tail = spectral_noise(length, R, self.rng, band(200, 5500))
        tail *= np.exp(-t / self.track.reverb_decay) * np.clip((t - 0.02) / 0.01, 0.0, 1.0)
        impulse = np.zeros(self.count)
        impulse[:length] = tail / np.sqrt(np.sum(tail**2))
        return np.fft.irfft(np.fft.rfft(self.send) * np.fft.rfft(impulse), self.count)
