#!/usr/bin/env python3
"""Draws the game's icon in the hicolor sizes: a pin pulled from a gold coin's path under the menu's sky,
in the game's flat, outlined look, with the shape helpers of the result pictures.
Writes OUT/hicolor/<n>x<n>/apps/pinfall.png.

usage: make_icons.py OUT_DIR"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "results"))
from make_result_sprites import box, circle, cut, render, ring, write_png  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)
SKY, GROUND = (0x8C, 0xD3, 0xF5), (0x7C, 0xC8, 0x5A)
GOLD, GOLD_SHADE = (0xFF, 0xC8, 0x3D), (0xF0, 0xA0, 0x1E)
STEEL, STEEL_LIGHT = (0xC9, 0xD3, 0xDD), (0xEE, 0xF3, 0xF7)


def scaled(shape, k):
    """A shape drawn on a 256 grid, at k times that size; distances stay in pixels."""
    return lambda x, y: shape(x / k, y / k) * k


def icon(size):
    k = size / 256
    tile = box(8, 8, 248, 248, 48)
    ground = cut(box(0, 176, 256, 256), lambda x, y: tile(x, y) + 6)
    parts = [
        (tile, SKY),
        (ground, GROUND),
        (circle(140, 152, 50), GOLD),
        (box(128, 126, 152, 178, 10), GOLD_SHADE),
        (box(70, 78, 224, 102, 12), STEEL),
        (box(86, 84, 208, 90, 3), STEEL_LIGHT),
        (ring(62, 90, 24, 14), STEEL),
    ]
    return render(size, size, [(scaled(s, k), fill) for s, fill in parts], max(1.0, 6 * k))


def main():
    out = sys.argv[1]
    for size in SIZES:
        folder = os.path.join(out, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "pinfall.png"), size, size, icon(size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
