#!/usr/bin/env python3
"""The background bleeder on a tiny frame: walls and tiles carry on into the bands, an object by
the edge (and what is drawn on it) does not, and the frame is kept byte for byte."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "art"))
import bleed_background as bleed  # noqa: E402

WALL = '<rect x="0" y="0" width="1920" height="760" fill="#B6D1E9"/>'
TILES = "".join(f'<rect x="{x}" y="4" width="112" height="112" fill="#DBF0FF"/>'
                for x in range(4, 1920, 120))
SHELF = '<rect x="1700" y="300" width="220" height="20" fill="#C58F64"/>'
BRACKET = '<path d="M1710 320 l20 0 l-10 34 z" fill="#C58F64"/>'
BRACKETS = "".join(f'<path d="M{x} 600 l20 0 l-10 34 z" fill="#C58F64"/>' for x in range(100, 700, 100))
SHOWER = '<g transform="translate(1600 318) scale(0.9)"><circle cx="300" cy="0" r="40"/></g>'
RAY = '<path d="M960 470 L3360 470 L3278 1091 Z" fill="#FFB6D1"/>'
BODY = "\n  " + "\n  ".join([WALL, TILES, SHELF, BRACKET, BRACKETS, SHOWER, RAY]) + "\n"
FLAT = ('<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" '
        f'viewBox="0 0 1920 1080">\n  <title>Test room</title>{BODY}</svg>\n')


def backdrop_of(svg):
    start = svg.index('<g id="backdrop"')
    return svg[start:svg.index("</g></defs>", start)]


class BleedBackground(unittest.TestCase):
    def test_the_frame_is_kept_byte_for_byte_and_fills_the_middle(self):
        svg = bleed.bleed(FLAT)
        self.assertIn(bleed.FRAME_OPEN + BODY + bleed.FRAME_CLOSE, svg)
        self.assertIn('viewBox="-300 -180 2520 1440"', svg)
        self.assertIn("<title>Test room</title>", svg)
        self.assertEqual(svg.count('<use xlink:href="#backdrop"'), 8)
        self.assertTrue(svg.rstrip().endswith('<use xlink:href="#frame"/>\n</svg>'))

    def test_the_bands_carry_surfaces_and_patterns_but_no_object(self):
        backdrop = backdrop_of(bleed.bleed(FLAT))
        cases = [("wall", WALL, True), ("tiles", TILES.split("/>")[0] + "/>", True),
                 ("brackets on the wall", BRACKETS.split("/>")[0] + "/>", True),
                 ("sunburst ray past the bands", RAY, True), ("shelf by the edge", SHELF, False),
                 ("the shelf's bracket", BRACKET, False), ("shower head group", SHOWER, False)]
        for what, shape, in_bands in cases:
            with self.subTest(what):
                self.assertEqual(shape in backdrop, in_bands)

    def test_making_bands_again_changes_nothing(self):
        once = bleed.bleed(FLAT)
        self.assertEqual(bleed.bleed(once), once)

    def test_details_drawn_for_the_bands_are_kept(self):
        details = '\n  <g id="band-details">\n    <circle cx="-100" cy="900" r="8"/>\n  </g>'
        last = '\n  <use xlink:href="#frame"/>'
        once = bleed.bleed(FLAT).replace(last, details + last)
        self.assertEqual(bleed.bleed(once), once)

    def test_a_picture_of_another_size_is_refused(self):
        with self.assertRaises(ValueError):
            bleed.bleed(FLAT.replace('viewBox="0 0 1920 1080"', 'viewBox="0 0 800 600"'))


if __name__ == "__main__":
    unittest.main()
