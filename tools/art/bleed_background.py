#!/usr/bin/env python3
"""Lets a 1920x1080 background bleed past its frame, for screens wider than 16:9 (up to 21:9) and
taller (up to 4:3): the picture grows by BLEED_X on the left and right and BLEED_Y above and below,
and the new bands show the frame's own edges mirrored, so walls, floors, tiles and skies carry on
without a seam. The frame itself is untouched and stays where it was.

    tools/art/bleed_background.py content/art/common/bg_*.svg

A file that already bleeds is left alone."""
import re
import sys

FRAME_W, FRAME_H = 1920, 1080
BLEED_X, BLEED_Y = 300, 180
SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
MIRRORS = [  # (scale x, scale y): the frame, then its copies mirrored about each edge and corner
    (sx, sy) for sx in (-1, 1, 3) for sy in (-1, 1, 3) if (sx, sy) != (1, 1)
]


def mirror(sx, sy):
    """The transform that mirrors the frame about the edge on that side (1 is no mirror)."""
    a = 1 if sx == 1 else -1
    d = 1 if sy == 1 else -1
    e = 0 if sx != 3 else 2 * FRAME_W
    f = 0 if sy != 3 else 2 * FRAME_H
    return f"matrix({a} 0 0 {d} {e} {f})"


def bleed(text):
    head = SVG_OPEN.search(text)
    if not head or 'id="frame"' in text:
        return None
    tag = head.group(0)
    if f'viewBox="0 0 {FRAME_W} {FRAME_H}"' not in tag:
        raise ValueError("not a 1920x1080 background")
    w, h = FRAME_W + 2 * BLEED_X, FRAME_H + 2 * BLEED_Y
    tag = re.sub(r'\swidth="[^"]*"', f' width="{w}"', tag)
    tag = re.sub(r'\sheight="[^"]*"', f' height="{h}"', tag)
    tag = tag.replace(f'viewBox="0 0 {FRAME_W} {FRAME_H}"',
                      f'viewBox="{-BLEED_X} {-BLEED_Y} {w} {h}"')
    if "xmlns:xlink" not in tag:
        tag = tag.replace("<svg", '<svg xmlns:xlink="http://www.w3.org/1999/xlink"', 1)
    body = text[head.end():text.rindex("</svg>")]
    title = re.search(r"\s*<title>.*?</title>", body, re.S)
    keep = title.group(0) if title else ""
    if title:
        body = body.replace(title.group(0), "", 1)
    clip = f'<clipPath id="frame-clip"><rect x="0" y="0" width="{FRAME_W}" height="{FRAME_H}"/></clipPath>'
    uses = "".join(f'\n  <use xlink:href="#frame" transform="{mirror(sx, sy)}"/>' for sx, sy in MIRRORS)
    return (text[:head.start()] + tag + keep +
            f'\n  <defs>{clip}<g id="frame" clip-path="url(#frame-clip)">{body}</g></defs>' +
            uses + '\n  <use xlink:href="#frame"/>\n</svg>\n')


def main(files):
    for name in files:
        with open(name, encoding="utf-8") as f:
            result = bleed(f.read())
        if result is None:
            print(f"{name}: already bleeds")
            continue
        with open(name, "w", encoding="utf-8") as f:
            f.write(result)


if __name__ == "__main__":
    main(sys.argv[1:])
