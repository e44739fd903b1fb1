#!/usr/bin/python3
"""Takes the README's screenshots of the web edition in a real browser:
Debian's headless Chromium opens pages of an edition from the disk and each
window is saved as a PNG.

    tools/web_screenshots.py [edition folder] [output folder]

Needs chromium and chromium-driver. Defaults: build/web/ (make web writes it)
and docs/screenshots/. Run it again after a change to the issue."""
import base64
import os
import sys

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(here, "tests", "web"))
from browser import Browser, until  # noqa: E402

SHOTS = [
    ("web-page-one.png", "page-one.html"),
    ("web-from-the-editors-index.png", "from-the-editors/index.html"),
    ("web-around-the-boards-page-1.png", "news-and-views/around-the-boards/page-1.html"),
    ("web-the-gallery-valley-at-dawn.png", "fillers/the-gallery/valley-at-dawn.html"),
]


def main():
    site = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build", "web"))
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "docs", "screenshots"))
    if not os.path.exists(os.path.join(site, "index.html")):
        sys.exit("no web edition in %s: run make web first" % site)
    # The window is taller than the page by what Chromium keeps for itself:
    # the page gets 656x470.
    browser = Browser(width=656, height=613)
    try:
        for name, page in SHOTS:
            browser.go("file://" + os.path.join(site, page))
            # The VGA font in place before the picture is taken.
            until(lambda: browser.run("return document.fonts.status === 'loaded'"), "the fonts of " + page)
            with open(os.path.join(out, name), "wb") as f:
                f.write(base64.b64decode(browser.call("GET", "/screenshot")))
            print(os.path.join(out, name))
    finally:
        browser.close()


if __name__ == "__main__":
    main()
