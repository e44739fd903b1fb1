#!/usr/bin/env bash
# Takes the README's screenshots of the real program in a real terminal:
# xterm with the "Px IBM VGA8" font at 80x25, under a virtual X display, with
# the program running in tmux so that keys can be typed into it.
#
#   tools/screenshots.sh [build folder] [output folder]
#
# Needs xvfb, xterm, imagemagick, fonts-pc and tmux (apt-get install them).
# Defaults: build/ and docs/screenshots/.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/screenshots}
program=$build/zembrowix
[ -x "$program" ] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
for tool in Xvfb xterm import tmux xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install xvfb xterm imagemagick tmux" >&2; exit 1; }
done
fc-list | grep "Px IBM VGA8" >/dev/null || { echo "the font Px IBM VGA8 is missing: apt-get install fonts-pc" >&2; exit 1; }
mkdir -p "$out"

# A display and a tmux server of our own, gone when the script ends.
display=:$((90 + RANDOM % 100))
socket=zx-shots-$$
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s shots \
    "cd /tmp && TERM=xterm-256color COLORTERM=truecolor $program"
tmux -L "$socket" set -g status off
DISPLAY=$display xterm -name zxshots -fa 'Px IBM VGA8:pixelsize=16' -geometry 80x25+0+0 -b 0 -bg black -fg grey \
    -e tmux -L "$socket" attach -t shots &
sleep 1.5
# The xterm window's own size: the 80x25 cells and nothing around them.
window=$(DISPLAY=$display xwininfo -root -tree | awk '/"zxshots"/ {print $1; exit}')
[ -n "$window" ] || { echo "the xterm window did not appear" >&2; exit 1; }

keys() { tmux -L "$socket" send-keys -t shots "$@"; sleep 0.6; }
shot() {
    DISPLAY=$display import -window "$window" "$out/$1.png"
    echo "$out/$1.png"
}

shot title
keys Space;      shot credits
keys Space;      shot page-one
keys F1;         shot help
keys Escape
keys e;          shot editors-menu
keys a;          shot article-page
keys Escape
keys r
keys f;          shot fillers-menu
keys a;          shot gallery-menu
keys a;          shot gallery-picture
keys Space
keys r
keys r
keys b;          shot adverts-menu
keys a;          shot advertisement
keys Space
keys r
keys r;          shot essays-menu
keys r
keys q;          shot closing
keys Space Space Space
