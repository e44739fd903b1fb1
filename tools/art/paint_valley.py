#!/usr/bin/python3
"""Paints the Gallery's Valley at Dawn into issue/gallery/GalleryLandscapeScreen.zx.

    python3 tools/art/paint_valley.py        (from the tree's top folder)

The sun rises behind the far ridge, right of centre: the sky is one ramp
through the shade characters, from night blue at the top through magenta and
red to the orange and yellow glow where the sun is coming up; the ridge is a
silhouette with a lit rim, the hills below it blue, the valley floor green
and shaded by distance, a river winding down to the front carrying the
sun's reflection, a lone pine on the left against the light.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

c = cp.Canvas()
SX, SY, SR = 52.0, 25.0, 6.5        # the sun, in pixels, half behind the ridge
SKY = [cp.BLUE, cp.RED, cp.BROWN, cp.YELLOW]


def ridge(x):
    """The far ridge's top, in pixels: peaks either side of a saddle the sun
    rises in."""
    y = 26.0 - 6.0 * math.exp(-((x - 30) / 9.0) ** 2) - 4.5 * math.exp(-((x - 70) / 7.0) ** 2)
    y -= 2.0 * math.exp(-((x - 12) / 6.0) ** 2)
    y += 0.8 * math.sin(x * 0.9) + 0.5 * math.sin(x * 2.3)
    return y


def hills(x):
    return 32.0 - 2.5 * math.sin(x * 0.08 + 0.6) - 1.2 * math.sin(x * 0.21)


# --- the sky: one ramp, brightest round the sun ----------------------------
for y in range(17):
    for x in range(80):
        d = math.hypot((x + 0.5 - SX) * 0.45, (2 * y + 1 - SY) * 1.0)
        v = 0.04 + 0.34 * (y / 16.0) ** 2 + 0.62 * max(0.0, 1.0 - d / 24.0) ** 1.5
        c.ramp_cell(x, y, v, SKY)

# a few clouds: clusters of rounded puffs, dark above, lit from below
def cloud(puffs, lit_colour, body):
    cells = set()
    for (cx, cy, rx, ry) in puffs:
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    cells.add((x, y))
    for (x, y) in cells:
        c.pset(x, y, lit_colour if (x, y + 1) not in cells else body)


# one cloud, dark red lit brown from below (a second, striped in yellow,
# read as a sausage; a magenta one clashed with the red of the sky)
cloud([(13, 9, 5, 2.2), (19, 7.5, 4.5, 3.0), (25, 9, 5, 2.4), (30, 10, 3.5, 1.5)], cp.BROWN, cp.RED)

# the sun: a white core and a yellow rim, the ridge drawn over its lower half
c.pellipse(SX, SY, SR, SR, lambda dx, dy: cp.WHITE if dx * dx + dy * dy < 0.55 else cp.YELLOW)

# --- the far ridge: blue against the light, its rim lit ---------------------
for x in range(80):
    top = ridge(x + 0.5)
    foot = int(hills(x + 0.5))
    off = abs(x + 0.5 - SX)
    for y in range(int(top), foot):
        if y > int(top) and (y | 1) < foot and (y & ~1) > int(top):
            # a cell wholly inside the ridge: shaded, lighter under the lit
            # rim near the sun and in the folds' faces, darker at the foot
            fold = 0.08 * math.sin(x * 0.55 + y * 0.4)
            v = 0.47 + 0.22 * math.exp(-(off / 16.0) ** 2) - 0.035 * (y - top) + fold
            c.ramp_cell(x, y // 2, v, [cp.BLACK, cp.BLUE, cp.LIGHTBLUE])
        else:
            c.pset(x, y, cp.BLUE)
    c.pset(x, int(top), cp.YELLOW if off < 10 else (cp.BROWN if off < 22 else cp.LIGHTBLUE))

# --- the hills and the valley floor: cells shaded from green on the crests
# to black in the folds, the river bright between them -----------------------
def floor_v(x, py):
    """How much light a point of the hills takes: the crests of two rolling
    rows of hills catch the dawn, their fronts fall off into shadow."""
    h1, h2 = hills(x), hills(x * 1.7 + 40) + 7
    if py >= h2:
        return 0.85 - 0.11 * (py - h2)
    return 0.80 - 0.09 * (py - h1)


for y in range(12, 24):
    for x in range(80):
        top, bottom = 2 * y, 2 * y + 1
        if top >= hills(x + 0.5):
            c.ramp_cell(x, y, 0.30 + 0.55 * floor_v(x + 0.5, top + 1.0), [cp.BLACK, cp.GREEN, cp.LIGHTGREEN])
for x in range(80):
    for h in (hills(x + 0.5), hills((x + 0.5) * 1.7 + 40) + 7):
        y = int(h)
        if y < 48:
            c.pset(x, y, cp.GREEN if abs(x + 0.5 - SX) > 20 or x % 3 == 0 else cp.LIGHTGREEN)
            if y % 2 == 0 and c.px[y + 1][x] is None:
                c.pset(x, y + 1, cp.GREEN)      # the rest of the crest's cell
            if y % 2 == 0 and (x % 5 == 0):
                c.pset(x, y - 1, cp.GREEN)       # the crowns of trees on the crest

# the river: from the foot of the ridge under the sun down to the front
def river(y):
    """The river's centre and half-width at pixel row y."""
    t = (y - 34) / 14.0
    return SX - 1 + 9 * math.sin(t * 2.6) - 6 * t, 0.7 + 6.0 * t * t


for y in range(34, 48):
    cx, hw = river(y)
    for x in range(int(cx - hw), int(cx + hw) + 1):
        off = abs(x + 0.5 - cx)
        if off > hw + 0.5:
            continue
        if off > hw - 0.8:
            col = cp.LIGHTBLUE                  # the banks catch the sky
        elif off < max(0.7, hw * 0.4):
            col = cp.YELLOW if y < 40 or (x + y) % 3 else cp.WHITE
        else:
            col = cp.BLUE if off > hw * 0.7 else cp.BROWN
        c.pset(x, y, col)

# a farmhouse by the river, its window lit
c.prect(64, 36, 68, 38, cp.LIGHTGREY)
c.prect(66, 36, 68, 38, cp.DARKGREY)
c.ppoly([(63, 36), (66, 33), (69.5, 36)], cp.RED)
c.pset(65, 37, cp.YELLOW)
c.pset(67, 32, cp.DARKGREY)                  # the chimney, its smoke below the glow

# --- the lone pine at the left: one trunk, tiers of boughs lit on the right --
TX = 11
for tier in range(8):
    ty = 6 + tier * 5
    hw = 2.5 + tier * 1.25
    for y in range(ty, ty + 6):
        w = hw * (y - ty + 1) / 6.0
        for x in range(int(TX - w), int(TX + w) + 1):
            lit = x + 0.5 > TX + w * 0.35
            c.pset(x, y, cp.GREEN if lit else cp.BLACK)
    c.prect(int(TX - hw), ty + 5, int(TX + hw), ty + 5, cp.BLACK)
c.pset(TX, 4, cp.BLACK)
c.pset(TX, 5, cp.BLACK)
c.prect(TX - 1, 44, TX, 47, cp.BROWN)        # the one trunk
c.prect(TX, 44, TX, 47, cp.RED)
c.ppoly([(0, 43), (8, 43.5), (22, 46), (30, 48), (0, 48)], cp.BLACK)   # the bank the pine stands on
for x in range(0, 24):
    c.pset(x, 43 + int(x * 0.12 + (x / 8.0) ** 2 * 0.4), cp.GREEN)

cp.save_gallery(c, "GalleryLandscapeScreen", "Valley at Dawn", cp.YELLOW, "ks!", cp.LIGHTGREEN, [
    "The Gallery: Valley at Dawn, by Kestrel (ks!). Painted by tools/art/paint_valley.py:",
    "the sun rising behind the far ridge, the sky one ramp through the shades from",
    "night blue to the orange glow, the valley floor green and shaded by distance,",
    "a river carrying the sun's reflection, a lone pine on the left.",
])
