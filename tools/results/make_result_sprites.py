#!/usr/bin/env python3
"""Draws the result forms' pictures: the skin gauge's hero bust (white, to be tinted; dark outline) and the
end-of-game trophy. Flat shapes with outlines, anti-aliased from signed distances; plain Python, no
imaging library. Writes into assets/GameMain/UI/UISprites/Results/."""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "GameMain", "UI", "UISprites", "Results")
INK = (0x3A, 0x2E, 0x2A)


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    def sd(x, y):
        k0 = math.hypot((x - cx) / rx, (y - cy) / ry)
        k1 = math.hypot((x - cx) / (rx * rx), (y - cy) / (ry * ry))
        return k0 * (k0 - 1) / k1 if k1 > 0 else -min(rx, ry)

    return sd


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return sd


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, keep):
    """The part of shape where keep is inside."""
    return lambda x, y: max(shape(x, y), keep(x, y))


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def render(width, height, parts, outline):
    """parts: (shape, fill rgb) back to front; each gets its own outline."""
    rows = []
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0
            for shape, fill in parts:
                d = shape(x, y)
                cover = min(max(0.5 - d, 0.0), 1.0)
                if cover <= 0:
                    continue
                inner = min(max(-d - outline + 0.5, 0.0), 1.0)
                col = [INK[i] + (fill[i] - INK[i]) * inner for i in range(3)]
                r, g, b = (r * (1 - cover) + col[0] * cover, g * (1 - cover) + col[1] * cover,
                           b * (1 - cover) + col[2] * cover)
                a = a + (1 - a) * cover
            # Straight alpha: colours were blended over transparent black, so undo that.
            if a > 0:
                r, g, b = r / a * 1.0, g / a * 1.0, b / a * 1.0
                r, g, b = min(r, 255), min(g, 255), min(b, 255)
            row += bytes((int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a * 255 + 0.5)))
        rows.append(bytes(row))
    return rows


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hero_bust():
    white = (255, 255, 255)
    shoulders = box(28, 214, 212, 330, 64)
    neck = box(100, 186, 140, 226, 8)
    head = circle(120, 140, 62)
    brim = ellipse(120, 96, 104, 20)
    crown = box(70, 30, 170, 100, 24)
    band = box(72, 74, 168, 90, 4)
    parts = [(cut(shoulders, lambda x, y: y - 296), white), (neck, white), (head, white),
             (union(brim, crown), white), (band, (200, 200, 200))]
    return 240, 300, render(240, 300, parts, 7)


def trophy():
    gold, shade, light = (0xFF, 0xC8, 0x3D), (0xF0, 0xA0, 0x1E), (0xFF, 0xE8, 0x8F)
    purple, purple_dark = (0x8E, 0x5C, 0xF7), (0x6A, 0x3F, 0xD0)
    cup = union(box(70, 40, 290, 180), cut(circle(180, 150, 110), lambda x, y: 150 - y))
    handle_left = cut(ring(78, 130, 44, 30), lambda x, y: x - 86)
    handle_right = cut(ring(282, 130, 44, 30), lambda x, y: 274 - x)
    stem = box(160, 250, 200, 322)
    shine = box(100, 62, 122, 200, 11)
    emblem = circle(180, 150, 42)
    parts = [(handle_left, gold), (handle_right, gold), (stem, shade), (cup, gold), (shine, light),
             (emblem, shade), (box(106, 312, 254, 356, 14), purple), (box(84, 350, 276, 404, 16), purple_dark)]
    return 360, 420, render(360, 420, parts, 8)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in (("HeroBust.png", hero_bust), ("Trophy.png", trophy)):
        width, height, rows = make()
        write_png(os.path.join(OUT, name), width, height, rows)
        print("wrote", os.path.normpath(os.path.join(OUT, name)))


if __name__ == "__main__":
    main()
