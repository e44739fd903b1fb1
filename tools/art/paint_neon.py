#!/usr/bin/python3
"""Paints the advertisement of Neon Alley into issue/adverts/AdvertScreenK.zx.

    python3 tools/art/paint_neon.py        (from the tree's top folder)

A blade sign hangs down the left side of the screen from its two brackets,
NEON lettered down it in capitals of a single pink tube each, glowing on the
dark; ALLEY runs across the top of the wall beside it in a cyan tube. The
facts hang on the wall below ALLEY, with the blinking OPEN sign at their
right and the board's holdings on a panel underneath.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenK.zx"

# capitals drawn with one tube each: 7 pixels wide, NEON's 9 tall, ALLEY's 11
TALL = {
    "N": ["#.....#", "##....#", "#.#...#", "#.#...#", "#..#..#", "#...#.#", "#...#.#", "#....##",
          "#.....#"],
    "E": ["#######", "#......", "#......", "#......", "#####..", "#......", "#......", "#......",
          "#######"],
    "O": [".#####.", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#",
          ".#####."],
}
TALLER = {
    "A": ["..###..", ".#...#.", "#.....#", "#.....#", "#.....#", "#######", "#.....#", "#.....#",
          "#.....#", "#.....#", "#.....#"],
    "L": ["#......"] * 10 + ["#######"],
    "E": ["#######", "#......", "#......", "#......", "#......", "#####..", "#......", "#......",
          "#......", "#......", "#######"],
    "Y": ["#.....#", "#.....#", "#.....#", ".#...#.", "..#.#..", "...#...", "...#...", "...#...",
          "...#...", "...#...", "...#..."],
}
# the OPEN sign's small capitals, 5 tall
SMALL = {
    "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
}


def tube(c, pixels, lit, glow):
    """A neon tube: its pixels in the lit colour, a ring of glow around them."""
    for (x, y) in pixels:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in pixels:
                    c.pset(x + dx, y + dy, glow)
    for (x, y) in pixels:
        c.pset(x, y, lit)


def place(glyph, x0, y0):
    return {(x0 + i, y0 + r) for r, row in enumerate(glyph) for i, v in enumerate(row) if v == "#"}


c = cp.Canvas()

# --- the blade sign: a dark steel box hung from two brackets ------------------
SX0, SX1 = 3, 15                                 # its pixel columns, frame included
for y in range(0, 48):
    c.pset(SX0, y, cp.DARKGREY)
    c.pset(SX1, y, cp.DARKGREY)
for x in range(SX0, SX1 + 1):
    c.pset(x, 0, cp.DARKGREY)
    c.pset(x, 47, cp.DARKGREY)
for y in (5, 42):                                # the brackets into the wall at the left
    for x in range(0, SX0):
        c.pset(x, y, cp.LIGHTGREY if x == 0 else cp.DARKGREY)
letters = set()
for i, ch in enumerate("NEON"):
    letters |= place(TALL[ch], SX0 + 3, 3 + i * 11)
tube(c, letters, cp.LIGHTMAGENTA, cp.MAGENTA)

# --- ALLEY across the wall ----------------------------------------------------------
AX = 26
alley = set()
for i, ch in enumerate("ALLEY"):
    alley |= place(TALLER[ch], AX + i * 10, 3)
tube(c, alley, cp.LIGHTCYAN, cp.CYAN)

# --- the OPEN sign: a red tube in a box, at the facts' right ---------------------------
x = 61
for ch in "OPEN":
    for (px, py) in place(SMALL[ch], x, 26):
        c.pset(px, py, cp.LIGHTRED)
    x += len(SMALL[ch][0]) + 1

c.compose()

# --- the facts -------------------------------------------------------------------------
c.text(22, 9, "── the art board ", cp.LIGHTMAGENTA)
for x in range(22 + 18, 78):
    c.put(x, 9, "─", cp.MAGENTA)
facts = [
    ("sysop", 'Nina Halvorsen, "Chroma"', cp.WHITE),
    ("dial", "(555) 555-0133", cp.YELLOW),
    ("speed", "2400 and 9600 bps", cp.WHITE),
    ("hours", "8 p.m. to 4 a.m., one line", cp.WHITE),
]
c.labelled(23, 11, facts, cp.LIGHTMAGENTA, 30)

# the holdings
items = ["2,000 ANSI screens to look at", "board logos drawn to order",
         "GLOW, the monthly art pack", "drawing programs and fonts"]
for i, item in enumerate(items):
    c.put(23, 16 + i, "■", cp.LIGHTCYAN)
    c.text(25, 16 + i, item, cp.LIGHTCYAN)

c.box(58, 11, 78, 18, cp.RED, style="double")
for y in range(13, 16):                           # the tube blinks
    for x in range(61, 77):
        c.cells[y][x].blink = c.cells[y][x].ch != " "
c.text(63, 16, "till 4 a.m.", cp.WHITE)

c.text(22, 23, '"Every screen looks brighter after dark."', cp.LIGHTMAGENTA)
c.text(73, 23, "=CHR=", cp.LIGHTCYAN)

c.save(SOURCE, remarks=[
    "Advertisement K: Neon Alley. Painted by tools/art/paint_neon.py: a blade sign",
    "down the left with NEON in pink tube capitals, ALLEY across the wall in cyan,",
    "the facts and a blinking OPEN sign below it, the holdings on a panel. The tail",
    "leaves the cursor on row 23.",
])
