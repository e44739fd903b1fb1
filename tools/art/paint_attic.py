#!/usr/bin/python3
"""Paints the advertisement of Tinker's Attic into issue/adverts/AdvertScreenB.zx.

    python3 tools/art/paint_attic.py        (from the tree's top folder)

Under the roof beam, the board's name in carpenter's letters: planed wood,
lit along their top edges, with a shadow below. A round
attic window at the left looks out on a rainy night; the facts sit at the
right, the three things the board is known for in a box below them, the
slogan along the foot.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

GLYPHS = {
    "T": ["######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."],
    "I": ["##"] * 9,
    "N": ["##..##", "###.##", "###.##", "######", "##.###", "##.###", "##..##", "##..##", "##..##"],
    "K": ["##.##", "##.##", "####.", "###..", "###..", "####.", "##.##", "##.##", "##.##"],
    "E": ["#####", "#####", "##...", "####.", "####.", "##...", "##...", "#####", "#####"],
    "R": ["####.", "##.##", "##.##", "##.##", "####.", "###..", "##.#.", "##.##", "##.##"],
    "'": ["##", "##", ".#", "..", "..", "..", "..", "..", ".."],
    "S": [".###.", "##.##", "##...", ".###.", "...##", "...##", "##.##", "##.##", ".###."],
    "A": [".###.", "##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##", "##.##"],
    "C": [".###.", "##.##", "##...", "##...", "##...", "##...", "##...", "##.##", ".###."],
    " ": ["..."] * 9,
}


def lettering(c, word, x0, y0):
    """Carpenter's letters from pixel (x0, y0): brown wood, a yellow planed
    top edge, a dark grey shadow below."""
    cells = set()
    x = x0
    for ch in word:
        g = GLYPHS[ch]
        for gy, row in enumerate(g):
            for gx, v in enumerate(row):
                if v == "#":
                    cells.add((x + gx, y0 + gy))
        x += len(g[0]) + 1
    for (px, py) in cells:
        if (px, py + 1) not in cells:
            c.pset(px, py + 1, cp.DARKGREY)     # the shadow falls straight down
    for (px, py) in cells:
        if (px, py - 1) not in cells:
            col = cp.YELLOW
        elif (px - 1, py) not in cells and (px + 1, py) not in cells:
            col = cp.RED                        # a one-pixel stroke, in shade
        else:
            col = cp.BROWN
        c.pset(px, py, col)
    return x


c = cp.Canvas()

# --- the roof beam along the top, pegged ------------------------------------
c.prect(0, 0, 79, 1, cp.BROWN)
c.prect(0, 0, 79, 0, cp.YELLOW)
for x in range(3, 80, 9):
    c.pset(x, 1, cp.BLACK)

# --- the name ------------------------------------------------------------------
width = sum(len(GLYPHS[ch][0]) + 1 for ch in "TINKER'S ATTIC") - 1
lettering(c, "TINKER'S ATTIC", (80 - width) // 2, 4)

# --- the round attic window at the left: a rainy night in four panes ------
WX, WY, WR = 14.0, 34.0, 12.5
for y in range(17, 50):
    for x in range(0, 30):
        d = math.hypot(x + 0.5 - WX, y + 0.5 - WY)
        if d <= WR - 2:
            v = (y - (WY - WR)) / (2 * WR)
            # three gabled houses across the lane, one with a chimney
            roof = min(py + abs(x + 0.5 - px) * 0.7 for (px, py) in ((7, 39), (16, 36), (24, 41)))
            if x in (19, 20) and y >= 35:
                roof = 35                       # a chimney
            if y > roof:
                c.pset(x, y, cp.BLACK)          # the roofs across the lane
            elif y > roof - 1:
                c.pset(x, y, cp.DARKGREY)       # wet, catching a little light
            else:
                c.pset(x, y, cp.BLUE)
        elif d <= WR:
            upper_left = (x + 0.5 - WX) + (y + 0.5 - WY) < 0
            c.pset(x, y, cp.YELLOW if upper_left and d > WR - 1 else cp.BROWN)
# rain on the glass: short slanting streaks
for (x, y) in [(4, 25), (9, 23), (20, 24), (6, 31), (12, 28), (23, 30), (17, 33), (3, 36), (26, 35),
               (10, 36), (21, 38), (15, 40)]:
    for i in range(3):
        if math.hypot(x - i + 0.5 - WX, y + i + 0.5 - WY) < WR - 2:
            c.pset(x - i, y + i, cp.LIGHTBLUE if i else cp.LIGHTCYAN)
# lit windows in the houses across the lane
for (x, y) in [(9, 41), (9, 42), (16, 39), (16, 40)]:
    c.pset(x, y, cp.YELLOW)
# the glazing bars
for y in range(int(WY - WR) + 1, int(WY + WR)):
    if math.hypot(0, y + 0.5 - WY) < WR - 1:
        c.pset(int(WX) - 1, y, cp.BROWN)
        c.pset(int(WX), y, cp.YELLOW if y < WY else cp.BROWN)
for x in range(int(WX - WR) + 1, int(WX + WR)):
    c.pset(x, int(WY), cp.BROWN)
    c.pset(x, int(WY) - 1, cp.YELLOW if x < WX else cp.BROWN)

c.compose()

# --- the words -----------------------------------------------------------------
tag = "up under the eaves of Dunmore Ridge"
c.text((80 - len(tag)) // 2, 8, tag, cp.LIGHTGREY)
c.text((80 - len(tag)) // 2 - 4, 8, "──", cp.BROWN)
c.text((80 + len(tag)) // 2 + 2, 8, "──", cp.BROWN)

facts = [
    ("sysop", "Alice Fernsby", cp.WHITE),
    ("dial", "(555) 555-0163", cp.YELLOW),
    ("speed", "300 to 2400 bps", cp.WHITE),
    ("lines", "one, on a 286", cp.WHITE),
    ("open", "7 p.m. to 7 a.m. and all weekend", cp.WHITE),
    ("mail", "HearthNet, April 4", cp.WHITE),
]
for i, (label, value, colour) in enumerate(facts):
    c.text(31, 10 + i, label, cp.BROWN)
    c.text(38, 10 + i, value, colour)

c.box(29, 17, 78, 23, cp.BROWN)
items = [
    ("Science lessons", "for the kitchen table"),
    ("Family trees", "and how to climb them"),
    ("Weather since 1961", "rain figures on Sundays"),
]
for i, (what, more) in enumerate(items):
    c.put(31, 19 + i, "■", cp.LIGHTRED)
    c.text(33, 19 + i, what, cp.YELLOW)
    c.text(53, 19 + i, more, cp.LIGHTGREY)

c.text(2, 24, '"Page me at eight sharp, and mind your head on the rafters."', cp.YELLOW)
c.text(75, 24, "thm", cp.LIGHTRED)

c.save("issue/adverts/AdvertScreenB.zx", remarks=[
    "Advertisement B: Tinker's Attic. Painted by tools/art/paint_attic.py: the name",
    "in carpenter's letters under the roof beam, a round attic window on a rainy",
    "night at the left, the facts at the right and what the board offers in a",
    "box below them. The tail leaves the cursor on row 23.",
])
