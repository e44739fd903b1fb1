#!/usr/bin/python3
"""Paints the Gallery's The Barn Owl into issue/gallery/GalleryAnimalScreen.zx.

    python3 tools/art/paint_owl.py        (from the tree's top folder)

A barn owl on a fence post at night, a crescent moon high over her right
shoulder: the moon lights her from the upper right (her golden plumage and
pale breast lit, one soft edge to the shadow on her left, a white rim on her
right), the sky falls from black to a blue glow round the moon through the
shade characters, a red barn and the fence stand
in the moonlit field. Half-block pixels for the owl, the moon and the barn.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

c = cp.Canvas()
rnd = random.Random(7)
MX, MY, MR = 62.0, 13.0, 8.5          # the waxing crescent, high over the barn
HORIZON = 34                          # pixel row of the far field's edge

# --- sky: black at the top, a blue glow around the moon ------------------
for y in range(0, 18):
    for x in range(80):
        d = math.hypot(x + 0.5 - MX, (y * 2 + 1) - MY)
        v = 0.04 + 0.40 * (y / 17.0) ** 1.3 + max(0.0, 0.30 * (1.0 - (d - MR) / 16.0))
        c.ramp_cell(x, y, v, [cp.BLACK, cp.BLUE, cp.LIGHTBLUE])
# a few stars in the dark part of the sky
for (x, y) in [(4, 1), (17, 3), (44, 1), (9, 5), (38, 2), (76, 2), (47, 3), (24, 1), (11, 0), (2, 4),
               (14, 6), (45, 0), (78, 0), (8, 2), (50, 1), (72, 1), (1, 0)]:
    cell = c.cells[y][x]
    if cell.ch == " ":                        # only on the plain sky
        c.put(x, y, "·" if (x + y) % 3 else "∙", cp.LIGHTGREY if (x + y) % 2 else cp.WHITE, cell.bg)

# --- the moon: a waxing crescent, white on its lit limb, light grey where
# it thins, the dark of the disc a shade above the sky (earthshine) ---------
def moon(dx, dy):
    inner = (dx + 0.42) ** 2 + (dy + 0.12) ** 2 < 0.92 ** 2
    if inner:
        return cp.BLUE if dx * dx + dy * dy < 0.80 else None
    return cp.LIGHTGREY if dx < 0.25 and abs(dy) > 0.55 else cp.WHITE
c.pellipse(MX, MY, MR, MR, moon)
# --- far field: a black treeline on the horizon, the field below it in
# green shading darker towards the foot ------------------------------------
for y in range(HORIZON // 2, 24):
    for x in range(80):
        v = 0.62 - 0.55 * (y - HORIZON // 2) / (24 - HORIZON // 2)
        c.ramp_cell(x, y, v, [cp.BLACK, cp.GREEN])
for x in range(0, 80):
    h = 1 + int(2.2 * (1 + math.sin(x * 0.23)) + 0.8 * math.sin(x * 0.7 + 1))
    if 40 <= x <= 54:
        h = max(0, h - 3)
    for y in range(HORIZON - h, HORIZON):
        c.pset(x, y, cp.BLACK)

# --- the barn, small in the distance: red boards, a grey roof lit on its
# right slope, a lit loft window --------------------------------------------
bx0, bx1, eave, peak = 56, 72, 29, 23
cx = (bx0 + bx1) / 2
c.ppoly([(bx0 - 1, eave), (cx, peak), (bx1 + 1, eave)], cp.BLACK)
for x in range(bx0 - 1, bx1 + 2):          # the moon's light along the roof's edge
    c.pset(x, int(round(peak + abs(x + 0.5 - cx) * (eave - peak) / (cx - bx0 + 1))), cp.WHITE)
c.prect(bx0, eave, bx1, 36, cp.RED)
for x in range(bx0 + 1, bx1, 2):          # board seams, in shadow on the left side
    if x < cx - 3:
        c.prect(x, eave + 1, x, 36, cp.BLACK)
c.prect(bx1, eave, bx1, 36, cp.LIGHTRED)      # the corner caught by the moon
c.prect(bx0, eave, bx1, eave, cp.BLACK)       # the eaves' shadow
c.prect(int(cx) - 3, 31, int(cx) + 2, 36, cp.BROWN)      # the big door, braced
for i in range(6):
    c.pset(int(cx) - 3 + i, 31 + i, cp.BLACK)
    c.pset(int(cx) + 2 - i, 31 + i, cp.BLACK)
c.prect(int(cx) - 1, 26, int(cx), 27, cp.YELLOW)         # the lit loft window
# a low fence running from the post towards the barn
for y0 in (38, 41):
    c.prect(39, y0, 79, y0, cp.BROWN)
for px in (50, 62, 74):
    c.prect(px, 36, px, 43, cp.BROWN)
    c.pset(px, 36, cp.YELLOW)

# --- the owl's post: a round fence post running off the foot of the
# picture, the moon on its right flank, its left in shadow, the grain
# running down it, the owl's shadow across its top --------------------------
for y in range(42, 48):
    for x in range(23, 37):
        t = (x + 0.5 - 23) / 14.0             # 0 at the shadowed left, 1 at the lit right
        col = cp.BLACK if t < 0.12 else cp.DARKGREY if t < 0.3 else cp.BROWN if t < 0.82 else cp.YELLOW
        if col == cp.BROWN and x in (27, 31) and y > 43:
            col = cp.DARKGREY                 # the grain
        c.pset(x, y, col)
c.prect(24, 42, 35, 42, cp.DARKGREY)          # the cut top, under the owl's shadow
c.prect(33, 42, 35, 42, cp.LIGHTGREY)         # its rim catching the moon
# --- the owl ---------------------------------------------------------------
AX = 30.0                                  # her axis: pixels 29 and 30 mirror each other

def light(dx, dy):
    """How squarely a point of her round body faces the moon (upper right)."""
    nz = math.sqrt(max(0.0, 1.0 - dx * dx - dy * dy))
    return 0.62 * dx - 0.30 * dy + 0.55 * nz


def plumage(dx, dy, x, y, lit_col, mid_col, dark_col):
    """A tone of her plumage at (dx, dy): the lit tone, a dithered soft edge
    where the light turns, the shadow tone; the far left rim in black."""
    v = light(dx, dy)
    if v > 0.02:
        return lit_col
    if v > -0.12:
        return lit_col if (x + y) % 2 else mid_col
    if v > -0.5:
        return mid_col
    return dark_col


def body(dx, dy):
    # the pale breast in front, golden wings folded at the sides, both
    # modelled by the one light; rows of dark marks down the wings
    x = int(round((dx + 1) * 12.5))
    y = int(round((dy + 1) * 12.5))
    if dx > 0.93 - 0.1 * abs(dy) and light(dx, dy) > 0.1:
        return cp.WHITE                       # the moon's rim on her right
    breast = (dx / 0.52) ** 2 + ((dy + 0.05) / 0.95) ** 2 < 1.0
    if breast:
        return plumage(dx, dy, x, y, cp.WHITE, cp.LIGHTGREY, cp.LIGHTGREY)
    if y % 3 == 0 and (x + y // 3) % 3 == 0 and light(dx, dy) > -0.05:
        return cp.BROWN                       # the marks show where the light is
    return plumage(dx, dy, x, y, cp.YELLOW, cp.BROWN, cp.DARKGREY)
c.pellipse(AX, 30.5, 12.5, 12.5, body)
# the tail feathers below the wings' tips
c.prect(26, 41, 33, 41, cp.BROWN)
c.prect(31, 41, 33, 41, cp.YELLOW)
# spots on the breast
for (x, y) in [(27, 28), (32, 31), (28, 34), (31, 36), (29, 38), (33, 25), (26, 24)]:
    c.pset(x, y, cp.BROWN)
# feet gripping the post
for x in (26, 27, 32, 33):
    c.pset(x, 42, cp.DARKGREY)

# the head: a round golden crown, lit by the same moon
def crown(dx, dy):
    x, y = int(round((dx + 1) * 12.5)), int(round((dy + 1) * 10.5))
    if dx > 0.9 - 0.15 * abs(dy) and dy < 0.5:
        return cp.WHITE
    return plumage(dx, dy * 0.8, x, y, cp.YELLOW, cp.BROWN, cp.DARKGREY)
c.pellipse(AX, 14.0, 12.5, 9.5, crown)

# the facial disc: a heart, two lobes above a chin, rimmed in brown
def in_heart(x, y):
    px, py = x + 0.5, y + 0.5
    lobes = ((px - (AX - 5.0)) ** 2 + (py - 12.5) ** 2 < 6.0 ** 2 or
             (px - (AX + 5.0)) ** 2 + (py - 12.5) ** 2 < 6.0 ** 2)
    if py >= 12.5:
        half = 11.0 * max(0.0, 1.0 - (py - 12.5) / 11.0) ** 0.8
        return lobes or abs(px - AX) < half
    return lobes

for y in range(4, 25):
    for x in range(16, 45):
        if in_heart(x, y):
            rim = not (in_heart(x - 1, y) and in_heart(x + 1, y) and in_heart(x, y - 1) and in_heart(x, y + 1))
            if rim:
                c.pset(x, y, cp.BROWN)
            else:
                # the shadow side of the disc is lightgrey, the moon side white
                c.pset(x, y, cp.LIGHTGREY if x + 0.5 < AX - 8 or (x + 0.5 < AX - 6 and (x + y) % 2) else cp.WHITE)
# the ridge down the middle of the face, from the brow to the beak
for y in range(9, 14):
    c.pset(29, y, cp.LIGHTGREY)
# the eyes: dark ovals, each with a catch of moonlight, a tawny patch inside
for ex in (24, 32):
    c.prect(ex + 1, 12, ex + 2, 12, cp.BLACK)
    c.prect(ex, 13, ex + 3, 14, cp.BLACK)
    c.prect(ex + 1, 15, ex + 2, 15, cp.BLACK)
    c.pset(ex + 2, 13, cp.WHITE)
    inner = ex + 4 if ex < AX else ex - 1
    c.pset(inner, 14, cp.LIGHTGREY)
    c.pset(inner, 13, cp.LIGHTGREY)
# the beak, pale and hooked, under the ridge
c.prect(29, 14, 30, 17, cp.LIGHTGREY)
c.pset(30, 15, cp.WHITE)
c.pset(29, 18, cp.BROWN)
c.pset(30, 18, cp.BROWN)

cp.save_gallery(c, "GalleryAnimalScreen", "The Barn Owl", cp.YELLOW, "ks!", cp.LIGHTGREEN, [
    "The Gallery: The Barn Owl, by Kestrel (ks!). Painted by tools/art/paint_owl.py:",
    "a barn owl on a fence post at night, a crescent moon over her right shoulder",
    "lighting her from the upper right; a red barn and the fence in the field.",
])
