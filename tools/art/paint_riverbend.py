#!/usr/bin/python3
"""Paints the name of Riverbend Exchange's advertisement, in
issue/adverts/AdvertScreenD.zx: letters leaning forward like the current,
light cyan with a blue shadow and wakes streaming behind them, their
reflection broken by ripples in the dark water below. The rest of the
picture is kept: the script reads the screen the source leaves and paints
rows 1 to 9 again, so it can be run again after the facts are changed by hand.

    python3 tools/art/paint_riverbend.py        (from the tree's top folder, after make build)
"""
import math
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
    "D": ["#####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "#####."],
}
WORD, GAP, TOP = "RIVERBEND", 2, 2


def slant(r):
    return (8 - r) // 3                          # the top leans two pixels forward


c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))
for y in range(0, 9):
    c.fill(0, y, 79, y, " ", cp.LIGHTGREY, cp.BLACK)

width = sum(len(GLYPHS[ch][0]) for ch in WORD) + GAP * (len(WORD) - 1) + 2
x0 = (80 - width) // 2 + 1
face, starts = set(), []
x = x0
for ch in WORD:
    g = GLYPHS[ch]
    starts.append(x)
    for r, row in enumerate(g):
        for i, v in enumerate(row):
            if v == "#":
                face.add((x + i + slant(r), TOP + r))
    x += len(g[0]) + GAP

# a wake streaming behind each letter at its middle
for i, sx in enumerate(starts):
    for r, length in ((4, 3),):
        y = TOP + r
        left = min(px for (px, py) in face if py == y and px >= sx - 1 + slant(r)) if any(
            py == y and sx - 1 + slant(r) <= px for (px, py) in face) else None
        if left is None:
            continue
        for k in range(1, length + 1):
            if (left - k, y) not in face and left - k >= 0:
                c.pset(left - k, y, cp.CYAN if k <= 1 else cp.BLUE)
# the letters' shadow, down and to the right, then their faces
for (px, py) in face:
    if (px + 1, py + 1) not in face:
        c.pset(px + 1, py + 1, cp.BLUE)
for (px, py) in face:
    c.pset(px, py, cp.LIGHTCYAN)

# the reflection: every other row of the letters, upside down, squeezed,
# drifting with the ripples and breaking up as it goes down
for k, r in enumerate((8, 6, 3)):
    y = TOP + 11 + k
    drift = (0, 1, -1)[k]
    for (px, py) in face:
        if py == TOP + r and (px // 2 + k) % 3 != 2:
            c.pset(px + drift, y, (cp.CYAN, cp.BLUE, cp.BLUE)[k])
for x in range(0, 80):                           # the water line
    if (x * 5) % 7 < 3:
        c.pset(x, TOP + 10, cp.BLUE)

c.compose()
c.save(SOURCE, remarks=[
    "Advertisement D: Riverbend Exchange. Letters leaning like the current, light",
    "cyan with a blue shadow and wakes behind them, their reflection breaking up in",
    "the water (painted by tools/art/paint_riverbend.py); the EXCHANGE bar, a badge",
    "for the new 14,400 line, the river bend along the foot. The tail leaves the",
    "cursor on row 23.",
])
