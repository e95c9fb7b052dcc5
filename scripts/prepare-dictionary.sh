#!/bin/sh
# prepare-dictionary.sh BUILD_DIR: makes BUILD_DIR/slowa-win.txt from Debian's Polish word list.
set -eu
dir=$1
if [ ! -s "$dir/slowa-win.txt" ]; then
  "$dir/kem-tool" dict convert /usr/share/dict/polish "$dir/slowa-win.txt.part"
  mv "$dir/slowa-win.txt.part" "$dir/slowa-win.txt"
fi
