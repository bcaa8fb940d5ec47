#!/usr/bin/python3
"""Cuts each language's font down to the glyphs its string table uses.

    tools/fonts/subset.py CONTENT_DIR

For every table content/words/CODE.json whose "font" is a file under fonts/words/, takes the
source font tools/fonts/word_fonts.json names for CODE and writes the subset there with
fontTools' subsetter (Debian's python3-fonttools, the program pyftsubset runs). The glyphs kept:
every character of the table's strings and name, and printable ASCII (digits, "%", a version
number). A subset is written again only when its table or source is newer, so a build that
changed nothing does nothing.
"""
import json
import os
import sys

from fontTools import subset

HERE = os.path.dirname(os.path.abspath(__file__))
ASCII = "".join(chr(c) for c in range(0x20, 0x7F))


def table_text(table):
    return ASCII + table["name"] + "".join(table["strings"].values())


def up_to_date(target, sources):
    if not os.path.exists(target):
        return False
    built = os.path.getmtime(target)
    return all(os.path.getmtime(s) <= built for s in sources)


def cut(source, text, target):
    options = subset.Options()
    options.hinting = False  # drawn large on screens: hints only add bytes
    # The default features (kerning, ligatures, marks): the rest are for typesetting
    # that the game never does.
    options.name_IDs = ["*"]  # the copyright and licence names travel with the font
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    partial = target + ".part"
    subset.save_font(font, partial, options)
    os.replace(partial, target)  # never a half-written font under the real name


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: subset.py CONTENT_DIR")
    content = argv[1]
    with open(os.path.join(HERE, "word_fonts.json"), encoding="utf-8") as f:
        sources = {k: v for k, v in json.load(f).items() if not k.startswith("//")}
    words = os.path.join(content, "words")
    failed = False
    for name in sorted(os.listdir(words)):
        if not name.endswith(".json"):
            continue
        code = name[: -len(".json")]
        path = os.path.join(words, name)
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        font = table.get("font", "")
        if not font.startswith("fonts/words/"):
            continue
        if code not in sources:
            print(f"{path}: its font {font} is cut by the build, but tools/fonts/word_fonts.json "
                  f"names no source for \"{code}\"", file=sys.stderr)
            failed = True
            continue
        source = sources[code]["file"]
        if not os.path.exists(source):
            print(f"{path}: the source font {source} is missing: install the Debian package "
                  f"{sources[code]['package']} (tools/deps.sh does)", file=sys.stderr)
            failed = True
            continue
        target = os.path.join(content, font)
        if up_to_date(target, [path, source, __file__]):
            continue
        cut(source, table_text(table), target)
        print(f"velmora: {font}: {os.path.getsize(target)} bytes for {code}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
