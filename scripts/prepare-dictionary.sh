#!/bin/sh
# prepare-dictionary.sh BUILD_DIR: makes BUILD_DIR/slowa-win.txt, the game list: Debian's
# Polish word list filtered with the Polish morphological dictionary (see README). The
# words it leaves out are listed, by reason, in BUILD_DIR/slowa-odrzucone.txt.
set -eu
dir=$1
list="$dir/slowa-win.txt"
# The stamp tells a game list from a plain one made when the filter could not run.
stamp="$list.gra"
[ -s "$list" ] && [ -e "$stamp" ] && exit 0

jar=/usr/share/java/morfologik-polish.jar
if [ ! -s "$jar" ]; then
  jar="$dir/morfologik/usr/share/java/morfologik-polish.jar"
  [ -s "$jar" ] || "$(dirname "$0")/packages.sh" --unpack-data "$dir/morfologik" || true
fi
if [ -s "$jar" ]; then
  "$dir/kem-tool" dict convert --game --morph "$jar" --dropped "$dir/slowa-odrzucone.txt" \
    /usr/share/dict/polish "$list.part"
  mv "$list.part" "$list"
  touch "$stamp"
elif [ ! -s "$list" ]; then
  echo "Brak słownika morfologicznego (libmorfologik-stemming2-java): lista słów bez filtra gry." >&2
  "$dir/kem-tool" dict convert /usr/share/dict/polish "$list.part"
  mv "$list.part" "$list"
fi
# The caches beside the list, where the game in this folder looks for them.
"$dir/kem-tool" dict prepare "$list"
