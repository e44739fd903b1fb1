#!/usr/bin/env bash
# Draws every picture of the issue as a PNG, as the reader's VGA screen shows
# it: the shell's pictures, the nine menus, the fifteen SingleScreens and the
# Pages of Announcements and the Kelvarode News (each after the Pages before
# it), one file each, named after its source and text.
#
#   tools/art/render_pictures.sh [build folder] [output folder]
#
# Needs python3-pil and fonts-pc. Defaults: build/ and build/pictures/.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$build/pictures}
view=$build/zembrowix-view
[ -x "$view" ] || { echo "no zembrowix-view in $build: build it first (make build)" >&2; exit 1; }
mkdir -p "$out"

draw() { # source, text number, picture name
    "$view" --catalogue "$here/issue/catalogue.txt" --dump --text "$2" "$here/issue/$1" |
        "$here/tools/art/dump_png.py" "$out/$3.png"
}

for s in TitleScreen CreditsScreen PageOneScreen ClosingLogoScreen ClosingReminderScreen; do
    draw "shell/$s.zx" 1 "$s"
done
for m in editors news fillers gallery reviews adverts humour essays guests; do
    draw "$m/menu.zx" 1 "menu-$m"
done
for f in "$here"/issue/gallery/Gallery*Screen.zx "$here"/issue/adverts/AdvertScreen*.zx; do
    name=$(basename "$f" .zx)
    draw "$(basename "$(dirname "$f")")/$name.zx" 1 "$name"
done
for p in 1 2 3 4 5; do draw announcements/AnnouncementsArticle.zx "$p" "Announcements-$p"; done
for p in 1 2 3 4; do draw kelvarode/KelvarodeNewsArticle.zx "$p" "KelvarodeNews-$p"; done
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
