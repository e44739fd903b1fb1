#!/usr/bin/python3
"""Paints the Gallery's Valley at Dawn into issue/gallery/GalleryLandscapeScreen.zx.

    python3 tools/art/paint_valley.py        (from the tree's top folder)

One light: the sun coming up behind a far ridge, in the notch where the
valley opens. The sky is one ramp through the shade characters in arcs round
that notch, from night blue overhead through plum and red to the gold at the
ridge. Everything in front stands against the light: the far ridge plum with
a burning rim, the two mountainsides that frame the valley in blue going to
black, their edges towards the sun lit; the valley floor dark green in folds
whose crests catch the glow, and a lake in the middle that holds the sun's
reflection as one column of gold. A few firs on the right-hand slope, the
near bank black.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

c = cp.Canvas()
SX, SY = 46.0, 26.0                 # the sun's centre in pixels, half under the far ridge
SR = 6.0
SKY = [cp.BLACK, cp.BLUE, cp.MAGENTA, cp.RED, cp.BROWN, cp.YELLOW]
H = 48                               # pixel rows of the picture (row 25 is the title strip)


def mass(top, shade, ramp, edge):
    """A shape standing on the bottom of the picture under the line top(x):
    the cells wholly inside shaded along `ramp` at shade(x, row), the pixels
    of its ragged top edge in edge(x)."""
    for x in range(80):
        t = top(x + 0.5)
        y0 = max(0, int(t))
        for y in range(y0, H):
            r = y // 2
            if 2 * r > y0:
                if y % 2 == 0:
                    c.ramp_cell(x, r, min(1.0, max(0.0, shade(x + 0.5, r))), ramp)
            elif y == y0:
                c.pset(x, y, edge(x + 0.5))
            else:
                # the other half of the top cell: the ramp's nearest colour
                v = min(1.0, max(0.0, shade(x + 0.5, r)))
                c.pset(x, y, ramp[int(round(v * (len(ramp) - 1)))])


def farRidge(x):
    """The far ridge's top: low hills either side of the notch the sun is in."""
    rough = 0.5 * math.sin(x * 0.8) + 0.3 * math.sin(x * 1.9)
    rough *= min(1.0, abs(x - SX) / 10.0)      # the notch is smooth where it cuts the sun
    return 26.5 - 2.5 * math.exp(-((x - 28) / 7.0) ** 2) - 2.0 * math.exp(-((x - 64) / 6.0) ** 2) + rough


def leftSide(x):
    """The left mountainside: a peak near the left edge, a long slope down to
    the valley."""
    if x < 9:
        t = 13.0 + 0.05 * (x - 9) ** 2
    else:
        t = 13.0 + 0.62 * (x - 9)
    return t + 0.6 * math.sin(x * 0.9) + 0.35 * math.sin(x * 2.3)


def rightSide(x):
    """The right mountainside: lower, its shoulder at the right edge."""
    return 19.0 + 0.5 * (79 - x) + 0.5 * math.sin(x * 1.1) + 0.3 * math.sin(x * 2.7)


def fields(x):
    """The top of the valley floor: level by the lake, rising to either side."""
    return 33.5 + 0.8 * math.sin(x * 0.21) + 0.4 * math.sin(x * 0.53)


# --- the sky: arcs of one ramp round the notch, night blue overhead -----------
for y in range(15):
    for x in range(80):
        d = math.hypot((x + 0.5 - SX) / 4.2, (2 * y + 1 - SY) / 2.0)
        c.ramp_cell(x, y, max(0.0, 1.0 - d / 16.0) ** 1.0, SKY)

# the sun: a gold disc with a white heart, the heart whole cells (white and
# gold cannot share a cell)
for y in range(int(SY - SR) - 1, int(SY + SR) + 2):
    for x in range(int(SX - SR) - 1, int(SX + SR) + 2):
        d = math.hypot(x + 0.5 - SX, y + 0.5 - SY)
        if d <= SR:
            heart = math.hypot(x + 0.5 - SX, (y // 2) * 2 + 1 - SY) < SR * 0.72
            c.pset(x, y, cp.WHITE if heart else cp.YELLOW)

# --- the far ridge: plum against the light, its rim burning near the sun ----
def rim(x):
    """The far ridge's edge: dark where it cuts across the sun's disc, burning
    gold just beside it, red further out."""
    off = abs(x - SX)
    if off < SR - 0.5:
        return cp.MAGENTA
    return cp.YELLOW if off < SR + 4 else (cp.LIGHTRED if off < SR + 14 else cp.MAGENTA)


mass(farRidge, lambda x, r: 1.0, [cp.BLACK, cp.MAGENTA], rim)


# --- the two mountainsides: blue in facets, each spur's face towards the sun
# lit, going to black in a clean ramp towards their feet in the valley -------
SIDE = [cp.BLACK, cp.BLUE, cp.LIGHTBLUE]


def facets(u, spurs):
    """How much light a slope takes at u across its spurs: most just past a
    spur's crest, falling off into the gully before the next."""
    past = [u - s for s in spurs if u >= s]
    return 0.0 if not past else math.exp(-min(past) / 2.5)


def sideShade(u, r, spurs):
    foot = max(0.0, r - 13.0) * 0.12
    return 0.5 + 0.22 * facets(u, spurs) - foot


mass(leftSide, lambda x, r: sideShade(-(x + 1.1 * r), r, [-60, -48, -38, -30]), SIDE,
     lambda x: cp.LIGHTBLUE)
mass(rightSide, lambda x, r: sideShade(x - 1.1 * r, r, [40, 50, 58]), SIDE,
     lambda x: cp.LIGHTBLUE)

# --- the valley floor: the lake runs from the foot of the far ridge to the
# front, widening as it comes; meadows in dark green on either shore --------
LAKE_TOP = 34


def shore(y):
    """Half the lake's width at pixel row y: a narrow far end under the sun,
    opening towards the front, the left shore curving in a little bay."""
    k = (y - LAKE_TOP) / (H - LAKE_TOP)
    return 9.0 + 26.0 * k ** 1.4 + 1.2 * math.sin(y * 0.9)


def lakeAt(x, y):
    return y >= LAKE_TOP and abs(x - SX - 2.0 * (y - LAKE_TOP) / 14.0) <= shore(y)


# the meadows: lit along the far shore, going dark towards the corners in
# the shade characters, cell by cell
MEADOW = [cp.BLACK, cp.GREEN, cp.LIGHTGREEN]
for r in range(16, 24):
    for x in range(80):
        halves = [2 * r + 0.5, 2 * r + 1.5]
        land = [y >= fields(x + 0.5) and not lakeAt(x + 0.5, y) for y in halves]
        v = 0.55 - 0.075 * (r - 17) - 0.005 * abs(x + 0.5 - SX)
        if all(land) and 2 * r > int(fields(x + 0.5)):
            c.ramp_cell(x, r, max(0.0, v), MEADOW)
        else:
            for i, y in enumerate(halves):
                if land[i]:
                    lit = int(y) == int(fields(x + 0.5)) and abs(x - SX) < 26
                    c.pset(x, 2 * r + i, cp.LIGHTGREEN if lit else cp.GREEN if v > 0.3 else cp.BLACK)

# the lake: the glow along its far end, plum water, night blue nearest;
# shaded cell by cell through the ramp between them
LAKE = [cp.BLUE, cp.MAGENTA, cp.RED]
for r in range(LAKE_TOP // 2, 24):
    for x in range(80):
        top, bottom = lakeAt(x + 0.5, 2 * r + 0.5), lakeAt(x + 0.5, 2 * r + 1.5)
        v = max(0.0, 1.0 - (2 * r - LAKE_TOP) / 12.0) ** 1.3
        if top and bottom:
            c.ramp_cell(x, r, v, LAKE)
        elif top or bottom:
            c.pset(x, 2 * r + (0 if top else 1), cp.ramp_glyph(v, LAKE)[2])

# the sun in the water: strokes of gold one under another, each a little
# off the one above, longer and darker as they come nearer
DASHES = [3, 2, 3, 1, 4, 2, 3, 1, 5, 2, 4, 1, 5, 3]
SWAY = [0, 0, 1, -1, 0, 1, -1, 2, 0, -2, 1, -1, 2, 0]
for i, y in enumerate(range(LAKE_TOP, H)):
    k = (y - LAKE_TOP) / (H - LAKE_TOP)
    cx = SX + 2.0 * (y - LAKE_TOP) / 14.0 + SWAY[i % len(SWAY)] * (0.4 + k)
    half = DASHES[i % len(DASHES)] * (0.6 + 0.8 * k)
    if k > 0.75:
        break                          # the column fades before the near shore
    half *= 1.0 - 0.5 * max(0.0, k - 0.45) / 0.3
    colour = cp.WHITE if i == 0 else cp.YELLOW if k < 0.3 else cp.LIGHTRED if k < 0.55 else cp.RED
    for x in range(int(cx - half), int(cx + half) + 1):
        if abs(x + 0.5 - cx) <= half:
            c.pset(x, y, colour)
# ripples on the plum water: short strokes of the glow
for (y, x0, n) in ((36, 37, 3), (37, 55, 4), (39, 35, 3), (41, 58, 4), (43, 31, 3), (45, 62, 4)):
    for x in range(x0, x0 + n):
        c.pset(x, y, cp.LIGHTRED if y < 39 else (cp.MAGENTA if y < 43 else cp.LIGHTBLUE))


# --- firs on the left shore, black against the blue mountainside -----------
def fir(fx, base, h):
    """A fir in silhouette: a spire and tiers of boughs, each tier wider than
    the one above, with sky between the tiers' tips."""
    top = base - h
    c.pset(fx, top, cp.BLACK)
    c.pset(fx, top + 1, cp.BLACK)
    tier, y = 0, top + 2
    while y < base - 1:
        n = 3 + tier // 2
        for dy in range(n):
            w = 0.5 + (dy + 1) * (0.55 + tier * 0.12)
            for x in range(int(round(fx - w)), int(round(fx + w)) + 1):
                c.pset(x, y + dy, cp.BLACK)
        y += n
        tier += 1
    for y in range(top, base + 1):
        c.pset(fx, y, cp.BLACK)


for (fx, base, h) in ((7, 46, 26), (14, 45, 19), (20, 46, 14)):
    fir(fx, base, h)

cp.save_gallery(c, "GalleryLandscapeScreen", "Valley at Dawn", cp.YELLOW, "ks!", cp.LIGHTGREEN, [
    "The Gallery: Valley at Dawn, by Kestrel (ks!). Painted by tools/art/paint_valley.py:",
    "the sun coming up behind the far ridge in the notch of the valley, the sky one",
    "ramp through the shades in arcs round it, two blue mountainsides framing the",
    "valley, green folds and a lake holding the sun's reflection.",
])
