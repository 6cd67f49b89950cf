#!/usr/bin/env python3
"""Draws the shell's icons and writes them as PNG files under assets/Icons/.

The sound icons are white on transparent so the theme can tint them when they are drawn; the
coin keeps its own gold. Shapes are described geometrically and anti-aliased by sampling each
pixel on a fine grid, so the files can be remade exactly at any time with the standard library
alone: python3 tools/make_icons.py [output folder]
"""

import math
import os
import sys

from png_file import write_png

SIZE = 96        # pixels per side
SUPERSAMPLE = 4  # samples per pixel per axis


# --- shapes: each returns True when the point (x, y) (pixels, y down) lies inside -----------

def polygon(points):
    """Any simple polygon (even-odd rule), points in order around it."""
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        crossings = 0
        for (ax, ay), (bx, by) in edges:
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                crossings += 1
        return crossings % 2 == 1
    return inside


def star(cx, cy, outer, inner, points=5):
    """A star with one point straight up."""
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, inner, outer):
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        return inner * inner <= d2 <= outer * outer
    return inside


def arc(cx, cy, radius, width, half_angle_deg):
    """A band of the given width around a circle, opening to the right, with round ends."""
    half = math.radians(half_angle_deg)
    ends = [circle(cx + radius * math.cos(a), cy + radius * math.sin(a), width / 2) for a in (-half, half)]
    band = ring(cx, cy, radius - width / 2, radius + width / 2)

    def inside(x, y):
        if band(x, y) and x > cx and abs(math.atan2(y - cy, x - cx)) <= half:
            return True
        return any(end(x, y) for end in ends)
    return inside


def stroke(ax, ay, bx, by, width):
    """A straight line with round caps."""
    length2 = (bx - ax) ** 2 + (by - ay) ** 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / length2))
        px, py = ax + t * (bx - ax), ay + t * (by - ay)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# --- rendering --------------------------------------------------------------------------------

def render(colour_at):
    """colour_at(x, y) gives (r, g, b, a) in 0..1 or None for transparent; returns RGBA rows."""
    rows = []
    step = 1.0 / SUPERSAMPLE
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            # Premultiplied sums, so the edge of a shape fades in alpha without darkening.
            r = g = b = a = 0.0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    c = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c:
                        r += c[0] * c[3]
                        g += c[1] * c[3]
                        b += c[2] * c[3]
                        a += c[3]
            n = SUPERSAMPLE * SUPERSAMPLE
            if a > 0:
                row += bytes(round(v / a * 255) for v in (r, g, b))
            else:
                row += b"\0\0\0"
            row.append(round(a / n * 255))
        rows.append(bytes(row))
    return rows


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255 for i in (1, 3, 5)) + (1.0,)


# --- the icons --------------------------------------------------------------------------------

WHITE = (1.0, 1.0, 1.0, 1.0)

# The speaker: a box and a cone, facing right, left of the centre so the waves fit beside it.
SPEAKER = polygon([(12, 37), (27, 37), (46, 19), (46, 77), (27, 59), (12, 59)])


def sfx_on(x, y):
    waves = union(arc(46, 48, 17, 7, 40), arc(46, 48, 31, 7, 44))
    return WHITE if SPEAKER(x, y) or waves(x, y) else None


def sfx_off(x, y):
    cross = union(stroke(60, 37, 82, 59, 7), stroke(60, 59, 82, 37, 7))
    return WHITE if SPEAKER(x, y) or cross(x, y) else None


EMBLEM = star(SIZE / 2, SIZE / 2 + 1, 19, 8)
RIM = hex_colour("#b9791c")
GROOVE = hex_colour("#cf8f22")
LIGHT = hex_colour("#ffd970")
DEEP = hex_colour("#e39f27")


def coin(x, y):
    cx = cy = SIZE / 2
    d = math.hypot(x - cx, y - cy)
    if d > 44:
        return None
    if d > 39:
        return RIM
    if 29 <= d <= 32 or EMBLEM(x, y):
        return GROOVE
    # Lit from the upper left: the face runs from light to deep gold along that diagonal.
    t = max(0.0, min(1.0, 0.5 + ((x - cx) + (y - cy)) / (2 * 39 * math.sqrt(2))))
    return tuple(LIGHT[i] + (DEEP[i] - LIGHT[i]) * t for i in range(3)) + (1.0,)


def globe(x, y):
    """The language control: a globe with its meridian and two parallels."""
    c = SIZE / 2
    shape = union(ring(c, c, 30, 37),
                  stroke(c, c - 33, c, c + 33, 6),
                  stroke(c - 33, c, c + 33, c, 6),
                  lambda px, py: abs(((px - c) / 15) ** 2 + ((py - c) / 33.5) ** 2 - 1) < 0.2)
    return WHITE if shape(x, y) else None


def palette(x, y):
    """The theme control: a painter's palette with a thumb hole and three paint dots."""
    c = SIZE / 2
    body = circle(c, c, 37)
    holes = union(circle(c + 14, c + 16, 8), circle(c - 16, c - 12, 7), circle(c + 2, c - 20, 7),
                  circle(c - 20, c + 10, 7))
    return WHITE if body(x, y) and not holes(x, y) else None


def help_mark(x, y):
    """The how-to-play control: a question mark."""
    c = SIZE / 2
    d = math.hypot(x - c, y - 34)
    angle = math.degrees(math.atan2(y - 34, x - c))  # y down: -90 is straight up
    hook = 11 <= d <= 20 and (angle <= 60 or angle >= 160)
    stem = union(stroke(c + 8, 49, c, 56, 9), stroke(c, 56, c, 63, 9))
    dot = circle(c, 76, 6)
    return WHITE if hook or stem(x, y) or dot(x, y) else None


def minimize(x, y):
    """The minimise control: two corners pointing inwards."""
    shape = union(stroke(18, 18, 38, 38, 8), stroke(38, 38, 38, 22, 8), stroke(38, 38, 22, 38, 8),
                  stroke(78, 78, 58, 58, 8), stroke(58, 58, 58, 74, 8), stroke(58, 58, 74, 58, 8))
    return WHITE if shape(x, y) else None


def maximize(x, y):
    """The control that restores a minimised board: two corners pointing outwards."""
    shape = union(stroke(38, 38, 18, 18, 8), stroke(18, 18, 18, 34, 8), stroke(18, 18, 34, 18, 8),
                  stroke(58, 58, 78, 78, 8), stroke(78, 78, 78, 62, 8), stroke(78, 78, 62, 78, 8))
    return WHITE if shape(x, y) else None


def lock(x, y):
    """A locked game or theme: a padlock."""
    body = polygon([(22, 44), (74, 44), (74, 84), (22, 84)])
    shackle = lambda px, py: ring(48, 40, 14, 22)(px, py) and py <= 44
    legs = union(polygon([(26, 40), (34, 40), (34, 46), (26, 46)]), polygon([(62, 40), (70, 40), (70, 46), (62, 46)]))
    keyhole = union(circle(48, 60, 6), polygon([(45, 60), (51, 60), (52, 73), (44, 73)]))
    inside = body(x, y) or shackle(x, y) or legs(x, y)
    return WHITE if inside and not keyhole(x, y) else None


def ads(x, y):
    """An ads price: a screen with a play triangle."""
    screen = polygon([(12, 22), (84, 22), (84, 74), (12, 74)])
    play = polygon([(40, 34), (62, 48), (40, 62)])
    return WHITE if screen(x, y) and not play(x, y) else None


def check(x, y):
    """The current theme's tile: a check mark."""
    return WHITE if union(stroke(22, 50, 40, 68, 11), stroke(40, 68, 76, 28, 11))(x, y) else None


def close(x, y):
    """Closes a panel: a cross."""
    return WHITE if union(stroke(26, 26, 70, 70, 10), stroke(26, 70, 70, 26, 10))(x, y) else None


def chevron_left(x, y):
    return WHITE if union(stroke(60, 20, 34, 48, 10), stroke(34, 48, 60, 76, 10))(x, y) else None


def chevron_right(x, y):
    return chevron_left(SIZE - x, y)


def undo_arrow(x, y):
    """Undo: an arrow that turns back over the top to the left and points down."""
    cx, cy, r, w = 52, 54, 24, 9
    angle = math.degrees(math.atan2(y - cy, x - cx))  # y down: the top half is negative
    band = ring(cx, cy, r - w / 2, r + w / 2)(x, y) and (angle <= 40 or angle >= 179)
    tail = circle(cx + r * math.cos(math.radians(40)), cy + r * math.sin(math.radians(40)), w / 2)
    head = polygon([(cx - r - 14, cy - 2), (cx - r + 14, cy - 2), (cx - r, cy + 15)])
    return WHITE if band or tail(x, y) or head(x, y) else None


def redo_arrow(x, y):
    return undo_arrow(SIZE - x, y)


def stats_bars(x, y):
    """The statistics card: three rising bars on a baseline, the chart the card draws."""
    def bar(left, top):
        return polygon([(left, top), (left + 16, top), (left + 16, 74), (left, 74)])
    shape = union(bar(18, 50), bar(40, 32), bar(62, 18), stroke(14, 80, 82, 80, 6))
    return WHITE if shape(x, y) else None


ICONS = {"sfx_on.png": sfx_on, "sfx_off.png": sfx_off, "coin.png": coin, "language.png": globe,
         "themes.png": palette, "help.png": help_mark, "minimize.png": minimize, "maximize.png": maximize,
         "lock.png": lock,
         "ads.png": ads, "check.png": check, "close.png": close, "previous.png": chevron_left, "next.png": chevron_right,
         "undo.png": undo_arrow, "redo.png": redo_arrow, "stats.png": stats_bars}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Icons")
    os.makedirs(folder, exist_ok=True)
    for name, draw in ICONS.items():
        path = os.path.join(folder, name)
        write_png(path, render(draw))
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
