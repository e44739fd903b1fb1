#!/usr/bin/python3
"""Paints Orbit Nine's advertisement, issue/adverts/AdvertScreenH.zx, from
nothing: a ringed ice giant in the middle of the screen, the board's name
across the sky above it and its facts in two columns on either side.

    python3 tools/art/paint_planet.py        (from the tree's top folder)

The planet is lit from the upper right: shaded cell by cell through the
shade characters from white and light cyan down through cyan and blue into
the night side, faint cloud bands across it; its dust ring tilted across,
gold where the sun catches it and brown where it turns away, a dark gap
running round it, the far half hidden behind the planet. A small moon
rides above. The lettering: wide italic capitals in polished metal, white
at the top over a brown horizon line and gold below.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenH.zx"
c = cp.Canvas()

# --- the planet and its ring, in pixels (80 x 50)
PX, PY, PR = 40.0, 33.0, 11.0
LIGHT = (0.55, -0.45, 0.70)                      # from the upper right, toward us
RRX, RRY, TILT = 19.0, 4.6, 0.10                 # the ring: half axes, rising to the left
RAMP = [cp.BLACK, cp.BLUE, cp.CYAN, cp.LIGHTCYAN, cp.WHITE]


def ring_at(x, y):
    """None off the ring, else (side, e): side -1 far, +1 near; e 0..1 across it."""
    dx = x + 0.5 - PX
    dy = y + 0.5 - PY + TILT * dx
    e = math.sqrt((dx / RRX) ** 2 + (dy / RRY) ** 2)
    if 0.62 < e <= 1.0:
        return (1 if dy > 0 else -1), (e - 0.62) / 0.38
    return None


def ring_colour(x, y, e):
    dx = x + 0.5 - PX
    if dx > 4:
        return cp.YELLOW if e < 0.6 else cp.BROWN
    return cp.BROWN


def light_at(x, y):
    """The planet's light at pixel centre (x, y), or None off the planet."""
    dx, dy = (x - PX) / PR, (y - PY) / PR
    r2 = dx * dx + dy * dy
    if r2 > 1.0:
        return None
    nz = math.sqrt(1.0 - r2)
    v = dx * LIGHT[0] + dy * LIGHT[1] + nz * LIGHT[2]
    v = 0.04 + 0.8 * max(0.0, v)
    v += 0.035 * math.sin(dy * 8.0 + 0.6)         # faint cloud bands
    return max(0.0, min(1.0, v))


# the planet's shades: broad solid zones with one step of shade between
# each two colours, a small white highlight at the top of the ramp
SHADES = [(" ", cp.LIGHTGREY, cp.BLACK), ("░", cp.BLUE, cp.BLACK), ("▒", cp.BLUE, cp.BLACK),
          (" ", cp.LIGHTGREY, cp.BLUE), (" ", cp.LIGHTGREY, cp.BLUE), ("▒", cp.CYAN, cp.BLUE),
          (" ", cp.LIGHTGREY, cp.CYAN), (" ", cp.LIGHTGREY, cp.CYAN), ("▒", cp.LIGHTCYAN, cp.CYAN),
          ("▓", cp.LIGHTCYAN, cp.CYAN), ("█", cp.LIGHTCYAN, cp.BLACK), ("█", cp.LIGHTCYAN, cp.BLACK),
          ("▓", cp.WHITE, cp.CYAN)]


def shade(v):
    return SHADES[min(len(SHADES) - 1, int(v * len(SHADES)))]


# the far half of the ring, where the planet does not hide it
for y in range(20, 47):
    for x in range(15, 66):
        r = ring_at(x, y)
        if r and r[0] == -1 and light_at(x + 0.5, y + 0.5) is None:
            c.pset(x, y, ring_colour(x, y, r[1]))

# the planet: cells wholly on it shaded through the ramp; its rim in pixels
for cy in range(8, 25):
    for cx in range(25, 56):
        top = light_at(cx + 0.5, 2 * cy + 0.5)
        bot = light_at(cx + 0.5, 2 * cy + 1.5)
        if top is None and bot is None:
            continue
        if top is not None and bot is not None:
            c.put(cx, cy, *shade((top + bot) / 2))
            continue
        for (py, v) in ((2 * cy, top), (2 * cy + 1, bot)):
            if v is not None:
                c.pset(cx, py, RAMP[min(3, int(v * 3.99))])

# the near half of the ring, in front
for y in range(20, 47):
    for x in range(15, 66):
        r = ring_at(x, y)
        if r and r[0] == 1:
            c.pset(x, y, ring_colour(x, y, r[1]))


# --- the lettering across the sky: wide italic capitals
FONT = {
    "O": [".#####.", "#######", "##...##", "##...##", "##...##", "##...##", "##...##", "##...##", "#######",
          ".#####."],
    "R": ["######.", "#######", "##...##", "##...##", "#######", "######.", "##.##..", "##..##.", "##...##",
          "##...##"],
    "B": ["######.", "#######", "##...##", "##..##.", "######.", "#######", "##...##", "##...##", "#######",
          "######."],
    "I": ["##"] * 10,
    "T": ["######", "######", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##.."],
    "N": ["##...##", "###..##", "###..##", "####.##", "##.#.##", "##.####", "##..###", "##..###", "##...##",
          "##...##"],
    "E": ["######", "######", "##....", "##....", "#####.", "#####.", "##....", "##....", "######", "######"],
    " ": ["...."] * 10,
}
METAL = [cp.WHITE, cp.WHITE, cp.LIGHTGREY, cp.LIGHTGREY, cp.BROWN, cp.YELLOW, cp.YELLOW, cp.YELLOW,
         cp.BROWN, cp.BROWN]
LOGO_Y = 2
face, x_end = cp.glyph_pixels("ORBIT NINE", FONT, 0, LOGO_Y, 2)
width = x_end - 2                            # with the slant
shift = (80 - width) // 2
for (x, y) in face:
    j = y - LOGO_Y
    colour = METAL[j]
    # the sun on the letters' right edges, as on the planet: the white band
    # keeps its white there and greys elsewhere, the gold band is brighter
    lit = (x + 1, y) not in face
    if colour == cp.WHITE and not lit and (x - 1, y) in face and j > 0:
        colour = cp.LIGHTGREY
    elif colour == cp.LIGHTGREY and lit:
        colour = cp.WHITE
    c.pset(x + shift, y, colour)

# a small moon above the planet, lit from the same side
MOON = [".dLW.", "dLWWW", "ddLLW", ".ddL."]
for j, row in enumerate(MOON):
    for i, p in enumerate(row):
        if p != ".":
            c.pset(23 + i, 16 + j, {"W": cp.WHITE, "L": cp.LIGHTGREY, "d": cp.DARKGREY}[p])

clashes = c.compose()

# --- the facts: the flight plan on the left, set against the planet,
# what is on board on the right
LEFT = [("CAPTAIN", ["Kip Okimoto,", "\"Starfinder\""]), ("HAILING", ["(555) 555-0190"]),
        ("VELOCITY", ["9600 bps, one node"]), ("LAUNCH", ["9 p.m. to 7 a.m.", "nightly"])]
RIGHT = [("DEEP FREIGHT", ["haul cargo to", "nine worlds"]), ("STAR CHARTS", ["and the telescope", "club echo"])]
y = 9
for (label, lines) in LEFT:
    c.text(18 - len(label) + 1, y, label, cp.LIGHTCYAN)
    for i, line in enumerate(lines):
        c.text(18 - len(line) + 1, y + 1 + i, line, cp.YELLOW if line.startswith("(") else cp.WHITE)
    y += len(lines) + 2
y = 9
for (label, lines) in RIGHT:
    c.text(61, y, label, cp.LIGHTCYAN)
    for i, line in enumerate(lines):
        c.text(61, y + 1 + i, line, cp.WHITE)
    y += len(lines) + 2
for i, line in enumerate(["\"Nine worlds,", " one phone line.", " The launch window", " opens at nine.\""]):
    c.text(61, 17 + i, line, cp.YELLOW)

# stars, clear of the letters, the text and the planet
STARS = [(3, 0, "·"), (14, 7, "∙"), (25, 7, "·"), (33, 8, "*"), (47, 7, "·"), (52, 9, "∙"), (66, 6, "·"),
         (75, 7, "∙"), (1, 21, "·"), (8, 23, "∙"), (21, 22, "·"), (60, 22, "∙"), (67, 23, "·"), (78, 14, "·"),
         (77, 0, "∙"), (40, 0, "·"), (22, 4, "·") if False else (1, 5, "·"), (78, 4, "·"), (62, 11, " ")]
for (x, y, ch) in STARS:
    if ch != " " and c.cells[y][x].ch == " " and c.cells[y][x].bg == cp.BLACK:
        c.put(x, y, ch, cp.WHITE if ch == "*" else cp.LIGHTGREY if ch == "∙" else cp.DARKGREY, cp.BLACK)

# the artist's tag
c.text(75, 23, "nK*", cp.LIGHTCYAN)

c.save(SOURCE, remarks=[
    "Advertisement H: Orbit Nine. A ringed ice giant in the middle, lit from the",
    "upper right (painted by tools/art/paint_planet.py); ORBIT NINE in wide italic",
    "metal capitals across the sky above it; the flight plan and what is on board",
    "in two columns beside it. The tail leaves the cursor on row 23.",
])
print("AdvertScreenH clashes", clashes)
