#!/usr/bin/python3
"""Paints the advertisement of Riverbend Exchange into issue/adverts/AdvertScreenD.zx.

    python3 tools/art/paint_riverbend.py        (from the tree's top folder)

The board's facts come first, along the top: the badge for the new 14,400
line at the left, the sysop, lines and hours at the right. Below them the
name stands on the river's edge in letters leaning forward like the current,
light cyan with a blue shadow, their reflection rippling in the water
underneath; the slogan sits on the far bank along the foot.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenD.zx"
GLYPHS = {
    "R": ["#####.", "##..##", "##..##", "##..##", "#####.", "##.##.", "##..##", "##..##", "##..##"],
    "I": ["##"] * 9,
    "V": ["##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ".####.", ".####.", "..##.."],
    "E": ["######", "##....", "##....", "##....", "#####.", "##....", "##....", "##....", "######"],
    "B": ["#####.", "##..##", "##..##", "##..##", "#####.", "##..##", "##..##", "##..##", "#####."],
    "N": ["##..##", "###.##", "###.##", "######", "##.###", "##.###", "##..##", "##..##", "##..##"],
    # the D: a straight stem with square corners on the left, the bowl cut
    # away in two steps on the right, so it cannot be taken for an O
    "D": ["####...", "##.##..", "##..##.", "##...##", "##...##", "##...##", "##..##.", "##.##..", "####..."],
}
DIGITS = {
    "1": [".#.", "##.", ".#.", ".#.", ".#.", "###"],
    "4": ["#.#", "#.#", "#.#", "###", "..#", "..#"],
    "0": ["###", "#.#", "#.#", "#.#", "#.#", "###"],
    ",": ["..", "..", "..", "..", ".#", "#."],
}
WORD, GAP = "RIVERBEND", 2
TOP = 26                    # the letters' first pixel row (row 14 of the screen)
SURFACE = 36                # the water's first pixel row


def slant(r):
    return (8 - r) // 3     # the top leans two pixels forward


c = cp.Canvas()

# --- the badge of the new line ---------------------------------------------
c.box(2, 1, 27, 9, cp.CYAN, style="double")
c.text(5, 2, "line one now answers", cp.LIGHTCYAN)
x = 5
for ch in "14,400":
    g = DIGITS[ch]
    for r, row in enumerate(g):
        for i, v in enumerate(row):
            if v == "#":
                c.pset(x + i, 8 + r, (cp.WHITE, cp.WHITE, cp.LIGHTCYAN, cp.LIGHTCYAN, cp.CYAN, cp.CYAN)[r])
    x += len(g[0]) + (1 if ch != "," else 0)
c.text(8, 8, "bits per second", cp.LIGHTCYAN)

# --- the facts -----------------------------------------------------------------
facts = [
    ("sysop", "Ed Pruitt, Fenwick Mills", cp.WHITE),
    ("line 1", "(555) 555-0117  14,400 bps", cp.YELLOW),
    ("line 2", "(555) 555-0118  2400/9600", cp.YELLOW),
    ("open", "24 hours, since April 15", cp.WHITE),
    ("files", "6,200 of them on 240 MB", cp.WHITE),
    ("door", "Barnstormer: fly five a day", cp.WHITE),
]
c.labelled(32, 1, facts, cp.CYAN, 41)
c.text(32, 8, "Upload one, take three home. New files", cp.LIGHTGREY)
c.text(32, 9, "are sorted by morning, every morning.", cp.LIGHTGREY)

# --- EXCHANGE, the bridge between the facts and the name ------------------------
word = "E  X  C  H  A  N  G  E"
wx = (80 - len(word)) // 2
c.text(wx, 11, word, cp.WHITE)
for x in range(3, wx - 2):
    c.put(x, 11, "─", cp.CYAN)
for x in range(wx + len(word) + 2, 77):
    c.put(x, 11, "─", cp.CYAN)

# --- the name ---------------------------------------------------------------------
width = sum(len(GLYPHS[ch][0]) for ch in WORD) + GAP * (len(WORD) - 1) + 2
x0 = (80 - width) // 2
face = set()
x = x0
for ch in WORD:
    g = GLYPHS[ch]
    for r, row in enumerate(g):
        for i, v in enumerate(row):
            if v == "#":
                face.add((x + i + slant(r), TOP + r))
    x += len(g[0]) + GAP
for (px, py) in face:                       # the shadow, down and to the right
    if (px + 1, py + 1) not in face:
        c.pset(px + 1, py + 1, cp.BLUE)
for (px, py) in face:
    c.pset(px, py, cp.LIGHTCYAN)

# --- the river: dark water, the letters' reflection rippling in it ---------------
for y in range(SURFACE, 46):
    for x in range(80):
        c.pset(x, y, cp.BLUE)
for x in range(80):                           # the near edge of the water, lit
    c.pset(x, SURFACE, cp.CYAN if x % 9 not in (4, 5) else cp.BLUE)
# the reflection: the letters upside down, every third row lost in a ripple,
# the rows sliding to and fro as the water moves, fading as they go down
for k in range(1, 10):
    r = 9 - k                                  # the letter row mirrored here
    if k % 3 == 0:
        continue
    drift = (0, 1, 0, 0, -1, 0, 0, 1, 0)[k - 1]
    colour = cp.CYAN if k <= 4 else cp.LIGHTBLUE
    for (px, py) in face:
        if py == TOP + r:
            c.pset(px + drift, SURFACE + k, colour)
# ripples further out, where the reflection has gone
for (x, y, n) in [(3, 45, 5), (24, 45, 7), (47, 45, 4), (66, 45, 6)]:
    for i in range(n):
        c.pset(x + i, y, cp.CYAN)

c.compose()

c.text(2, 23, '"The river runs faster this spring. Jump in."', cp.LIGHTCYAN)
c.text(75, 23, "hrn", cp.CYAN)

c.save(SOURCE, remarks=[
    "Advertisement D: Riverbend Exchange. Painted by tools/art/paint_riverbend.py:",
    "the badge of the new 14,400 line and the facts along the top, EXCHANGE, and",
    "the name leaning like the current, light cyan with a blue shadow, standing on",
    "the water with its reflection rippling below. The tail leaves the cursor on",
    "row 23.",
])
