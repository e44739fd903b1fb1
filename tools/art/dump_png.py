#!/usr/bin/python3
"""Draws a screen dump of zembrowix-view --dump as a PNG, as a VGA screen
shows it: 80x25 cells of 8x16 pixels in the "Px IBM VGA8" font and the VGA
palette (a blinking cell is drawn in its visible phase).

    zembrowix-view --dump [--text N] FILE | tools/art/dump_png.py OUT.png [--scale 2]

Needs Debian's python3-pil and fonts-pc.
"""
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/pc/Px_IBM_VGA8.ttf"
VGA = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
       (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
       (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
ROWS, COLS = 25, 80


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 and sys.argv[2] == "--scale" else 1
    lines = sys.stdin.read().split("\n")
    chars = lines[lines.index("characters") + 1:][:ROWS]
    fg = lines[lines.index("foreground") + 1:][:ROWS]
    bg = lines[lines.index("background") + 1:][:ROWS]
    font = ImageFont.truetype(FONT, 16)
    img = Image.new("RGB", (COLS * 8, ROWS * 16))
    draw = ImageDraw.Draw(img)
    draw.fontmode = "1"
    for r in range(ROWS):
        row = chars[r].ljust(COLS)
        for c in range(COLS):
            back = VGA[int(bg[r][c], 16) & 7]
            fore = VGA[int(fg[r][c], 16)]
            x, y = c * 8, r * 16
            draw.rectangle([x, y, x + 7, y + 15], fill=back)
            ch = row[c]
            if ch not in " \0\u00a0":
                draw.text((x, y), ch, font=font, fill=fore)
    if scale > 1:
        img = img.resize((COLS * 8 * scale, ROWS * 16 * scale), Image.NEAREST)
    img.save(out)


if __name__ == "__main__":
    main()
