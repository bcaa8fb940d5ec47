#!/usr/bin/env python3
"""Lets a 1920x1080 background bleed past its frame, for screens wider than 16:9 (up to 21:9) and
taller (up to 4:3): the picture grows by BLEED_X on the left and right and BLEED_Y above and below.
The frame itself is untouched, byte for byte, and stays where it was.

The bands show the frame's backdrop mirrored about each edge and corner, so walls, floors, tiles
and skies carry on without a seam. The backdrop is the frame without its objects: a shower head
or a shelf touching the edge would otherwise show twice, mirrored, and a child may take the copy
for a tool. A top-level shape of the frame belongs to the backdrop when it is a plain surface
(it runs across the whole frame, edge to edge: a wall, a floor, a skirting board, the sky;
or it reaches past the bands: a sunburst's rays) or
part of a pattern (PATTERN_COUNT or more shapes of the same kind and size: tiles, planks, dots)
that is not drawn on or by an object (a rug's stitches, a shelf's brackets); anything else is an object
and stays in the frame only.

    tools/art/bleed_background.py content/art/common/bg_*.svg
    tools/art/bleed_background.py --check content/art/common/bg_*.svg   # bands up to date?

A 1920x1080 file is made to bleed; a file that already bleeds gets its bands made again from its
frame (which is kept as it is), so running the tool twice changes nothing. Details drawn for the
bands by hand (a few flowers on a meadow) go in a `<g id="band-details">` after the backdrop's
copies; the tool keeps that group as it is."""
import math
import re
import sys
import xml.etree.ElementTree as ET

FRAME_W, FRAME_H = 1920, 1080
BLEED_X, BLEED_Y = 300, 180
EDGE = 8
OBJECT_MARGIN = 24
PATTERN_COUNT = 6
SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
FRAME_OPEN = '<g id="frame" clip-path="url(#frame-clip)">'
FRAME_CLOSE = "</g></defs>"
DETAILS = re.compile(r'\n  <g id="band-details">.*?\n  </g>(?=\n  <use xlink:href="#frame"/>)', re.S)
TAG = re.compile(r"<!--.*?-->|<(/?)([A-Za-z][\w:.-]*)\b[^>]*?(/?)>", re.S)
MIRRORS = [  # (scale x, scale y): the backdrop's copies mirrored about each edge and corner
    (sx, sy) for sx in (-1, 1, 3) for sy in (-1, 1, 3) if (sx, sy) != (1, 1)
]


def mirror(sx, sy):
    """The transform that mirrors the frame about the edge on that side (1 is no mirror)."""
    a = 1 if sx == 1 else -1
    d = 1 if sy == 1 else -1
    e = 0 if sx != 3 else 2 * FRAME_W
    f = 0 if sy != 3 else 2 * FRAME_H
    return f"matrix({a} 0 0 {d} {e} {f})"


def top_level_elements(body):
    """The (start, end, tag) of each element at the body's top level, in drawing order."""
    found, depth, start, name = [], 0, 0, ""
    for m in TAG.finditer(body):
        if m.group(2) is None:  # a comment
            continue
        closing, self_closing = m.group(1) == "/", m.group(3) == "/"
        if closing:
            depth -= 1
            if depth == 0:
                found.append((start, m.end(), name))
        elif depth == 0:
            start, name = m.start(), m.group(2)
            if self_closing:
                found.append((start, m.end(), name))
            else:
                depth = 1
        elif not self_closing:
            depth += 1
    return found


def numbers(text):
    return [float(n) for n in re.findall(r"-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?", text or "")]


def path_points(d):
    """Every end and control point of a path, absolute: enough for a bounding box."""
    points, x, y, sx, sy = [], 0.0, 0.0, 0.0, 0.0
    for cmd, args in re.findall(r"([MLHVCSQTAZmlhvcsqtaz])([^MLHVCSQTAZmlhvcsqtaz]*)", d or ""):
        rel, c, n = cmd.islower(), cmd.upper(), numbers(args)
        if c == "Z":
            x, y = sx, sy
            continue
        step = {"M": 2, "L": 2, "T": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "A": 7}[c]
        for i in range(0, len(n) - step + 1, step):
            a = n[i:i + step]
            ox, oy = (x, y) if rel else (0.0, 0.0)
            if c == "H":
                x = a[0] + (x if rel else 0)
            elif c == "V":
                y = a[0] + (y if rel else 0)
            elif c == "A":
                x, y = a[5] + ox, a[6] + oy
                r = max(abs(a[0]), abs(a[1]))
                points += [(x - r, y - r), (x + r, y + r)]
            else:
                pts = [(a[j] + ox, a[j + 1] + oy) for j in range(0, step, 2)]
                points += pts[:-1]
                x, y = pts[-1]
            points.append((x, y))
            if c == "M" and i == 0:
                sx, sy = x, y
    return points


def parse_transform(text):
    """The affine matrix (a, b, c, d, e, f) of a transform attribute."""
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        n = numbers(args)
        if name == "translate":
            t = (1, 0, 0, 1, n[0], n[1] if len(n) > 1 else 0)
        elif name == "scale":
            t = (n[0], 0, 0, n[1] if len(n) > 1 else n[0], 0, 0)
        elif name == "matrix":
            t = tuple(n)
        elif name == "rotate":
            r = math.radians(n[0])
            cx, cy = (n[1], n[2]) if len(n) > 2 else (0, 0)
            cs, sn = math.cos(r), math.sin(r)
            t = (cs, sn, -sn, cs, cx - cs * cx + sn * cy, cy - sn * cx - cs * cy)
        else:
            continue
        m = multiply(m, t)
    return m


def multiply(m, t):
    a, b, c, d, e, f = m
    return (a * t[0] + c * t[1], b * t[0] + d * t[1], a * t[2] + c * t[3], b * t[2] + d * t[3],
            a * t[4] + c * t[5] + e, b * t[4] + d * t[5] + f)


def own_points(el):
    g = lambda k: float(el.get(k, 0))
    tag = el.tag.split("}")[-1]
    if tag == "rect":
        return [(g("x"), g("y")), (g("x") + g("width"), g("y") + g("height"))]
    if tag in ("circle", "ellipse"):
        rx = g("r") if tag == "circle" else g("rx")
        ry = g("r") if tag == "circle" else g("ry")
        return [(g("cx") - rx, g("cy") - ry), (g("cx") + rx, g("cy") + ry)]
    if tag == "line":
        return [(g("x1"), g("y1")), (g("x2"), g("y2"))]
    if tag in ("polygon", "polyline"):
        n = numbers(el.get("points"))
        return list(zip(n[0::2], n[1::2]))
    if tag == "path":
        return path_points(el.get("d"))
    return []


def box(el, m=(1, 0, 0, 1, 0, 0)):
    """The bounding box (x0, y0, x1, y1) of an element and its children, or None."""
    m = multiply(m, parse_transform(el.get("transform")))
    pts = []
    for x, y in own_points(el):
        pts.append((m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]))
    for child in el:
        b = box(child, m)
        if b:
            pts += [(b[0], b[1]), (b[2], b[3])]
    if not pts:
        return None
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def spans_frame(b):
    """Whether a box runs across the whole frame, edge to edge, as a wall or a floor does, or
    reaches past the bands, as a sunburst's rays do."""
    across = (b[0] <= EDGE and b[2] >= FRAME_W - EDGE) or (b[1] <= EDGE and b[3] >= FRAME_H - EDGE)
    return across or (b[0] < -BLEED_X or b[1] < -BLEED_Y or
                      b[2] > FRAME_W + BLEED_X or b[3] > FRAME_H + BLEED_Y)


def touches(b, o):
    """Whether box b meets box o (grown by OBJECT_MARGIN): a rug's stitches, a shelf's brackets."""
    return (b[0] <= o[2] + OBJECT_MARGIN and b[2] >= o[0] - OBJECT_MARGIN and
            b[1] <= o[3] + OBJECT_MARGIN and b[3] >= o[1] - OBJECT_MARGIN)


def backdrop(body):
    """The body's plain surfaces and patterns, in drawing order, as SVG text."""
    spans = top_level_elements(body)
    shapes = []
    for start, end, name in spans:
        el = ET.fromstring(f'<g xmlns="http://www.w3.org/2000/svg">{body[start:end]}</g>')[0]
        b = box(el) if name != "defs" else None
        size = (name, round(b[2] - b[0]), round(b[3] - b[1])) if b and name != "g" else None
        shapes.append((body[start:end], b, size, name))
    counts = {}
    for _, _, size, _ in shapes:
        counts[size] = counts.get(size, 0) + 1
    kept, objects = [], []
    for text, b, size, name in shapes:
        if name == "defs":
            continue  # the frame's gradients are found by id wherever they are used
        on_object = b and any(touches(b, o) for o in objects)
        if b and spans_frame(b) or (size and counts[size] >= PATTERN_COUNT and not on_object):
            kept.append(text)
        elif b:
            objects.append(b)
    return "\n  ".join(kept)


def bleed(text):
    head = SVG_OPEN.search(text)
    if not head:
        raise ValueError("not an SVG file")
    tag, end = head.group(0), text.rindex("</svg>")
    w, h = FRAME_W + 2 * BLEED_X, FRAME_H + 2 * BLEED_Y
    details = DETAILS.search(text)
    details = details.group(0) if details else ""
    if FRAME_OPEN in text:
        start = text.index(FRAME_OPEN) + len(FRAME_OPEN)
        body = text[start:text.index(FRAME_CLOSE, start)]
        keep = re.search(r"\s*<title>.*?</title>", text, re.S)
        keep = keep.group(0) if keep else ""
    else:
        if f'viewBox="0 0 {FRAME_W} {FRAME_H}"' not in tag:
            raise ValueError("not a 1920x1080 background")
        tag = re.sub(r'\swidth="[^"]*"', f' width="{w}"', tag)
        tag = re.sub(r'\sheight="[^"]*"', f' height="{h}"', tag)
        tag = tag.replace(f'viewBox="0 0 {FRAME_W} {FRAME_H}"',
                          f'viewBox="{-BLEED_X} {-BLEED_Y} {w} {h}"')
        if "xmlns:xlink" not in tag:
            tag = tag.replace("<svg", '<svg xmlns:xlink="http://www.w3.org/1999/xlink"', 1)
        body = text[head.end():end]
        title = re.search(r"\s*<title>.*?</title>", body, re.S)
        keep = title.group(0) if title else ""
        if title:
            body = body.replace(title.group(0), "", 1)
    clip = f'<clipPath id="frame-clip"><rect x="0" y="0" width="{FRAME_W}" height="{FRAME_H}"/></clipPath>'
    uses = "".join(f'\n  <use xlink:href="#backdrop" transform="{mirror(sx, sy)}"/>'
                   for sx, sy in MIRRORS)
    return (text[:head.start()] + tag + keep +
            f'\n  <defs>{clip}{FRAME_OPEN}{body}{FRAME_CLOSE}' +
            f'\n  <defs><g id="backdrop" clip-path="url(#frame-clip)">\n  {backdrop(body)}\n  </g></defs>' +
            uses + details + '\n  <use xlink:href="#frame"/>\n</svg>\n')


def main(args):
    check = args[:1] == ["--check"]
    stale = []
    for name in args[1:] if check else args:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        result = bleed(text)
        if check:
            if result != text:
                stale.append(name)
            continue
        with open(name, "w", encoding="utf-8") as f:
            f.write(result)
    for name in stale:
        print(f"{name}: its bands are not what its frame makes; run {sys.argv[0]} {name}")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
