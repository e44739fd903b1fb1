#!/usr/bin/python3
"""Paints Page One and four Section menus (the BBS Advertisements, the Gallery,
the Guest Writers and the Fillers) whole, from a blank canvas, over their
sources in issue/. Each picture keeps only its source's house header (the bar
of the magazine's name, number and date that every menu carries) and its
@tail; everything else is drawn here, so painting again gives the same source.

    tools/art/paint_front_and_menus.py [pageone|adverts|gallery|guests|fillers ...]

tools/art/paint_shell_and_menus.py calls these functions for the same names.
Then `make build` has the content checks look at the result and
tools/art/render_pictures.sh draws them as PNGs.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zxcanvas import Canvas, COLS, lettering  # noqa: E402

# The house's large letters, as the menu-key reading knows them.
HOUSE = {"A": ["╔═╗", "╠═╣", "╩ ╩"], "B": ["╦═╗", "╠═╣", "╩═╝"], "C": ["╔═╗", "║  ", "╚═╝"],
         "D": ["╦═╗", "║ ║", "╩═╝"], "E": ["╔══", "╠═ ", "╚══"], "R": ["╦═╗", "╠╦╝", "╩╚═"]}
MENU_TAIL = "\\e[23;1H\\e[0m\\n"
# ZX_ART_OUT=folder writes the sources there instead of over issue/ (to look
# at a change while a build reads issue/)
OUT = os.environ.get("ZX_ART_OUT")


def save(c, path, rows):
    c.save(os.path.join(OUT, os.path.basename(os.path.dirname(path)) + ".zx") if OUT else path, rows=rows)


def glyphs(rows):
    """A font from rows of glyph strings side by side: `rows` is a list of
    lines, each holding every glyph's row separated by a blank column, and the
    first line names the letters."""
    names = rows[0].split()
    widths = [len(w) for w in rows[1].split(" ")]
    font = {n: [] for n in names}
    for line in rows[1:]:
        parts = line.split(" ")
        for n, part, w in zip(names, parts, widths):
            font[n].append(part.ljust(w, "."))
    return font


def fresh(path, keepRows=()):
    """The source at `path` with every row blanked but those in keepRows."""
    c = Canvas.load(path)
    for r in range(c.rows):
        if r not in keepRows:
            c.cells[r] = [(" ", "lightgrey", "black", False) for _ in range(COLS)]
    return c


# ---------------------------------------------------------------- Page One

def catalogueTitles():
    """The catalogue's title of every unit, by name."""
    import re
    titles = {}
    for line in open("issue/catalogue.txt", encoding="utf-8"):
        m = re.match(r"\s*\w+ (?:\w )?(\w+) .*title=\"([^\"]*)\"", line)
        if m:
            titles[m.group(1)] = m.group(2)
    return titles


def pageone():
    """Page One: the name on a night-blue band lit from above, its letters
    casting a black shadow down and to the right; the ten entries in two columns, each title
    between two quiet tildes and the left ones joined to their keys by a dim
    leader, around a modem's column of lamps, one lit at every pair of keys."""
    path = "issue/shell/PageOneScreen.zx"
    c = fresh(path)
    titles = catalogueTitles()
    c.rems = [
        "@rem Page One, the front page. Rows 1-6 the masthead: ZEMBROWIX in heavy",
        "@rem capitals lit from above (white, yellow, brown) with a black shadow on a",
        "@rem night-blue band lit along its top edge, its ends fading through the",
        "@rem shades into the dark; row 7 volume, help hint and date; row 9 the",
        "@rem publisher's line between single rules; rows 11-19 the",
        "@rem ten entries in two columns around a modem's column of lamps in columns",
        "@rem 39-41; row 21 the instruction line between double rules; row 23 the",
        "@rem magazine and the issue.",
        "@rem The tail writes every title between its two tildes: a left-hand one",
        "@rem from column 3, a dim leader running on to its key, a right-hand one two",
        "@rem cells after its key. Each fits in 29 characters.",
    ]
    F = glyphs([
        "Z      E     M        B      R      O      W        I    X",
        "###### ##### ##....## #####. #####. .####. ##....## #### ##..##",
        "###### ##### ###..### ###### ###### ###### ##....## #### ##..##",
        "...### ##... ######## ##..## ##..## ##..## ##....## .##. .####.",
        "..###. ####. ##.##.## #####. ###### ##..## ##.##.## .##. ..##..",
        ".###.. ####. ##.##.## #####. #####. ##..## ##.##.## .##. ..##..",
        "###... ##... ##....## ##..## ##.##. ##..## ######## .##. .####.",
        "###### ##### ##....## ###### ##..## ###### ###..### #### ##..##",
        "###### ##### ##....## #####. ##..## .####. ##....## #### ##..##",
    ])
    # the band: night blue from the top row to half a row under the
    # lettering's shadow
    c.fill(0, 0, 4, COLS - 1, " ", "lightgrey", "blue")
    for col in range(COLS):
        c.put(5, col, "▀", "blue", "black")
    ramp = ["white", "white", "white", "yellow", "yellow", "yellow", "brown", "brown"]
    gap = 2
    width = sum(len(F[ch][0]) + gap for ch in "ZEMBROWIX") - gap
    x0 = (COLS - width) // 2
    lettering(c, x0, 1, "ZEMBROWIX", F, lambda dy: ramp[dy], gap=gap,
              shadow=(1, 1, "black"), shadeCounters=True)
    # the lamp of the band: a thin lit line under its top edge
    for col in range(COLS):
        if c.cells[0][col][0] == " ":
            c.put(0, col, "▀", "cyan", "blue")
    # its two ends fade into the dark through the shades
    for i, shade in enumerate("░▒▓"):
        for r in range(5):
            c.put(r, i, shade, "blue", "black")
            c.put(r, COLS - 1 - i, shade, "blue", "black")
        c.put(5, i, " ", "lightgrey", "black")
        c.put(5, COLS - 1 - i, " ", "lightgrey", "black")

    # row 7: number, help hint, date
    c.text(6, 2, "Volume 2, Number 3", "lightcyan")
    c.text(6, 33, "[ F1 = Help ]", "green")
    c.text(6, 35, "F1 = Help", "lightred")
    c.text(6, 68, "April 1992", "lightcyan")
    # row 9: the publisher's line between single rules
    c.text(7, 0, "─" * 80, "blue")
    c.text(9, 0, "─" * 80, "blue")
    c.text(8, 2, "Harlow Junction", "white")
    c.text(8, 22, "Copyright 1992 ∙ All rights reserved", "lightgrey")
    c.text(8, 60, "BBS", "lightcyan")
    c.text(8, 64, "(555) 555-0142", "white")

    # the ten entries: keys either side of the lamps, a dim leader from each
    # left-hand title to its key
    rows = ((10, "EditorsSection", "KelvarodeNewsArticle"),
            (12, "NewsViewsSection", "AnnouncementsArticle"),
            (14, "FillersSection", "EssaysSection"),
            (16, "HumourSection", "SoftwareReviewsSection"),
            (18, "AdvertisementsSection", "GuestColumnsSection"))
    for (r, left, _), (kl, kr) in zip(rows, ("EN", "VA", "FR", "HS", "BW")):
        for col in range(2 + len(titles[left]) + 3, 33):
            if col % 2 == 0:
                c.put(r, col, "∙", "darkgrey")
        c.text(r, 34, "<", "green"); c.put(r, 35, kl, "lightcyan"); c.text(r, 36, ">", "green")
        c.text(r, 42, "<", "green"); c.put(r, 43, kr, "lightcyan"); c.text(r, 44, ">", "green")
    # the lamps: a grey case lit from the left, its right side in shadow, a
    # lamp at every pair of keys (carrier, then the data lights), a short
    # wire from each key to its lamp
    lamps = ("lightred", "yellow", "lightgreen", "lightgreen", "lightgreen")
    for r in range(10, 19):
        c.put(r, 38, "▐", "white", "black")
        c.put(r, 39, " ", "lightgrey", "lightgrey")
        c.put(r, 40, "▌", "darkgrey", "black")
    for r, lamp in zip((10, 12, 14, 16, 18), lamps):
        c.put(r, 39, "■", lamp, "black")
        c.put(r, 37, "─", "darkgrey"); c.put(r, 41, "─", "darkgrey")
    for r in (11, 13, 15, 17):
        c.put(r, 39, "─", "darkgrey", "lightgrey")
    # row 21: the instruction line between double rules
    c.text(19, 0, "═" * 80, "cyan")
    c.text(21, 0, "═" * 80, "cyan")
    line = [(">>", "darkgrey"), (" Press a ", "brown"), ("<", "green"), ("HIGHLIGHTED", "white"),
            (">", "green"), (" key or ", "brown"), ("<", "green"), ("Q", "lightred"),
            (">", "green"), (" to return to your system ", "brown"), ("<<", "darkgrey")]
    total = sum(len(t) for t, _ in line)
    col = (COLS - total) // 2
    for t, fg in line:
        c.text(20, col, t, fg)
        col += len(t)
    # row 23: the magazine and the issue
    c.text(22, 2, "ZEMBROWIX MAGAZINE", "white")
    c.text(22, 62, "The Spring Issue", "yellow")
    c.tail = "".join(
        f"\\e[{r + 1};3H\\e[0;34m~\\e[1;33m{{title:{left}}}\\e[0;34m~"
        f"\\e[{r + 1};47H~\\e[1;33m{{title:{right}}}\\e[0;34m~"
        for r, left, right in rows) + MENU_TAIL
    save(c, path, 23)


# ------------------------------------------------------------ BBS Adverts

def noise(x, y, seed=0):
    """A fixed pseudo-random number in [0, 1) for a cell, the same every run."""
    h = (x * 73856093) ^ (y * 19349663) ^ (seed * 83492791)
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    return (h & 0xFFFF) / 65536.0


def adverts():
    """The BBS Advertisements: a cork notice board in a dark frame, a
    newsprint banner pinned across its top, the ten boards' calling cards
    pinned below it in five rows of two, read across like a page."""
    path = "issue/adverts/menu.zx"
    c = fresh(path, keepRows=(0,))
    c.rems = [
        "@rem BBS Advertisements: the menu. A cork notice board in a dark wooden frame;",
        "@rem a newsprint banner pinned across its top carries BBS in black slab capitals",
        "@rem over a red rule; the ten boards are calling cards pinned to the",
        "@rem cork in five rows of two, read across, each by its own coloured pin and",
        "@rem casting its shadow down and to the right; Return is written under the",
        "@rem frame. By hw!.",
    ]
    # the cork: a close grain of darker flecks, heavier towards the lower
    # right, away from the light that falls from the upper left
    for r in range(2, 23):
        for col in range(2, 78):
            n = noise(col, r, 3)
            dark = 0.22 + 0.18 * ((col - 2) / 75 + (r - 2) / 20) / 2
            if n < dark * 0.45:
                c.put(r, col, "∙", "red", "brown")
            elif n < dark:
                c.put(r, col, "·", "red", "brown")
            else:
                c.put(r, col, " ", "lightgrey", "brown")
    # the frame: dark wood, its lit edge inside at the top and left
    c.text(1, 0, "▄" * 80, "red", "black")
    c.text(23, 0, "▀" * 80, "red", "black")
    for r in range(2, 23):
        c.put(r, 0, "█", "red"); c.put(r, 1, "▌", "red", "brown")
        c.put(r, 78, "▐", "red", "brown"); c.put(r, 79, "▓", "red", "black")
    c.put(1, 0, " "); c.put(23, 0, " ")
    c.put(1, 79, " "); c.put(23, 79, " ")

    # the banner: newsprint pinned at both ends, over its shadow
    for x in range(5, 77):
        for y in range(6, 16):
            c.pixel(x, y, "black")
    for x in range(4, 76):
        for y in range(5, 15):
            c.pixel(x, y, "lightgrey")
    for col in (6, 73):
        c.put(2, col, "■", "lightred", "brown")
    B = glyphs([
        "B       S",
        "######. .#####.",
        ".##..## ##...##",
        ".##..## ##.....",
        ".#####. .#####.",
        ".##..## .....##",
        ".##..## .....##",
        ".##..## ##...##",
        "######. .#####.",
    ])
    lettering(c, 8, 6, "BBS", B, lambda dy: "black", gap=2)
    for x in range(8, 33):
        c.pixel(x, 14, "red")
    c.text(3, 36, "A D V E R T I S E M E N T S", "red", "lightgrey")
    c.text(4, 36, "─" * 27, "black", "lightgrey")
    c.text(5, 36, "ten boards, one screen each", "black", "lightgrey")
    c.text(6, 36, "sysops, numbers, hours", "blue", "lightgrey")

    # the cards: five rows of two, read across (A B, C D, ...), each set a
    # little off true as pinned by hand, paper of two kinds, a pin of its own
    # colour at the top
    pins = ["lightred", "yellow", "lightgreen", "lightcyan", "white"]
    keys = "ABCDEFGHJK"
    for i, k in enumerate(keys):
        row, side = divmod(i, 2)
        col0 = (4 if side == 0 else 43) + (0, 2, 1, 3, 1)[row] + side * (1, -1, 1, -1, 0)[row]
        r = 8 + 3 * row
        paper = "lightgrey" if (row + side) % 2 == 0 else "cyan"
        w = 31
        # its shadow on the cork, cast down and to the right, then the card
        for x in range(col0 + 1, col0 + w + 1):
            for y in range(2 * r + 2, 2 * r + 6):
                c.pixel(x, y, "black")
        for x in range(col0, col0 + w):
            for y in range(2 * r + 1, 2 * r + 5):
                c.pixel(x, y, paper)
        c.put(r, col0 + w // 2, "■", pins[(3 * row + 2 * side) % 5], "brown")
        c.text(r + 1, col0 + 1, "[", "blue", paper)
        c.put(r + 1, col0 + 2, k, "red", paper)
        c.text(r + 1, col0 + 3, "]", "blue", paper)
        c.field(r + 1, col0 + 5, "AdvertScreen" + k, 24, "black", paper)
    # under the frame: the way back and the tag
    c.text(24, 27, "[", "red"); c.put(24, 28, "R", "yellow"); c.text(24, 29, "]", "red")
    c.text(24, 31, "Return to Page One", "white")
    c.text(24, 74, "hw!", "brown")
    c.tail = MENU_TAIL
    save(c, path, 25)


# ---------------------------------------------------------- Guest Writers

LED = glyphs([
    "G     U     E     S     T     W     R     I",
    ".###. #...# ##### .#### ##### #...# ####. .###.",
    "#...# #...# #.... #.... ..#.. #...# #...# ..#..",
    "#.... #...# #.... #.... ..#.. #...# #...# ..#..",
    "#.### #...# ####. .###. ..#.. #.#.# ####. ..#..",
    "#...# #...# #.... ....# ..#.. #.#.# #.#.. ..#..",
    "#...# #...# #.... ....# ..#.. ##.## #..#. ..#..",
    ".###. .###. ##### ####. ..#.. #...# #...# .###.",
])


DIGITS = glyphs([
    "2     1     4     0     :",
    ".###. ..#.. ...#. .###. .",
    "#...# .##.. ..##. #...# .",
    "....# ..#.. .#.#. #..## #",
    "..##. ..#.. #..#. #.#.# .",
    ".#... ..#.. ##### ##..# #",
    "#.... ..#.. ...#. #...# .",
    "##### .###. ...#. .###. .",
])


def guests():
    """The Guest Writers: the arrivals board of a station hall, hung from the
    header on two rods over the platform's edge; GUEST over WRITERS in lit
    amber matrix letters (half-block pixels, each with its dim glow below and
    to the right), the hall's time in green beside GUEST, the three columns
    listed as arrivals with their pages, Return as the one departure."""
    path = "issue/guests/menu.zx"
    c = fresh(path, keepRows=(1,))
    c.rems = [
        "@rem Guest Writers: the menu. Seen one row up from its source: the newline",
        "@rem after it scrolls the blank first row away. The arrivals board of a",
        "@rem station hall hangs from the header on two rods: GUEST over WRITERS in",
        "@rem lit amber matrix letters with their dim glow, the hall's time in green",
        "@rem beside them; the three columns are listed as arrivals (key, column, what",
        "@rem it is, its pages), Return as the one departure. Under the board the",
        "@rem platform's edge with its yellow line is the last row, 80 columns wide",
        "@rem and followed by one line break. By brmbl.",
    ]
    # the rods and the steel case, lit from above: a light top rail, a dark
    # bottom one
    for col in (12, 67):
        c.put(2, col, "║", "darkgrey")
    c.text(3, 0, "▄" * 80, "lightgrey")
    for col in (12, 67):
        c.put(3, col, "╥", "darkgrey", "lightgrey")
    for r in range(4, 21):
        c.put(r, 0, "█", "lightgrey"); c.put(r, 1, "▌", "darkgrey")
        c.put(r, 78, "▐", "darkgrey"); c.put(r, 79, "█", "darkgrey")
    c.text(21, 0, "▀" * 80, "darkgrey")
    c.put(21, 0, "▀", "lightgrey")
    # the platform under the board: its slabs, the yellow line at the edge
    c.text(22, 0, "▄" * 80, "yellow", "lightgrey")
    for col in range(5, 80, 10):
        c.put(22, col, "▄", "brown", "lightgrey")
    # the lit matrix: amber faces, a brown glow one pixel down and right
    glow = (1, 1, "brown")
    lettering(c, 5, 10, "GUEST", LED, lambda dy: "yellow", gap=2, shadow=glow)
    lettering(c, 27, 19, "WRITERS", LED, lambda dy: "yellow", gap=2, shadow=glow)
    # the hall's clock on the same board, in green
    lettering(c, 45, 10, "21:40", DIGITS, lambda dy: "lightgreen", gap=2, shadow=(1, 1, "green"))
    c.text(13, 4, "─" * 72, "blue")
    c.text(13, 7, " NOW ARRIVING ", "lightcyan")
    c.text(13, 21, "columns by our visitors, in from other boards ", "cyan")
    # the arrivals in two columns: each key a large amber letter on its own
    # flap tile, the column's title, what it is and its pages beside it
    items = [("A", "TenYearsArticle", "a veteran sysop looks back", "12 pages", 4, 14),
             ("B", "FirstMonthArticle", "a newcomer finds the boards", "3 pages", 42, 14),
             ("C", "WorkbenchArticle", "building and fixing machines", "3 pages", 4, 18),
             ("R", None, "back to the front page", "departs now", 42, 18)]
    for k, name, sub, pages, col, r in items:
        c.fill(r, col, r + 2, col + 4, " ", "yellow", "brown")
        for dr, line in enumerate(HOUSE[k]):
            c.text(r + dr, col + 1, line, "yellow", "brown")
        c.text(r + 1, col, "▐", "black", "brown"); c.text(r + 1, col + 4, "▌", "black", "brown")
        if name:
            c.field(r, col + 6, name, 30, "yellow")
        else:
            c.text(r, col + 6, "Return to Page One", "white")
        c.text(r + 1, col + 6, sub, "lightgrey")
        c.text(r + 2, col + 6, pages, "lightgreen" if name else "cyan")
    c.text(20, 71, "brmbl", "darkgrey")
    c.tail = "\\n"
    save(c, path, 23)


# ------------------------------------------------------------- The Gallery

# the five pictures the Gallery hangs, by key: each miniature is its picture
# shrunk, so it shows what the picture shows
HANGING = {"A": "Landscape", "B": "Ship", "C": "City", "D": "Portrait", "E": "Animal"}
# the part of each picture (its pixels: left, top, right, bottom) that its
# miniature shows: two wide to one high, the frame's own shape, cut close
# where the picture's subject is small
CROPS = {"A": (0, 2, 80, 42), "B": (4, 4, 76, 40), "C": (14, 4, 74, 34),
         "D": (4, 6, 64, 36), "E": (10, 0, 70, 30)}
# what shrinking loses, put back by hand as a miniaturist would: (x, y,
# colour) in the miniature's pixels. The city's lit windows; the operator's
# eyes under the visor, the lamp on his cheek, his nose's shadow and his tie.
TOUCHES = {
    "C": [(1, 6, "yellow"), (1, 8, "yellow"), (5, 7, "yellow"), (6, 9, "yellow"),
          (9, 5, "yellow"), (10, 8, "yellow"), (13, 6, "yellow"), (16, 8, "yellow"),
          (18, 6, "yellow")],
    "D": [(7, 4, "black"), (10, 4, "black"), (6, 5, "lightred"), (9, 5, "red"), (9, 9, "red")],
}


def gallery():
    """The Gallery: a dark blue gallery wall under its name in gilt capitals;
    the five pictures hang as miniatures of themselves in thin gilt frames,
    three over two, each lit by a brass picture lamp from above and set over
    a card with its key and title; the skirting and the floor below."""
    from miniature import miniature
    path = "issue/gallery/menu.zx"
    c = fresh(path, keepRows=(0,))
    c.rems = [
        "@rem The Gallery: the menu. A dark blue gallery wall under GALLERY in gilt",
        "@rem capitals with THE on a gilt rule; the five pictures hang as miniatures of",
        "@rem themselves in thin gilt frames, three over two, each lit from above by a",
        "@rem brass picture lamp whose light falls on the wall beside it, each over a",
        "@rem card with its key and title; the skirting and the floor below, the way",
        "@rem back to the Fillers under it. By lm!.",
    ]
    c.fill(1, 0, 23, 79, " ", "lightgrey", "blue")
    titles = catalogueTitles()
    cards = []
    F = glyphs([
        "G      A      L      E      R      Y",
        ".##### ..##.. ##.... ###### #####. ##..##",
        "##.... .####. ##.... ##.... ##..## ##..##",
        "##.... ##..## ##.... ##.... ##..## .####.",
        "##.### ##..## ##.... #####. #####. ..##..",
        "##..## ###### ##.... ##.... ##.##. ..##..",
        "##..## ##..## ##.... ##.... ##..## ..##..",
        ".####. ##..## ###### ###### ##..## ..##..",
    ])
    # gilt, lit from above: white highlight, yellow, then brown to the foot
    ramp = ["white", "white", "yellow", "yellow", "yellow", "brown", "brown"]
    word = "GALLERY"
    gap = 3
    width = sum(len(F[ch][0]) + gap for ch in word) - gap
    x0 = (COLS - width) // 2
    lettering(c, x0, 6, word, F, lambda dy: ramp[dy], gap=gap, shadow=(1, 1, "black"))
    c.text(2, x0, "─" * 23, "brown", "blue")
    c.text(2, x0 + width - 23, "─" * 23, "brown", "blue")
    c.centre(2, "  T H E  ", "yellow", "blue")

    def frame(key, col, row):
        """A thin gilt frame of 22 by 12 pixels with its top at character row
        `row`, lit from above; its lamp in the row above, the lamp's light on
        the wall beside the frame's upper half, and the card below."""
        y = 2 * row
        # the light on the wall, strongest under the lamp
        for dr, shade in ((0, "▒"), (1, "░"), (2, "░")):
            for x in (col - 2, col - 1, col + 22, col + 23):
                if c.cells[row + dr][x][0] == " ":
                    c.put(row + dr, x, shade if x in (col - 1, col + 22) or dr == 0 else "░", "lightblue", "blue")
        # the frame: yellow top and left in the light, brown bottom and right
        for x in range(col, col + 22):
            c.pixel(x, y, "yellow"); c.pixel(x, y + 11, "brown")
        for yy in range(y, y + 12):
            c.pixel(col, yy, "yellow"); c.pixel(col + 21, yy, "brown")
        c.pixel(col + 21, y, "yellow")
        # its thin shadow on the wall, to the right
        for yy in range(y + 1, y + 12):
            c.pixel(col + 22, yy, "black")
        art, pal = miniature(f"issue/gallery/Gallery{HANGING[key]}Screen.zx", 20, 10, box=CROPS[key],
                              bright=1 if key in "DE" else None)
        # two bright pixels cannot share a cell: the second goes dark
        for dy, line in enumerate(art):
            for dx, k in enumerate(line):
                c.pixel(col + 1 + dx, y + 1 + dy, pal[k], soft=True)
        for dx, dy, colour in TOUCHES.get(key, []):
            c.pixel(col + 1 + dx, y + 1 + dy, colour, soft=True)
        # the picture lamp: an arm from the wall and its brass hood
        mid = col + 11
        c.pixel(mid, y - 2, "brown")
        for x in range(mid - 3, mid + 3):
            c.pixel(x, y - 1, "yellow")
        # the card
        r = row + 6
        c.fill(r, col, r, col + 21, " ", "black", "lightgrey")
        c.text(r, col + 1, "[", "blue", "lightgrey")
        c.put(r, col + 2, key, "red", "lightgrey")
        c.text(r, col + 3, "]", "blue", "lightgrey")
        # the tail writes the title on the card, centred (a title field would
        # be wider than the card)
        name = "Gallery" + HANGING[key] + "Screen"
        at = col + 5 + (16 - len(titles[name])) // 2
        cards.append(f"\\e[{r + 1};{at + 1}H{{title:{name}}}")

    for key, col in (("A", 4), ("B", 29), ("C", 54)):
        frame(key, col, 8)
    for key, col in (("D", 16), ("E", 42)):
        frame(key, col, 16)
    # the skirting and the floor
    c.text(23, 0, "▀" * 80, "darkgrey", "brown")
    c.text(24, 2, "[", "lightgrey"); c.put(24, 3, "R", "yellow"); c.text(24, 4, "]", "lightgrey")
    c.text(24, 6, "Back to the", "white")
    c.field(24, 18, "FillersSection", 22, "white")
    c.text(24, 74, "lm!", "lightgrey")
    c.tail = "\\e[0;30;47m" + "".join(cards) + MENU_TAIL
    save(c, path, 25)


# ----------------------------------------------------------------- Fillers

# the quilt's two fabrics (ground, weave colour, weave stitch) and the red of
# its corner patches
FABRICS = [("green", "lightgreen", "░"), ("brown", "yellow", "·")]
CORNER = ("red", "lightred", "░")


def fillers():
    """The Fillers: a patchwork quilt; its border of patches in two fabrics,
    green and brown, set in strict turn with a red patch at each corner,
    FILLERS appliqued in one red cloth lit from above, a needle
    drawing its thread through a running stitch below, the items on the plain
    black middle."""
    path = "issue/fillers/menu.zx"
    c = fresh(path, keepRows=(0,))
    c.rems = [
        "@rem Fillers: the menu. A patchwork quilt: a border of patches, four cells by",
        "@rem two rows, green and brown in strict turn with a red patch at each corner,",
        "@rem each its weave as a light texture, with dark seams; FILLERS appliqued in",
        "@rem heavy capitals of one red cloth, lit from above, with a",
        "@rem shadow under it; a needle pulls its thread through a running stitch",
        "@rem below; the five items and Return in two columns on the black middle,",
        "@rem each large letter on a patch of the border's fabrics. By brmbl.",
    ]

    def patch(r0, c0, r1, c1, fabric):
        bg, fg, ch = fabric
        for r in range(r0, r1 + 1):
            for col in range(c0, c1 + 1):
                k = ch if (2 * r + col) % 4 == 1 else " "
                c.put(r, col, k, fg, bg)

    # the border: a band of patches at the top and the bottom, a column of
    # patches three cells wide down each side, the two fabrics in turn like a
    # chequer all round, red at the corners
    for n, col in enumerate(range(0, 80, 4)):
        corner = col in (0, 76)
        patch(1, col, 2, col + 3, CORNER if corner else FABRICS[n % 2])
        patch(22, col, 23, col + 3, CORNER if corner else FABRICS[(n + 1) % 2])
    for n, r in enumerate(range(3, 22, 2)):
        patch(r, 0, min(r + 1, 21), 2, FABRICS[(n + 1) % 2])
        patch(r, 77, min(r + 1, 21), 79, FABRICS[(n + 1) % 2])
    # seams: a dark line where two patches meet
    for col in range(4, 80, 4):
        for r in (1, 2, 22, 23):
            c.put(r, col - 1, "▐", "black", c.cells[r][col - 1][2])
    for r in range(2, 22, 2):
        for col in (0, 1, 2, 77, 78, 79):
            ch, fg, bg, _ = c.cells[r][col]
            below = c.cells[r + 1][col][2]
            if bg != below:
                c.put(r, col, "▄", "black", bg)
    # row 24: the tag on the black under the quilt
    c.text(24, 70, "brmbl", "green")
    c.text(24, 3, "short pieces, a serial, a gallery", "lightgreen")

    # FILLERS: heavy capitals, 8 half-block rows, all of one red cloth:
    # white where the light from above catches an edge, light red on the
    # face, dark red in the lower half, a dark shadow below and to the right
    F = glyphs([
        "F      I    L      E      R      S",
        "###### #### ##.... ###### #####. .#####",
        "###### #### ##.... ###### ###### ######",
        "##.... .##. ##.... ##.... ##..## ##....",
        "#####. .##. ##.... #####. #####. .####.",
        "#####. .##. ##.... #####. ####.. ..####",
        "##.... .##. ##.... ##.... ##.##. ....##",
        "##.... #### ###### ###### ##..## ######",
        "##.... #### ###### ###### ##..## #####.",
    ])
    # the cloth's ramp by pixel row, a row of two colours in turn where one
    # gives way to the next
    ramp = ["lightred", "lightred", "lightred", "lightred/red", "red", "red", "red", "red"]
    gap = 3
    width = sum(len(F[ch][0]) + gap for ch in "FILLERS") - gap
    x0 = (COLS - width) // 2
    y0 = 7
    lettering(c, x0, y0, "FILLERS", F, lambda dy: ramp[dy].split("/")[0], gap=gap,
              shadow=(1, 1, "darkgrey"), shadeCounters=False)
    # the lit edges: a face pixel of the upper half with no cloth above it
    face = set()
    x = x0
    for ch in "FILLERS":
        for dy, line in enumerate(F[ch]):
            for dx, k in enumerate(line):
                if k == "#":
                    face.add((x + dx, y0 + dy))
        x += len(F[ch][0]) + gap
    for px, py in sorted(face):
        tones = ramp[py - y0].split("/")
        c.pixel(px, py, tones[(px + py) % len(tones)])
    lit = {(px, py) for px, py in face if py - y0 < 4 and (px, py - 1) not in face}
    # a cell holds one bright colour: where the light takes one half of a
    # cell whose other half is bright cloth, it takes both
    for px, py in sorted(lit):
        partner = (px, py ^ 1)
        if partner in face and c.pixelAt(*partner) == "lightred":
            lit.add(partner)
    for px, py in sorted(lit):
        if (px, py ^ 1) in lit:
            c.setHalves(py // 2, px, "white", "white")
        else:
            c.pixel(px, py, "white")

    # a running stitch under the name, and the needle drawing its thread on
    stitch = 8
    for col in range(6, 62, 2):
        c.put(stitch, col, "-", "yellow")
    c.text(stitch, 62, "~", "yellow")
    c.put(stitch, 63, "o", "lightgrey")
    c.text(stitch, 64, "═" * 7, "white")
    c.text(stitch, 71, "─", "lightgrey")

    # the items, each large letter on a patch of the border's cloth
    items = [("A", "FillersSubMenu", "five pictures on the wall", 5, 10),
             ("B", "QuotesArticle", "lines we wrote down", 5, 14),
             ("C", "HaikuArticle", "seventeen syllables", 5, 18),
             ("D", "GlossaryArticle", "words a sysop uses", 40, 10),
             ("E", "SerialArticle", "a serial in fifteen parts", 40, 14),
             ("R", None, "back to the front page", 40, 18)]
    tiles = [("green", "white"), ("brown", "yellow"), ("green", "white"),
             ("brown", "yellow"), ("green", "white"), ("red", "white")]
    for (k, name, sub, col, r), (bg, fg) in zip(items, tiles):
        c.fill(r, col, r + 2, col + 4, " ", fg, bg)
        for dr, line in enumerate(HOUSE[k]):
            c.text(r + dr, col + 1, line, fg, bg)
        if name:
            c.field(r, col + 6, name, 28 if col < 40 else 30, "white")
        else:
            c.text(r, col + 6, "Return to Page One", "yellow")
        c.text(r + 1, col + 6, sub, "lightgreen" if name else "lightgrey")
    c.tail = MENU_TAIL
    save(c, path, 25)


PICTURES = {"pageone": pageone, "adverts": adverts, "guests": guests, "gallery": gallery, "fillers": fillers}

if __name__ == "__main__":
    names = sys.argv[1:] or list(PICTURES)
    for n in names:
        if n not in PICTURES:
            sys.exit(f"no picture {n}: the names are {', '.join(PICTURES)}")
    for n in names:
        PICTURES[n]()
