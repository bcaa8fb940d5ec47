#!/usr/bin/env python3
"""The smelly foot's clouds, a layer drawn over the feet at the feet's canvas: each cloud, its
outline included, lies inside the picture, so none is cut by a straight edge (the right one
was, beside the shelf's bottles)."""
import os
import re
import sys
import unittest

HERE = os.path.dirname(__file__)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
import widen_background as art  # noqa: E402  (its shape boxes)

CLOUDS = os.path.join(HERE, "..", "..", "content", "art", "feet", "smelly_cloud.svg")
OUTLINE = 6  # the clouds' outline width: half of it lies outside the shape


class SmellClouds(unittest.TestCase):
    def test_every_cloud_lies_inside_the_picture(self):
        with open(CLOUDS, encoding="utf-8") as f:
            svg = f.read()
        head = re.search(r"<svg\b[^>]*>", svg)
        width = float(re.search(r'\swidth="([\d.]+)"', head.group(0)).group(1))
        height = float(re.search(r'\sheight="([\d.]+)"', head.group(0)).group(1))
        body = svg[head.end():svg.rindex("</svg>")]
        clouds = [body[s:e] for s, e, name in art.top_level_elements(body) if name == "g"]
        self.assertGreaterEqual(len(clouds), 3)
        for i, cloud in enumerate(clouds):
            with self.subTest(cloud=i):
                x0, y0, x1, y1 = art.box(art.element(cloud))
                self.assertGreaterEqual(x0 - OUTLINE / 2, 0)
                self.assertGreaterEqual(y0 - OUTLINE / 2, 0)
                self.assertLessEqual(x1 + OUTLINE / 2, width)
                self.assertLessEqual(y1 + OUTLINE / 2, height)


if __name__ == "__main__":
    unittest.main()
