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
    """Page One: every entry is a line of carrier wave, drawn in tildes, that
    runs in from the edge of the screen to the pole in the middle and carries
    its title; the same wave runs under the masthead, so the tildes around the
    titles are the waves' own."""
    path = "issue/shell/PageOneScreen.zx"
    c = fresh(path)
    titles = catalogueTitles()
    c.rems = [
        "@rem Page One, the front page. Rows 1-6 the masthead: ZEMBROWIX in heavy",
        "@rem capitals lit from above (yellow, brown, red, a blue shadow) over a line",
        "@rem of carrier wave; row 7 volume, help hint and date; row 9 the",
        "@rem publisher's line between single rules; rows 11-19 the ten entries, each",
        "@rem a wave line of tildes running in from the screen's edge to the telephone",
        "@rem pole in columns 39-41, carrying its title; row 21 the instruction line",
        "@rem between double rules; row 23 the magazine and the issue.",
        "@rem The tail writes every title between the wave's tildes over the wave the",
        "@rem picture draws: a left-hand title ends two cells before its key (the",
        "@rem painting script sets its column from the catalogue's title), a right-hand",
        "@rem one starts two cells after its key. Each fits in 29 characters.",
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
    ramp = ["white", "white", "yellow", "yellow", "yellow", "brown", "brown", "brown"]
    gap = 2
    width = sum(len(F[ch][0]) + gap for ch in "ZEMBROWIX") - gap
    x0 = (COLS - width) // 2
    lettering(c, x0, 2, "ZEMBROWIX", F, lambda dy: ramp[dy], gap=gap,
              shadow=(1, 1, "red"), shadeCounters=False)

    def wave(r, c0, c1, near=None):
        """A line of tildes from column c0 to c1; blue at its far ends, cyan
        toward `near` (a column) or its middle."""
        mid = near if near is not None else (c0 + c1) / 2
        for col in range(c0, c1 + 1):
            far = abs(col - mid) > (abs(c1 - c0) / 2 if near is None else 30)
            edge = col < 6 or col > 73
            c.put(r, col, "~", "blue" if (edge or far) else "cyan")

    # under the masthead, the wave with the magazine's line riding on it
    strap = " news, views and pictures from the boards "
    s0 = (COLS - len(strap)) // 2
    wave(5, 1, s0 - 2)
    wave(5, s0 + len(strap) + 1, 78)
    c.put(5, s0 - 1, "∙", "lightcyan")
    c.put(5, s0 + len(strap), "∙", "lightcyan")
    c.text(5, s0, strap, "lightcyan")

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

    # the ten entries: a wave line each side of the pole, the left-hand
    # titles set against their keys, the right-hand ones after theirs
    for r in (10, 12, 14, 16, 18):
        wave(r, 1, 33, near=33)
        c.text(r, 34, "<", "green"); c.text(r, 36, ">", "green")
        c.text(r, 42, "<", "green"); c.text(r, 44, ">", "green")
        wave(r, 45, 78, near=45)
        c.put(r, 37, "~", "cyan"); c.put(r, 41, "~", "cyan")
    for r, (kl, kr) in zip((10, 12, 14, 16, 18), ("EN", "VA", "FR", "HS", "BW")):
        c.put(r, 35, kl, "lightcyan"); c.put(r, 43, kr, "lightcyan")
    # the pole the wires are strung from: a dark post, a glass insulator
    # either side of it at each pair of wires
    for r in range(10, 19):
        c.put(r, 39, "█", "brown")
    for r in (10, 12, 14, 16, 18):
        c.put(r, 38, "∙", "lightcyan"); c.put(r, 40, "∙", "lightcyan")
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
    # row 23: the magazine and the issue, a short wave between
    c.text(22, 2, "ZEMBROWIX MAGAZINE", "white")
    c.text(22, 62, "The Spring Issue", "yellow")
    c.text(22, 36, "~∙~∙~", "cyan")
    c.text(22, 38, "∙", "lightcyan")
    c.tail = "".join(
        f"\\e[{r + 1};{32 - len(titles[left])}H\\e[0;36m~\\e[1;33m{{title:{left}}}\\e[0;36m~"
        f"\\e[{r + 1};48H~\\e[1;33m{{title:{right}}}\\e[0;36m~"
        for r, left, right in ((10, "EditorsSection", "KelvarodeNewsArticle"),
                               (12, "NewsViewsSection", "AnnouncementsArticle"),
                               (14, "FillersSection", "EssaysSection"),
                               (16, "HumourSection", "SoftwareReviewsSection"),
                               (18, "AdvertisementsSection", "GuestColumnsSection"))) + MENU_TAIL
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
    pinned in two columns below it."""
    path = "issue/adverts/menu.zx"
    c = fresh(path, keepRows=(0,))
    c.rems = [
        "@rem BBS Advertisements: the menu. A cork notice board in a dark wooden frame;",
        "@rem a newsprint banner pinned across its top carries BBS in black slab capitals",
        "@rem with a red print shadow; the ten boards are calling cards pinned to the",
        "@rem cork in two columns, each by its own coloured pin; Return is written",
        "@rem under the frame. By hw!.",
    ]
    # the frame and the cork
    for r in range(1, 24):
        for col in range(COLS):
            if r in (1, 23) or col in (0, 1, 78, 79):
                continue
            n = noise(col, r, 3)
            if n < 0.07:
                c.put(r, col, "∙", "red", "brown")
            elif n < 0.09:
                c.put(r, col, "·", "yellow", "brown")
            else:
                c.put(r, col, " ", "lightgrey", "brown")
    c.text(1, 0, "▄" * 80, "red", "black")
    c.text(23, 0, "▀" * 80, "red", "black")
    for r in range(2, 23):
        c.put(r, 0, "█", "red"); c.put(r, 1, "▌", "red", "brown")
        c.put(r, 78, "▐", "black", "brown"); c.put(r, 79, "█", "black")
        c.put(r, 78, "▐", "red", "brown"); c.put(r, 79, "▓", "red", "black")
    c.put(1, 0, " "); c.put(23, 0, " ")
    c.put(1, 79, " "); c.put(23, 79, " ")

    # the banner: newsprint pinned at both ends, its lower edge a half cell
    for x in range(5, 77):
        for y in range(6, 18):
            c.pixel(x, y, "black")
    for x in range(4, 76):
        for y in range(5, 17):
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
    c.text(7, 8, "▀" * 25, "red", "lightgrey")
    c.text(3, 36, "A D V E R T I S E M E N T S", "red", "lightgrey")
    c.text(4, 36, "─" * 27, "black", "lightgrey")
    c.text(5, 36, "ten boards, one screen each", "black", "lightgrey")
    c.text(6, 36, "sysops, numbers, hours", "blue", "lightgrey")
    c.text(7, 36, "★" if False else "pick a card", "blue", "lightgrey")

    # the cards: two columns of five, each set a little off true as pinned by
    # hand, paper of two kinds, a pin of its own colour at the top
    pins = ["lightred", "yellow", "lightgreen", "lightcyan", "white"]
    keys = "ABCDEFGHJK"
    for i, k in enumerate(keys):
        col0 = (4 if i < 5 else 42) + (0, 2, 1, 3, 1)[i % 5] + (1 if i >= 5 else 0)
        r = 9 + 3 * (i % 5)
        paper = "lightgrey" if (i + i // 5) % 2 == 0 else "cyan"
        w = 31
        # its shadow on the cork, cast down and to the right, then the card
        for x in range(col0 + 1, col0 + w + 1):
            for y in range(2 * r + 2, 2 * r + 6):
                c.pixel(x, y, "black")
        for x in range(col0, col0 + w):
            for y in range(2 * r + 1, 2 * r + 5):
                c.pixel(x, y, paper)
        c.put(r, col0 + w // 2, "■", pins[(i * 2) % 5], "brown")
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


PICTURES = {"pageone": pageone, "adverts": adverts}

if __name__ == "__main__":
    names = sys.argv[1:] or list(PICTURES)
    for n in names:
        if n not in PICTURES:
            sys.exit(f"no picture {n}: the names are {', '.join(PICTURES)}")
    for n in names:
        PICTURES[n]()
