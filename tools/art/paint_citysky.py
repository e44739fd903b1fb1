#!/usr/bin/python3
"""Paints the sky of the Gallery's City at Night, in
issue/gallery/GalleryCityScreen.zx: one ramp from the black of the zenith
through blue to the light blue glow over the city, curved round the moon's
halo and drifting in thin bands of haze, so that it no longer steps down in
rows. The city, the moon and the stars are kept: the script reads the screen
the source leaves and repaints only the cells of the sky, so it can be run
again after the buildings are changed by hand.

    python3 tools/art/paint_citysky.py        (from the tree's top folder, after make build)
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/gallery/GalleryCityScreen.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))
if all(cell.ch == " " for cell in c.cells[24]):
    # the picture of 24 rows with its title on the last: moved down a row
    # under a new row of night sky, so that the title goes on the Gallery's
    # title strip on row 25 as in the other pictures (once: a second run
    # finds the strip there)
    c.cells = [[cp.Cell(" ", cp.LIGHTGREY, cp.BLACK) for _ in range(80)]] + c.cells[:24]
MX, MY = 63.0, 4.0                               # the moon, in cells
RAMP = [cp.BLACK, cp.BLUE, cp.LIGHTBLUE]
STARS = "·∙*"


def is_sky(cell, y):
    if cell.ch in STARS:
        return y < 13
    if cell.ch == " ":
        return (cell.bg == cp.BLACK and y < 3) or (cell.bg == cp.BLUE and y < 8)
    if cell.ch in "░▒▓█":
        return (cell.fg, cell.bg) in ((cp.BLUE, cp.BLACK), (cp.LIGHTBLUE, cp.BLUE)) or \
               (cell.ch == "█" and cell.fg == cp.BLUE)
    return False


def sky(x, y):
    d = math.hypot((x - MX) / 2.0, y - MY)
    v = 0.15 + 0.04 * y + 0.20 * max(0.0, 1.0 - d / 9.0) ** 1.5
    v += 0.035 * math.sin(x * 0.17 + y * 0.9) + 0.025 * math.sin(x * 0.41 - y * 1.7)   # haze
    v += 0.03 if (x + 2 * y) % 4 == 0 else 0.0                                          # grain
    return min(v, 0.64)


for y in range(0, 14):
    for x in range(80):
        cell = c.cells[y][x]
        if not is_sky(cell, y):
            continue
        ch, fg, bg = cp.ramp_glyph(sky(x, y), RAMP)
        if cell.ch in STARS and ch == " " and bg == cp.BLACK:
            continue                             # a star in the black keeps its place
        c.put(x, y, ch, fg, bg)                  # the haze hides the others

# stars in the dark of the zenith (each on a black cell of its own)
for i, (x, y) in enumerate([(5, 1), (14, 0), (22, 1), (31, 0), (40, 1), (49, 0), (27, 2), (76, 1), (71, 0), (9, 2)]):
    if c.cells[y][x].ch in " ░·∙*" and c.cells[y][x].bg == cp.BLACK:
        c.put(x, y, "·∙*"[i % 3], cp.WHITE if i % 2 else cp.LIGHTGREY, cp.BLACK)

# the lit windows in two warm tones (yellow, and brown for the dimmer ones)
# in place of five colours at random; the moon, the sign and the quay's lamps
# keep theirs
for y in range(3, 18):
    for x in range(80):
        if 54 <= x <= 71 and y <= 8 or 56 <= x <= 67 and 12 <= y <= 15:
            continue
        k = c.cells[y][x]
        if k.ch in "▀▄█":
            k.fg = {cp.LIGHTCYAN: cp.YELLOW, cp.WHITE: cp.YELLOW, cp.CYAN: cp.BROWN}.get(k.fg, k.fg)
            k.bg = {cp.CYAN: cp.BROWN}.get(k.bg, k.bg)

# the moon: one smooth disc, white, its limb and two seas in light grey, in
# place of a grey dither
MPX, MPY, MR = 62.5, 9.5, 6.6
c.pellipse(MPX, MPY, MR, MR, lambda dx, dy: cp.LIGHTGREY if dx * dx + dy * dy > 0.72 and dx + dy > 0.2
           or (dx + 0.25) ** 2 + (dy + 0.2) ** 2 < 0.05 or (dx - 0.3) ** 2 + (dy - 0.25) ** 2 < 0.04
           else cp.WHITE)
c.compose()

# the river: calm bands of blue darkening away from the quay, the lamps'
# light lying on it in short level dashes, the moon's path broken into
# ripples that widen towards the viewer
BANDS = [("▒", cp.BLUE), ("▒", cp.BLUE), ("░", cp.BLUE), ("░", cp.BLUE), (" ", cp.BLUE)]
for i, (ch, fg) in enumerate(BANDS):
    c.fill(0, 19 + i, 79, 19 + i, ch, fg, cp.BLACK)
for x in range(80):
    if c.cells[18][x].fg == cp.YELLOW:
        for i, (dx, col) in enumerate([(0, cp.YELLOW), (1, cp.BROWN)]):
            if 0 <= x + dx < 80:
                c.put(x + dx, 19 + i, "─", col, cp.BLACK)
for i in range(5):
    half = 2 + i
    for x in range(int(MPX) - half, int(MPX) + half + 1):
        if (x + 3 * i) % 4 != 0:
            c.put(x, 19 + i, "─" if i % 2 else "═", cp.WHITE if abs(x - MPX) < half - 1 else cp.LIGHTGREY, cp.BLACK)

cp.save_gallery(c, "GalleryCityScreen", "City at Night", cp.LIGHTCYAN, "-=GR=-", cp.LIGHTCYAN, [
    "The Gallery: City at Night, by Graphite (-=GR=-). Painted as half-block pixels",
    "by a script; the moon, upper right, lights the buildings' right edges and lays",
    "its path on the river; the sky one ramp round the moon's halo, the windows",
    "in two warm tones, the moon a smooth disc and the river calm bands with level",
    "ripples, painted by tools/art/paint_citysky.py.",
])
