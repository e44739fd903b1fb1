#!/usr/bin/python3
"""Paints Stonebridge Station's advertisement into issue/adverts/AdvertScreenC.zx.

    python3 tools/art/paint_stonebridge.py        (from the tree's top folder)

The board's welcome as a night scene rather than a sign: its words written
in the dark sky over the river, and below them the bridge itself, full
width, its name cut into the parapet's stone in letters of its own (each
cut dark, its lower edge catching the lamplight), three coursed arches lit
from the upper left, a lamp at each end of the parapet, the river under the arches
with the lamps' light broken on it. Half-block pixels for the stone.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenC.zx"
c = cp.Canvas()

# the carved letters: five pixels high, four wide
FONT = {
    "S": [".###", "#...", ".##.", "...#", "###."],
    "T": ["####", ".#..", ".#..", ".#..", ".#.."],
    "O": [".##.", "#..#", "#..#", "#..#", ".##."],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "E": ["####", "#...", "###.", "#...", "####"],
    "B": ["###.", "#..#", "###.", "#..#", "###."],
    "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "D": ["###.", "#..#", "#..#", "#..#", "###."],
    "G": [".###", "#...", "#.##", "#..#", ".###"],
}

# --- the words, in the sky: each line centred, its parts set apart by dots --
def line(y, parts):
    """Writes (text, colour) parts centred on row y, a grey dot between."""
    width = sum(len(t) for t, _ in parts) + 3 * (len(parts) - 1)
    x = (80 - width) // 2
    for i, (t, colour) in enumerate(parts):
        if i:
            c.text(x + 1, y, "·", cp.DARKGREY)
            x += 3
        c.text(x, y, t, colour)
        x += len(t)


line(1, [("\"The busy signal is retired. Come on over the bridge.\"", cp.WHITE)])
line(3, [("sysop Tom Brenneman", cp.YELLOW), ("Ashby Crossing", cp.LIGHTGREY), ("around the clock", cp.LIGHTGREY)])
line(4, [("(555) 555-0151", cp.LIGHTCYAN), ("(555) 555-0152 new!", cp.LIGHTCYAN),
         ("9600 bps on both", cp.LIGHTGREY)])
line(6, [("Where the Kelvarode mail crosses", cp.LIGHTGREEN)])
line(7, [("HearthNet's hub, every echo", cp.LIGHTGREY), ("the coordinator's desk", cp.LIGHTGREY)])
line(8, [("treasure hunt answers to Tom", cp.LIGHTGREY), ("mail hour 3:30 a.m.: no calls", cp.LIGHTRED)])

# --- the sky low over the far bank: black falling to blue, a few stars -------
for x in range(80):
    c.ramp_cell(x, 9, 0.25, [cp.BLACK, cp.BLUE])
    c.ramp_cell(x, 10, 1.0, [cp.BLACK, cp.BLUE])
c.fill(0, 11, 79, 11, " ", cp.LIGHTGREY, cp.BLUE)
for (x, y) in [(2, 2), (76, 1), (73, 6), (4, 7), (70, 9), (12, 9)]:
    if c.cells[y][x].ch in " ░":
        c.put(x, y, "∙" if x % 2 else "·", cp.LIGHTGREY, c.cells[y][x].bg)

# --- the bridge ------------------------------------------------------------
TOP = 24                     # the coping's upper edge, in pixels
BAND = (25, 33)              # the parapet's face, where the name is cut
SPRING = 34                  # where the arches' rings begin
WATER = 44                   # the river's surface
ARCHES = [(14.0, 10.0), (40.0, 11.0), (66.0, 10.0)]   # centre, half-span
RISE = 8.5


def in_arch(x, y):
    for (ax, half) in ARCHES:
        dx = (x + 0.5 - ax) / half
        if abs(dx) < 1 and y + 0.5 > WATER - RISE * math.sqrt(1 - dx * dx):
            return True
    return False


def stone(x, y):
    """Coursed ashlar lit from the upper left: blocks six pixels long,
    courses three high, each set half a block along; the top row of each
    block lit, the joints dark."""
    course, r = divmod(y - BAND[0], 3)
    if r == 2:
        return cp.DARKGREY
    if (x + 3 * (course % 2)) % 6 == 5:
        return cp.DARKGREY
    return cp.WHITE if r == 0 and (x + 3 * (course % 2)) % 6 == 0 else cp.LIGHTGREY


for y in range(BAND[0], WATER):
    for x in range(80):
        c.pset(x, y, cp.BLACK if in_arch(x, y) else stone(x, y))
# the coping: a lit top, its shadow under it
c.prect(0, TOP - 1, 79, TOP - 1, cp.WHITE)
c.prect(0, TOP, 79, TOP, cp.LIGHTGREY)
# the parapet's face is one smooth band for the name
c.prect(0, BAND[0], 79, BAND[1], cp.LIGHTGREY)
c.prect(0, BAND[1] + 1, 79, BAND[1] + 1, cp.DARKGREY)
# the name, cut into it: each cut dark, its lower and right edges lit
word = "STONEBRIDGE"
width = sum(len(FONT[ch][0]) + 2 for ch in word) - 2
cut, _ = cp.glyph_pixels(word, FONT, (80 - width) // 2, BAND[0] + 2, gap=2)
for (x, y) in cut:
    c.pset(x, y, cp.BLACK)
for (x, y) in cut:
    for (ox, oy) in ((0, 1), (1, 0)):
        if (x + ox, y + oy) not in cut:
            c.pset(x + ox, y + oy, cp.WHITE)
# the arch rings: voussoirs round each opening, the keystone lit
for (ax, half) in ARCHES:
    for i in range(0, 80):
        t = math.pi * i / 79
        x = ax - math.cos(t) * (half + 0.6)
        y = WATER - math.sin(t) * (RISE + 0.6) - 0.5
        if y >= SPRING - 1:
            c.pset(int(x), int(y), cp.WHITE if (i // 8) % 2 else cp.DARKGREY)
# the piers' cutwaters, in shadow on their right
for px in (27, 53):
    c.prect(px, WATER - 4, px, WATER - 1, cp.DARKGREY)

# --- the far bank over the parapet: the roofs of Ashby Crossing in black
# against the blue, a few windows still lit
ROOFS = [(6, 12, 20), (13, 18, 19), (19, 24, 21), (25, 31, 19), (48, 54, 20), (55, 60, 19),
         (61, 66, 20), (67, 72, 21)]
for (x0, x1, top) in ROOFS:
    c.prect(x0, top, x1, TOP - 2, cp.BLACK)
    c.pset(x0 + 1, top - 1, cp.BLACK)         # a chimney
for (x, y) in [(8, 21), (15, 20), (22, 22), (29, 21), (50, 21), (57, 21), (63, 21), (69, 22)]:
    c.pset(x, y, cp.YELLOW)

# --- a lamp at each end of the parapet -------------------------------------
for lx in (4, 75):
    c.prect(lx, 20, lx, TOP - 2, cp.DARKGREY)     # the post
    c.prect(lx - 1, 18, lx + 1, 19, cp.YELLOW)    # the lantern
    c.prect(lx - 1, 17, lx + 1, 17, cp.DARKGREY)  # its cap

# --- the river: dark blue, the arches' dark mirrored, the piers' grey
# broken by ripples ------------------------------------------
for y in range(WATER, 48):
    for x in range(80):
        col = cp.BLUE
        if not in_arch(x, 2 * WATER - y - 1):
            col = cp.DARKGREY if y % 2 == 0 else cp.BLUE
        c.pset(x, y, col)
for lx in (4, 75):                              # the lamps' light on the water
    for (ox, y) in [(0, 44), (-1, 46), (1, 47)]:
        c.pset(lx + ox, y, cp.YELLOW)

c.compose()
c.text(33, 10, "S T A T I O N", cp.WHITE, cp.BLUE)
c.text(74, 23, "-mR-", cp.LIGHTCYAN, cp.BLUE)
c.save(SOURCE, remarks=[
    "Advertisement C: Stonebridge Station. The board's words written in the night",
    "sky, the bridge full width below them, its name cut into the parapet's stone,",
    "three arches over the river and a lamp at each end (painted by",
    "tools/art/paint_stonebridge.py). The tail leaves the cursor on row 23.",
])
