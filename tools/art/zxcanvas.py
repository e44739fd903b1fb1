#!/usr/bin/python3
"""A canvas of 80x25 cells for painting the issue's pictures in a script, read
from and written to the source format of issue/*.zx (@picture, @colours,
@legend, @tail).

    import sys; sys.path.insert(0, "tools/art")
    from zxcanvas import Canvas
    c = Canvas.load("issue/humour/menu.zx")      # or Canvas(base=("lightgrey", "black"))
    c.text(3, 10, "Hello", "yellow", "blue")      # row and column count from 0
    c.save("issue/humour/menu.zx")

Colours are the source format's names; a cell is (character, foreground,
background, blink). `save` picks the legend letters itself and keeps the
file's @rem lines and tail, so a picture can be loaded, retouched and saved.
Half-block pixels: `pixel(x, y, colour)` paints one of 80x50 squares (two a
cell), turning the cell into ▀, ▄, █ or a blank as its two halves need.
Run a painting script from the top of the worktree, then `make build` to have
the content checks look at the result.
"""
import re

NAMES = ["black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgrey",
         "darkgrey", "lightblue", "lightgreen", "lightcyan", "lightred",
         "lightmagenta", "yellow", "white"]
ALIASES = {"darkgray": "darkgrey", "lightgray": "lightgrey"}
ROWS, COLS = 25, 80
FIELD = "\u2007"  # a blank inside a {title:...} field, kept with its colour
LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def colourName(name):
    name = ALIASES.get(name, name)
    if name not in NAMES:
        raise ValueError(f"not a colour name: {name}")
    return name


def parseColour(name):
    words = name.split()
    blink = False
    if words and words[0] == "blink":
        blink = True
        words = words[1:]
    fg = colourName(words[0])
    bg = colourName(words[2]) if len(words) >= 3 and words[1] == "on" else "black"
    return fg, bg, blink


def colourText(fg, bg, blink):
    return ("blink " if blink else "") + f"{fg} on {bg}"


class Canvas:
    def __init__(self, base=("lightgrey", "black"), rows=ROWS):
        self.base = (base[0], base[1], False)
        self.rows = rows
        self.cells = [[(" ",) + self.base for _ in range(COLS)] for _ in range(rows)]
        self.rems = []
        self.tail = None
        self.used = [0] * rows  # how far each character row reaches

    # ---- reading and writing sources
    @staticmethod
    def load(path):
        lines = open(path, encoding="utf-8").read().split("\n")
        rems, chars, colours, legend, tail, base = [], [], [], {}, None, "lightgrey on black"
        part = None
        for line in lines:
            if line.startswith("@rem"):
                rems.append(line)
            elif line.startswith("@picture"):
                part = chars
                rest = line[len("@picture"):].strip()
                if rest:
                    base = rest
            elif line.startswith("@colours"):
                part = colours
            elif line.startswith("@legend"):
                part = "legend"
            elif line.startswith("@tail"):
                tail = line[len("@tail"):].strip()
                part = None
            elif part == "legend":
                if line.strip():
                    k, v = line.split("=", 1)
                    legend[k.strip()] = parseColour(v.strip())
            elif part is not None:
                if part is chars:
                    # blanks inside a title field are the title's cells
                    line = re.sub(r"\{[>^]?title:[^}]*\}", lambda m: m.group(0).replace(" ", FIELD), line)
                part.append(line)
        while chars and chars[-1] == "":
            chars.pop()
        while colours and colours[-1] == "":
            colours.pop()
        fg, bg, _ = parseColour(base)
        c = Canvas((fg, bg), rows=max(ROWS, len(chars)))
        c.rems, c.tail = rems, tail
        for r, row in enumerate(chars):
            crow = colours[r] if r < len(colours) else ""
            for col in range(max(len(row), len(crow))):
                ch = row[col] if col < len(row) else " "
                letter = crow[col] if col < len(crow) else " "
                colour = c.base if letter == " " else legend[letter]
                c.cells[r][col] = (ch,) + tuple(colour)
            c.used[r] = max(len(row), len(crow))
        c.loadedRows = len(chars)
        return c

    def save(self, path, rows=None):
        rows = rows if rows is not None else self.lastRow() + 1
        legend, charLines, colourLines = {}, [], []
        for r in range(rows):
            cells = self.cells[r]
            # a row ends after its last cell that shows something
            end = COLS
            while end > 0 and self.plain(cells[end - 1]):
                end -= 1
            chars, cols = "", ""
            for col in range(end):
                ch, fg, bg, blink = cells[col]
                chars += ch
                if self.plain(cells[col]) or (ch == " " and bg == self.base[1] and not blink):
                    cols += " "
                    continue
                if ch == " ":
                    fg = self.base[0] if bg == self.base[1] else "black"
                key = (fg, bg, blink)
                if key == self.base:
                    cols += " "
                    continue
                if key not in legend:
                    legend[key] = LETTERS[len(legend)]
                cols += legend[key]
            charLines.append(chars.rstrip(" ").replace(FIELD, " "))
            colourLines.append(cols.rstrip(" "))
        out = list(self.rems)
        out.append("@picture " + colourText(*self.base))
        out += charLines
        out.append("@colours")
        out += colourLines
        out.append("@legend")
        for key, letter in legend.items():
            out.append(f"{letter} = {colourText(*key)}")
        if self.tail is not None:
            out.append("@tail " + self.tail)
        open(path, "w", encoding="utf-8").write("\n".join(out) + "\n")

    def plain(self, cell):
        ch, fg, bg, blink = cell
        return ch == " " and bg == self.base[1] and not blink

    def lastRow(self):
        for r in range(self.rows - 1, -1, -1):
            if any(not self.plain(cell) for cell in self.cells[r]):
                return r
        return 0

    # ---- painting
    def put(self, r, c, ch, fg=None, bg=None, blink=None):
        if not (0 <= r < self.rows and 0 <= c < COLS):
            return
        old = self.cells[r][c]
        self.cells[r][c] = (ch if ch is not None else old[0],
                            colourName(fg) if fg else old[1],
                            colourName(bg) if bg else old[2],
                            old[3] if blink is None else blink)

    def text(self, r, c, s, fg=None, bg=None, blink=None):
        for i, ch in enumerate(s):
            self.put(r, c + i, ch, fg, bg, blink)

    def field(self, r, c, name, width, fg=None, bg=None, align=""):
        """A title field of the catalogue's `name`, `width` cells wide
        (align "" left, ">" right, "^" centred)."""
        token = "{" + align + "title:" + name
        token = token + FIELD * (width - len(token) - 1) + "}"
        if len(token) > width:
            raise ValueError(f"a field for {name} needs at least {len(token)} cells")
        self.text(r, c, token, fg, bg)

    def centre(self, r, s, fg=None, bg=None, left=0, right=COLS):
        self.text(r, left + (right - left - len(s)) // 2, s, fg, bg)

    def fill(self, r0, c0, r1, c1, ch=" ", fg=None, bg=None):
        """Fills rows r0..r1 and columns c0..c1, both inclusive."""
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(r, c, ch, fg, bg)

    def recolour(self, r0, c0, r1, c1, fg=None, bg=None):
        self.fill(r0, c0, r1, c1, None, fg, bg)

    def box(self, r0, c0, r1, c1, fg, bg=None, style="single"):
        h, v, tl, tr, bl, br = {"single": "─│┌┐└┘", "double": "═║╔╗╚╝",
                                "hdouble": "═│╒╕╘╛", "vdouble": "─║╓╖╙╜"}[style]
        for c in range(c0 + 1, c1):
            self.put(r0, c, h, fg, bg)
            self.put(r1, c, h, fg, bg)
        for r in range(r0 + 1, r1):
            self.put(r, c0, v, fg, bg)
            self.put(r, c1, v, fg, bg)
        self.put(r0, c0, tl, fg, bg)
        self.put(r0, c1, tr, fg, bg)
        self.put(r1, c0, bl, fg, bg)
        self.put(r1, c1, br, fg, bg)

    # ---- half-block pixels: x 0..79, y 0..2*rows-1
    def pixelAt(self, x, y):
        ch, fg, bg, _ = self.cells[y // 2][x]
        top = y % 2 == 0
        if ch == "█":
            return fg
        if ch == "▀":
            return fg if top else bg
        if ch == "▄":
            return bg if top else fg
        return bg

    DARKER = {"darkgrey": "black", "yellow": "brown", "white": "lightgrey",
              "lightblue": "blue", "lightgreen": "green", "lightcyan": "cyan",
              "lightred": "red", "lightmagenta": "magenta"}

    def pixel(self, x, y, colour, soft=False):
        """Paints one half-block pixel. With `soft`, a pixel that would put two
        bright colours in one cell is painted in its dark counterpart."""
        if soft:
            try:
                return self.pixel(x, y, colour)
            except ValueError:
                return self.pixel(x, y, self.DARKER[colourName(colour)])
        if not (0 <= x < COLS and 0 <= y < 2 * self.rows):
            return
        r = y // 2
        upper = self.pixelAt(x, 2 * r)
        lower = self.pixelAt(x, 2 * r + 1)
        if y % 2 == 0:
            upper = colourName(colour)
        else:
            lower = colourName(colour)
        self.setHalves(r, x, upper, lower)

    def setHalves(self, r, x, upper, lower):
        dark = {"black", "blue", "green", "cyan", "red", "magenta", "brown", "lightgrey"}
        if upper == lower:
            if upper in dark:
                self.cells[r][x] = (" ", "lightgrey", upper, False)
            else:
                self.cells[r][x] = ("█", upper, "black", False)
        elif lower in dark:
            self.cells[r][x] = ("▀", upper, lower, False)
        elif upper in dark:
            self.cells[r][x] = ("▄", lower, upper, False)
        else:
            raise ValueError(f"two bright halves in one cell at row {r} column {x}: {upper}, {lower}")

    def pixels(self, x0, y0, rows, palette):
        """Paints a bitmap: `rows` of strings, each character a key of
        `palette` (a colour name) or '.' for a pixel left as it is."""
        for dy, line in enumerate(rows):
            for dx, k in enumerate(line):
                if k != "." and k != " ":
                    self.pixel(x0 + dx, y0 + dy, palette[k])


def lettering(canvas, x, y, text, font, colourAt, gap=1, shadow=None, shadeCounters=True):
    """Writes `text` in a bitmap `font` (a dict of letter -> rows of '#' and
    '.') as half-block pixels from pixel (x, y); `colourAt(dy)` gives the face
    colour of the glyph's pixel row dy (a ramp), and `shadow` = (dx, dy,
    colour) drops a shadow behind the face (not inside a letter's counter when
    `shadeCounters` is false). Returns the x after the text."""
    def glyphPixels(ox):
        cx = ox
        for ch in text:
            rows = font[ch]
            for dy, line in enumerate(rows):
                for dx, k in enumerate(line):
                    if k == "#":
                        yield cx + dx, y + dy, dy
            cx += len(rows[0]) + gap
    face = set()
    for px, py, dy in glyphPixels(x):
        face.add((px, py))
        canvas.pixel(px, py, colourAt(dy))
    if shadow:
        sx, sy, scol = shadow
        for px, py in sorted(face):
            qx, qy = px + sx, py + sy
            inside = (any((qx - d, qy) in face for d in (1, 2)) and
                      any((qx + d, qy) in face for d in (1, 2)))
            if (qx, qy) not in face and (shadeCounters or not inside):
                canvas.pixel(qx, qy, scol, soft=True)
    return x + sum(len(font[ch][0]) + gap for ch in text)
