#!/usr/bin/env python3
"""Moves shape-level `opacity` of the game's SVG art to `fill-opacity` and `stroke-opacity`.

librsvg composites an off-screen layer for every element that carries `opacity`; a single shape
gives (almost) the same picture with the opacity on its fill and stroke, at a fraction of the
cost. Group opacity (`<g opacity>`) is kept: there the layer is what makes the picture.

    tools/art/convert_opacity.py [--compare build/svg_compare] [FOLDER_OR_FILE ...]

Converts content/art in place when no folder is given. Running it again changes nothing. With
--compare, every changed file is rasterised before and after and the pixels compared.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SHAPES = ("path", "circle", "ellipse", "rect", "polygon", "polyline", "line")
SHAPE_TAG = re.compile(r"<(%s)\b([^>]*?)(/?)>" % "|".join(SHAPES))
OPACITY = re.compile(r'(\s)opacity="([^"]*)"')


def attribute(attrs, name):
    found = re.search(r'(?:^|\s)%s="([^"]*)"' % re.escape(name), attrs)
    return found.group(1) if found else None


def number(text):
    return f"{float(text):.4g}"


def convert_tag(match):
    tag, attrs, close = match.group(1), match.group(2), match.group(3)
    found = OPACITY.search(attrs)
    if not found:
        return match.group(0)
    opacity = float(found.group(2))
    attrs = attrs[: found.start()] + attrs[found.end():]
    for paint in ("fill", "stroke"):
        if attribute(attrs, paint) == "none":
            continue
        name = paint + "-opacity"
        old = attribute(attrs, name)
        value = number(opacity * (float(old) if old is not None else 1.0))
        if old is not None:
            attrs = re.sub(r'(\s)%s="[^"]*"' % name, r'\g<1>%s="%s"' % (name, value), attrs)
        else:
            attrs += f' {name}="{value}"'
    return f"<{tag}{attrs}{close}>"


def convert_text(text):
    """The converted file and how many shapes changed."""
    count = 0

    def counted(match):
        nonlocal count
        converted = convert_tag(match)
        count += converted != match.group(0)
        return converted

    return SHAPE_TAG.sub(counted, text), count


def svg_files(targets):
    for target in targets:
        path = pathlib.Path(target)
        yield from sorted(path.rglob("*.svg")) if path.is_dir() else [path]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("targets", nargs="*", default=[str(pathlib.Path(__file__).resolve().parents[2] / "content" / "art")])
    parser.add_argument("--compare", metavar="SVG_COMPARE", help="the svg_compare program of a build")
    args = parser.parse_args()
    before = pathlib.Path(tempfile.mkdtemp(prefix="velmora-art-"))
    changed_files = shapes = 0
    worst = 0
    for path in svg_files(args.targets):
        text = path.read_text(encoding="utf-8")
        converted, count = convert_text(text)
        if count == 0:
            continue
        original = before / f"{changed_files}.svg"
        shutil.copyfile(path, original)
        path.write_text(converted, encoding="utf-8")
        changed_files += 1
        shapes += count
        line = f"{path}: {count} shapes"
        if args.compare:
            result = subprocess.run([args.compare, str(original), str(path)], capture_output=True, text=True)
            line += ": " + (result.stdout.strip() or result.stderr.strip())
            worst = max(worst, result.returncode)
        print(line)
    print(f"{shapes} shapes in {changed_files} files moved to fill-opacity/stroke-opacity")
    shutil.rmtree(before)
    return worst


if __name__ == "__main__":
    sys.exit(main())
