#!/usr/bin/env python3
"""The web edition in a real browser, headless Chromium driven by WebDriver.

  keys      a walk of the whole edition by keys from the Title Screen through
            every Section, Page and SingleScreen and out through Q: on every
            page the cells read back from the page equal the console's cells
            for the stream the program writes there; F1 shows the help
            exactly and ESC puts the page back; F2 gives the save writer's
            file, or the notice; no request leaves the folder; no error in
            the browser's console.
  nojs      the same edition with JavaScript off reaches every page by links.
  seams     a picture page at 1x and 2x: a block-filled area has no seam.
  ansilove  each .ans of the art pack drawn by ansilove shows the cells the
            project's importer reads from it.

browser_test.py TEST WEB_PROGRAM EXPECTATION_PROGRAM
"""
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, read_png, until  # noqa: E402

READ_CELLS = """
const root = arguments[0] ? document.querySelector('.pop.open .cells') : document.querySelector('.screen');
const palette = arguments[1];
if (!root) return null;
const rows = [{text: '', fg: '', bg: '', blink: ''}];
const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
  const style = getComputedStyle(node.parentElement);
  const fg = palette.indexOf(style.color), bg = palette.indexOf(style.backgroundColor);
  const blink = style.animationName === 'zxblink' ? '1' : '0';
  for (const ch of node.data) {
    if (ch === '\\n') { rows.push({text: '', fg: '', bg: '', blink: ''}); continue; }
    const row = rows[rows.length - 1];
    row.text += ch;
    row.fg += fg < 0 ? 'x' : fg.toString(16);
    row.bg += bg < 0 ? 'x' : bg.toString(16);
    row.blink += blink;
  }
}
if (rows[rows.length - 1].text === '') rows.pop();
const screen = document.querySelector('.screen').getBoundingClientRect();
const box = root.getBoundingClientRect();
return {rows: rows, left: Math.round((box.left - screen.left) / (screen.width / 80)),
        top: Math.round((box.top - screen.top) / (screen.height / 25))};
"""


class Site:
    """The edition built into a folder of its own and served from it; every
    request the server answers is noted with its status."""

    def __init__(self, web_program):
        self.dir = tempfile.mkdtemp(prefix="zx-web-")
        self.root = os.path.join(self.dir, "site")
        subprocess.run([web_program, self.root], check=True, stdout=subprocess.DEVNULL)
        self.answered = []
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=site.root, **k)

            def log_request(self, code="-", size="-"):
                site.answered.append((self.path, int(code) if str(code).isdigit() else code))

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def pages(self):
        found = set()
        for folder, _, files in os.walk(self.root):
            for name in files:
                if name.endswith(".html"):
                    found.add(os.path.relpath(os.path.join(folder, name), self.root))
        return found

    def close(self):
        self.server.shutdown()
        shutil.rmtree(self.dir, ignore_errors=True)


def rgb(hex_colour):
    return "rgb(%d, %d, %d)" % tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def differences(expected, got, where, left=0, top=0):
    """Lines naming the cells that differ, at most a few."""
    if got is None:
        return [where + ": nothing to read"]
    rows = got["rows"]
    out = []
    if len(rows) != len(expected["rows"]) and left == 0 and top == 0:
        return ["%s: %d rows, %d expected" % (where, len(rows), len(expected["rows"]))]
    for r, row in enumerate(rows):
        for c in range(len(row["text"])):
            er, ec = r + got["top"], c + got["left"]
            i = er * 80 + ec
            want = (expected["rows"][er][ec], expected["fg"][i], expected["bg"][i], expected["blink"][i])
            have = (row["text"][c], row["fg"][c], row["bg"][c], row["blink"][c])
            if want != have:
                out.append("%s: row %d column %d is %r, expected %r" % (where, er + 1, ec + 1, have, want))
                if len(out) > 4:
                    return out
        if len(row["text"]) != 80 and got["left"] == 0:
            out.append("%s: row %d has %d cells" % (where, r + 1, len(row["text"])))
    return out


def overlaid(base, pop):
    """The page's cells read back with the pop-up's cells over them."""
    rows = [dict(r) for r in base["rows"]]
    for r, row in enumerate(pop["rows"]):
        target = rows[r + pop["top"]]
        for key in ("text", "fg", "bg", "blink"):
            s = target[key]
            target[key] = s[:pop["left"]] + row[key] + s[pop["left"] + len(row[key]):]
    return {"rows": rows, "left": 0, "top": 0}


class Walk:
    def __init__(self, browser, expectation, downloads):
        self.b = browser
        self.e = expectation
        self.palette = [rgb(c) for c in expectation["palette"]]
        self.downloads = downloads
        self.failures = []
        self.counter = 0
        self.seen_articles = set()

    def cells(self, pop=False):
        return self.b.run(READ_CELLS, pop, self.palette)

    def check(self, expected, where, got=None):
        self.failures += differences(expected, got or self.cells(), where)

    # A page is marked before its key; the next page, loaded or shown in
    # place, has a screen without the mark.
    def mark(self):
        self.counter += 1
        self.b.run("document.querySelector('main').dataset.mark = arguments[0]", str(self.counter))
        return str(self.counter)

    def loaded(self):
        return self.b.run("const main = document.querySelector('main');"
                          " return document.readyState === 'complete' && !!main && !main.dataset.mark"
                          " && !document.documentElement.dataset.leaving && document.fonts.status === 'loaded'")

    def press(self, key, changes, where):
        mark = self.mark()
        self.b.press(key)
        if changes:
            until(self.loaded, "the page after " + where)
        else:
            same = self.b.run("return document.querySelector('main').dataset.mark === arguments[0]"
                              " && !document.documentElement.dataset.leaving", mark)
            if not same:
                self.failures.append(where + ": a key that does nothing left the page")

    def help(self, step):
        where = step["where"] + ", F1"
        before = self.cells()
        self.b.press("F1")
        until(lambda: self.b.run("return !!document.querySelector('.pop.open')"), "the help at " + where)
        self.check(step["help"], where, overlaid(before, self.cells(pop=True)))
        closed = self.b.run("return Number(document.documentElement.dataset.popClosed || 0)")
        self.b.press("\x1b")
        until(lambda: self.b.run("return Number(document.documentElement.dataset.popClosed || 0)") > closed,
              "the help to close at " + where)
        if self.b.run("return !!document.querySelector('.pop.open')"):
            self.failures.append(where + ": ESC left the help on the page")
        self.check(step["screen"], where + " and ESC")

    def save(self, step):
        where = step["where"] + ", F2"
        if not step["savable"]:
            self.b.press("F2")
            until(lambda: self.b.run("return !!document.querySelector('#notice.open')"), "the notice at " + where)
            self.press(" ", True, where + ", the notice's key")
            if not self.b.url().endswith("/page-1.html"):
                self.failures.append(where + ": the notice's key led to " + self.b.url())
            self.check(step["screen"], where + " back at Page 1")
            return
        expected = bytes.fromhex(self.e["texts"][str(step["article"])])
        before = set(os.listdir(self.downloads))
        self.b.press("F2")

        def downloaded():
            new = [n for n in set(os.listdir(self.downloads)) - before if not n.endswith(".crdownload")]
            if not new:
                return None
            with open(os.path.join(self.downloads, new[0]), "rb") as f:
                data = f.read()
            return data if len(data) >= len(expected) else None
        data = until(downloaded, "the saved file at " + where)
        if data != expected:
            self.failures.append("%s: the file has %d bytes, the save writer %d" % (where, len(data), len(expected)))

    def run(self, site):
        self.b.go(site.url + "index.html")
        until(lambda: self.b.run("return document.readyState === 'complete' && document.fonts.status === 'loaded'"),
              "the Title Screen")
        self.check(self.e["opening"], "the Title Screen")
        for step in self.e["steps"] + self.e["closing"]:
            self.press(step["key"], step["changes"], step["where"])
            self.check(step["screen"], step["where"])
            if step["changes"] and "help" in step:
                self.help(step)
            if "article" in step and step["changes"] and step["article"] not in self.seen_articles:
                self.seen_articles.add(step["article"])
                self.save(step)
            if len(self.failures) > 20:
                break


def test_keys(web, expectation_program):
    site = Site(web)
    downloads = tempfile.mkdtemp(prefix="zx-downloads-")
    browser = Browser(downloads=downloads)
    try:
        e = json.loads(subprocess.run([expectation_program, site.root], check=True, capture_output=True).stdout)
        walk = Walk(browser, e, downloads)
        walk.run(site)
        failures = walk.failures
        requested = browser.requested(site.url)
        # From the disk, where pages cannot be fetched, a key follows its link.
        browser.go("file://" + os.path.join(site.root, "page-one.html"))
        until(walk.loaded, "Page One from the disk")
        walk.press("E", True, "E on Page One from the disk")
        if not browser.url().endswith("/from-the-editors/index.html"):
            failures.append("E on Page One from the disk led to " + browser.url())
        outside = [u for u in requested if not u.startswith(site.url) and not u.startswith("data:")]
        visited = {p for p, _ in site.answered if p.endswith(".html")}
        if len(requested) < len(visited):
            failures.append("only %d requests seen in the browser's log, %d pages answered"
                            % (len(requested), len(visited)))
        failures += ["a request left the folder: " + u for u in outside]
        failures += ["%s answered %s" % (p, code) for p, code in site.answered if code not in (200, 304)]
        failures += ["the browser's console: " + m["message"] for m in browser.logs("browser")
                     if m["level"] in ("SEVERE", "WARNING")]
        print("walked %d steps, %d pages answered, %d Articles saved or refused" %
              (len(e["steps"]) + len(e["closing"]), len(visited), len(walk.seen_articles)))
        return failures
    finally:
        browser.close()
        site.close()
        shutil.rmtree(downloads, ignore_errors=True)


def test_nojs(web, _):
    site = Site(web)
    browser = Browser(scripts=False)
    try:
        failures = []
        todo, seen = ["index.html"], set()
        while todo:
            page = todo.pop()
            if page in seen:
                continue
            seen.add(page)
            browser.go(site.url + page)
            if browser.run("return document.documentElement.dataset.keys === 'on'"):
                failures.append(page + ": the page's script ran")
            for href in browser.run("return Array.from(document.querySelectorAll('a[href]'), a => a.href)"):
                if not href.startswith(site.url):
                    failures.append(page + " links outside the folder: " + href)
                    continue
                target = href[len(site.url):].split("#")[0]
                if target.endswith(".html") and target not in seen:
                    todo.append(target)
        missing = site.pages() - seen
        failures += ["no link leads to " + p for p in sorted(missing)]
        # The help is shown by its link alone.
        browser.go(site.url + "page-one.html#help")
        shown = browser.call("POST", "/element", {"using": "css selector", "value": "#help"})
        if not browser.call("GET", "/element/%s/displayed" % list(shown.values())[0]):
            failures.append("page-one.html#help does not show the help without the script")
        print("reached %d of %d pages by links" % (len(seen & site.pages()), len(site.pages())))
        return failures
    finally:
        browser.close()
        site.close()


# The cells of a 1x screen are 8x16 pixels.
CELL_W, CELL_H = 8, 16
FULL_BLOCK = "\u2588"


def test_seams(web, expectation_program):
    site = Site(web)
    failures = []
    try:
        e = json.loads(subprocess.run([expectation_program, site.root], check=True, capture_output=True).stdout)
        palette = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in e["palette"]]
        # The Gallery's first picture: its sky and hills are rows of blocks.
        step = next(s for s in e["steps"] if s["shows"] == "single")
        cells = step["screen"]
        page = "fillers/the-gallery/valley-at-dawn.html"
        for scale in (1, 2):
            browser = Browser(scale=scale, width=900, height=700)
            try:
                browser.go(site.url + page)
                until(lambda: browser.run("return document.fonts.status === 'loaded'"), "the font")
                if scale == 1 and browser.run("return document.querySelector('.screen').textContent")[:80] != cells["rows"][0]:
                    failures.append("the seam check's page is not the first SingleScreen of the walk")
                width, height, pixels = read_png(browser.screenshot(".screen"))
                w, h = CELL_W * scale, CELL_H * scale
                if (width, height) != (80 * w, 25 * h):
                    failures.append("%dx: the screen is %dx%d pixels, not %dx%d" % (scale, width, height, 80 * w, 25 * h))
                    continue
                filled = 0
                for r in range(25):
                    for c in range(80):
                        ch = cells["rows"][r][c]
                        i = r * 80 + c
                        if ch == FULL_BLOCK:
                            colour = palette[int(cells["fg"][i], 16)]
                        elif ch == " ":
                            colour = palette[int(cells["bg"][i], 16)]
                        else:
                            continue
                        filled += 1
                        wrong = [(x, y) for y in range(r * h, r * h + h) for x in range(c * w, c * w + w)
                                 if pixels[y][x] != colour]
                        if wrong:
                            failures.append("%dx: cell row %d column %d (%r) has %d pixels off its colour %s, "
                                            "first at %s: %s" % (scale, r + 1, c + 1, ch, len(wrong), colour,
                                                                 wrong[0], pixels[wrong[0][1]][wrong[0][0]]))
                            if len(failures) > 8:
                                return failures
                if filled < 400:
                    failures.append("%dx: only %d block-filled cells to look at" % (scale, filled))
                print("%dx: %d block-filled cells without a seam" % (scale, filled))
            finally:
                browser.close()
        return failures
    finally:
        site.close()


def ansilove_png(ans, out):
    subprocess.run(["ansilove", "-q", "-b", "8", "-o", out, ans], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out, "rb") as f:
        return read_png(f.read())


def test_ansilove(web, expectation_program):
    """ansilove's own font and palette, learnt from a file of every character
    and colour, then each piece drawn by it compared cell by cell."""
    site = Site(web)
    work = tempfile.mkdtemp(prefix="zx-ansilove-")
    failures = []
    try:
        e = json.loads(subprocess.run([expectation_program, site.root], check=True, capture_output=True).stdout)
        pictures = e["pictures"]
        # Each cell's character byte, from the importer's cells (character
        # and attribute byte pairs).
        for p in pictures.values():
            cells = bytes.fromhex(p["bytes"])
            p["chars"] = cells[0::2]
        chars = sorted({b for p in pictures.values() for b in p["chars"][:p["rows"] * 80]})
        acted_on = [b for b in chars if b in (0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B)]
        if acted_on:
            failures.append("the pieces hold bytes a viewer acts on: %s" % acted_on)
        chars = [b for b in chars if b not in acted_on]
        # Every character in white on black, rows of 40, then the sixteen
        # foregrounds of a full block and the eight backgrounds of a blank.
        calibration = b"\x1b[0m"
        for i in range(0, len(chars), 40):
            calibration += b"\x1b[0;1;37;40m" + bytes(chars[i:i + 40]) + b"\x1b[0m\r\n"
        colour_row = len(range(0, len(chars), 40))
        for f in range(16):
            calibration += b"\x1b[0;%s3%dm\xdb" % (b"1;" if f >= 8 else b"", [0, 4, 2, 6, 1, 5, 3, 7][f % 8])
        calibration += b"\x1b[0m\r\n"
        for g in range(8):
            calibration += b"\x1b[0;4%dm " % [0, 4, 2, 6, 1, 5, 3, 7][g]
        calibration += b"\x1b[0m\r\n"
        path = os.path.join(work, "calibration.ans")
        with open(path, "wb") as f:
            f.write(calibration)
        _, _, px = ansilove_png(path, os.path.join(work, "calibration.png"))
        fg = [px[colour_row * 16 + 8][c * 8 + 4] for c in range(16)]
        bg = [px[(colour_row + 1) * 16 + 8][c * 8 + 4] for c in range(8)]
        white = fg[15]
        glyphs = {}
        for n, ch in enumerate(chars):
            r, c = divmod(n, 40)
            glyphs[ch] = [[px[r * 16 + y][c * 8 + x] == white for x in range(8)] for y in range(16)]
        for name, p in sorted(pictures.items()):
            _, height, pixels = ansilove_png(os.path.join(site.root, "art", name), os.path.join(work, name + ".png"))
            cells = p["cells"]
            if height < p["rows"] * 16:
                failures.append("%s: ansilove drew %d pixel rows, the record says %d rows" % (name, height, p["rows"]))
                continue
            wrong = 0
            for r in range(p["rows"]):
                for c in range(80):
                    i = r * 80 + c
                    glyph = glyphs.get(p["chars"][i])
                    if glyph is None:
                        continue
                    on, off = fg[int(cells["fg"][i], 16)], bg[int(cells["bg"][i], 16)]
                    for y in range(16):
                        row = pixels[r * 16 + y]
                        if any(row[c * 8 + x] != (on if glyph[y][x] else off) for x in range(8)):
                            wrong += 1
                            if wrong <= 3:
                                failures.append("%s: ansilove shows row %d column %d otherwise than the importer"
                                                % (name, r + 1, c + 1))
                            break
            if wrong:
                failures.append("%s: %d cells differ" % (name, wrong))
        print("%d pieces drawn by ansilove, cell for cell as the importer reads them" % len(pictures))
        return failures
    finally:
        site.close()
        shutil.rmtree(work, ignore_errors=True)


def chars_bytes(ch):
    return ch.encode("cp437") if ch != " " else b" "


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def bench(web, _):
    """The figures of docs/benchmarks.md, in one run: the pages' sizes, the
    first contentful paint of a picture page, and the time from a key to the
    next page's first paint. Not a test: it prints what it measured."""
    site = Site(web)
    browser = Browser()
    try:
        sizes, total = {}, 0
        for folder, _, files in os.walk(site.root):
            for name in files:
                path = os.path.join(folder, name)
                if os.path.relpath(path, site.root).startswith("font" + os.sep):
                    continue
                total += os.path.getsize(path)
                if name.endswith(".html"):
                    sizes[os.path.relpath(path, site.root)] = os.path.getsize(path)
        largest = max(sizes, key=sizes.get)
        print("largest page: %s, %d bytes (%.1f KB)" % (largest, sizes[largest], sizes[largest] / 1024))
        print("the whole edition without the font: %d bytes (%.2f MB) in %d pages" %
              (total, total / 1024 / 1024, len(sizes)))
        # The picture page's first paint, each load beside one of a page of
        # one line of text, the browser's own floor on this machine now.
        with open(os.path.join(site.root, "one-line.html"), "w") as f:
            f.write('<!DOCTYPE html><title>one line</title><link rel="icon" href="data:,"><pre>one line</pre>')
        paint = "const p = performance.getEntriesByName('first-contentful-paint')[0]; return p ? p.startTime : null"
        firsts, floor = [], []
        for i in range(21):
            for page, into in (("fillers/the-gallery/valley-at-dawn.html", firsts), ("one-line.html", floor)):
                browser.go("about:blank")
                browser.go(site.url + page + "?run=%d" % i)
                into.append(until(lambda: browser.run(paint), "the first paint"))
        print("first contentful paint of a picture page: median %.1f ms, slowest %.1f ms (%d loads); "
              "a page of one line, the same run: median %.1f ms, slowest %.1f ms" %
              (median(firsts), max(firsts), len(firsts), median(floor), max(floor)))
        # From the keydown to the second animation frame after the next
        # page is shown in place: the frame that holds it has been painted.
        keys = []
        article = site.url + "fillers/the-night-the-lines-went-quiet/page-1.html"
        browser.go(article)
        until(lambda: browser.run("return document.readyState === 'complete'"), "the page")
        for i in range(14):
            browser.run("delete document.documentElement.dataset.keyToPaint")
            browser.press("D")
            keys.append(float(until(lambda: browser.run("return document.documentElement.dataset.keyToPaint"),
                                    "the next page's paint")))
        if not browser.url().endswith("/page-15.html"):
            raise AssertionError("the Page turns ended at " + browser.url())
        print("key to the next page's paint: median %.1f ms, slowest %.1f ms (%d Page turns)" %
              (median(keys), max(keys), len(keys)))
        return []
    finally:
        browser.close()
        site.close()


TESTS = {"keys": test_keys, "nojs": test_nojs, "seams": test_seams, "ansilove": test_ansilove, "bench": bench}

if __name__ == "__main__":
    failures = TESTS[sys.argv[1]](sys.argv[2], sys.argv[3])
    for f in failures:
        print("FAILED: " + f)
    sys.exit(1 if failures else 0)
