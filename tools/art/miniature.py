#!/usr/bin/python3
"""Shrinks a picture of the issue to a miniature of half-block pixels, for a
menu that shows its pictures small (the Gallery's frames).

    from miniature import miniature
    rows, palette = miniature("issue/gallery/GalleryShipScreen.zx", 20, 10, box=(4, 4, 76, 40))
    canvas.pixels(x, y, rows, palette)

Every pixel of the miniature is the colour most of its block of the
picture's 80x50 pixels shows, its lights counted heavier: a shade character
counts as its two colours in the share it shows them, a letter as its
background."""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zxcanvas import Canvas, COLS, NAMES  # noqa: E402

SHARE = {"░": 0.25, "▒": 0.5, "▓": 0.75}
# a light (a window, a star, an eye) is small but what the eye finds first:
# it outvotes its dark ground this many times over
LIGHTS = {"yellow", "white", "lightred", "lightcyan", "lightmagenta", "lightgreen"}
BRIGHT = 4


def sourcePixels(path, rows):
    """(colour -> weight) for each of the picture's pixels of its first `rows`
    character rows, as a list of pixel rows."""
    c = Canvas.load(path)
    out = []
    for y in range(2 * rows):
        line = []
        for x in range(COLS):
            ch, fg, bg, _ = c.cells[y // 2][x]
            if ch in SHARE:
                line.append({fg: SHARE[ch], bg: 1 - SHARE[ch]})
            elif ch in "█▀▄ ":
                line.append({c.pixelAt(x, y): 1.0})
            else:
                line.append({bg: 1.0})
        out.append(line)
    return out


def miniature(path, width, height, rows=23, box=None, bright=None):
    """The picture at `path` (its first `rows` character rows, or the part
    `box` = (left, top, right, bottom) of its pixels, right and bottom not
    included) shrunk to `width` by `height` pixels: (rows of keys, palette of
    key -> colour). `bright` weighs the lights otherwise than BRIGHT does (1
    for a picture whose darks are its detail, as eyes in a pale face)."""
    bright = BRIGHT if bright is None else bright
    src = sourcePixels(path, rows)
    left, top, right, bottom = box or (0, 0, COLS, len(src))
    keys = {n: "0123456789abcdef"[i] for i, n in enumerate(NAMES)}
    lines = []
    for j in range(height):
        y0 = top + j * (bottom - top) // height
        y1 = top + (j + 1) * (bottom - top) // height
        line = ""
        for i in range(width):
            x0 = left + i * (right - left) // width
            x1 = left + (i + 1) * (right - left) // width
            votes = collections.Counter()
            for y in range(y0, y1):
                for x in range(x0, x1):
                    for colour, w in src[y][x].items():
                        votes[colour] += w * (bright if colour in LIGHTS else 1)
            line += keys[votes.most_common(1)[0][0]]
        lines.append(line)
    return lines, {k: n for n, k in keys.items()}
