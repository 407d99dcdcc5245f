#!/usr/bin/env python3
"""Draws the three small pictures the program reads from its resources folder.

    python3 tools/draw_pictures.py resources/pictures

DistanceX.png and DistanceY.png are 20 x 20 distance arrows (horizontal and vertical)
for the module grid's size fields; clearX.png is the 22 x 22 clear-field cross of the
search boxes. Shapes are sampled 4 x 4 per pixel for smooth edges; only the standard
library is used, so the pictures can be drawn again anywhere.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SAMPLES = 4


def segment(x0, y0, x1, y1, half_width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width
    return inside


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def disc(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def render(size, layers):
    """layers: (colour (r, g, b), [shapes]) painted in order; later layers cover earlier."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    hit = None
                    for colour, shapes in layers:
                        if any(shape(x, y) for shape in shapes):
                            hit = colour
                    if hit is not None:
                        r, g, b, a = r + hit[0], g + hit[1], b + hit[2], a + 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2)))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def png(pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def distance_arrow(transpose):
    ink = (70, 70, 76)
    shapes = [
        segment(6, 10, 14, 10, 0.8),                        # shaft
        triangle((2.8, 10), (7.5, 6.5), (7.5, 13.5)),       # left head
        triangle((17.2, 10), (12.5, 6.5), (12.5, 13.5)),    # right head
        segment(1.6, 4.5, 1.6, 15.5, 0.7),                  # end marks
        segment(18.4, 4.5, 18.4, 15.5, 0.7),
    ]
    if transpose:
        shapes = [lambda x, y, s=s: s(y, x) for s in shapes]
    return render(20, [(ink, shapes)])


def clear_cross():
    return render(22, [
        ((120, 120, 126), [disc(11, 11, 8.5)]),
        ((255, 255, 255), [segment(7.6, 7.6, 14.4, 14.4, 1.1), segment(14.4, 7.6, 7.6, 14.4, 1.1)]),
    ])


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/pictures")
    out.mkdir(parents=True, exist_ok=True)
    (out / "DistanceX.png").write_bytes(png(distance_arrow(False)))
    (out / "DistanceY.png").write_bytes(png(distance_arrow(True)))
    (out / "clearX.png").write_bytes(png(clear_cross()))


if __name__ == "__main__":
    main()
