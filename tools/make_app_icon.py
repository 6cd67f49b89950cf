#!/usr/bin/env python3
"""Draws the application icon (four numbered-brick tiles on a rounded board) and writes it as
PNG files in the hicolor sizes under packaging/icons/<size>/. The shapes are geometric and
anti-aliased by sampling each pixel on a grid, so the files can be remade exactly at any time with
the standard library alone: python3 tools/make_app_icon.py
"""

import os
import sys

from png_file import write_png

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SUPERSAMPLE = 4

# The board and four bricks, in the classic theme's spirit: a warm field and a brick ramp whose
# neighbours differ in hue and lightness, each brick with a darker lower edge.
FIELD = (0x8F, 0x7A, 0x66)
BRICKS = [(0xF2, 0xB1, 0x79), (0xF5, 0x95, 0x63), (0xED, 0xC8, 0x50), (0x5B, 0xA8, 0xC9)]


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def colour_at(u, v):
    """The colour (r, g, b, a) at the point (u, v) of the unit square, y down."""
    if not rounded_rect(0.04, 0.04, 0.96, 0.96, 0.16)(u, v):
        return None
    cell = 0.42
    gap = (0.92 - 2 * cell) / 3
    for i, colour in enumerate(BRICKS):
        bx = 0.04 + gap + (i % 2) * (cell + gap)
        by = 0.04 + gap + (i // 2) * (cell + gap)
        if rounded_rect(bx, by, bx + cell, by + cell, cell * 0.14)(u, v):
            shade = 0.82 if v > by + cell * 0.86 else 1.0
            return tuple(int(c * shade) for c in colour) + (255,)
    return FIELD + (255,)


def render(size):
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c:
                        for k in range(3):
                            acc[k] += c[k] * c[3]
                        acc[3] += c[3]
            alpha = acc[3] / (n * n)
            if acc[3]:
                row += bytes(int(acc[k] / acc[3]) for k in range(3)) + bytes([int(alpha)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
    for size in SIZES:
        folder = os.path.join(root, str(size))
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "tindlebox.png"), render(size))


if __name__ == "__main__":
    main()
