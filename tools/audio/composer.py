"""Writes the tunes: major-key harmony and simple, singable melodies in four-bar phrases.

Degrees count scale steps from the key's tonic (0 = tonic, 4 = fifth, 7 = tonic an octave up).
Chords are named by the degree of their root (0 = I, 3 = IV, 4 = V, 5 = vi ...). A bar's chord
is one degree, or a tuple of degrees that share the bar equally.
"""

from dataclasses import dataclass

import numpy as np

MAJOR = (0, 2, 4, 5, 7, 9, 11)

RHYTHMS = {
    4: [(1, 1, 1, 1), (1, 1, 2), (0.5, 0.5, 1, 2), (1.5, 0.5, 2), (1, 0.5, 0.5, 1, 1),
        (0.5, 0.5, 0.5, 0.5, 1, 1), (2, 1, 1), (1.5, 0.5, 1, 1), (1, 1, 1, -1),
        (0.75, 0.25, 1, 0.75, 0.25, 1)],
    3: [(1, 1, 1), (2, 1), (1, 0.5, 0.5, 1), (1.5, 0.5, 1), (0.5, 0.5, 1, 1)],
}
ENDINGS = {4: [(1, 1, 2), (2, 2), (3, -1), (1, 3)], 3: [(3,), (2, -1), (1, 2)]}


@dataclass(frozen=True)
class Note:
    beat: float  # from the start of the loop
    length: float  # in beats
    degree: int


def degree_to_midi(root, degree):
    return root + 12 * (degree // 7) + MAJOR[degree % 7]


def midi_to_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def chord_tones(chord):
    return {chord % 7, (chord + 2) % 7, (chord + 4) % 7}


def chord_at(bars, bar, beat_in_bar, meter):
    chord = bars[bar]
    if isinstance(chord, tuple):
        return chord[min(len(chord) - 1, int(beat_in_bar / (meter / len(chord))))]
    return chord


class MelodyWriter:
    """Writes a melody over the bars, phrase by phrase, following the form (e.g. A A2 B A2):
    a repeated letter repeats its phrase, a letter with a digit keeps the first three bars of
    its phrase and finds a new, closing last bar, and B starts from the A motif moved up."""

    def __init__(self, rng, bars, meter, low=-2, high=9):
        self.rng = rng
        self.bars = bars
        self.meter = meter
        self.low, self.high = low, high
        self.current = 4
        self.direction = 1

    def write(self, form):
        phrases = {}
        notes = []
        for index, letter in enumerate(form):
            first_bar = 4 * index
            final = index == len(form) - 1
            closing = final or (letter[0] == "A" and form[index + 1][0] != "A")
            base = phrases.get(letter[0])
            if base is None:
                motif = [n for n in phrases.get("A", []) if n.beat < self.meter]
                phrase = self._fresh(first_bar, closing, motif)
                phrases[letter[0]] = phrase
            elif letter in phrases:
                phrase = phrases[letter]
            else:
                phrase = self._varied(base, first_bar, closing)
                phrases[letter] = phrase
            notes += [Note(n.beat + first_bar * self.meter, n.length, n.degree) for n in phrase]
        return self._fit(notes)

    def _fresh(self, first_bar, closing, motif):
        rhythms = [self._pick(RHYTHMS[self.meter]) for _ in range(2)]
        rhythms += [rhythms[0], self._pick(ENDINGS[self.meter])]
        shift = 2 if max((n.degree for n in motif), default=0) + 2 <= self.high else -2
        notes = [Note(n.beat, n.length, n.degree + shift) for n in motif]
        if notes:
            self.current = notes[-1].degree
        start_bar = 1 if motif else 0
        notes += self._bars(first_bar, range(start_bar, 4), rhythms, closing)
        return notes

    def _varied(self, base, first_bar, closing):
        kept = [n for n in base if n.beat < 3 * self.meter]
        self.current = kept[-1].degree
        ending = self._bars(first_bar, [3], {3: self._pick(ENDINGS[self.meter])}, closing)
        return kept + ending

    def _bars(self, first_bar, which, rhythms, closing):
        notes = []
        for bar in which:
            beat = 0.0
            durations = rhythms[bar]
            sounding = [i for i, length in enumerate(durations) if length > 0]
            for i, length in enumerate(durations):
                if length > 0:
                    role = None
                    if bar == 3 and i == sounding[-1]:
                        role = "last"
                    elif bar == 3 and len(sounding) > 1 and i == sounding[-2]:
                        role = "leading"
                    chord = chord_at(self.bars, first_bar + bar, beat, self.meter)
                    degree = self._next(chord, beat, length, role, closing)
                    notes.append(Note(bar * self.meter + beat, length, degree))
                beat += abs(length)
        return notes

    def _next(self, chord, beat, length, role, closing):
        """Picks the next note: chord tones on strong beats, steps between them, and a phrase
        end that steps onto its goal (the tonic when the phrase closes)."""
        strong = beat % (2 if self.meter == 4 else 3) == 0 or length >= 1.5
        goals = (0, 7) if closing else [d for d in range(-3, 9) if d % 7 in chord_tones(chord)]
        if role == "last":
            choice = min(goals, key=lambda d: abs(d - self.current))
        elif role == "leading" and not strong:
            steps = [g + s for g in goals for s in (-1, 1) if g + s != self.current]
            choice = min(steps, key=lambda d: abs(d - self.current))
        elif strong:
            choice = self._chord_tone(chord)
        else:
            choice = self._step()
        if choice != self.current:
            self.direction = 1 if choice > self.current else -1
        self.current = choice
        return choice

    def _chord_tone(self, chord):
        tones = [d for d in range(self.low, self.high + 1) if d % 7 in chord_tones(chord)]
        gaps = np.array([abs(d - self.current) for d in tones], dtype=float)
        weights = np.exp(-gaps / 1.6) * np.where(gaps == 0, 0.2, 1.0) * np.where(gaps > 4, 0.2, 1)
        return tones[self.rng.choice(len(tones), p=weights / weights.sum())]

    def _step(self):
        roll = self.rng.random()
        if roll < 0.12:
            return self.current
        if roll < 0.3:
            self.direction = -self.direction
        size = 2 if self.rng.random() < 0.12 else 1
        candidate = self.current + self.direction * size
        if not self.low <= candidate <= self.high:
            candidate = self.current - self.direction * size
        return candidate

    def _pick(self, options):
        return options[self.rng.integers(len(options))]

    def _fit(self, notes):
        """Moves strong-beat notes that clash with their bar's chord onto the nearest chord tone."""
        fitted = []
        for note in notes:
            bar, beat = divmod(note.beat, self.meter)
            chord = chord_at(self.bars, int(bar), beat, self.meter)
            strong = beat % (2 if self.meter == 4 else 3) == 0
            degree = note.degree
            if strong and degree % 7 not in chord_tones(chord):
                degree += 1 if (degree + 1) % 7 in chord_tones(chord) else -1
            fitted.append(Note(note.beat, note.length, degree))
        return fitted
