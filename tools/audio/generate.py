#!/usr/bin/python3
"""Makes every sound of the game from scratch into content/audio.

Usage: tools/audio/generate.py [--out DIR] [--effects-only | --music-only] [--track N ...]
Needs Python 3 with numpy (Debian: python3-numpy) and sox with Ogg Vorbis support.
The same sources give the same sounds: every random choice is seeded.
"""

import argparse
import shutil
import sys
from pathlib import Path

import effects
import music

REPO = Path(__file__).resolve().parents[2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=REPO / "content" / "audio")
    which = parser.add_mutually_exclusive_group()
    which.add_argument("--effects-only", action="store_true")
    which.add_argument("--music-only", action="store_true")
    parser.add_argument("--track", type=int, action="append", help="only this music track")
    args = parser.parse_args()
    if shutil.which("sox") is None and not args.effects_only:
        sys.exit("generate.py: sox is needed to encode the music (apt-get install sox "
                 "libsox-fmt-base)")
    args.out.mkdir(parents=True, exist_ok=True)
    if not args.music_only:
        effects.write_all(args.out)
    if not args.effects_only:
        music.write_all(args.out, set(args.track) if args.track else None)


if __name__ == "__main__":
    main()
