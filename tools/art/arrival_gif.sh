#!/usr/bin/env bash
# Makes the README's animation of a Screen arriving over a modem line: the
# program's own stream of the Title Screen, let into the console a line's worth
# at a time (ZEMBROWIX_BAUD's pace: ten bit times a byte), each frame the
# console's screen after the bytes so far, drawn with the VGA font.
#
#   tools/art/arrival_gif.sh [build folder] [output.gif] [bits per second]
#
# Needs python3-pil, fonts-pc and imagemagick. Defaults: build/,
# docs/screenshots/arrival-2400.gif, 2400.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
out=${2:-$here/docs/screenshots/arrival-2400.gif}
speed=${3:-2400}
fps=8
for tool in convert; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install imagemagick" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Title Screen as the line carries it: the stream a run on pipes writes
# before its first key (input at its end, the run ends there).
"$build/zembrowix" </dev/null >"$work/stream"
total=$(stat -c %s "$work/stream")
step=$((speed / 10 / fps))
frame=0
for ((bytes = step; ; bytes += step)); do
    ((bytes > total)) && bytes=$total
    head -c "$bytes" "$work/stream" >"$work/part.ans"
    "$build/zembrowix-view" --dump "$work/part.ans" | "$here/tools/art/dump_png.py" "$(printf '%s/frame%04d.png' "$work" "$frame")"
    frame=$((frame + 1))
    ((bytes == total)) && break
done
last=$(printf '%s/frame%04d.png' "$work" $((frame - 1)))
# Each frame an eighth of a second; the whole Screen held for four seconds.
convert -delay $((100 / fps)) -loop 0 "$work"/frame*.png -delay 400 "$last" -layers Optimize "$out"
echo "$frame frames of $total bytes at $speed bps in $out"
