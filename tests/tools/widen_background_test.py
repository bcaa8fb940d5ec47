#!/usr/bin/env python3
"""The background widener on a tiny room: walls and floors are drawn longer with their colours
kept where they were, tiles go on in their rhythm (bricks kept offset), an object by the edge stays
once, nothing is mirrored. And the shipped backgrounds: each drawn for the widest and tallest
views, with its 16:9 frame where the scenes expect it, and no mirrored copy in it."""
import glob
import os
import re
import sys
import unittest

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
import widen_background as widen  # noqa: E402

WALL = '<rect x="0" y="0" width="1920" height="760" fill="url(#wall)"/>'
GRADIENT = '<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"/></defs>'
SKIRTING = '<line x1="0" y1="760" x2="1920" y2="760" stroke="#3B2A4A" stroke-width="6"/>'
TILES = "".join(f'<rect x="{x}" y="{y}" width="112" height="52" fill="#DBF0FF"/>'
                for y in range(4, 700, 120) for x in range(4, 1920, 120))
BRICKS = "".join(f'<rect x="{x + (60 if (y // 60) % 2 else 0)}" y="{y}" width="112" height="52" fill="#E8A86B"/>'
                 for y in range(780, 1080, 60) for x in range(-60, 1920, 120))
SHELF = '<rect x="1700" y="300" width="220" height="20" fill="#C58F64"/>'
BODY = "\n  " + "\n  ".join([GRADIENT, WALL, SKIRTING, TILES, BRICKS, SHELF]) + "\n"
FLAT = ('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" '
        f'viewBox="0 0 1920 1080">\n  <title>Test room</title>{BODY}</svg>\n')


def rects(svg, fill):
    return {(float(x), float(y)) for x, y in
            re.findall(rf'<rect x="([-\d.]+)" y="([-\d.]+)" width="112" height="52" fill="{fill}"', svg)}


class WidenBackground(unittest.TestCase):
    def setUp(self):
        self.svg, self.notes = widen.widen(FLAT)

    def test_the_picture_grows_to_the_widest_and_tallest_views(self):
        self.assertIn('width="2592" height="1440" viewBox="-336 -180 2592 1440"', self.svg)
        self.assertIn("<title>Test room</title>", self.svg)
        self.assertNotIn("scale(-1", self.svg)
        self.assertNotIn("matrix(-1", self.svg)

    def test_a_surface_is_drawn_longer_with_its_gradient_where_it_was(self):
        self.assertIn('<rect x="-346" y="-190" width="2612" height="950" fill="url(#wall-at-1)"/>', self.svg)
        self.assertIn('<linearGradient id="wall-at-1" xlink:href="#wall" gradientUnits="userSpaceOnUse" '
                      'gradientTransform="matrix(1920 0 0 760 0 0)"/>', self.svg)
        self.assertIn('<line x1="-346" y1="760" x2="2266" y2="760"', self.svg)

    def test_tiles_go_on_in_their_rhythm(self):
        tiles = rects(self.svg, "#DBF0FF")
        cases = [("a column more on the left", (-116, 4)), ("on the right", (2044, 124)),
                 ("a row more above", (4, -116)), ("the new corner", (-116, -116))]
        for what, tile in cases:
            with self.subTest(what):
                self.assertIn(tile, tiles)
        self.assertNotIn((4, 724), tiles, "the tiles end where the wall's tiles ended")

    def test_bricks_keep_their_offset_rows(self):
        bricks = rects(self.svg, "#E8A86B")
        self.assertIn((-240, 780), bricks)
        self.assertIn((-300, 840), bricks)
        self.assertIn((-240, 1140), bricks, "new rows below, each row as the row two above it")
        self.assertIn((-300, 1200), bricks)
        self.assertNotIn((-300, 780), bricks)

    def test_an_object_by_the_edge_stays_once_and_is_named(self):
        self.assertEqual(self.svg.count('fill="#C58F64"'), 1)
        self.assertTrue(any("1700,300" in note for note in self.notes), self.notes)

    def test_a_picture_of_another_size_is_refused(self):
        with self.assertRaises(ValueError):
            widen.widen(FLAT.replace('viewBox="0 0 1920 1080"', 'viewBox="0 0 800 600"'))


class ShippedBackgrounds(unittest.TestCase):
    def test_each_is_drawn_for_the_widest_and_tallest_views_without_mirrored_copies(self):
        files = glob.glob(os.path.join(HERE, "..", "..", "content", "art", "common", "bg_*.svg"))
        self.assertTrue(files)
        for name in files:
            with self.subTest(os.path.basename(name)):
                with open(name, encoding="utf-8") as f:
                    svg = f.read()
                head = re.search(r"<svg\b[^>]*>", svg).group(0)
                self.assertIn('width="2592" height="1440" viewBox="-336 -180 2592 1440"', head)
                self.assertIsNone(re.search(r"scale\(\s*-|matrix\(\s*-1\b", svg))


if __name__ == "__main__":
    unittest.main()
