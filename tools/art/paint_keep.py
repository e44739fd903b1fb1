#!/usr/bin/python3
"""Paints Wyvern's Keep's advertisement, issue/adverts/AdvertScreenG.zx, from
nothing: a night scene down the left third of the screen, the board's name
and facts beside it on the right.

    python3 tools/art/paint_keep.py        (from the tree's top folder)

The scene: a full moon high on the left, clear of the edges; the keep on
its crag, lit from the moon's side (pale stone in front, its far side
falling into shadow, coursed stonework on the lit faces), its windows lit,
the drawbridge down over the dark ditch; blue hills behind, their ridges
caught by the moon. The lettering: WYVERN'S in small square capitals over KEEP in big
slab letters with a deep cast side, both in the wyvern's fire (yellow
fading to red). The board's saying stands on the dark ground of the scene.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenG.zx"
c = cp.Canvas()

SCENE_W = 33                         # cells 0..32 hold the scene

# --- the moon, high on the left, lit full; its seas a soft grey, its far
# limb a shade darker
MX, MY, MR = 8.0, 10.0, 7.0


def moon(dx, dy):
    for (sx, sy, sr2) in [(-0.45, -0.3, 0.05), (-0.2, -0.05, 0.05), (0.05, 0.15, 0.04), (-0.5, 0.35, 0.025)]:
        if (dx - sx) ** 2 + (dy - sy) ** 2 < sr2:
            return cp.LIGHTGREY                 # its seas
    return cp.LIGHTGREY if dx * dx + dy * dy > 0.72 and dx > 0.25 else cp.WHITE


c.pellipse(MX, MY, MR, MR, moon)
# --- the hills far behind, blue in the moonlight, the slopes that face the
# moon caught along their ridges
import math  # noqa: E402


def ridge(x):
    y = 29.0 + 1.8 * math.sin(x * 0.42 + 0.5) + 1.2 * math.sin(x * 0.19 + 2.0)
    return y if x < 27 else y + (x - 27) * 2.2    # falling away before the text


for x in range(0, 33):
    top = int(round(ridge(x)))
    for y in range(top, 41):
        c.pset(x, y, cp.BLUE)
    c.pset(x, top, cp.LIGHTBLUE)
    if ridge(x + 1) < ridge(x) - 0.3:         # rising away from the moon: lit
        c.pset(x, top + 1, cp.LIGHTBLUE)

# --- the crag the keep stands on: dark rock, lit on its left shoulder
CRAG = [(7, 41), (10, 39), (13, 37), (15, 36), (31, 36), (33, 39), (34, 41)]
c.ppoly(CRAG, cp.DARKGREY)
c.ppoly([(21, 37), (31, 37), (33, 40), (34, 41), (18, 41), (20, 39)], cp.BLACK)
for (x, y) in [(8, 40), (9, 40), (10, 39), (11, 38), (12, 38), (13, 37), (14, 36), (15, 36), (16, 36), (17, 36)]:
    c.pset(x, y, cp.LIGHTGREY)
for (x, y) in [(13, 39), (14, 39), (15, 38), (11, 40)]:
    c.pset(x, y, cp.BLACK)                # clefts in the rock

# --- the keep: a tall round tower on the left, the square keep beside it,
# lit from the moon (left): lit faces pale grey with coursed stones, far
# faces dark


def stones(x, y, top, lit, mortar):
    """A lit face's colour at a pixel: stone with courses every third row
    and joints staggered between the courses."""
    r = (y - top) % 3
    course = (y - top) // 3
    if r == 2 or (x + (2 if course % 2 else 0)) % 5 == 0 and r == 0:
        return mortar
    return lit


# the square keep: its front face (toward the moon) and its shadowed side
KX0, KX1, KSIDE, KTOP, KBOT = 22, 31, 29, 18, 36
for y in range(KTOP, KBOT):
    for x in range(KX0, KX1 + 1):
        if x < KSIDE:
            c.pset(x, y, stones(x, y, KTOP, cp.LIGHTGREY, cp.DARKGREY))
        else:
            c.pset(x, y, cp.DARKGREY if x == KSIDE else cp.BLACK)
# its battlements
for x in range(KX0 - 1, KX1 + 1):
    c.pset(x, KTOP - 1, cp.LIGHTGREY if x < KSIDE else cp.DARKGREY)
for x in range(KX0 - 1, KX1 + 1, 3):
    for xx in (x, x + 1):
        if xx <= KX1:
            c.pset(xx, KTOP - 2, cp.WHITE if xx < KSIDE else cp.DARKGREY)

# the round tower: white where the moon strikes it, turning through grey to
# dark on its far side
TX0, TX1, TTOP = 16, 21, 10
SHADE = [cp.WHITE, cp.LIGHTGREY, cp.LIGHTGREY, cp.LIGHTGREY, cp.DARKGREY, cp.DARKGREY]
for y in range(TTOP, KBOT):
    for x in range(TX0, TX1 + 1):
        base = SHADE[x - TX0]
        mortar = cp.DARKGREY if base != cp.DARKGREY else cp.BLACK
        c.pset(x, y, stones(x, y, TTOP, base, mortar) if base != cp.WHITE or (y - TTOP) % 3 != 2 else cp.LIGHTGREY)
# its corbelled parapet and merlons
for x in range(TX0 - 1, TX1 + 2):
    c.pset(x, TTOP - 1, cp.LIGHTGREY if x < TX1 - 1 else cp.DARKGREY)
for x in (TX0 - 1, TX0 + 2, TX1):
    for xx in (x, x + 1):
        c.pset(xx, TTOP - 2, cp.WHITE if xx < TX1 - 1 else cp.DARKGREY)
# the red banner of the keep on the tower's pole
for y in range(TTOP - 7, TTOP - 2):
    c.pset(19, y, cp.DARKGREY)
for i, w in enumerate((4, 4, 3, 2)):
    c.prect(20, TTOP - 7 + i, 19 + w, TTOP - 7 + i, cp.LIGHTRED if i < 2 else cp.RED)

# the windows, lit from within
for (x, y) in [(18, 15), (18, 16), (18, 24), (18, 25), (24, 22), (24, 23), (27, 22), (27, 23)]:
    c.pset(x, y, cp.YELLOW)
# the gate, and the drawbridge let down over the ditch
c.prect(24, 31, 26, 35, cp.BLACK)
c.pset(25, 30, cp.BLACK)
for y in range(36, 39):
    for x in range(21 + (38 - y), 27 + (38 - y) - 2):
        c.pset(x, y, cp.BROWN)
for (x0, y0) in [(22, 31), (27, 31)]:       # the chains
    c.pset(x0, y0, cp.DARKGREY)

clashes = c.compose()
# stars in the clear sky, none near the moon's rim or the text
for (x, y, ch, fg) in [(20, 1, "·", cp.LIGHTGREY), (27, 3, "∙", cp.WHITE), (30, 7, "·", cp.DARKGREY),
                       (1, 12, "·", cp.DARKGREY), (24, 0, "·", cp.DARKGREY), (31, 12, "·", cp.LIGHTGREY),
                       (6, 10, "∙", cp.LIGHTGREY), (12, 12, "·", cp.DARKGREY), (2, 1, "·", cp.DARKGREY)]:
    if c.cells[y][x].ch == " " and c.cells[y][x].bg == cp.BLACK:
        c.put(x, y, ch, fg, cp.BLACK)

# the board's saying, on the dark ground below the hills
c.fill(0, 20, SCENE_W, 23, " ", cp.LIGHTGREY, cp.BLACK)
for i, line in enumerate(["\"The drawbridge is down.", " Bring a sword and", " leave a legend.\""]):
    c.text(3, 20 + i, line, cp.LIGHTGREY if i else cp.WHITE)

# --- the lettering, on the right

SMALL = {   # square capitals, six pixels high
    "W": ["#...#", "#...#", "#.#.#", "#.#.#", "#####", ".#.#."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#.."],
    "V": ["#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "E": ["####", "#...", "###.", "#...", "#...", "####"],
    "R": ["####.", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "'": ["#", "#", "."],
    "S": [".####", "#....", ".###.", "....#", "....#", "####."],
}
BIG = {     # slab letters, fourteen pixels high, two-pixel strokes
    "K": ["###...###", "###..###.", "###.###..", "######...", "#####....", "####.....", "####.....",
          "#####....", "######...", "###.###..", "###..###.", "###...###", "###...###", "###...###"],
    "E": ["########", "########", "###.....", "###.....", "###.....", "#######.", "#######.",
          "###.....", "###.....", "###.....", "###.....", "###.....", "########", "########"],
    "P": ["#######.", "########", "###..###", "###..###", "###..###", "###..###", "########",
          "#######.", "###.....", "###.....", "###.....", "###.....", "###.....", "###....."],
}


def word(text, font, x, y, gap, colour_of_row, cast=0):
    """Draws a word of a pixel font at pixel (x, y); cast > 0 gives each
    letter a side cast down and to the right that many pixels deep."""
    face, x_end = cp.glyph_pixels(text, font, x, y, gap)
    for d in range(cast, 0, -1):
        for (px, py) in face:
            if (px + d, py + d) not in face:
                c.pset(px + d, py + d, cp.RED)
    for (px, py) in face:
        c.pset(px, py, colour_of_row(py - y))
    return x_end


LX = 35
word("WYVERN'S", SMALL, LX, 2, 1, lambda j: cp.YELLOW)
BIG_FIRE = [cp.WHITE, cp.WHITE, cp.YELLOW, cp.YELLOW, cp.YELLOW, cp.YELLOW, cp.YELLOW, cp.YELLOW,
            cp.LIGHTRED, cp.LIGHTRED, cp.LIGHTRED, cp.LIGHTRED, cp.LIGHTRED, cp.LIGHTRED]
word("KEEP", BIG, LX, 9, 3, lambda j: BIG_FIRE[j], cast=2)
clashes += c.compose()

# --- the facts
FACTS = [
    ("Lord of the Keep", "Gareth Voss, \"Blackthorn\""),
    ("Node 1", "(555) 555-0119  9600 bps"),
    ("Node 2", "(555) 555-0120  2400 bps"),
    ("Gates open", "24 hours, every day"),
    ("Rules", "no cheats, no whining"),
]
for i, (label, value) in enumerate(FACTS):
    c.text(LX - 1, 13 + i, label, cp.LIGHTRED)
    c.text(LX + 17, 13 + i, value, cp.YELLOW if value.startswith("(") else cp.WHITE)
c.text(LX - 1, 19, "THE DOORS", cp.YELLOW)
c.text(LX + 9, 19, "─" * 34, cp.RED)
DOORS = ["EMBERFELL: hunt the wyvern, reset nightly", "IRON SIEGE: take a keep", "champion of the month"]
for i, line in enumerate(DOORS):
    c.text(LX - 1, 20 + i, "♦", cp.LIGHTRED)
    c.text(LX + 1, 20 + i, line, cp.LIGHTGREY)

# the artist's tag
c.text(74, 23, "<AG>", cp.LIGHTRED)

c.save(SOURCE, remarks=[
    "Advertisement G: Wyvern's Keep. A moonlit keep on its crag down the left,",
    "the full moon above the hills; WYVERN'S in small square capitals over KEEP in",
    "slab letters with a cast side, in the wyvern's fire; the facts beside the",
    "scene (painted by tools/art/paint_keep.py). The tail leaves the cursor on row 23.",
])
print("AdvertScreenG clashes", clashes)
