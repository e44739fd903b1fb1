#!/usr/bin/python3
"""Paints the ringed planet of Orbit Nine's advertisement, in
issue/adverts/AdvertScreenH.zx, and clears the stars out of and beside the
letters. The rest of the picture is kept: the script reads the screen the
source leaves, clears the planet's corner and paints it again, so it can be
run again after the letters or the facts are changed by hand.

    python3 tools/art/paint_planet.py        (from the tree's top folder, after make build)

A banded giant lit from the upper left (yellow, brown, red into the night
side), its ring tilted across it: the far half hidden behind the planet, the
near half in front, wholly inside the screen.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenH.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))

# the stars keep out of the letters: none inside a letter's box or beside it
LETTERS = [(2, 1, 59, 5), (23, 7, 67, 11)]    # ORBIT and NINE, cells
for (x0, y0, x1, y1) in LETTERS:
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if c.cells[y][x].ch in "·∙.*":
                c.put(x, y, " ", cp.LIGHTGREY, cp.BLACK)

# ORBIT in one family of colours: its O takes the R's light cyan, so the
# word does not split into a blue O (or a zero) and RBIT
for y in range(1, 6):
    for x in range(2, 13):
        if c.cells[y][x].ch != " ":
            c.cells[y][x].fg = cp.LIGHTCYAN

# the tagline moves off the one row between ORBIT and NINE, into the dark at
# the left of NINE, two lines of its own; no stars near it
c.fill(0, 6, 79, 6, " ", cp.LIGHTGREY, cp.BLACK)
for y in range(7, 12):
    c.fill(0, y, 22, y, " ", cp.LIGHTGREY, cp.BLACK)
c.text(4, 8, "the board at the", cp.LIGHTBLUE)
c.text(4, 9, "edge of the dial", cp.LIGHTBLUE)
c.text(4, 10, "────────────────", cp.BLUE)

# the FLIGHT PLAN frame, closed on all four sides, its right side two
# columns short of the planet's ring
c.fill(2, 12, 55, 12, " ", cp.LIGHTGREY, cp.BLACK)
for y in range(13, 23):
    c.fill(46, y, 49, y, " ", cp.LIGHTGREY, cp.BLACK)
c.box(2, 12, 47, 21, cp.LIGHTBLUE, cp.BLACK, style="dv")
c.text(4, 12, "┤ ", cp.LIGHTBLUE)
c.text(6, 12, "FLIGHT PLAN", cp.WHITE)
c.text(17, 12, " ├", cp.LIGHTBLUE)

# the planet's corner, cleared of the old planet and its stars
for y in range(13, 23):
    c.fill(49, y, 79, y, " ", cp.LIGHTGREY, cp.BLACK)

PX, PY, PR = 64.0, 34.5, 9.0                  # the planet, in pixels
TILT = -0.12                                  # the ring rises to the right
RRX, RRY = 13.8, 4.6


def ring_at(x, y):
    """0 off the ring; 1 on it, with its side: -1 far, +1 near."""
    dx, dy = x + 0.5 - PX, y + 0.5 - PY - TILT * (x + 0.5 - PX)
    e = (dx / RRX) ** 2 + (dy / RRY) ** 2
    inner = (dx / (RRX - 3.0)) ** 2 + (dy / (RRY - 1.5)) ** 2
    if e <= 1.0 and inner > 1.0:
        return 1 if dy > 0 else -1
    return 0


def ring_colour(x, y):
    """The ring, lit on the left; a dark gap runs round it a third of the way in."""
    dx, dy = x + 0.5 - PX, y + 0.5 - PY - TILT * (x + 0.5 - PX)
    e = math.sqrt((dx / RRX) ** 2 + (dy / RRY) ** 2)
    if 0.84 < e < 0.92:
        return cp.DARKGREY
    return cp.WHITE if dx < -4 else cp.LIGHTGREY


# the far half of the ring, behind the planet
for y in range(24, 48):
    for x in range(49, 79):
        if ring_at(x, y) == -1:
            c.pset(x, y, ring_colour(x, y))


def planet(dx, dy):
    nz = math.sqrt(max(0.0, 1 - dx * dx - dy * dy))
    v = -0.62 * dx - 0.5 * dy + 0.6 * nz
    band = int((dy + 1) * 4.5) % 3 == 1        # the cloud bands, a step darker
    v -= 0.12 if band else 0.0
    if v > 0.48:
        return cp.YELLOW
    if v > 0.14:
        return cp.BROWN
    return cp.RED if v > -0.2 else cp.BLACK


c.pellipse(PX, PY, PR, PR, planet)
# the near half of the ring, in front, and its shadow on the planet above it
for y in range(24, 48):
    for x in range(49, 79):
        r = ring_at(x, y)
        if r == 1:
            c.pset(x, y, ring_colour(x, y))
        elif r == 0 and ring_at(x, y + 1) == 1 and math.hypot(x + 0.5 - PX, y + 0.5 - PY) < PR:
            c.pset(x, y, cp.BLACK)

c.compose()
for (x, y, ch) in [(51, 17, "·"), (76, 15, "∙"), (58, 21, "·"), (73, 22, "∙")]:
    if c.cells[y][x].ch == " ":
        c.put(x, y, ch, cp.DARKGREY, cp.BLACK)

c.save(SOURCE, remarks=[
    "Advertisement H: Orbit Nine. Wide half-block pixel letters in light cyan and",
    "white on a starfield, the tagline at the left of NINE; a ringed planet lower right",
    "(painted by tools/art/paint_planet.py, lit from the upper left, its ring wholly",
    "on the screen); the facts in a closed frame. The tail leaves the cursor",
    "on row 23.",
])
