#!/usr/bin/python3
"""A small painting library for the issue's pictures: an 80x25 canvas of
cells (a CP437 character, a foreground 0-15, a background 0-7), a layer of
half-block pixels (80x50) laid over it, colour ramps through the shade
characters, and a writer of picture sources (`@picture` with its colour layer
and legend) that the content compiler reads.

A picture's script imports it, paints, and saves the source:

    import cellpaint as cp
    c = cp.Canvas()
    c.ramp_cell(x, y, 0.4, [cp.BLUE, cp.LIGHTBLUE, cp.LIGHTCYAN])
    c.px[y2][x] = cp.YELLOW            # half-block pixels, 50 rows
    c.text(2, 23, "The Barn Owl", cp.YELLOW)
    c.save("issue/gallery/GalleryAnimalScreen.zx", remarks=[...],
           fields=[(2, 23, 27, "GalleryAnimalScreen")])

Run the scripts from the tree's top folder (python3 tools/art/paint_owl.py),
then `make build` checks the source and tools/art/render_pictures.sh draws it.
CELLPAINT_OUT=/tmp/x.zx writes the source there instead, for a trial.
`load_dump` reads a `zembrowix-view --dump` back into a canvas, for touching
up a picture that is already in the issue.
"""
import math
import os
import subprocess

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGREY = range(8)
DARKGREY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE = range(8, 16)
NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgrey",
         "darkgrey", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta",
         "yellow", "white"]
COLS, ROWS = 80, 25
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-./:;<>?!^_|~()[]',`\""
SHADES = [" ", "░", "▒", "▓", "█"]


class Cell:
    __slots__ = ("ch", "fg", "bg", "blink")

    def __init__(self, ch=" ", fg=LIGHTGREY, bg=BLACK, blink=False):
        self.ch, self.fg, self.bg, self.blink = ch, fg, bg, blink


class Canvas:
    def __init__(self, bg=BLACK):
        self.cells = [[Cell(" ", LIGHTGREY, bg) for _ in range(COLS)] for _ in range(ROWS)]
        self.px = [[None] * COLS for _ in range(ROWS * 2)]

    # --- cells -----------------------------------------------------------
    def put(self, x, y, ch, fg=None, bg=None, blink=False):
        """Paints a cell, over any pixels set in it before."""
        if 0 <= x < COLS and 0 <= y < ROWS:
            self.px[2 * y][x] = self.px[2 * y + 1][x] = None
            c = self.cells[y][x]
            c.ch = ch
            if fg is not None:
                c.fg = fg
            if bg is not None:
                assert bg < 8, "a background is 0-7"
                c.bg = bg
            c.blink = blink

    def text(self, x, y, s, fg, bg=None):
        for i, ch in enumerate(s):
            self.put(x + i, y, ch, fg, bg)

    def fill(self, x0, y0, x1, y1, ch=" ", fg=LIGHTGREY, bg=BLACK):
        """Cells x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch, fg, bg)

    def ramp_cell(self, x, y, v, ramp):
        """Shades cell (x, y) at v (0..1) along a ramp of colours, through
        blank, ░, ▒, ▓ and █ between each two neighbours."""
        self.put(x, y, *ramp_glyph(v, ramp))

    def box(self, x0, y0, x1, y1, fg, bg=None, style="single"):
        h, v, tl, tr, bl, br = {"single": "─│┌┐└┘", "double": "═║╔╗╚╝",
                                "dh": "═│╒╕╘╛", "dv": "─║╓╖╙╜"}[style]
        for x in range(x0 + 1, x1):
            self.put(x, y0, h, fg, bg)
            self.put(x, y1, h, fg, bg)
        for y in range(y0 + 1, y1):
            self.put(x0, y, v, fg, bg)
            self.put(x1, y, v, fg, bg)
        self.put(x0, y0, tl, fg, bg)
        self.put(x1, y0, tr, fg, bg)
        self.put(x0, y1, bl, fg, bg)
        self.put(x1, y1, br, fg, bg)

    def labelled(self, x, y, rows, label_colour, value_x):
        """A board's facts, one a row from (x, y): each (label, value, colour)
        with the label in label_colour at x and the value at value_x."""
        for i, (label, value, colour) in enumerate(rows):
            self.text(x, y + i, label, label_colour)
            self.text(value_x, y + i, value, colour)

    # --- half-block pixels ----------------------------------------------
    def pset(self, x, y, colour):
        if 0 <= x < COLS and 0 <= y < ROWS * 2:
            self.px[y][x] = colour

    def prect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.pset(x, y, colour)

    def pellipse(self, cx, cy, rx, ry, colour_of):
        """colour_of(dx, dy) with dx, dy in -1..1 gives each pixel's colour
        (or None to leave it); a plain colour fills."""
        f = colour_of if callable(colour_of) else (lambda dx, dy: colour_of)
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    col = f(dx, dy)
                    if col is not None:
                        self.pset(x, y, col)

    def ppoly(self, pts, colour):
        """Fills a polygon given in pixel coordinates."""
        ys = [p[1] for p in pts]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.pset(x, y, colour)

    def compose(self):
        """Lays the pixels over the cells: a cell with a pixel set becomes a
        half block (or a full block, or a blank) of its two pixels; a pixel
        left unset takes the colour the cell shows beneath it. Returns the
        number of cells where two bright pixels met and one was darkened."""
        clashes = 0
        for y in range(ROWS):
            for x in range(COLS):
                t, b = self.px[2 * y][x], self.px[2 * y + 1][x]
                if t is None and b is None:
                    continue
                under = self.cells[y][x]
                seen = under.fg if under.ch in "█▓" else under.bg
                t = seen if t is None else t
                b = seen if b is None else b
                ch, fg, bg, bad = halfblock(t, b)
                clashes += bad
                self.cells[y][x] = Cell(ch, fg, bg)
        self.px = [[None] * COLS for _ in range(ROWS * 2)]
        return clashes

    # --- writing ---------------------------------------------------------
    def save(self, path, remarks=(), fields=(), base=(LIGHTGREY, BLACK), tail=r"\e[23;1H\e[0m\n",
             rows=ROWS):
        """Writes the picture source. `fields` are (x, y, width, Name[, align])
        title fields: the cells there are replaced by {title:Name} padded to
        width (align "<", ">" or "^")."""
        path = os.environ.get("CELLPAINT_OUT", path)   # a trial copy elsewhere
        last = self.cells[ROWS - 1][COLS - 1]
        if rows == ROWS:
            assert last.ch == " " and last.bg == base[1], "row 25, column 80 must be a blank in the base colour"
        attrs = {}

        def key(c):
            return (c.fg, c.bg, c.blink)

        blank_of_bg = {}
        counts = {}
        for row in self.cells[:rows]:
            for c in row:
                if c.ch != " ":
                    counts[key(c)] = counts.get(key(c), 0) + 1
        for k, n in sorted(counts.items(), key=lambda kv: -kv[1]):
            blank_of_bg.setdefault((k[1], k[2]), k)
        base_key = (base[0], base[1], False)

        def letter_of(k):
            if k == base_key:
                return " "
            if k not in attrs:
                attrs[k] = LETTERS[len(attrs)]
            return attrs[k]

        char_rows, colour_rows = [], []
        for y in range(rows):
            chars = [c.ch for c in self.cells[y]]
            cols = []
            for c in self.cells[y]:
                if c.ch == " ":
                    if c.bg == base[1] and not c.blink:
                        cols.append(" ")
                    else:
                        cols.append(letter_of(blank_of_bg.get((c.bg, c.blink), (LIGHTGREY, c.bg, c.blink))))
                else:
                    cols.append(letter_of(key(c)))
            line = "".join(chars).rstrip(" ")
            colour = "".join(cols)
            for (fx, fy, width, name, *align) in fields:
                if fy == y:
                    a = {"<": "", ">": ">", "^": "^"}[align[0] if align else "<"]
                    token = "{" + a + "title:" + name
                    assert len(token) + 1 <= width, "a title field of %d is too narrow for %s" % (width, name)
                    token += " " * (width - len(token) - 1) + "}"
                    full = "".join(chars)
                    line = (full[:fx] + token + full[fx + width:]).rstrip(" ")
                    chars = list(full[:fx] + token + full[fx + width:])
            colour_rows.append(colour.rstrip(" "))
            char_rows.append(line)
        out = ["@rem " + r for r in remarks]
        out.append("@picture %s on %s" % (NAMES[base[0]], NAMES[base[1]]))
        out += char_rows
        out.append("@colours")
        out += colour_rows
        out.append("@legend")
        for k, letter in sorted(attrs.items(), key=lambda kv: LETTERS.index(kv[1])):
            fg, bg, blink = k
            out.append("%s = %s%s on %s" % (letter, "blink " if blink else "", NAMES[fg], NAMES[bg]))
        if tail:
            out.append("@tail " + tail)
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(out) + "\n")


def save_gallery(canvas, name, title, title_colour, tag, tag_colour, remarks):
    """Composes a Gallery picture's pixels, gives it the Gallery's title strip
    on row 25 (the title field at the left, the artist's tag at the right,
    one blank cell from each edge and two from the last) and writes
    issue/gallery/<name>.zx. Prints the clashes of two bright pixels."""
    clashes = canvas.compose()
    canvas.fill(0, 24, 79, 24, " ", LIGHTGREY, BLACK)
    canvas.text(2, 24, title, title_colour)
    canvas.text(78 - len(tag), 24, tag, tag_colour)
    canvas.save("issue/gallery/%s.zx" % name, remarks=list(remarks) + [
        "The title strip is row 25; the tail leaves the cursor on row 23."],
        fields=[(2, 24, len("{title:%s}" % name) + 2, name)])
    print(name, "clashes", clashes)


def halfblock(t, b):
    """The cell showing pixel t above pixel b: (character, fg, bg, clash)."""
    if t == b:
        return ("█", t, BLACK, 0) if t >= 8 else (" ", LIGHTGREY, t, 0)
    if b < 8:
        return ("▀", t, b, 0)
    if t < 8:
        return ("▄", b, t, 0)
    # two bright pixels: one of them must be shown by its dark counterpart.
    # Yellow's (brown) is too far off, so a cell of yellow and another bright
    # takes the yellow whole (or the other, where it is white's highlight); the
    # others keep their hue darkened (white becomes light grey) on the bottom,
    # else on the top.
    if YELLOW in (t, b):
        return ("█", b if t == WHITE else t, BLACK, 1)
    if b != DARKGREY:
        return ("▀", t, b - 8, 1)
    return ("▄", b, t - 8, 1)


def ramp_glyph(v, ramp):
    """(character, fg, bg) for v in 0..1 along the colours of `ramp`."""
    v = min(max(v, 0.0), 1.0)
    steps = (len(ramp) - 1) * 4
    i = int(round(v * steps))
    seg, sub = divmod(i, 4)
    if seg >= len(ramp) - 1:
        seg, sub = len(ramp) - 2, 4
    lo, hi = ramp[seg], ramp[seg + 1]
    if sub == 0:
        return (" ", LIGHTGREY, lo) if lo < 8 else ("█", lo, BLACK)
    if sub == 4:
        return (" ", LIGHTGREY, hi) if hi < 8 else ("█", hi, BLACK)
    if lo < 8:
        return (SHADES[sub], hi, lo)
    if hi < 8:
        return (SHADES[4 - sub], lo, hi)
    return ("█", lo if sub < 2 else hi, BLACK)


def load_dump(source, view="build/zembrowix-view", catalogue="issue/catalogue.txt"):
    """A canvas holding the screen a picture source leaves."""
    out = subprocess.run([view, "--catalogue", catalogue, "--dump", source], check=True,
                         capture_output=True, text=True).stdout.split("\n")
    chars = out[out.index("characters") + 1:][:ROWS]
    fg = out[out.index("foreground") + 1:][:ROWS]
    bg = out[out.index("background") + 1:][:ROWS]
    c = Canvas()
    for y in range(ROWS):
        row = chars[y].ljust(COLS)
        for x in range(COLS):
            b = int(bg[y][x], 16)
            c.cells[y][x] = Cell(row[x], int(fg[y][x], 16), b & 7, bool(b & 8))
    return c


def glyph_pixels(text, font, x, y, gap=1):
    """The pixels a word of a pixel font covers, its top left at pixel
    (x, y): `font` maps each character to rows of "#" (set) and "." (clear),
    letters `gap` pixels apart. Returns (set of (x, y), x after the word)."""
    pixels = set()
    for ch in text:
        glyph = font[ch]
        for j, row in enumerate(glyph):
            for i, p in enumerate(row):
                if p == "#":
                    pixels.add((x + i, y + j))
        x += len(glyph[0]) + gap
    return pixels, x
