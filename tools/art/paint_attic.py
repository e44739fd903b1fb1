#!/usr/bin/python3
"""Paints the advertisement of Tinker's Attic into issue/adverts/AdvertScreenB.zx.

    python3 tools/art/paint_attic.py        (from the tree's top folder)

The attic itself along the top: a broad gable against the night, lit from
the upper left, its shingled slopes over a clapboard wall with the one
window where the tinker works, a weather vane on the ridge. Under the eaves
hangs the signboard, the name in gilt letters with a dark red shadow; the
facts and what the board is known for sit below it in two columns.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

# gilt letters, stems two pixels wide, 9 tall
GLYPHS = {
    "T": ["####", "####", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##."],
    "I": ["##"] * 9,
    "N": ["##..##", "###.##", "###.##", "######", "##.###", "##.###", "##..##", "##..##", "##..##"],
    "K": ["##.##", "##.##", "####.", "###..", "###..", "####.", "##.##", "##.##", "##.##"],
    "E": ["####", "##..", "##..", "###.", "###.", "##..", "##..", "##..", "####"],
    "R": ["####.", "##.##", "##.##", "##.##", "####.", "##.#.", "##.##", "##.##", "##.##"],
    "'": ["##", "##", ".#", "..", "..", "..", "..", "..", ".."],
    "S": [".###.", "##.##", "##...", ".##..", "..##.", "...##", "...##", "##.##", ".###."],
    "A": [".###.", "##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##", "##.##"],
    "C": [".###.", "##.##", "##...", "##...", "##...", "##...", "##...", "##.##", ".###."],
    " ": ["..."] * 9,
}
NAME = "TINKER'S ATTIC"

c = cp.Canvas()

# --- the night behind the roof: a few stars ---------------------------------
for (x, y, col) in [(3, 1, cp.WHITE), (11, 4, cp.LIGHTGREY), (21, 0, cp.LIGHTGREY), (28, 3, cp.WHITE),
                    (55, 1, cp.LIGHTGREY), (62, 5, cp.WHITE), (70, 0, cp.LIGHTGREY), (77, 3, cp.WHITE)]:
    c.pset(x, y, col)

# --- the roof, seen from the lane: shingle courses under a ridge, lit from the
# upper left, with the chimney at the left and the attic's dormer in the middle
RIDGE, EAVE = 7, 15
for x in range(0, 80):
    c.pset(x, RIDGE, cp.WHITE if x < 30 else cp.LIGHTGREY)       # the ridge cap
for y in range(RIDGE + 1, EAVE + 1):
    course = (y - RIDGE - 1) // 2
    top = (y - RIDGE - 1) % 2 == 0
    for x in range(0, 80):
        joint = (x + 3 * course) % 7 == 0
        lit = x < 24 - 3 * course                 # the light falls from the upper left
        if top:                                    # a slate's lit upper half
            c.pset(x, y, cp.LIGHTGREY if lit else cp.DARKGREY)
        else:                                      # its lower half, the joints between
            c.pset(x, y, cp.BLACK if joint else cp.DARKGREY if lit else cp.BLUE)
for x in range(0, 80):                             # the eaves' gutter
    c.pset(x, EAVE + 1, cp.BROWN)

# the chimney: brick courses, a grey cap, smoke drifting right
for y in range(2, RIDGE + 3):
    for x in range(12, 17):
        mortar = (y % 2 == 0 and x == 14) or (y % 2 == 1 and x in (12, 16))
        c.pset(x, y, cp.DARKGREY if mortar else (cp.LIGHTRED if x == 12 else cp.RED))
for x in range(11, 18):
    c.pset(x, 1, cp.LIGHTGREY)
for (x, y) in [(18, 0), (19, 0), (20, 0)]:
    c.pset(x, y, cp.DARKGREY)

# the dormer: a steep gable with its own slopes, the lit window in its face
APEX_X, APEX_Y, FOOT_Y, HALF = 40, 1, 15, 13


def edge(y):
    """Half the dormer's width at pixel row y."""
    return (y - APEX_Y) * HALF / (FOOT_Y - APEX_Y)


for y in range(APEX_Y, FOOT_Y + 1):
    w = edge(y)
    for x in range(0, 80):
        d = abs(x + 0.5 - APEX_X)
        if d > w + 0.5:
            continue
        left = x + 0.5 < APEX_X
        if d > w - 1.5:                           # its bargeboards, lit on the left
            c.pset(x, y, cp.YELLOW if left else cp.BROWN)
        else:                                     # its face, the right half in shade
            c.pset(x, y, cp.BROWN if left else cp.RED)
# the window, lit from inside, in four panes
WX0, WX1, WY0, WY1 = 36, 43, 7, 14
for y in range(WY0, WY1 + 1):
    for x in range(WX0, WX1 + 1):
        if x in (WX0, WX1) or y in (WY0, WY1) or x == 39 or y == 10:
            c.pset(x, y, cp.LIGHTGREY if y == WY0 or x == WX0 else cp.DARKGREY)
        else:
            c.pset(x, y, cp.YELLOW if y < 10 else cp.BROWN)
c.pset(41, 12, cp.YELLOW)                          # the tinker's lamp on the bench

# --- the signboard under the eaves, hung on two chains ---------------------------
BY0, BY1 = 18, 30
for y in (17,):
    for x in (9, 70):
        c.pset(x, y, cp.LIGHTGREY if y % 2 else cp.DARKGREY)
c.prect(2, BY0, 77, BY1, cp.BROWN)
c.prect(2, BY0, 77, BY0, cp.YELLOW)            # the board's lit top edge
c.prect(2, BY1, 77, BY1, cp.RED)               # and its shaded lower edge
face = set()
width = sum(len(GLYPHS[ch][0]) + 1 for ch in NAME) - 1
x = (80 - width) // 2
for ch in NAME:
    g = GLYPHS[ch]
    for gy, row in enumerate(g):
        for gx, v in enumerate(row):
            if v == "#":
                face.add((x + gx, BY0 + 2 + gy))
    x += len(g[0]) + 1
for (px, py) in face:
    if (px + 1, py + 1) not in face:
        c.pset(px + 1, py + 1, cp.RED)
for (px, py) in face:
    c.pset(px, py, cp.YELLOW)

c.compose()

# --- the words -----------------------------------------------------------------
tag = "up under the eaves of Dunmore Ridge"
c.text((80 - len(tag)) // 2, 16, tag, cp.YELLOW)

facts = [
    ("sysop", "Alice Fernsby", cp.WHITE),
    ("dial", "(555) 555-0163", cp.YELLOW),
    ("speed", "300 to 2400 bps", cp.WHITE),
    ("lines", "one, on a 286", cp.WHITE),
    ("open", "7 p.m. to 7 a.m. and all weekend", cp.WHITE),
    ("mail", "HearthNet, April 4", cp.WHITE),
]
c.labelled(2, 18, facts, cp.BROWN, 9)
for y in range(18, 24):
    c.put(43, y, "│", cp.BROWN)
items = [
    ("Science lessons", "for the kitchen table"),
    ("Family trees", "and how to climb them"),
    ("Weather since 1961", "rain figures on Sundays"),
]
for i, (what, more) in enumerate(items):
    c.put(46, 18 + 2 * i, "■", cp.LIGHTRED)
    c.text(48, 18 + 2 * i, what, cp.YELLOW)
    c.text(48, 19 + 2 * i, more, cp.LIGHTGREY)

c.text(2, 24, '"Page me at eight sharp, and mind your head on the rafters."', cp.YELLOW)
c.text(75, 24, "thm", cp.LIGHTRED)

c.save("issue/adverts/AdvertScreenB.zx", remarks=[
    "Advertisement B: Tinker's Attic. Painted by tools/art/paint_attic.py: the",
    "attic's gable along the top with its lit window and a weather vane, the",
    "signboard under the eaves with the name in gilt letters, the facts and what",
    "the board offers in two columns below. The tail leaves the cursor on row 23.",
])
