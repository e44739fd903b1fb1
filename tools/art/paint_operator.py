#!/usr/bin/python3
"""Paints the Gallery's The Old Operator into issue/gallery/GalleryPortraitScreen.zx.

    python3 tools/art/paint_operator.py        (from the tree's top folder)

An old radio operator in his green eyeshade and headset, lit by a desk lamp
on the left: the skin is a ramp of four tones (black, shaded brown, brown and
light red) through the shade characters, cell by cell, nose and cheekbone
modelled by the same light, his eyes sit in the visor's
shadow, the wall behind him is a calm blue falling off from the lamp, and
his receiver glows on the shelf at the right. Features in half-block pixels.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

c = cp.Canvas()
CX, CY, RX, RY = 30.0, 25.0, 12.5, 14.0      # the face, in pixels
LIGHT = (-0.62, -0.45, 0.64)                  # the lamp: left, above, in front
SKIN = [cp.RED, cp.BROWN, cp.LIGHTRED]


def in_face(px, py):
    dx, dy = (px - CX) / RX, (py - CY) / RY
    if dy > 0:                                # narrower towards the chin
        dx /= 1.0 - 0.33 * dy
    return dx * dx + dy * dy <= 1.0


def skin_px(v):
    return cp.RED if v < 0.19 else (cp.BROWN if v < 0.90 else cp.LIGHTRED)


# --- the wall: a calm blue; the lamp's glow at the upper left falls off
# through the shades --------------------------------------------
for y in range(25):
    for x in range(80):
        d = math.hypot(x - 7, (y - 3) * 2.0)
        v = 0.36 + max(0.0, 0.12 * (1.0 - d / 40.0)) - 0.06 * x / 80.0
        c.ramp_cell(x, y, v, [cp.BLACK, cp.BLUE, cp.CYAN])

# --- a QSL card pinned to the wall above the set: a far station's
# callsign, and the pin that holds it --------------------------------------
c.fill(60, 1, 74, 5, " ", cp.LIGHTGREY, cp.LIGHTGREY)
c.fill(75, 2, 75, 6, "▓", cp.BLACK, cp.BLUE)
c.fill(61, 6, 75, 6, "▓", cp.BLACK, cp.BLUE)
c.text(62, 2, "QSL  DX7ORK", cp.RED, cp.LIGHTGREY)
c.text(62, 3, "───────────", cp.DARKGREY, cp.LIGHTGREY)
c.text(62, 4, "73 de Osbek", cp.BLUE, cp.LIGHTGREY)
c.put(67, 1, "o", cp.LIGHTRED, cp.LIGHTGREY)

# --- the shelf and the receiver at the right ------------------------------
c.prect(54, 33, 79, 33, cp.BROWN)             # the shelf's lit edge
c.prect(54, 34, 79, 35, cp.BLACK)
c.prect(58, 14, 77, 32, cp.DARKGREY)          # the cabinet
c.prect(58, 14, 77, 14, cp.LIGHTGREY)         # its top, lit
c.prect(58, 14, 58, 32, cp.LIGHTGREY)         # its left edge, lit
c.prect(77, 15, 77, 32, cp.BLACK)             # its shadow side
c.prect(61, 17, 74, 23, cp.BLACK)             # the dial's bezel
c.prect(62, 18, 73, 22, cp.BROWN)             # the glowing dial
c.prect(62, 18, 73, 19, cp.YELLOW)
for x in range(63, 73, 2):
    c.pset(x, 21, cp.BLACK)                   # the dial's scale
c.prect(68, 18, 68, 22, cp.LIGHTRED)          # the needle
for kx in (61, 66, 71):                       # three knobs in a row
    c.prect(kx, 26, kx + 3, 28, cp.BLACK)
    c.prect(kx, 26, kx + 2, 27, cp.LIGHTGREY)
    c.pset(kx, 26, cp.WHITE)
c.prect(61, 30, 74, 30, cp.BLACK)             # the speaker grille
for x in range(61, 75, 2):
    c.pset(x, 31, cp.BLACK)

# --- the jacket and shirt: shoulders from the bottom edge -------------------
TOP = 40                                      # where the shoulders begin
for y in range(TOP, 50):
    half = 11 + (y - TOP) * 2.6
    for x in range(80):
        px = x + 0.5
        if abs(px - CX) < half:
            left = px < CX
            c.pset(x, y, cp.DARKGREY if left else cp.BLACK)
            if left and px < CX - half + 2.5:
                c.pset(x, y, cp.LIGHTGREY)   # the lamp on his left shoulder
# the lapels: a lit edge on the left one, a grey edge on the dark right one,
# each from the collar out to the bottom edge
for y in range(TOP, 50):
    t = (y - TOP) / (50 - TOP)
    lx, rx = int(CX - 8 - 7 * t), int(CX + 8 + 7 * t)
    c.pset(lx, y, cp.WHITE)
    c.pset(lx + 1, y, cp.BLACK)
    c.pset(rx, y, cp.DARKGREY)
# the neck, in the chin's shadow
c.prect(int(CX) - 5, 35, int(CX) + 5, 42, cp.BROWN)
c.prect(int(CX) + 1, 35, int(CX) + 5, 42, cp.BLACK)
c.prect(int(CX) - 5, 35, int(CX) + 5, 35, cp.BLACK)
# the shirt front and collar, the knot of the tie
c.ppoly([(CX - 7, TOP), (CX, TOP + 3), (CX + 7, TOP), (CX + 4, 48), (CX - 4, 48)], cp.WHITE)
c.ppoly([(CX, TOP + 3), (CX + 7, TOP), (CX + 4, 48), (CX, 48)], cp.LIGHTGREY)
c.ppoly([(CX - 1.5, TOP + 4), (CX + 1.5, TOP + 4), (CX + 2.5, 48), (CX - 2.5, 48)], cp.RED)
c.prect(int(CX) - 1, TOP + 3, int(CX), TOP + 4, cp.LIGHTRED)

# --- the face: modelled in a ramp of four tones (black, a shaded brown, brown
# and light red) through the shade characters, cell by cell, by how squarely each part
# of the head turns to the lamp; the cells at the face's outline are pixels
FACE_RAMP = [cp.BLACK, cp.BROWN, cp.LIGHTRED]


def tone(px, py):
    """The face's tone at a point, 0 (the far jaw in shadow) to 1 (the lamp's
    highlight): a rounded head, the cheekbone and brow turned to the light."""
    dx, dy = (px - CX) / RX, (py - CY) / RY
    if dy > 0:
        dx /= 1.0 - 0.33 * dy
    nz = math.sqrt(max(0.0, 1.0 - min(1.0, dx * dx + dy * dy)))
    v = dx * LIGHT[0] + dy * LIGHT[1] + nz * LIGHT[2]
    v += 0.12 * math.exp(-((dx + 0.42) ** 2 + (dy - 0.02) ** 2) / 0.025)   # the lit cheekbone
    if dy > 0.55 and dx < 0.3:
        v += 0.35                             # the chin's front, turned to the lamp
    # the nose: its ridge and tip turned to the lamp, its right side in shadow
    ox, oy = px - CX, py - CY
    if -3.0 <= oy <= 4.0:
        if -2.0 <= ox < 0.0:
            v += 0.28
        elif 0.0 <= ox < 1.5 + 0.5 * max(0.0, oy):
            v -= 0.30
    if 1.0 <= oy <= 4.0 and -3.0 <= ox < 0.0:
        v += 0.15
    # a broad mid-tone, the light and the shadow only where the head turns
    # well towards or away from the lamp
    if v > 0.55:
        return min(0.8, 0.5 + 0.5 * (v - 0.55))
    if v < 0.2:
        return max(0.22, 0.5 - 0.7 * (0.2 - v))
    return 0.5


for y in range(25):
    for x in range(80):
        top, bottom = (x + 0.5, 2 * y + 0.5), (x + 0.5, 2 * y + 1.5)
        if in_face(*top) and in_face(*bottom):
            c.ramp_cell(x, y, tone(x + 0.5, 2 * y + 1.0), FACE_RAMP)
        else:
            for (px, py) in (top, bottom):
                if in_face(px, py):
                    v = tone(px, py)
                    c.pset(x, int(py), cp.BROWN if v > 0.35 else cp.BLACK)


def P(dx, dy, colour):
    """A pixel placed from the face's centre (CX is between two pixels)."""
    c.pset(int(CX + dx), int(CY + dy), colour)


def R(dx0, dy0, dx1, dy1, colour):
    c.prect(int(CX + dx0), int(CY + dy0), int(CX + dx1), int(CY + dy1), colour)


# --- the features, pixel by pixel -----------------------------------------
L, RR = int(CX - RX), int(CX + RX)           # the face's left and right edges
# ears under the headset's cups; the cups, lit on their left
for ex, lit_side in ((CX - RX - 1.0, True), (CX + RX + 1.0, False)):
    c.pellipse(ex, CY - 1, 3.4, 6.0, lambda dx, dy, s=lit_side:
               (cp.LIGHTGREY if s and dx < -0.2 else cp.DARKGREY) if abs(dx) < 0.8 and abs(dy) < 0.85
               else cp.BLACK)
# white hair over the ears, under the band
for y in range(int(CY) - 9, int(CY) - 6):
    for x in range(L - 1, L + 2):
        c.pset(x, y, cp.WHITE)
    for x in range(RR - 2, RR + 1):
        c.pset(x, y, cp.LIGHTGREY)
# the eyeshade: a green visor, its brim lit on the left, casting its shadow
c.ppoly([(L - 1, CY - 15), (RR + 1, CY - 15), (RR + 3, CY - 8), (L - 3, CY - 8)], cp.GREEN)
c.ppoly([(L - 1, CY - 15), (CX - 3, CY - 15), (CX - 4, CY - 11), (L - 2, CY - 11)], cp.LIGHTGREEN)
c.prect(L - 3, int(CY) - 8, RR + 2, int(CY) - 8, cp.BLACK)        # the brim's edge
c.prect(L - 3, int(CY) - 9, int(CX) - 5, int(CY) - 9, cp.LIGHTGREEN)
# the crown of his head above the visor: bald and lit on top, white hair
# at the sides; the headset band over it
for y in range(0, int(CY) - 15):
    for x in range(L - 2, RR + 2):
        dx, dy = (x + 0.5 - CX) / (RX + 0.5), (y + 0.5 - (CY - 13)) / 7.5
        if dx * dx + dy * dy <= 1.0:
            if abs(dx) > 0.62:
                hair = (x + y) % 3 != 0
                col = (cp.WHITE if hair else cp.LIGHTGREY) if dx < 0 else (cp.LIGHTGREY if hair else cp.DARKGREY)
            else:
                col = skin_px(0.15 + 0.75 * (0.45 - 0.45 * dx - 0.15 * dy))
            c.pset(x, y, col)
for x in range(L - 3, RR + 3):
    t = (x + 0.5 - CX) / (RX + 2.5)
    yb = int(round(CY - 13 - 8.5 * math.sqrt(max(0.0, 1 - t * t))))
    c.pset(x, yb, cp.DARKGREY)
    c.pset(x, yb - 1, cp.LIGHTGREY if t < 0 else cp.DARKGREY)
for y in range(int(CY) - 15, int(CY) - 6):   # the band's sides down to the cups
    c.pset(L - 3, y, cp.LIGHTGREY)
    c.pset(RR + 2, y, cp.DARKGREY)
# brows: white, bushy, catching a little light under the brim
R(-9, -7, -4, -7, cp.WHITE)
R(-10, -6, -8, -6, cp.WHITE)
R(3, -7, 8, -7, cp.LIGHTGREY)
R(8, -6, 9, -6, cp.LIGHTGREY)
# the eyes in the shadow: the lid, the white, the iris looking at the set
for ex in (-9, 4):
    R(ex, -5, ex + 4, -5, cp.BLACK)           # the lid's crease
    R(ex, -4, ex + 4, -3, cp.LIGHTGREY)       # the whites
    R(ex + 2, -4, ex + 3, -3, cp.BLACK)       # the iris, turned to his right
    P(ex + 3, -4, cp.BLUE)
    P(ex + 2, -4, cp.WHITE)                   # the lamp caught in it
    P(ex, -3, cp.BROWN)
    P(ex + 4, -3, cp.BROWN)
    R(ex, -2, ex + 4, -2, cp.BROWN)           # the lower lid
# the nose: the ramp models its bridge and tip; the pixels add the
# highlight on the tip and the nostrils
P(-1, 2, cp.WHITE)
R(-2, 4, -1, 4, cp.BLACK)
P(1, 4, cp.BLACK)
# the moustache: white, drooping at the corners, grey where it turns away
c.ppoly([(CX - 6, CY + 5), (CX + 6, CY + 5), (CX + 8.5, CY + 9), (CX + 6, CY + 9.5), (CX, CY + 7),
         (CX - 6, CY + 9.5), (CX - 8.5, CY + 9)], cp.WHITE)
c.ppoly([(CX + 3, CY + 5), (CX + 6, CY + 5), (CX + 8.5, CY + 9), (CX + 6, CY + 9.5), (CX + 3, CY + 7.5)],
        cp.LIGHTGREY)
# the mouth: the dark line between the lips under the moustache, the lower
# lip lit on the lamp's side, the shadow beneath it
R(-3, 9, 2, 9, cp.BLACK)
R(-2, 10, 0, 10, cp.LIGHTRED)
R(1, 10, 1, 10, cp.BROWN)
# the microphone on its boom from the right cup to the corner of his mouth
for (x, y) in [(12, 3), (11, 4), (10, 5), (9, 6), (8, 7)]:
    P(x, y, cp.DARKGREY)
R(6, 7, 7, 8, cp.BLACK)
P(6, 7, cp.LIGHTGREY)

# --- the skin's shadow: red pixels would read as blood, so every face cell
# that holds the shadow tone (red) becomes a dark brown, brown shaded over
# black; a shadow half beside a bright feature becomes black under it ------
c.compose()
for y in range(0, 20):
    for x in range(12, 50):
        k = c.cells[y][x]
        halves = {"█": (k.fg, k.fg), " ": (k.bg, k.bg), "▀": (k.fg, k.bg), "▄": (k.bg, k.fg)}.get(k.ch)
        if halves is None or cp.RED not in halves:
            continue
        other = halves[1] if halves[0] == cp.RED else halves[0]
        if other in (cp.RED, cp.BROWN):
            c.put(x, y, "▓", cp.BROWN, cp.BLACK)
        elif other == cp.BLACK:
            c.put(x, y, "▒", cp.BROWN, cp.BLACK)
        elif other >= 8:
            c.put(x, y, "▀" if halves[0] == other else "▄", other, cp.BLACK)
        else:
            c.put(x, y, "▀" if halves[0] == cp.RED else "▄", cp.BROWN, other)

# --- the visor's celluloid, shaded by the lamp: light green at its lit
# left, through the shade characters to a deep green at the right ---------
for y in range(5, 8):
    f = (2 * y + 1 - (CY - 15)) / 7.0         # how far down the visor's slope
    xl, xr = L - 1 - 2 * f, RR + 1 + 2 * f
    for x in range(int(math.ceil(xl)), int(xr)):
        v = 0.92 - 0.42 * (x - xl) / (xr - xl) - 0.06 * (y - 5)
        c.ramp_cell(x, y, v, [cp.BLACK, cp.GREEN, cp.LIGHTGREEN])

cp.save_gallery(c, "GalleryPortraitScreen", "The Old Operator", cp.LIGHTCYAN, "-=GR=-", cp.LIGHTCYAN, [
    "The Gallery: The Old Operator, by Graphite (-=GR=-). Painted by",
    "tools/art/paint_operator.py: a radio operator in his green eyeshade and",
    "headset, lit by a lamp on the left; his skin a ramp of four tones, his eyes",
    "in the visor's shadow, his receiver on the shelf.",
])
