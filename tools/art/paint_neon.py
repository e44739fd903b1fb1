#!/usr/bin/python3
"""Calms the wall of Neon Alley's advertisement, in
issue/adverts/AdvertScreenK.zx: the tubes, their glow, the OPEN sign and the
facts are kept; the script reads the screen the source leaves, takes away the
blue stripes and the grey pipe behind them (they fought the tubes), gives the
two e's a crossbar in the middle so they no longer read as boxes, and lays a
plain kerb under the wall. It can be run again: a second run finds nothing
left to take away.

    python3 tools/art/paint_neon.py        (from the tree's top folder, after make build)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import cellpaint as cp  # noqa: E402

SOURCE = "issue/adverts/AdvertScreenK.zx"
c = cp.load_dump(os.environ.get("CELLPAINT_IN", SOURCE))

# the stripes and the pipe: every blue bar, and the grey pipe at the left
for y in range(0, 22):
    for x in range(80):
        k = c.cells[y][x]
        if k.fg == cp.BLUE and k.ch in "▐▌│█▄▀":
            c.put(x, y, " ", cp.LIGHTGREY, cp.BLACK)
    for x in range(0, 2 if y >= 14 else 3):
        c.put(x, y, " ", cp.LIGHTGREY, cp.BLACK)
    if c.cells[y][79].ch in "▐▌":
        c.put(79, y, " ", cp.LIGHTGREY, cp.BLACK)
for (x, y) in [(69, 0), (3, 3), (3, 9)]:       # stray cells: over the sign, the pipe's clamps
    c.put(x, y, " ", cp.LIGHTGREY, cp.BLACK)

# the e's: a closed bowl over a crossbar at the middle, the tail open on the
# right; each in its own tube's colour
for (x0, y0) in [(18, 2), (44, 8)]:
    fg, tube = c.cells[y0][x0].fg, c.cells[y0][x0].bg
    for j in range(9):
        ch = "│" if j in (0, 8) else " "
        c.put(x0 + j, y0 + 1, ch, fg, tube if ch != " " else cp.BLACK)
        c.put(x0 + j, y0 + 2, "├" if j == 0 else ("┘" if j == 8 else "─"), fg, tube)

# the kerb: one even grey line under the wall, in place of the run of
# coloured cells
c.fill(0, 22, 79, 22, "▀", cp.DARKGREY, cp.BLACK)

c.save(SOURCE, remarks=[
    "Advertisement K: Neon Alley. Lower-case neon script in single-line tubes,",
    "twice as wide, glowing on a dark wall beside a blinking OPEN sign; the",
    "facts on a black panel, a kerb under the wall (the wall calmed by",
    "tools/art/paint_neon.py). The tail leaves the cursor on row 23.",
])
