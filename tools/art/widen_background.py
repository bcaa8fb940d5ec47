#!/usr/bin/env python3
"""Makes the first draft of a wide background from a 1920x1080 one: the picture grows to
2592x1440 (BLEED_X more on the left and right, for screens up to 2.4:1; BLEED_Y more above and
below, for 4:3), with the room carried on as an artist would start it, never mirrored:

- a plain surface drawn edge to edge (a wall, a floor, a skirting board, a stripe) is drawn
  longer, out to the picture's edges; its gradient stays where it was in the 16:9 frame, so the
  frame looks exactly as before and the surface keeps its last colour beyond it;
- a pattern (PATTERN_COUNT or more shapes of one kind and size: tiles, planks, wallpaper dots,
  bubbles) goes on in its own rhythm: more tiles in each row, more rows, brick rows kept offset;
  a scattered one (bubbles) gets a shifted copy of its scatter in the new space;
- an object (a shelf, a rug, a window, every `<g>` group) stays as it is, once.

What the tool cannot carry on (a curved edge such as a hill or a wire, an object cut by the
frame's edge) it names on stderr: those the artist draws in the new space by hand, and details
of their own (a second plant, more flowers) go there too. The result is a plain SVG to edit; the
tool is for the first draft only, so it refuses a picture that is not 1920x1080.

    tools/art/widen_background.py content/art/common/bg_NEW.svg"""
import math
import re
import sys
import xml.etree.ElementTree as ET

FRAME_W, FRAME_H = 1920, 1080
BLEED_X, BLEED_Y = 336, 180
LEFT, TOP, RIGHT, BOTTOM = -BLEED_X, -BLEED_Y, FRAME_W + BLEED_X, FRAME_H + BLEED_Y
EDGE = 8
OVERSHOOT = 10
OBJECT_MARGIN = 24
PATTERN_COUNT = 6
SVG_OPEN = re.compile(r"<svg\b[^>]*>", re.S)
TAG = re.compile(r"<!--.*?-->|<(/?)([A-Za-z][\w:.-]*)\b[^>]*?(/?)>", re.S)
SVG_NS = "http://www.w3.org/2000/svg"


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


def element(text):
    return ET.fromstring(f'<g xmlns="{SVG_NS}">{text}</g>')[0]


def sides(b):
    """The frame's edges a box reaches (left, top, right, bottom)."""
    return (b[0] <= EDGE, b[1] <= EDGE, b[2] >= FRAME_W - EDGE, b[3] >= FRAME_H - EDGE)


def spans_frame(b):
    """Whether a box runs across the whole frame, edge to edge, as a wall or a floor does, or
    reaches past the new space, as a sunburst's rays do."""
    left, top, right, bottom = sides(b)
    return (left and right) or (top and bottom) or (
        b[0] < LEFT or b[1] < TOP or b[2] > RIGHT or b[3] > BOTTOM)


def touches(b, o):
    """Whether box b meets box o (grown by OBJECT_MARGIN): a rug's stitches, a shelf's brackets."""
    return (b[0] <= o[2] + OBJECT_MARGIN and b[2] >= o[0] - OBJECT_MARGIN and
            b[1] <= o[3] + OBJECT_MARGIN and b[3] >= o[1] - OBJECT_MARGIN)


def fmt(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def set_attr(text, name, value):
    """The element's text with one attribute set (added after the tag name when missing)."""
    pattern = re.compile(rf'(\s{name}=")[^"]*(")')
    if pattern.search(text):
        return pattern.sub(lambda m: m.group(1) + value + m.group(2), text, count=1)
    return re.sub(r"^<([\w:]+)", lambda m: f'<{m.group(1)} {name}="{value}"', text, count=1)


class Gradients:
    """Pins a gradient drawn in a shape's own box to where that box lies in the frame, so the
    shape can grow without its colours moving: beyond its old box it keeps its end colours."""

    def __init__(self, body):
        self.bbox_units = set()
        for m in re.finditer(r"<(linearGradient|radialGradient)\b([^>]*)>", body):
            if "userSpaceOnUse" not in m.group(2):
                gid = re.search(r'\sid="([^"]+)"', m.group(2))
                if gid:
                    self.bbox_units.add((gid.group(1), m.group(1),
                                         re.search(r'gradientTransform="([^"]*)"', m.group(2))))
        self.made = []

    def pin(self, text, b):
        for attr in ("fill", "stroke"):
            m = re.search(rf'\s{attr}="url\(#([^)]+)\)"', text)
            if not m:
                continue
            for gid, kind, transform in self.bbox_units:
                if gid != m.group(1):
                    continue
                new_id = f"{gid}-at-{len(self.made) + 1}"
                matrix = f"matrix({fmt(b[2] - b[0])} 0 0 {fmt(b[3] - b[1])} {fmt(b[0])} {fmt(b[1])})"
                if transform:
                    matrix += " " + transform.group(1)
                self.made.append(f'<{kind} id="{new_id}" xlink:href="#{gid}" '
                                 f'gradientUnits="userSpaceOnUse" gradientTransform="{matrix}"/>')
                text = text.replace(f'{attr}="url(#{gid})"', f'{attr}="url(#{new_id})"', 1)
        return text


def stretched(text, b, gradients, notes):
    """A surface drawn out to the picture's edges on each side where it reaches the frame's."""
    el = element(text)
    tag = el.tag.split("}")[-1]
    left, top, right, bottom = sides(b)
    if b[0] < LEFT or b[1] < TOP or b[2] > RIGHT or b[3] > BOTTOM:
        return text  # already reaches past the new space
    if el.get("transform") or tag not in ("rect", "line"):
        notes.append(f"carry on by hand: the {tag} at {fmt(b[0])},{fmt(b[1])} to "
                     f"{fmt(b[2])},{fmt(b[3])} reaches the frame's edge")
        return text
    text = gradients.pin(text, b)
    # OVERSHOOT past the picture's edge, so a surface's outline never shows along it
    x0, y0 = (LEFT - OVERSHOOT if left else b[0]), (TOP - OVERSHOOT if top else b[1])
    x1, y1 = (RIGHT + OVERSHOOT if right else b[2]), (BOTTOM + OVERSHOOT if bottom else b[3])
    if tag == "rect":
        for name, value in (("x", x0), ("y", y0), ("width", x1 - x0), ("height", y1 - y0)):
            text = set_attr(text, name, fmt(value))
        return text
    g = lambda k: float(el.get(k, 0))
    ends = [[g("x1"), g("y1")], [g("x2"), g("y2")]]
    if ends[0][1] == ends[1][1]:
        top = bottom = False  # a line along the top or bottom edge grows along it only
    if ends[0][0] == ends[1][0]:
        left = right = False
    for end in ends:
        if left and end[0] <= b[0] + 0.01:
            end[0] = LEFT - OVERSHOOT
        if right and end[0] >= b[2] - 0.01:
            end[0] = RIGHT + OVERSHOOT
        if top and end[1] <= b[1] + 0.01:
            end[1] = TOP - OVERSHOOT
        if bottom and end[1] >= b[3] - 0.01:
            end[1] = BOTTOM + OVERSHOOT
    for name, value in zip(("x1", "y1", "x2", "y2"), ends[0] + ends[1]):
        text = set_attr(text, name, fmt(value))
    return text


def style(text):
    """What a shape is painted with: shapes of one size and style make a pattern."""
    return tuple(re.findall(r'\s((?:fill|stroke|stroke-width|opacity|fill-opacity)="[^"]*")', text))


def period(values):
    """The most common gap between sorted distinct values, or None when there is none."""
    vs = sorted({round(v, 1) for v in values})
    gaps = [round(b - a, 1) for a, b in zip(vs, vs[1:]) if b - a > 0.5]
    if not gaps:
        return None
    best = max(set(gaps), key=gaps.count)
    return best if gaps.count(best) * 2 >= len(gaps) else None


def moved(text, dx, dy):
    """The shape moved by (dx, dy): its own coordinates where it has them, else a transform."""
    if dx == 0 and dy == 0:
        return text
    el = element(text)
    tag, inner = el.tag.split("}")[-1], el.get("transform")
    names = {"rect": (("x", dx), ("y", dy)), "line": (("x1", dx), ("y1", dy), ("x2", dx), ("y2", dy)),
             "circle": (("cx", dx), ("cy", dy)), "ellipse": (("cx", dx), ("cy", dy))}.get(tag)
    if names and not inner and len(el) == 0:
        for name, d in names:
            text = set_attr(text, name, fmt(float(el.get(name, 0)) + d))
        return text
    shift = f"translate({fmt(dx)} {fmt(dy)})"
    return set_attr(text, "transform", shift + (" " + inner if inner else ""))


def carried_on(members):
    """The new copies that carry a pattern on past the frame's edges it reaches: (text, box)."""
    region = (min(b[0] for _, b in members), min(b[1] for _, b in members),
              max(b[2] for _, b in members), max(b[3] for _, b in members))
    rows = {}
    for text, b in members:
        rows.setdefault(round(b[1], 1), []).append((text, b))
    row_gaps = [period([b[0] for _, b in row]) for row in rows.values() if len(row) >= 3]
    dx = max(set(g for g in row_gaps if g), key=row_gaps.count) if any(row_gaps) else None
    dy = period(rows.keys()) if len(rows) >= 3 else None
    w = members[0][1][2] - members[0][1][0]
    h = members[0][1][3] - members[0][1][1]
    reach_left = region[0] <= EDGE + (dx - w if dx else 0)
    reach_right = region[2] >= FRAME_W - EDGE - (dx - w if dx else 0)
    reach_top = region[1] <= EDGE + (dy - h if dy else 0)
    reach_bottom = region[3] >= FRAME_H - EDGE - (dy - h if dy else 0)
    x0 = LEFT if reach_left else region[0]
    x1 = RIGHT if reach_right else region[2]
    y0 = TOP if reach_top else region[1]
    y1 = BOTTOM if reach_bottom else region[3]
    if dx is None or dy is None:
        # A scatter (bubbles, dots) or a single row or column: its shapes shifted by the frame's
        # size into the new space, each copy wholly outside the frame.
        across, down = region[0] <= EDGE and region[2] >= FRAME_W - EDGE, region[1] <= EDGE and region[3] >= FRAME_H - EDGE
        sx = [s for s, reach in ((-FRAME_W, reach_left), (0, True), (FRAME_W, reach_right))
              if reach and not (s and across and w >= FRAME_W - 2 * EDGE)]
        sy = [s for s, reach in ((-FRAME_H, reach_top), (0, True), (FRAME_H, reach_bottom))
              if reach and not (s and down and h >= FRAME_H - 2 * EDGE)]
        if dx is not None:
            sx = [k * dx for k in range(-30, 31) if x0 <= region[0] + k * dx <= x1 or
                  x0 <= region[2] + k * dx <= x1]
        if dy is not None:
            sy = [k * dy for k in range(-30, 31) if y0 <= region[1] + k * dy <= y1 or
                  y0 <= region[3] + k * dy <= y1]
        out, made = [], set()
        for text, b in members:
            for ox in sx:
                for oy in sy:
                    nb = (b[0] + ox, b[1] + oy, b[2] + ox, b[3] + oy)
                    inside_frame = nb[2] > 0 and nb[0] < FRAME_W and nb[3] > 0 and nb[1] < FRAME_H
                    within = nb[2] > x0 and nb[0] < x1 and nb[3] > y0 and nb[1] < y1
                    if (ox or oy) and within and not (inside_frame and dx is None and dy is None):
                        key = (round(nb[0]), round(nb[1]), round(nb[2]), round(nb[3]))
                        if key not in made and not (region[0] <= nb[0] and nb[2] <= region[2] and
                                                    region[1] <= nb[1] and nb[3] <= region[3]):
                            made.add(key)
                            out.append((moved(text, ox, oy), nb))
        return out
    # A grid: every row carried on by its own rhythm, and new rows made from the rows one
    # vertical period of the pattern away (two rows for bricks laid offset).
    ys = sorted(rows)
    phase = lambda y: sorted(round(b[0] % dx, 0) % round(dx) for _, b in rows[y])
    repeat = next((k for k in (1, 2, 3) if len(ys) > k and phase(ys[0]) == phase(ys[k])), 1)
    out, made = [], set()
    for y in ys:
        row = rows[y]
        for k in range(-40, 41):
            ty = y + k * dy * repeat
            if (k and y0 - h < ty < y1 and not (ys[0] - 0.5 <= ty <= ys[-1] + 0.5)) or k == 0:
                for text, b in row:
                    for j in range(-40, 41):
                        ox, oy = j * dx, ty - y
                        nb = (b[0] + ox, b[1] + oy, b[2] + ox, b[3] + oy)
                        if (ox == 0 and oy == 0) or not (nb[2] > x0 and nb[0] < x1 and nb[1] < y1):
                            continue
                        in_region = region[0] - 0.5 <= nb[0] and nb[2] <= region[2] + 0.5 and oy == 0
                        key = (round(nb[0]), round(nb[1]))
                        if in_region or key in made:
                            continue
                        made.add(key)
                        out.append((moved(text, ox, oy), nb))
    return out


def widen(text):
    head = SVG_OPEN.search(text)
    if not head or f'viewBox="0 0 {FRAME_W} {FRAME_H}"' not in head.group(0):
        raise ValueError(f"not a {FRAME_W}x{FRAME_H} background (viewBox \"0 0 {FRAME_W} {FRAME_H}\")")
    tag, end = head.group(0), text.rindex("</svg>")
    tag = re.sub(r'\swidth="[^"]*"', f' width="{RIGHT - LEFT}"', tag)
    tag = re.sub(r'\sheight="[^"]*"', f' height="{BOTTOM - TOP}"', tag)
    tag = tag.replace(f'viewBox="0 0 {FRAME_W} {FRAME_H}"',
                      f'viewBox="{LEFT} {TOP} {RIGHT - LEFT} {BOTTOM - TOP}"')
    if "xmlns:xlink" not in tag:
        tag = tag.replace("<svg", '<svg xmlns:xlink="http://www.w3.org/1999/xlink"', 1)
    body = text[head.end():end]
    gradients, notes = Gradients(body), []
    shapes = []
    for start, stop, name in top_level_elements(body):
        piece = body[start:stop]
        b = box(element(piece)) if name not in ("defs", "title") else None
        size = (name, round(b[2] - b[0]), round(b[3] - b[1]), style(piece)) if b and name != "g" else None
        shapes.append([piece, b, size, name])
    counts, across = {}, {}
    for _, b, size, _ in shapes:
        counts[size] = counts.get(size, 0) + 1
        across[size] = across.get(size, True) and b is not None and spans_frame(b)
    objects, kinds = [], []
    for piece, b, size, name in shapes:
        if not b:
            kinds.append("keep")
            continue
        on_object = any(touches(b, o) for o in objects)
        if size and not on_object and (counts[size] >= PATTERN_COUNT or
                                       (counts[size] >= 3 and across[size])):
            kinds.append("pattern")
        elif spans_frame(b):
            kinds.append("surface")
        else:
            kinds.append("object")
            objects.append(b)
            left, top, right, bottom = sides(b)
            if (left or top or right or bottom) and name != "defs":
                notes.append(f"check by hand: the {name} at {fmt(b[0])},{fmt(b[1])} to "
                             f"{fmt(b[2])},{fmt(b[3])} is cut by the frame's edge")
    out = []
    last_of = {}
    for i, (_, _, size, _) in enumerate(shapes):
        if kinds[i] == "pattern":
            last_of[size] = i
    for i, (piece, b, size, name) in enumerate(shapes):
        if kinds[i] == "surface":
            out.append(stretched(piece, b, gradients, notes))
        elif kinds[i] == "pattern":
            out.append(stretched(piece, b, gradients, []) if spans_frame(b) else piece)
            if last_of[size] == i:
                members = [(p, bb) for (p, bb, s, _), k in zip(shapes, kinds)
                           if s == size and k == "pattern"]
                for copy, nb in carried_on(members):
                    out.append(stretched(copy, nb, gradients, []) if spans_frame(nb) else copy)
        else:
            out.append(piece)
    pinned = ("\n  <defs>\n    " + "\n    ".join(gradients.made) + "\n  </defs>") if gradients.made else ""
    lead = re.match(r"\s*(<title>.*?</title>)?", body, re.S).group(0)
    result = text[:head.start()] + tag + lead.rstrip() + pinned
    result += "\n  " + "\n  ".join(p for p in out if not p.startswith("<title")) + "\n"
    return result + "</svg>\n", notes


def main(args):
    if not args:
        print(__doc__)
        return 2
    for name in args:
        with open(name, encoding="utf-8") as f:
            text = f.read()
        try:
            result, notes = widen(text)
        except ValueError as e:
            print(f"{name}: {e}", file=sys.stderr)
            return 1
        with open(name, "w", encoding="utf-8") as f:
            f.write(result)
        for note in notes:
            print(f"{name}: {note}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
