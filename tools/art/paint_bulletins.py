#!/usr/bin/python3
"""Paints the nine bulletin Pages from nothing: the five Announcements
(issue/announcements/AnnouncementsArticle.zx) and the four Kelvarode News Pages
(issue/kelvarode/KelvarodeNewsArticle.zx). Each Page is one function below:
its picture (skies as ramps through the shade characters, figures in half-block
pixels lit from the upper left), its lettering and its text. The two series
share only their mastheads and footers; each Page has its own composition.

    tools/art/paint_bulletins.py            # from the top of the tree

It writes both sources whole, so change a Page here, not in the source; then
`make build` has the content checks look at them, and tools/art/render_pictures.sh
draws them as PNGs.
"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zxcanvas import Canvas, lettering  # noqa: E402

ROWS = 22  # a Page's picture: 22 rows, the prompt below


class Page(Canvas):
    """A Page's canvas on which a pixel that would put two bright colours in
    one cell takes the darker of its colour, instead of stopping the script."""
    def __init__(self):
        super().__init__(rows=ROWS)

    def pixel(self, x, y, colour, soft=True):
        try:
            Canvas.pixel(self, x, y, colour)
        except ValueError:
            Canvas.pixel(self, x, y, self.DARKER[colour])

SHADES = " ░▒▓█"


def glyphs(lines):
    """A font from 'A: rows / rows / ...' lines, '#' set and '.' clear."""
    font = {}
    for line in lines.strip().split("\n"):
        key, rows = line.split(":", 1)
        key = " " if key.strip() == "sp" else key.strip()
        font[key] = [r.strip() for r in rows.split("/")]
    return font


# The Announcements' lettering: five pixels high, thin round strokes.
NOTICE = glyphs("""
A: .##. / #..# / #### / #..# / #..#
C: .### / #... / #... / #... / .###
D: ###. / #..# / #..# / #..# / ###.
E: #### / #... / ###. / #... / ####
H: #..# / #..# / #### / #..# / #..#
I: ### / .#. / .#. / .#. / ###
J: ..## / ...# / ...# / #..# / .##.
K: #..# / #.#. / ##.. / #.#. / #..#
L: #... / #... / #... / #... / ####
M: #...# / ##.## / #.#.# / #...# / #...#
N: #..# / ##.# / #.## / #..# / #..#
O: .##. / #..# / #..# / #..# / .##.
P: ###. / #..# / ###. / #... / #...
R: ###. / #..# / ###. / #.#. / #..#
S: .### / #... / .##. / ...# / ###.
T: ##### / ..#.. / ..#.. / ..#.. / ..#..
U: #..# / #..# / #..# / #..# / .##.
Y: #...# / .#.#. / ..#.. / ..#.. / ..#..
?: .##. / #..# / ..#. / .... / ..#.
sp: .. / .. / .. / .. / ..
""")

# The Kelvarode News' lettering: six pixels high, heavy double stems.
WIRE = glyphs("""
A: .###. / ##..# / ##..# / ##### / ##..# / ##..#
B: ####. / ##..# / ####. / ##..# / ##..# / ####.
C: .#### / ##... / ##... / ##... / ##... / .####
E: ##### / ##... / ####. / ##... / ##... / #####
F: ##### / ##... / ####. / ##... / ##... / ##...
H: ##..# / ##..# / ##### / ##..# / ##..# / ##..#
I: ## / ## / ## / ## / ## / ##
D: ####. / ##..# / ##..# / ##..# / ##..# / ####.
L: ##... / ##... / ##... / ##... / ##... / #####
M: ##...# / ###.## / ##.#.# / ##...# / ##...# / ##...#
N: ##..# / ###.# / ##### / ##.## / ##..# / ##..#
O: .###. / ##..# / ##..# / ##..# / ##..# / .###.
R: ####. / ##..# / ####. / ##.#. / ##..# / ##..#
S: .#### / ##... / .###. / ...## / ...## / ####.
T: ###### / ..##.. / ..##.. / ..##.. / ..##.. / ..##..
U: ##..# / ##..# / ##..# / ##..# / ##..# / .###.
W: ##...# / ##...# / ##...# / ##.#.# / ###.## / ##...#
sp: ... / ... / ... / ... / ... / ...
""")


def width(text, font, gap=1):
    return sum(len(font[ch][0]) + gap for ch in text) - gap


def area(c, x0, y0, x1, y1, f, soft=True):
    """Paints pixels x0..x1, y0..y1 (inclusive) with f(x, y): a colour or None."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            col = f(x, y)
            if col:
                c.pixel(x, y, col, soft=soft)


def ramp(c, r0, r1, c0, c1, stops, wave=0.0, seed=0.0):
    """A vertical ramp over rows r0..r1 through the shade characters: stops is
    a list of (dark background, bright foreground) pairs, each pair ramped
    from its background to its foreground and on into the next pair. wave
    bends the level boundaries a little so no row is one hard band."""
    levels = []
    for bg, fg in stops:
        for s in SHADES[:-1]:
            levels.append((s, fg, bg))
    levels.append(("█", stops[-1][1], stops[-1][0]))
    n = len(levels) - 1
    for r in range(r0, r1 + 1):
        for col in range(c0, c1 + 1):
            t = (r - r0 + 0.5) / (r1 - r0 + 1)
            t += wave * (math.sin(col * 0.23 + seed) + 0.6 * math.sin(col * 0.61 + 2 * seed)) / (r1 - r0 + 1)
            i = max(0, min(n, int(t * (n + 1))))
            ch, fg, bg = levels[i]
            c.put(r, col, ch, fg, bg)


def wrap(text, width):
    words, lines, line = text.split(), [], ""
    for w in words:
        if line and len(line) + 1 + len(w) > width:
            lines.append(line)
            line = w
        else:
            line = (line + " " + w) if line else w
    if line:
        lines.append(line)
    return lines


def para(c, r, col, text, width, fg="lightgrey", bg=None):
    """Writes text wrapped to width from row r; returns the row after it."""
    for line in wrap(text, width):
        c.text(r, col, line, fg, bg)
        r += 1
    return r


def columns(c, r, cols, rows):
    """Writes rows of cells from row r: cols gives each cell's (column,
    colour); a cell written as (text, colour) takes its own colour."""
    for i, row in enumerate(rows):
        for (col, fg), cell in zip(cols, row):
            if isinstance(cell, tuple):
                cell, fg = cell
            c.text(r + i, col, cell, fg)


def stack(c, r, col, *lines):
    """Writes (text, colour) lines one under another from row r."""
    columns(c, r, ((col, None),), [(line,) for line in lines])


def disc(cx, cy, rad):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


# ---------------------------------------------------------------- Announcements

def start(mast, n, word, font, colours, shadow, x=3):
    """A Page's canvas with its series' masthead and its lettering of word
    on rows 2-4 from column x, in the face colours(dy) with its shadow colour
    to the lower right; returns the canvas and the column after the word."""
    c = Page()
    mast(c, n)
    return c, lettering(c, x, 4, word, font, colours, shadow=(1, 1, shadow))


def bar(c, bg, title, pieces):
    """A masthead on row 0 in the background bg: the Article's title field
    (name, column, colour) and pieces of (column, text, colour, background);
    row 1 under it stays blank."""
    c.fill(0, 0, 0, 79, " ", "white", bg)
    for col, text, fg, back in pieces:
        c.text(0, col, text, fg, back or bg)
    name, col, fg = title
    c.field(0, col, name, 28, fg, bg)


def foot(c, rule, colour, note, fg):
    """A footer on row 21: a half-block rule with its note centred on it. It
    stops short of column 80: a full last row would move the cursor on by
    itself, and the line break after it would push the Page up under the
    page prompt."""
    c.text(21, 0, rule * 79, colour, "black")
    c.centre(21, " " + note + " ", fg, "black", right=79)


def masthead(c, n):
    """The editors' masthead: the issue's name on gold, the bulletin's number."""
    bar(c, "blue", ("AnnouncementsArticle", 15, "yellow"),
        ((1, "▐", "brown", None), (2, " ZEMBROWIX ", "blue", "brown"), (13, "▌", "brown", None),
         (46, "Spring 1992", "lightcyan", None), (63, f"Bulletin {n} of 5", "white", None)))


def bulletin():
    """A bulletin's canvas: the same tall Page as the Kelvarode News' (the
    picture down to the screen's row 24, the prompt over row 25), its tail
    leaving the prompt in the editors' cyan."""
    c = TallPage()
    c.ownTail = r"\e[23;1H\e[0;36m"
    return c


def footer(c, note):
    """The first bulletin's footer on the screen's row 24, a cell short of
    its last column: a rule in the masthead's blue, its note centred on it."""
    c.text(TALL - 1, 0, "▀" * 79, "blue", "black")
    c.centre(TALL - 1, " " + note + " ", "lightcyan", "black", right=79)


def tag(c, r, col, n, fg, bg="black"):
    """The editors' mark without its bar: the gold ZEMBROWIX plate, the
    Article's title and the bulletin's number, from column col of row r.
    Each bulletin but the first wears it somewhere of its own; something
    must follow it on its row, past column col + 60, or sit under a
    background, for the title field's trailing blanks to show."""
    c.text(r, col, "▐", "brown", bg)
    c.text(r, col + 1, " ZEMBROWIX ", "blue", "brown")
    c.text(r, col + 12, "▌", "brown", bg)
    c.text(r, col + 14, f"Bulletin {n} of 5 ∙", fg, bg)
    c.field(r, col + 32, "AnnouncementsArticle", 28, fg, bg)


def announcementsArt():
    """Bulletin 1: an easel with a spring picture on it, the rules beside."""
    c = bulletin()
    masthead(c, 1)
    lettering(c, 3, 4, "ART CONTEST", NOTICE, lambda dy: "white" if dy < 1 else "yellow",
              shadow=(1, 1, "brown"))
    c.text(6, 3, "The Art Contest: open to every caller of every board till midnight, May 30.", "yellow")
    # the canvas on the easel, x 4..23 and y 17..32: a spring morning over
    # the town, painted pixel by pixel, the sun to the upper right
    painting = ["BBBBBBBBBBBBBByyyBBB",
                "BBBBBBBBBBBBBywyyyBB",
                "BBBBBBBBBBBBByyyyyBB",
                "bbbbbbbbbbbbbbyyybbb",
                "bbbbbbbbbbbbbbbbbbbb",
                "bbMMMbbbbbbbbbbbbbbb",
                "bMwMMMbbbbbbbbbbbbbb",
                "MMMMMMmbbbbbbbbbbGGG",
                "MwMMMmmbbbRRbbbGGGGG",
                "mMMmmmmbbRRRRGGGGGGG",
                "GmmmmmGGGwwllGGGGGgg",
                "GGGnnGGGGwwllGGGgggg",
                "GGGnnGGGGGGnnGGggggg",
                "gggnnggggGnnnngggggg",
                "ggggggggnnnnnngggggg",
                "gggggggnnnnnnnnggggg"]
    c.pixels(4, 17, painting, {"B": "blue", "b": "lightblue", "y": "yellow", "M": "lightmagenta",
                                "m": "magenta", "w": "white", "G": "lightgreen", "g": "green",
                                "n": "brown", "R": "lightred", "l": "lightgrey"})
    # the frame of the canvas: white edge on the lit side, brown in shadow
    for y in range(16, 34):
        c.pixel(3, y, "white", soft=True)
        c.pixel(24, y, "brown")
    for x in range(3, 25):
        c.pixel(x, 16, "white", soft=True)
        c.pixel(x, 33, "brown")
    # the easel: its top clamp, ledge and three legs
    area(c, 12, 14, 15, 15, lambda x, y: "yellow" if y == 14 else "brown")
    area(c, 2, 34, 25, 35, lambda x, y: "yellow" if y == 34 else "brown")
    for y in range(36, 46):
        k = y - 36
        c.pixel(6 - k // 3, y, "yellow")
        c.pixel(7 - k // 3, y, "brown")
        c.pixel(21 + k // 3, y, "yellow")
        c.pixel(22 + k // 3, y, "brown")
        c.pixel(13, y, "brown")
    # the palette with its dabs, leaning on the back leg
    area(c, 15, 40, 25, 44, lambda x, y: ("white" if y < 42 else "lightgrey")
         if ((x - 20) / 5.5) ** 2 + ((y - 42) / 2.4) ** 2 <= 1 else None)
    for x, y, col in ((17, 42, "red"), (19, 43, "brown"), (21, 42, "blue"), (23, 42, "green"), (22, 44, "magenta")):
        c.pixel(x, y, col)
    # the text, kept two cells clear of the right edge
    x = 30
    r = para(c, 8, x, "\"Draw what's out your own window,\" says Lena Marsh, who "
             "judges, \"not what you saw in somebody's file.\"", 46, "white")
    columns(c, r + 1, ((x, "yellow"), (x + 11, "lightgrey")),
            (("THE THEME", ('"Spring in Our Town"', "white")),
             ("", "Main Street, the river, your porch"),
             (),
             ("THE RULES", "one still screen, 80 by 25, 16"),
             ("", "colors; two new works of your own"),
             ("", "at most, signed with your handle"),
             ("TO ENTER", ("file area 9 on The Lantern Room,", "lightcyan")),
             ("", ("or a disk to P.O. Box 1492", "lightcyan")),
             ("PRIZES", ("$40 at Corliss Computer Supply,", "white")),
             ("", ('ten 3½" disks, a Zembrowix mug', "white"))))
    footer(c, "The winners hang in the Gallery of the Summer Issue; Lena frames them")
    return c


GINGHAM = {0: "white", 1: "lightred", 2: "red"}
SHADED = {"white": "lightgrey", "lightred": "red", "red": "brown"}


def announcementsPicnic():
    """Bulletin 2: the picnic, a name tag, a hot dog and a lemonade on a checked tablecloth."""
    c = bulletin()
    # the title stacked on the left, grass green with a dark shadow
    green = lambda dy: "lightgreen" if dy < 3 else "green"
    lettering(c, 3, 2, "SUMMER", NOTICE, green, shadow=(1, 1, "darkgrey"))
    lettering(c, 3, 9, "PICNIC", NOTICE, green, shadow=(1, 1, "darkgrey"))
    # the tablecloth runs off the top and right edges: gingham in squares of
    # four pixels, a red square where the stripes cross; everything on it is
    # lit from the upper left and throws its shadow to the lower right
    X0, Y1 = 44, 27
    def cloth(x, y):
        return GINGHAM[((x - X0) // 4 % 2) + (y // 4 % 2)]
    T0, T1, L0, L1 = 2, 19, 46, 77          # the name tag
    plate = lambda x, y: ((x - 55) / 8.5) ** 2 + ((y - 24) / 3.4) ** 2 <= 1
    G0, G1, GT, GB = 67, 72, 19, 27         # the glass of lemonade
    def shadowed(x, y):
        return ((L0 + 2 <= x <= L1 + 2 and T0 + 2 <= y <= T1 + 2) or plate(x - 2, y - 1)
                or (G0 + 2 <= x <= G1 + 2 and GT + 2 <= y <= GB + 1))
    area(c, X0, 0, 79, Y1, lambda x, y: SHADED[cloth(x, y)] if shadowed(x, y) else cloth(x, y))
    # the name tag: a red band, then the white card
    area(c, L0, T0, L1, T1, lambda x, y: "red" if y < 10 else
         ("white" if x == L0 or y == 10 else "lightgrey"))
    lettering(c, 50, 3, "HELLO", NOTICE, lambda dy: "white")
    c.text(4, 57, "my handle is", "white", "red")
    lettering(c, 47, 11, "SPARKY", NOTICE, lambda dy: "blue")
    c.text(8, 55, "(name, small)", "darkgrey", "lightgrey")
    # a paper plate with a hot dog: bun above and below, the sausage longer
    # than the bun, a line of mustard along it
    inner = lambda x, y: ((x - 55) / 7) ** 2 + ((y - 24) / 2.4) ** 2 <= 1
    area(c, 46, 20, 64, 28, lambda x, y: ("white" if inner(x, y) else "lightgrey") if plate(x, y) else None)
    area(c, 49, 22, 61, 26, lambda x, y: (
        "yellow" if y == 22 and 51 <= x <= 59 else
        "lightred" if y == 23 and 50 <= x <= 60 else
        "red" if y == 24 and 49 <= x <= 61 else
        "brown" if y in (25, 26) and 51 <= x <= 59 - (y == 26) else None))
    for x in range(51, 60, 2):
        c.pixel(x, 23 + (x // 2) % 2, "yellow")
    # the lemonade: a glass lit down its left side, dark at the right, two
    # cubes of ice in it
    area(c, G0, GT, G1, GB, lambda x, y: "white" if x == G0 else
         ("brown" if x == G1 or y == GB else
          "white" if (x, y) in ((69, 21), (70, 22), (68, 24)) else "yellow"))
    # the words, left of the cloth and under it
    c.text(9, 3, "The callers' Summer Picnic", "white")
    stack(c, 10, 3, ("Saturday, June 20, noon till dusk", "yellow"),
          ("Millpond Park, the big pavilion", "yellow"))
    columns(c, 13, ((3, "lightgreen"), (10, "lightgrey")),
            (("RAIN", "Saturday, June 27, same hours"),
             (),
             ("BRING", "a dish, a lawn chair, the family,"),
             ("", "and the card you pulled out of"),
             ("", "the 286: the swap table takes"),
             ("", "anything with a gold edge"),
             (),
             ("WE DO", "hot dogs, lemonade, name tags,"),
             ("", ("handle big, name small", "white"))))
    r = para(c, 15, 45, "At two, softball: the sysops have lost to the callers "
             "three years running and blame the sun.", 32, "white")
    para(c, r + 1, 45, "Tell Russ Okafor on The Lantern Room you're coming: "
         "he buys hot dogs by the head.", 32, "lightcyan")
    tag(c, TALL - 1, 1, 2, "lightgreen")
    c.text(TALL - 1, 66, "Spring 1992", "green")
    return c


def announcementsDeadline():
    """Bulletin 3: the Summer Issue's deadline, a wall calendar torn to June."""
    c = bulletin()
    tag(c, 0, 1, 3, "lightred")
    c.text(0, 66, "Spring 1992", "red")
    lettering(c, 3, 4, "DEADLINE", NOTICE, lambda dy: "lightred" if dy < 2 else "red",
              shadow=(1, 1, "darkgrey"))
    c.text(6, 3, "The Deadline: copy for the Summer Issue", "white")
    c.text(7, 3, "is due by midnight, Monday, June 1.", "white")
    # the calendar hangs from its nail: hanger, rings, the red head, the page
    L, R = 53, 77
    c.text(1, 65, "▄", "white")
    c.text(2, 62, "▄▀   ▀▄", "lightgrey")
    c.fill(3, L, 3, R, " ", "white", "red")
    c.text(3, L, "▄" * (R - L + 1), "red", "black")
    for col in range(L + 2, R, 4):
        c.put(3, col, "█", "darkgrey", "black")
    c.fill(4, L, 7, R, " ", "white", "red")
    lettering(c, L + 3, 10, "JUNE", NOTICE, lambda dy: "white", gap=1)
    c.text(4, L + 1, "1992", "yellow", "red")
    c.fill(8, L, 21, R, " ", "black", "lightgrey")
    c.text(8, L + 1, " Su Mo Tu We Th Fr Sa", "red", "lightgrey")
    days = ["    1  2  3  4  5  6", " 7  8  9 10 11 12 13", "14 15 16 17 18 19 20",
            "21 22 23 24 25 26 27", "28 29 30"]
    for i, line in enumerate(days):
        c.text(10 + 2 * i, L + 2, line, "black", "lightgrey")
    c.text(10, L + 5, " 1", "white", "red")      # the deadline, ringed in red
    c.text(14, L + 19, " 20 ", "white", "green")  # the picnic, Saturday
    c.text(11, L + 5, "copy", "red", "lightgrey")
    c.text(15, L + 18, "picnic", "white", "green")
    # the page's shadow on the wall, to the lower right and off the screen's
    # edge, and its curled corner
    c.text(21, L + 1, "Corliss Computer Supply", "darkgrey", "lightgrey")
    for r in range(4, 22):
        c.put(r, R + 1, "▓", "darkgrey", "black")
        c.put(r, R + 2, "░", "darkgrey", "black")
    c.text(22, L + 1, "▀" * (R - L + 2), "darkgrey", "black")
    c.put(21, R, "▄", "darkgrey", "lightgrey")
    # the text: Dana's, and brisk
    r = para(c, 9, 3, "Midnight means midnight, by The Lantern Room's clock. "
             "The Summer Issue goes out in July.", 46)
    r += 2
    for label, lines in (("WE WANT", ("reviews of the shareware you use,", "stories, poems, letters, tips,", "jokes, and ANSI of your own")),
                         ("SEND IT", ("plain text, 79 columns, no tabs,", "name and handle on top, to file",
                                      "area 8 on The Lantern Room, or a disk", "to Quillfeather Press, P.O. Box 1492")),):
        c.text(r, 3, label, "yellow")
        for line in lines:
            c.text(r, 12, line, "lightgrey")
            r += 1
        r += 1
    # a note pinned under the text instead of a footer rule
    c.text(TALL - 1, 3, "Questions? Call Dana, (555) 555-0187. Late copy waits for autumn.", "lightcyan")
    return c


def announcementsAskPete():
    """Bulletin 4: ASK PETE, a modem on the desk, a question answered."""
    c = bulletin()
    # the series' tag on a cyan tab at the top left, not a full bar
    c.fill(0, 0, 0, 79, " ", "black", "cyan")
    tag(c, 0, 1, 4, "black", "cyan")
    c.text(0, 66, "Spring 1992", "blue", "cyan")
    lettering(c, 3, 4, "ASK PETE", NOTICE, lambda dy: "lightcyan" if dy < 2 else "cyan",
              shadow=(1, 1, "blue"))
    qm = [".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##.."]
    c.pixels(43, 3, qm, {"#": "yellow"})
    c.text(6, 3, "Ask Pete, a new column from July:", "white")
    c.text(7, 3, "your technical questions, answered", "white")
    r = para(c, 9, 3, "Pete Salazar answers a dozen questions a week. "
             "\"Nine in ten are a cable, a setting or call waiting. The tenth is "
             "a cable too.\" From July the best get Pages of their own, the "
             "first on the lights below.", 44)
    c.text(r, 3, "Ask in the ASK PETE area on The Lantern Room.", "lightcyan")
    # the modem on the desk across the bottom: lit top face with its vents,
    # the front with its lights, each with its name printed under it
    area(c, 6, 31, 43, 34, lambda x, y: "lightgrey" if (y == 33 and 30 <= x <= 40 and x % 2 == 0)
         or y == 34 else "white")
    for y in range(31, 35):  # the slanted ends of the top face
        c.pixel(6 - (y - 31) // 2, y, "white")
        c.pixel(43 + (y - 31) // 2, y, "lightgrey")
    c.fill(17, 4, 20, 45, " ", "black", "lightgrey")
    c.fill(17, 46, 20, 47, "█", "darkgrey", "black")
    lights = ["HS", "AA", "CD", "OH", "RD", "SD", "TR", "MR"]
    lit = {"HS": "lightred", "CD": "lightred", "OH": "lightred", "RD": "lightgreen",
           "SD": "lightgreen", "TR": "lightred", "MR": "lightred"}
    for i, name in enumerate(lights):
        col = 8 + i * 4
        c.text(18, col, "▄▄", lit.get(name, "darkgrey"), "lightgrey")
        c.text(19, col, name, "darkgrey", "lightgrey")
    c.text(17, 6, "2400", "black", "lightgrey")
    c.text(17, 39, "TURBO", "blue", "lightgrey")
    # the desk under it: a lit edge, the modem's shadow to the right, grain below
    area(c, 0, 42, 49, 43, lambda x, y: "brown" if y == 43 or x >= 46 else "yellow")
    c.fill(22, 0, 22, 49, "░", "black", "brown")
    # the mail bag, in a frame with a blank cell inside every side
    L, R, T = 51, 77, 3
    q = wrap("My modem drops the line in every download around supper time.", R - L - 5)
    a = wrap("Call waiting: somebody calls your house at supper, the "
             "beep goes down the line and your modem takes it for noise. Put "
             "*70, in front of the number in your dialing directory. The comma is a pause.", R - L - 5)
    r = T + 2
    c.text(r, L + 2, "Q", "yellow")
    for line in q:
        c.text(r, L + 4, line, "white")
        r += 1
    c.text(r, L + 4, '"Sparky," Millbrook', "lightcyan")
    r += 2
    c.text(r, L + 2, "A", "yellow")
    for line in a:
        c.text(r, L + 4, line, "lightgrey")
        r += 1
    c.text(r + 1, R - 6, "Pete", "lightcyan")
    c.box(T, L, r + 2, R, "cyan")
    c.text(T, L + 2, " FROM THE MAIL BAG ", "yellow")
    return c


def announcementsThanks():
    """Bulletin 5: thanks, the four editors' mugs steaming on the desk."""
    c = bulletin()
    lettering(c, 3, 2, "THANK YOU", NOTICE, lambda dy: "lightmagenta", shadow=(1, 1, "magenta"))
    # the desk: a lit top edge, its front falling into shadow as a ramp
    area(c, 49, 22, 79, 23, lambda x, y: "yellow" if y == 22 else "brown")
    ramp(c, 12, 13, 49, 79, (("brown", "black"),))
    mugs = (("lightred", "red", "D"), ("lightblue", "blue", "R"),
            ("lightgreen", "green", "L"), ("white", "lightgrey", "P"))
    for i, (lit_, body, initial) in enumerate(mugs):
        x0 = 51 + i * 7
        # the body, lit down its left side, darker at the right, coffee in the rim
        area(c, x0, 12, x0 + 3, 21, lambda x, y, lit_=lit_, body=body, x0=x0:
             "brown" if y == 12 and x0 < x < x0 + 3 else
             (lit_ if x == x0 or y == 12 else body))
        # the handle, a loop on the shadow side
        dark = body if body != "lightgrey" else "darkgrey"
        for hx, hy in ((x0 + 4, 14), (x0 + 5, 15), (x0 + 5, 16), (x0 + 5, 17), (x0 + 4, 18)):
            c.pixel(hx, hy, dark)
        # the mug's shadow on the desk, thrown to the right, away from the window
        c.pixel(x0 + 4, 22, "brown")
        c.pixel(x0 + 5, 22, "brown")
        c.put(8, x0 + 2, initial, "black" if body == "lightgrey" else "white", body)
        # the steam, rising and leaning away from the window
        for r, dx, ch in ((5, 1, "░"), (4, 2, "▒"), (3, 3, "░")):
            c.put(r, x0 + dx - (i % 2), ch, "lightgrey")
    para(c, 6, 3, "Thank you. Four editors and a great deal of coffee "
         "made this issue; three friends made it better:", 44, "white")
    para(c, 10, 3, "And to the Kelvarode sysops and HearthNet, who carry us "
         "free from board to board.", 44, "lightgrey")
    c.text(13, 3, "See you in July.", "lightcyan")
    c.text(13, 21, "Dana, Russ, Lena, Pete", "lightcyan")
    # the three, side by side under the desk
    for col, name, words in ((3, "MARJORIE KELL", "read every Page and caught 212 typing "
                              "errors and one wrong phone number. Seventeen were Russ's; "
                              "she asked us to print that."),
                             (29, "BEN TUTTLE", "packed the issue, tried each Page on his "
                              "green-screen XT and drove the disks to Millbrook."),
                             (55, '"NIGHT OWL"', "had The Lantern Room back by 3 a.m. after "
                              "the March storm, and sat up till dawn in case it changed its mind.")):
        c.text(15, col, name, "yellow")
        para(c, 16, col, words, 23, "lightgrey")
    tag(c, TALL - 1, 1, 5, "lightmagenta")
    c.text(TALL - 1, 66, "Spring 1992", "magenta")
    return c


# ---------------------------------------------------------------- Kelvarode News

BOARDS = "■─■─■─■─■─■─■"
TALL = 24  # a Kelvarode Page: the 22 rows above and rows 23-24 under them


class TallPage(Page):
    """A Kelvarode Page: the picture runs on under row 22 to row 24, and its
    tail takes the cursor back to row 23, where the page prompt's two line
    breaks leave both bottom rows standing."""
    saveRows = TALL
    ownTail = r"\e[23;1H\e[0;32m"

    def __init__(self):
        Canvas.__init__(self, rows=TALL)


def kmast(c, n):
    """The network's masthead: the seven boards strung on one line."""
    bar(c, "green", ("KelvarodeNewsArticle", 16, "white"),
        ((2, BOARDS, "lightgreen", None), (44, "HearthNet ∙ April 1992", "yellow", None),
         (68, f"page {n} of 4", "white", None)))


def kstart(n, word, colours, shadow, x=3):
    c = TallPage()
    kmast(c, n)
    return c, lettering(c, x, 4, word, WIRE, colours, shadow=(1, 1, shadow))


def kfoot(c, note):
    """The footer on the screen's row 24, a cell short of its last column."""
    c.text(TALL - 1, 0, "▄" * 79, "green", "black")
    c.centre(TALL - 1, " " + note + " ", "lightgreen", "black", right=79)


def kelvarodeWelcome():
    """Page 1: Tinker's Attic joins, its sysop's rain gauge after a spring shower."""
    c, end = kstart(1, "WELCOME", lambda dy: "lightgreen" if dy < 2 else "green", "darkgrey")
    c.text(6, 3, "Welcome, Tinker's Attic: our seventh board", "yellow")
    # Alice's yard after a shower, in a frame of its own clear of the text
    # and the screen's edge: the low sun breaking through at the upper left
    # is the one light, so the clouds, the gauge, the fence and the tulips
    # are lit on their left and fall into shadow on their right
    X0, X1 = 53, 77
    c.box(2, X0 - 1, 22, X1 + 1, "green")
    ramp(c, 3, 13, X0, X1, [("blue", "cyan")], wave=0.6, seed=0.4)
    area(c, 54, 6, 58, 10, lambda x, y: "yellow" if (x - 56) ** 2 + (y - 8) ** 2 <= 4.5 else None)  # the sun
    for cx, cy, rx, ry in ((59, 10, 5, 2.2), (71, 8, 5, 2.0), (74, 15, 3, 1.6)):
        area(c, cx - rx, int(cy - ry), min(X1, cx + rx), int(cy + ry + 1), lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: (
            "darkgrey" if y >= cy + ry * 0.5 else ("white" if y < cy and x < cx + rx * 0.3 else "lightgrey"))
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 else None)
    # the ridge beyond the yard, lit on the slopes facing the sun
    def ridge(x):
        return 23 + 2.5 * math.sin((x - X0) * 0.21 + 0.8)
    area(c, X0, 19, X1, 33, lambda x, y: ("lightgreen" if ridge(x - 1) > ridge(x) and y < ridge(x) + 2 else "green")
         if y >= ridge(x) else None)
    # the lawn, wet, darkening toward the foot of the frame
    ramp(c, 17, 21, X0, X1, [("green", "black")], wave=0.4, seed=1.9)
    # the picket fence behind, each picket lit on its left
    for x in range(X0, X1 + 1):
        if x % 3 != 2:
            area(c, x, 27 if x % 3 == 0 else 28, x, 34, lambda x_, y, x=x: "white" if x % 3 == 0 else "lightgrey")
    area(c, X0, 31, X1, 31, lambda x, y: "lightgrey" if x % 3 == 2 else None)  # its rail
    # the gauge on its post: a funnel, a clear tube marked in inches with
    # the shower's rain in it, clamped to a cedar post
    area(c, 64, 26, 66, 43, lambda x, y: "yellow" if x == 64 else ("brown" if x == 65 else "black"))
    area(c, 60, 11, 70, 12, lambda x, y: ("white" if x < 66 else "lightgrey") if y == 11 else (
        "darkgrey" if 61 <= x <= 69 else None))
    area(c, 62, 13, 68, 27, lambda x, y: "white" if x == 62 else ("cyan" if x == 68 else (
        ("lightblue" if y == 20 else "blue") if y >= 20 else "lightcyan")))
    for y in range(14, 27, 2):
        c.pixel(67, y, "blue" if y < 20 else "lightcyan")  # the inch marks
    area(c, 61, 24, 69, 24, lambda x, y: "darkgrey")  # the clamp
    # tulips along the fence, their cups lit on the left
    for tx, lit, dark in ((55, "lightred", "red"), (58, "yellow", "brown"), (71, "lightred", "red"), (75, "yellow", "brown")):
        area(c, tx + 1, 36, tx + 1, 42, lambda x, y: "green")
        area(c, tx + 2, 39, tx + 2, 39, lambda x, y: "lightgreen")  # a leaf
        c.pixels(tx, 32, ["L.D", "LDD", "LDD", ".D."], {"L": lit, "D": dark})
    r = para(c, 8, 3, "Tinker's Attic joined us on Saturday, April 4. Its sysop, "
             "Alice Fernsby, taught science at Dunmore Ridge High for thirty-one "
             "years; her 286 sits in the spare room under the eaves.", 46)
    r = para(c, r + 1, 3, "Her rain gauge has a pencilled line a day back to 1961, "
             "and she posts the week's figures every Sunday.", 46)
    r = para(c, r + 1, 3, "Her new-caller form asks what you would like to learn. "
             "Nobody has left it blank yet.", 46, "white")
    columns(c, r + 1, ((3, "lightgreen"), (9, "white")),
            (("CALL", "(555) 555-0163, 300 to 2400 bps"),
             ("OPEN", "7 p.m. to 7 a.m., all weekend; no dues")))
    kfoot(c, "Next Page: new numbers and hours for the whole network")
    return c


def kelvarodeNumbers():
    """Page 2: new numbers and hours, beside the card file they go into."""
    c, end = kstart(2, "NUMBERS", lambda dy: "yellow" if dy < 4 else "brown", "darkgrey")
    r = para(c, 6, 3, "New numbers and hours: five changes this spring, "
             "three made already and two to come.", 44, "white")
    c.text(r, 3, "Pin this Page up by the phone.", "lightcyan")
    # the card file at the upper right, on the edge of a desk: a metal box
    # of index cards, their tabs staggered above its rim, and The Hayloft's
    # card pulled up in front with its new number in ink
    X0, X1 = 52, 74
    area(c, X0 + 1, 8, X1 - 1, 11, lambda x, y: "white" if y % 2 == 0 else "lightgrey")
    for tx, col in ((X0 + 1, "yellow"), (X0 + 17, "lightred"), (X0 + 20, "lightgreen")):
        area(c, tx, 7, tx + 1, 7, lambda x, y, col=col: col)
    c.fill(2, 55, 5, 68, " ", "black", "lightgrey")
    stack(c, 2, 56, ("THE HAYLOFT", "black"), ("555-0134", "blue"), ("not -0129", "red"), ("from May 4", "black"))
    for y in range(4, 12):
        c.pixel(69, y, "black")  # the raised card's shadow on the cards behind
    # the box: its lit rim and left side, the shadow side, the label holder
    area(c, X0, 12, X1, 20, lambda x, y: "lightcyan" if (y == 12 or x == X0) else (
        "black" if x == X1 else "cyan"))
    area(c, 59, 15, 67, 18, lambda x, y: "yellow" if (y == 15 or x == 59) else (
        "brown" if (y == 18 or x == 67) else None))
    for r in range(7, 10):  # the face darkens toward its shadow side
        for col, ch in ((69, "░"), (70, "░"), (71, "▒"), (72, "▒"), (73, "▓")):
            c.put(r, col, ch, "black", "cyan")
    c.fill(8, 60, 8, 66, " ", "black", "lightgrey")
    c.text(8, 61, "A - Z", "black", "lightgrey")
    area(c, X0 - 3, 21, X1 + 3, 21, lambda x, y: "brown")  # the desk's edge
    area(c, X1 + 1, 14, X1 + 2, 21, lambda x, y: "darkgrey")  # the box's shadow on it
    # the table across the Page under it
    L, R, A, B = 1, 78, 23, 34
    c.box(11, L, 21, R, "cyan")
    for col in (A, B):
        c.put(11, col, "┬", "cyan")
        c.put(21, col, "┴", "cyan")
        for r in range(12, 21):
            c.put(r, col, "│", "cyan")
    c.text(11, L + 2, " BOARD ", "yellow")
    c.text(11, A + 2, " FROM ", "yellow")
    c.text(11, B + 2, " WHAT CHANGES ", "yellow")
    rows = (("Stonebridge Station", "April 13", "a second line, (555) 555-0152; both 9600"),
            ("The Hayloft", "May 4", "a new number, (555) 555-0134; -0129 ends"),
            ("Riverbend Exchange", "April 15", "open 24 hours; 14,400 on the first line"),
            ("The Copper Kettle", "now", "closed 5:30 to 8 p.m.: supper, homework"),
            ("Every board", "May 1", "mail 3:30 to 4:30 a.m.: please don't call"))
    for i, (board, when, what) in enumerate(rows):
        r = 12 + 2 * i
        c.text(r, L + 2, board, "white")
        c.text(r, A + 2, when, "lightcyan")
        c.text(r, B + 2, what, "lightgrey")
    c.text(22, 3, "Dial -0129 after May 3 and a recording gives you -0134, twice, slowly.", "yellow")
    kfoot(c, "Why 3:30? Night Owl tells it in Echoes from the Network")
    return c


def kelvarodeHunt():
    """Page 3: the treasure hunt, on a map of the seven boards."""
    c, end = kstart(3, "THE HUNT", lambda dy: "lightred" if dy < 4 else "red", "brown")
    stack(c, 3, 55, ("The Great Kelvarode", "yellow"), ("Treasure Hunt", "yellow"),
          ("May 1 to May 31, 1992", "white"))
    # the map: parchment with burnt edges, hills in the north, the river
    # down its middle and the hub at the crossing, a cell clear of the
    # footer under it
    T, B, L, R = 6, 21, 1, 45
    c.fill(T, L, B, R, " ", "yellow", "brown")
    for r in range(T, B + 1):
        for col in (L, R):
            c.put(r, col, "▓" if (r + col) % 3 else "▒", "brown", "black")
    for col in range(L, R + 1):
        c.put(T, col, "▄", "brown", "black")
        c.put(B, col, "▀", "brown", "black")
    # the river runs north to south through the middle, lit on its west bank
    def river(y):
        return 22 + 2.5 * math.sin(y * 0.19)
    area(c, 2, 14, 44, 41, lambda x, y: ("lightcyan" if x == int(river(y) - 0.6) else "cyan")
         if abs(x - river(y)) < 1.6 else None)
    for x0 in (36, 41):  # the hills of North Tenley
        area(c, x0 - 3, 14, x0 + 3, 17, lambda x, y, x0=x0: ("white" if x <= x0 else "darkgrey") if abs(x - x0) <= (y - 14) else None)
    # woods, round crowns lit on their upper left, in the gaps between names
    for tx, ty in ((9, 30), (12, 31), (4, 30), (32, 22), (36, 23), (40, 22), (35, 40), (39, 39)):
        c.pixels(tx, ty, [".G.", "Ggg", ".k."], {"G": "lightgreen", "g": "green", "k": "black"})
    # the hub at the crossing: the stone bridge over the river, the X on it
    hub = 13
    bx = int(round(river(2 * hub)))
    for col in range(bx - 2, bx + 3):
        c.put(hub, col, "═", "white", "brown")
    c.put(hub, bx, "X", "lightred", "brown")
    c.text(hub, bx + 4, "Stonebridge", "yellow", "brown")
    c.text(hub + 1, bx + 4, "(the hub)", "yellow", "brown")
    places = ((9, 31, "Northwind"), (9, 6, "The Hayloft"), (17, 30, "Riverbend"),
              (16, 5, "Tinker's Attic"), (19, 5, "Lantern Room"), (19, 28, "Copper Kettle"))
    for r, col, name in places:
        c.put(r, col - 2, "■", "white", "brown")
        c.text(r, col, name, "white", "brown")
    stack(c, 7, 3, ("N", "white"))
    c.text(8, 2, "─┼─", "yellow", "brown")
    c.put(9, 3, "│", "yellow", "brown")
    c.text(20, 3, "X: answers go here", "lightred", "brown")
    # the text
    r = para(c, 7, 48, "Each HearthNet board has hidden one word in its bulletins. "
             "In order they make a sentence every sysop knows by heart.", 30)
    r = para(c, r + 1, 48, "Mail it to Tom Brenneman on Stonebridge Station by "
             "midnight, Sunday, May 31.", 30, "lightcyan")
    r = para(c, r + 1, 48, "The words are in plain sight: no download, no password.", 30)
    c.text(r + 1, 48, "PRIZE:", "yellow")
    c.text(r + 1, 55, "a year of double time", "white")
    c.text(r + 2, 48, "for the first three right.", "white")
    kfoot(c, "Prizes handed over at the callers' picnic, Saturday, June 20")
    return c


def kelvarodeHub():
    """Page 4: Tom Brenneman's letter from the hub, beside a pharmacist's balance."""
    c, end = kstart(4, "FRIENDS", lambda dy: "white" if dy < 2 else "lightgrey", "blue", x=35)
    c.text(6, 33, "Friends: a letter from the hub", "yellow")
    # the back room after hours: a night-blue wall, darkest in the corner
    # away from the lamp at the upper left
    W = 31
    ramp(c, 2, 17, 0, W, [("blue", "black")], wave=0.4, seed=2.1)
    # the shelf, low enough that its bottles stand whole under the masthead,
    # each lit on its left like the brass
    area(c, 0, 11, W, 11, lambda x, y: "brown" if x <= 10 or x >= 21 else None)
    area(c, 0, 10, W, 10, lambda x, y: "yellow" if x <= 10 or x >= 21 else None)
    for bx, glass in ((1, "lightgreen"), (5, "lightcyan"), (21, "lightred"), (25, "lightcyan"), (28, "lightgreen")):
        c.pixels(bx, 5, [".w.", ".g.", "wgg", "wgg", "ggg"], {"g": glass, "w": "white"})
    # the counter: a lit edge, a shadow under its lip, its front darkening
    # away from the lamp
    area(c, 0, 36, W, 37, lambda x, y: "yellow" if y == 36 else "brown")
    c.fill(19, 0, 22, W, " ", "black", "brown")
    for r in range(19, 23):
        for col in range(W + 1):
            d = col / W + (r - 19) * 0.08
            ch = " " if d < 0.45 else "░" if d < 0.7 else "▒" if d < 0.9 else "▓"
            c.put(r, col, ch, "black", "brown")
    c.fill(19, 0, 19, W, "▀", "black", "brown")  # the shadow under the lip
    for col in (7, 15, 23):  # the seams of its panels
        for r in range(20, 23):
            c.put(r, col, "│", "black", "brown")
    # the balance, brass lit from the upper left: its foot, post and knob
    P = 15.5
    area(c, 9, 32, 22, 35, lambda x, y: "yellow" if (y == 32 or x == 9) else "brown")
    area(c, 11, 30, 20, 31, lambda x, y: "yellow" if y == 30 else "brown")
    area(c, 15, 15, 16, 29, lambda x, y: "yellow" if x == 15 else "brown")
    area(c, 14, 11, 17, 14, lambda x, y: ("white" if x + y < 27 else "yellow") if (x - P) ** 2 + (y - 12.5) ** 2 <= 3 else None)
    # the beam, tipped: the left pan is the heavier
    pivot, tilt = (P, 16.0), 0.16
    for x in range(2, 30):
        y = pivot[1] + (pivot[0] - x) * tilt
        c.pixel(x, int(round(y)), "yellow")
        c.pixel(x, int(round(y)) + 1, "brown")
    def hang(xe, ye, x0, x1, yp):
        for x0_ in (x0, x1):
            for i in range(1, 20):
                t = i / 20
                c.pixel(int(round(xe + (x0_ - xe) * t)), int(round(ye + (yp - ye) * t)), "darkgrey")
        area(c, x0, yp, x1, yp + 2, lambda x, y: ("yellow" if y == yp else "brown")
             if abs(x - (x0 + x1) / 2) <= (x1 - x0) / 2 - (y - yp) * 1.5 else None)
    yl = int(round(pivot[1] + (pivot[0] - 3) * tilt)) + 2
    yr = int(round(pivot[1] + (pivot[0] - 28) * tilt)) + 2
    hang(3, yl, 0, 7, yl + 12)
    hang(28, yr, 24, 31, yr + 12)
    # on the heavy pan the two books he keeps, bound ledgers with their page
    # edges to the right; on the light pan, brass weights
    pl = yl + 12
    c.pixels(0, pl - 4, ["RRRRRRw.",
                         "rrrrrrw.",
                         ".GGGGGGw",
                         ".ggggggw"], {"R": "lightred", "r": "red", "G": "lightgreen",
                                       "g": "green", "w": "white"})
    pr = yr + 12
    for x0, x1, y0, y1 in ((24, 30, pr - 2, pr - 1), (25, 29, pr - 4, pr - 3), (26, 28, pr - 5, pr - 5)):
        area(c, x0, y0, x1, y1, lambda x, y, x0=x0, y0=y0: "yellow" if x == x0 or y == y0 else "brown")
    # the letter
    x, w = 33, 44
    r = para(c, 8, x, "I keep two sets of books. The pharmacy's columns agree at the "
             "foot of every page. The hub's call log says which board called, at "
             "what minute, and what it carried.", w)
    r = para(c, r + 1, x, "Since March I have kept a third, in pencil at the back of the "
             "log: a line each time one of you helped someone you had never met. "
             "A disk mailed to Fenwick Mills. A ride home from Greywater when a "
             "sysop's car quit. Thirty-seven lines by April 19.", w)
    r = para(c, r + 1, x, "It won't balance. I've quit asking it to.", w, "white")
    c.text(r, x + 8, "Tom Brenneman, Stonebridge Station", "yellow")
    kfoot(c, "Letters to the Kelvarode News: a message to Tom on Stonebridge Station")
    return c


def main():
    kel = [kelvarodeWelcome, kelvarodeNumbers, kelvarodeHunt, kelvarodeHub]
    write("issue/kelvarode/KelvarodeNewsArticle.zx",
          "@rem The Kelvarode News, four Pages painted by tools/art/paint_bulletins.py:\n"
          "@rem change them there and paint again, not here.\n", kel, r"\e[0;32m\n")
    ann = [announcementsArt, announcementsPicnic, announcementsDeadline, announcementsAskPete, announcementsThanks]
    write("issue/announcements/AnnouncementsArticle.zx",
          "@rem The Announcements, five bulletins painted by tools/art/paint_bulletins.py:\n"
          "@rem change them there and paint again, not here.\n", ann, r"\e[0;36m\n")


def write(path, head, pages, tail):
    out = [head]
    for i, page in enumerate(pages):
        c = page()
        c.tail = getattr(c, "ownTail", tail)
        c.rems = [f"@rem {page.__doc__.strip().splitlines()[0]}"]
        with tempfile.NamedTemporaryFile("r", suffix=".zx", delete=False) as f:
            name = f.name
        c.save(name, rows=getattr(c, "saveRows", ROWS))
        out.append(open(name, encoding="utf-8").read())
        os.unlink(name)
    open(path, "w", encoding="utf-8").write("".join(out))


if __name__ == "__main__":
    main()
