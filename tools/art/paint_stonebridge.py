#!/usr/bin/python3
"""Paints the stone of Stonebridge Station's advertisement, in
issue/adverts/AdvertScreenC.zx: the letters' faces cleaned of speckle and
lit from above against a night-blue band, and the three-arched bridge along
the foot, its stones coursed, the river and the far bank's lights seen
through the arches. The words are kept as they are: the script reads the
screen the source leaves and paints over the letters' band and the bridge's
rows, so it can be run again after the facts are changed by hand.

    python3 tools/art/paint_stonebridge.py        (from the tree's top folder, after make build)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenC.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))

# --- the letters: clean faces on a band of night blue -----------------------------------
for y in range(0, 8):
    for x in range(80):
        cell = c.cells[y][x]
        if cell.ch in "▓▒░":
            # a speckle in a letter's face: the face's own block
            cell.ch = "█"
            cell.fg = cp.LIGHTGREY if cell.fg == cp.DARKGREY and y > 1 else cell.fg
        if 1 <= y <= 5 and cell.bg == cp.BLACK:
            cell.bg = cp.BLUE
# the band's upper edge shades into the black above it
for x in range(80):
    if c.cells[0][x].ch == " ":
        c.put(x, 0, "▄", cp.BLUE, cp.BLACK)
for x in range(80):
    if c.cells[6][x].ch == " ":
        c.put(x, 6, "▀", cp.BLUE, cp.BLACK)

# --- the bridge: rows 16 to 22 repainted --------------------------------------
for y in range(16, 23):
    c.fill(0, y, 79, y, " ", cp.LIGHTGREY, cp.BLACK)

WATER = 42                                       # the river's surface, in pixels
ARCHES = [(13.5, 8.5), (40.0, 9.0), (66.5, 8.5)]   # centre and half-span
RISE = 6.5


def in_arch(x, y):
    for (ax, half) in ARCHES:
        dx = (x + 0.5 - ax) / half
        if abs(dx) < 1 and y + 0.5 > WATER - RISE * math.sqrt(1 - dx * dx):
            return (ax, half)
    return None


def masonry(x, y):
    """Coursed stone lit from the upper left: stones four pixels long,
    courses two pixels high, each course set half a stone along."""
    course = (y - 34) // 2
    if (y - 34) % 2 == 1:
        return cp.DARKGREY                       # the mortar under each course
    if (x + 3 * (course % 2)) % 6 == 0:
        return cp.DARKGREY                       # the joints
    return cp.LIGHTGREY


# the far bank seen through the arches: black, a few lit windows
for y in range(34, WATER):
    for x in range(80):
        a = in_arch(x, y)
        if a:
            c.pset(x, y, cp.BLACK)
        else:
            c.pset(x, y, masonry(x, y))
for (x, y) in [(9, 40), (16, 39), (37, 40), (44, 39), (63, 40), (70, 40)]:
    c.pset(x, y, cp.YELLOW)
# the arch rings: voussoirs, white and light grey in turn, round each opening
for (ax, half) in ARCHES:
    for i in range(0, 60):
        t = math.pi * i / 59
        for r in (0.0, 1.0):
            x = ax - math.cos(t) * (half + r)
            y = WATER - math.sin(t) * (RISE + r) - 0.5
            if 0 <= x < 80 and y >= 34:
                c.pset(int(x), int(y), cp.WHITE if (i // 6) % 2 and r == 0 else cp.LIGHTGREY)
# the parapet: coping stones along the top, lit
c.prect(0, 32, 79, 32, cp.WHITE)
for x in range(0, 80, 6):
    c.pset(x, 32, cp.LIGHTGREY)
c.prect(0, 33, 79, 33, cp.DARKGREY)
# the river: blue, the far lights and the arches' dark mirrored in it
for y in range(WATER, 46):
    for x in range(80):
        a = in_arch(x, 2 * WATER - y - 1)
        col = cp.BLUE
        if not a:
            col = cp.DARKGREY if y % 2 == 0 else cp.BLUE    # the piers' reflection, broken by ripples
        if a and (x * 7 + y * 3) % 13 == 0:
            col = cp.LIGHTBLUE                  # ripples
        c.pset(x, y, col)
for (x, y) in [(9, 43), (16, 44), (37, 43), (44, 44), (63, 43), (70, 44), (9, 45), (44, 45)]:
    c.pset(x, y, cp.YELLOW if y % 2 else cp.BROWN)

c.compose()
c.save(SOURCE, remarks=[
    "Advertisement C: Stonebridge Station. Chiselled stone letters lit from above on",
    "a band of night blue, the facts in two columns, a three-arched bridge of",
    "coursed stone over the river along the foot, the far bank's lights through",
    "its arches (painted by tools/art/paint_stonebridge.py). The tail leaves the",
    "cursor on row 23.",
])
