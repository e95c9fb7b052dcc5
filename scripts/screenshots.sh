#!/bin/sh
# Makes the README's pictures docs/menu.png, docs/game.png and docs/results.png: a
# Release build plays a game of two computer seats under Xvfb on DISPLAY (default :18).
set -eu
cd "$(dirname "$0")/.."
display=${1:-:18}
scripts/build.sh build Release -DKEM_TESTS=OFF -DKEM_BENCH=OFF
cmake --build build --target kem-screenshots
scripts/prepare-dictionary.sh build
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp 2> /dev/null &
xvfb=$!
trap 'kill $xvfb' EXIT
socket=/tmp/.X11-unix/X${display#:}
tries=0
until [ -S "$socket" ]; do
  tries=$((tries + 1)); [ "$tries" -le 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=$display QT_QPA_PLATFORM=xcb build/kem-screenshots build/slowa-win.txt docs
ls -l docs/*.png
