#!/usr/bin/python3
"""Paints the tower and the moon of Wyvern's Keep's advertisement, in
issue/adverts/AdvertScreenG.zx, and gives the lettering its fire colours.
The letters and the facts are kept as they are drawn: the script reads the
screen the source leaves, turns the letters green over the red glow of the
wyvern's fire, clears the tower's corner and paints it again, so it can be
run again after the letters are changed by hand.

    python3 tools/art/paint_keep.py        (from the tree's top folder, after make build)

The tower is round, lit by the full moon above it on the right: its
stones light grey on the moon side, dark grey turning to black on the far
side, battlements against the sky, lit slit windows; the moon clear of
the screen's edges.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenG.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))

# the letters: the wyvern's green over the red glow of its fire (the facts
# keep their fire red); once: a second run finds the letters green already
WYVERN = {cp.LIGHTRED: cp.LIGHTGREEN, cp.LIGHTMAGENTA: cp.LIGHTGREEN, cp.RED: cp.GREEN,
          cp.MAGENTA: cp.GREEN, cp.BROWN: cp.RED}
letters = [(x, y) for y in range(0, 15) for x in range(0, 63)]
if not any(c.cells[y][x].fg == cp.LIGHTGREEN for (x, y) in letters if c.cells[y][x].ch != " "):
    for (x, y) in letters:
        cell = c.cells[y][x]
        cell.fg = WYVERN.get(cell.fg, cell.fg)
for y in range(15, 25):                          # the facts: fire, not purple
    for x in range(80):
        cell = c.cells[y][x]
        cell.fg = {cp.LIGHTMAGENTA: cp.LIGHTRED, cp.MAGENTA: cp.RED}.get(cell.fg, cell.fg)
for x in range(51, 62):                          # THE DOORS
    if c.cells[16][x].ch != " ":
        c.cells[16][x].fg = cp.YELLOW

# the V drawn with a pointed foot, so it no longer reads as the Y beside it
# (whose arms meet high on a long stem)
V = ["▄▓  ▄▓", "█▓  █▓", "█▓  █▓", "▀█▄▄█▀", " ▀██▀ ", "      "]
for i, row in enumerate(V):
    for j, ch in enumerate(row):
        c.put(20 + j, 1 + i, ch, cp.GREEN if ch == "▓" else cp.LIGHTGREEN, cp.BLACK)
c.fill(20, 7, 25, 7, " ", cp.LIGHTGREY, cp.BLACK)
c.text(21, 7, "▀▀▀▀", cp.GREEN)
# the letters' shadows in the wyvern's dark green, not red: red under green
# read as drips and clashed
for y in (7, 14):
    for x in range(0, 63):
        if c.cells[y][x].fg == cp.RED:
            c.cells[y][x].fg = cp.GREEN

# the tower's corner, cleared
for y in range(0, 16):
    c.fill(63, y, 79, y, " ", cp.LIGHTGREY, cp.BLACK)

TX0, TX1, TTOP = 64, 76, 14                      # the tower, in pixels
TC = (TX0 + TX1 + 1) / 2.0


def stone(x, y):
    """The round tower's stone at a pixel: lit on the right, coursed."""
    t = (x + 0.5 - TC) / ((TX1 + 1 - TX0) / 2.0)  # -1 left edge, 1 right edge
    course = (y - TTOP) // 3
    mortar = (y - TTOP) % 3 == 2 or (x + (3 if course % 2 else 0)) % 6 == 0 and (y - TTOP) % 3 != 2
    if t > 0.25:
        return cp.DARKGREY if mortar else cp.LIGHTGREY
    if t > -0.55:
        return cp.DARKGREY
    return cp.BLACK


for y in range(TTOP, 29):
    for x in range(TX0, TX1 + 1):
        c.pset(x, y, stone(x, y))
# battlements: a wider parapet on corbels, its merlons against the sky
for x in range(TX0 - 1, TX1 + 2):
    c.pset(x, TTOP - 1, cp.LIGHTGREY if x > TC else cp.DARKGREY)
    c.pset(x, TTOP, cp.DARKGREY if x > TC else cp.BLACK)
for x0 in range(TX0 - 1, TX1 + 2, 3):
    for x in (x0, x0 + 1):
        if x <= TX1 + 1:
            c.pset(x, TTOP - 2, cp.LIGHTGREY if x > TC else cp.DARKGREY)
            c.pset(x, TTOP - 3, cp.WHITE if x > TC + 2 else cp.DARKGREY)
# slit windows, lit from within
for (x, y) in [(72, 17), (72, 18), (72, 23), (72, 24)]:
    c.pset(x, y, cp.YELLOW)
# the door at the foot
c.prect(69, 26, 71, 28, cp.BLACK)
c.pset(70, 25, cp.BLACK)
# a pennant on its pole
for y in range(5, TTOP - 3):
    c.pset(66, y, cp.DARKGREY)
for i, w in enumerate((4, 3, 2, 1)):
    c.prect(67, 5 + i, 66 + w, 5 + i, cp.RED)

# the full moon, above and to the right, clear of the edges and of the
# pennant: the light
MX, MY, MR = 75.5, 4.5, 2.8
c.pellipse(MX, MY, MR, MR, lambda dx, dy: cp.LIGHTGREY if dx < -0.5 or (dx - 0.25) ** 2 + (dy - 0.3) ** 2 < 0.06
           else cp.WHITE)

c.compose()
for (x, y, ch, fg) in [(64, 1, "·", cp.DARKGREY), (78, 13, "·", cp.LIGHTGREY), (63, 12, "∙", cp.DARKGREY),
                       (77, 0, "·", cp.DARKGREY)]:
    c.put(x, y, ch, fg, cp.BLACK)

# the artist's tag, two cells in from the edge
c.fill(70, 23, 79, 23, " ", cp.LIGHTGREY, cp.BLACK)
c.text(74, 23, "<AG>", cp.LIGHTRED)

c.save(SOURCE, remarks=[
    "Advertisement G: Wyvern's Keep. Chiselled letters with pointed tops in the",
    "wyvern's green over shadows of a darker green, KEEP twice as wide; a round tower",
    "lit by the full moon (painted by tools/art/paint_keep.py); the facts behind",
    "battlements. The tail leaves the cursor on row 23.",
])
