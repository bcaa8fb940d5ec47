"""The game's music tracks, by the index the music player knows them by.

Index 0 is the start menu's track; the others are meant for the scenes named in `plays_in`
(each such scene chooses its track with its ThemeChanger).
"""

from arranger import Part, Track

FOUR = ("A", "A2", "B", "A2")


def hits(*beats, vel=1.0):
    return tuple((b, vel) for b in beats)


EIGHTHS = tuple(i * 0.5 for i in range(8))
BOUNCE = ((0, 0.75, "R"), (1.5, 0.5, "R"), (2, 0.75, "5"), (3, 0.5, "8"), (3.5, 0.5, "A"))
STEADY = ((0, 1, "R"), (1, 1, "5"), (2, 1, "8"), (3, 1, "5"))
OOMPAH = ((0, 0.9, "R"), (2, 0.9, "5"))
STRUM = ((0, 1), (1, 0.5, "up"), (1.5, 1), (2.5, 0.5, "up"), (3, 0.5), (3.5, 0.5, "up"))

START_MENU = Track(
    0, "StartScene (start menu); also heard, faded, on the level selection", "bright and bouncy",
    key=60, bpm=116, meter=4, form=FOUR, seed=100,
    progression={"A": (0, 5, 3, 4), "A2": (0, 5, (3, 4), 0), "B": (3, 0, 1, 4)},
    parts=(
        Part("toy_lead", "melody", octave=12, gain_db=-8, reverb=0.25),
        Part("glock", "melody", octave=24, gain_db=-15, reverb=0.3, phrases=(1, 3)),
        Part("pluck", "chords", STRUM, octave=64, gain_db=-17),
        Part("bass", "bass", BOUNCE, octave=-24, gain_db=-10, reverb=0.05),
        Part("kick", "drums", (hits(0, 2),), gain_db=-9, reverb=0.0),
        Part("clap", "drums", (hits(1, 3),), gain_db=-13),
        Part("shaker", "drums", (hits(*EIGHTHS, vel=0.7),), gain_db=-16),
    ))

FOOT_WASH = Track(
    1, "foot wash level", "splashy and playful",
    key=65, bpm=124, meter=4, form=FOUR, seed=101,
    progression={"A": (0, 4, 5, 3), "A2": (0, 4, (3, 4), 0), "B": (3, 0, 3, 4)},
    parts=(
        Part("marimba", "melody", octave=12, gain_db=-5, reverb=0.25),
        Part("flute", "thirds", octave=12, gain_db=-16, phrases=(2,)),
        Part("marimba", "arp", (0.5, (0, 1, 2, 3, 2, 1, 0, 2)), octave=60, gain_db=-17),
        Part("pizz", "bass", STEADY, octave=-24, gain_db=-9, reverb=0.05),
        Part("kick", "drums", (hits(0, 2.5),), gain_db=-11, reverb=0.0),
        Part("woodblock", "drums", (hits(1, 3), hits(1, 3, 3.5)), gain_db=-15),
        Part("shaker", "drums", (hits(*EIGHTHS, vel=0.6),), gain_db=-17),
    ))

SMELLY_FOOT = Track(
    2, "smelly foot level", "comic, tiptoeing",
    key=55, bpm=104, meter=4, form=FOUR, seed=102, swing=0.63,
    progression={"A": (0, 3, 4, 0), "A2": (0, 3, (4, 4), 0), "B": (5, 1, 4, 4)},
    parts=(
        Part("reed", "melody", octave=12, gain_db=-8, reverb=0.2),
        Part("pizz", "chords", ((1, 0.5), (3, 0.5)), octave=62, gain_db=-9),
        Part("tuba", "bass", OOMPAH, octave=-12, gain_db=-8, reverb=0.05),
        Part("glock", "thirds", octave=24, gain_db=-20, phrases=(2,)),
        Part("woodblock", "drums", (hits(0.5, 1.5, 2.5, 3.5, vel=0.7),), gain_db=-14),
        Part("snare", "drums", (hits(1, 3, vel=0.6),), gain_db=-12),
    ))

PEDICURE = Track(
    3, "pedicure level", "neat and graceful",
    key=62, bpm=100, meter=4, form=FOUR, seed=103,
    progression={"A": (0, 5, 1, 4), "A2": (0, 5, (1, 4), 0), "B": (3, 4, 2, 5)},
    parts=(
        Part("flute", "melody", octave=12, gain_db=-7, reverb=0.3),
        Part("pluck", "arp", (0.5, (0, 1, 2, 3, 4, 3, 2, 1)), octave=57, gain_db=-14),
        Part("pad", "counter", (4,), octave=0, gain_db=-16, reverb=0.4),
        Part("bass", "bass", ((0, 2, "R"), (2, 2, "5")), octave=-24, gain_db=-9, reverb=0.05),
        Part("hat", "drums", (hits(0.5, 1.5, 2.5, 3.5, vel=0.6),), gain_db=-16),
        Part("kick", "drums", (hits(0),), gain_db=-13, reverb=0.0),
    ))

FISH_SPA = Track(
    4, "fish spa level", "dreamy, underwater",
    key=63, bpm=92, meter=4, form=FOUR, seed=104, reverb_decay=0.45,
    progression={"A": (0, 3, 5, 4), "A2": (0, 3, (1, 4), 0), "B": (5, 3, 1, 4)},
    parts=(
        Part("vibes", "melody", octave=12, gain_db=-6, reverb=0.4),
        Part("pad", "chords", ((0, 4),), octave=60, gain_db=-20, reverb=0.5),
        Part("marimba", "arp", (0.5, (0, 2, 4, 2)), octave=72, gain_db=-17),
        Part("pizz", "bass", ((0, 1.5, "R"), (1.5, 1, "5"), (3, 1, "8")), octave=-24, gain_db=-8),
        Part("shaker", "drums", (hits(1, 3, vel=0.6),), gain_db=-17),
    ))

ESSENTIAL_OILS = Track(
    5, "essential oils level", "calm waltz",
    key=57, bpm=84, meter=3, form=("A", "A2", "B", "A2", "B", "A2"), seed=303,
    progression={"A": (0, 3, 4, 0), "A2": (0, 3, 4, 0), "B": (5, 3, 1, 4)},
    parts=(
        Part("flute", "melody", octave=12, gain_db=-7, reverb=0.35),
        Part("pluck", "arp", (1, (0, 1, 2)), octave=62, gain_db=-12),
        Part("pad", "counter", (3,), octave=0, gain_db=-17, reverb=0.45),
        Part("pizz", "bass", ((0, 1, "R"),), octave=-12, gain_db=-8),
        Part("triangle", "drums", (hits(0, vel=0.5), (), (), ()), gain_db=-20),
    ))

MASSAGE = Track(
    6, "foot massage level", "slow and soothing",
    key=53, bpm=72, meter=4, form=("A", "A2", "B"), seed=106, reverb_decay=0.5,
    progression={"A": (0, 5, 3, 4), "A2": (0, 5, (3, 4), 0), "B": (3, 0, 1, 4)},
    parts=(
        Part("epiano", "melody", octave=12, gain_db=-6, reverb=0.4),
        Part("epiano", "arp", (1, (0, 1, 2, 1)), octave=60, gain_db=-17),
        Part("pad", "chords", ((0, 4),), octave=57, gain_db=-19, reverb=0.5),
        Part("bass", "bass", ((0, 4, "R"),), octave=-12, gain_db=-12),
        Part("glock", "thirds", octave=24, gain_db=-21, reverb=0.5, phrases=(2,)),
    ))

DECORATION = Track(
    7, "foot decoration level", "sparkly and festive",
    key=58, bpm=128, meter=4, form=("A", "A2", "B", "A2", "C", "A2"), seed=107,
    progression={"A": (0, 3, 5, 4), "A2": (0, 3, (4, 4), 0), "B": (3, 4, 2, 5),
                 "C": (1, 4, 0, 4)},
    parts=(
        Part("glock", "melody", octave=12, gain_db=-6, reverb=0.3),
        Part("toy_lead", "thirds", octave=12, gain_db=-14, phrases=(2, 4)),
        Part("pluck", "chords", STRUM, octave=62, gain_db=-16),
        Part("bass", "bass", BOUNCE, octave=-12, gain_db=-10, reverb=0.05),
        Part("kick", "drums", (hits(0, 1, 2, 3),), gain_db=-14, reverb=0.0),
        Part("clap", "drums", (hits(1, 3),), gain_db=-14),
        Part("tambourine", "drums", (hits(0.5, 1.5, 2.5, 3.5, vel=0.7),), gain_db=-17),
        Part("triangle", "drums", (hits(0), (), (), ()), gain_db=-24),
    ))

PHOTO = Track(
    8, "FootPreviewScene (photo) and GaleryScene (gallery)", "proud and gentle",
    key=55, bpm=104, meter=4, form=FOUR, seed=203,
    progression={"A": (0, 2, 3, 4), "A2": (0, 2, (3, 4), 0), "B": (5, 3, 0, 4)},
    parts=(
        Part("marimba", "melody", octave=12, gain_db=-5, reverb=0.3),
        Part("pluck", "chords", STRUM, octave=62, gain_db=-17),
        Part("glock", "counter", (2, 2), octave=24, gain_db=-18, phrases=(1, 3)),
        Part("bass", "bass", ((0, 1.5, "R"), (1.5, 0.5, "R"), (2, 2, "5")), octave=-12,
             gain_db=-11),
        Part("kick", "drums", (hits(0, 2),), gain_db=-16, reverb=0.0),
        Part("shaker", "drums", (hits(*EIGHTHS, vel=0.6),), gain_db=-20),
    ))

TRACKS = [START_MENU, FOOT_WASH, SMELLY_FOOT, PEDICURE, FISH_SPA, ESSENTIAL_OILS, MASSAGE,
          DECORATION, PHOTO]
