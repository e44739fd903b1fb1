#!/usr/bin/python3
"""Paints the copper kettle beside the Copper Kettle's signboard, in
issue/adverts/AdvertScreenE.zx, and sets the artist's tag two cells in from
the edge. The rest of the picture is kept as it is: the script reads the
screen the source leaves, clears the kettle's corner and paints it again, so
it can be run again after the sign is changed by hand.

    python3 tools/art/paint_kettle.py        (from the tree's top folder, after make build)

The kettle is copper lit from the upper left: yellow highlights, a brown
body, red in the shadow at the lower right, a black handle arched over the
lid, steam rising from the spout in grey shades.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenE.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))
for y in range(0, 17):
    c.fill(56, y, 79, y, " ", cp.LIGHTGREY, cp.BLACK)

BX, BY, BRX, BRY = 68.5, 22.5, 8.5, 7.5     # the belly, in pixels
LIGHT = (-0.6, -0.55, 0.58)


def copper(dx, dy):
    nz = math.sqrt(max(0.0, 1 - dx * dx - dy * dy))
    v = dx * LIGHT[0] + dy * LIGHT[1] + nz * LIGHT[2]
    if v > 0.99:
        return cp.WHITE
    if v > 0.86:
        return cp.YELLOW
    if v > 0.12:
        return cp.BROWN
    return cp.RED


# the spout, from the lower left of the belly up to its lip
for i in range(9):
    x, y = 61.5 - i * 0.6, 25 - i
    for w in range(-1, 2):
        c.pset(int(x + w), int(y), cp.YELLOW if w < 0 else (cp.BROWN if w == 0 else cp.RED))
c.pset(56, 16, cp.BROWN)
c.pset(57, 16, cp.YELLOW)
# the belly, flattened at the foot
c.pellipse(BX, BY, BRX, BRY, lambda dx, dy: copper(dx, dy) if dy < 0.9 else None)
# the foot ring and the shadow under it
c.prect(62, 29, 75, 29, cp.RED)
c.prect(63, 30, 74, 30, cp.DARKGREY)
# a band round the belly, catching the light on the left
for x in range(int(BX - BRX) + 1, int(BX + BRX)):
    c.pset(x, 20, cp.YELLOW if x < BX - 3 else (cp.BROWN if x < BX + 3 else cp.RED))
# the lid and its knob
c.pellipse(BX, 15.0, 4.5, 1.6, lambda dx, dy: cp.YELLOW if dx < -0.2 else cp.BROWN)
c.prect(int(BX) - 1, 12, int(BX), 13, cp.DARKGREY)
c.pset(int(BX) - 1, 12, cp.LIGHTGREY)
# the handle, black wood on copper posts, arched over the lid
for x in range(61, 77):
    t = (x + 0.5 - BX) / 7.5
    y = int(round(14.5 - 7.0 * math.sqrt(max(0.0, 1 - t * t))))
    c.pset(x, y, cp.DARKGREY if x < BX - 2 else cp.BLACK)
    c.pset(x, y - 1, cp.LIGHTGREY if x < BX - 2 else cp.DARKGREY)
for y in range(11, 16):
    c.pset(61, y, cp.BROWN)
    c.pset(76, y, cp.RED)

c.compose()

# steam rising from the spout, thinning as it climbs
for (x, y, ch, fg) in [(56, 6, "▒", cp.LIGHTGREY), (57, 5, "░", cp.LIGHTGREY), (56, 4, "░", cp.WHITE),
                       (57, 3, "▒", cp.LIGHTGREY), (58, 2, "░", cp.LIGHTGREY), (57, 1, "·", cp.LIGHTGREY),
                       (59, 1, "░", cp.DARKGREY), (58, 0, "·", cp.DARKGREY)]:
    c.put(x, y, ch, fg, cp.BLACK)

# the artist's tag, two cells in from the edge
c.fill(70, 23, 79, 23, " ", cp.LIGHTGREY, cp.BLACK)
c.text(75, 23, "sc!", cp.LIGHTRED)

c.save(SOURCE, remarks=[
    "Advertisement E: The Copper Kettle. A painted signboard with gold serif",
    "letters on red hangs from two chains beside a steaming copper kettle (painted",
    "by tools/art/paint_kettle.py, lit from the upper left); the facts sit below,",
    "the checked cloth along the foot. The tail leaves the cursor on row 23.",
])
