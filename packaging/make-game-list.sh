#!/bin/sh
# make-game-list --system | LIST [JAR [WORDS]]: makes the game list LIST from the word
# list WORDS (default Debian's wpolish), filtered by the Polish morphological dictionary
# JAR when it is there, as the desktop game makes its own, with the caches that make
# loading it quick beside it. The list is made again when what it was made from
# changes (LIST.zrodla records that); otherwise it is kept.
# --system: the list every user's game and the server's unit read,
# @KEM_SYSTEM_LIST_DIR@/slowa-win.txt; the package makes it so when it is installed and
# whenever wpolish or the morphological dictionary change.
set -eu
here=$(dirname "$(readlink -f "$0")")
tool=$here/../../games/kem-tool
[ -x "$tool" ] || tool=kem-tool
if [ "${1:-}" = --system ]; then
  mkdir -p @KEM_SYSTEM_LIST_DIR@
  set -- @KEM_SYSTEM_LIST_DIR@/slowa-win.txt
fi
[ $# -ge 1 ] || { echo "Użycie: make-game-list --system | LISTA [JAR [SŁOWA]]" >&2; exit 2; }
list=$1
jar=${2:-/usr/share/java/morfologik-polish.jar}
words=${3:-/usr/share/dict/polish}

sources() {
  echo "Kem @PROJECT_VERSION@"
  for file in "$words" "$jar"; do
    if [ -e "$file" ]; then stat -L -c '%s %Y %n' "$file"; else echo "brak $file"; fi
  done
}

if [ -s "$list" ] && [ "$(sources)" = "$(cat "$list.zrodla" 2>/dev/null)" ]; then exit 0; fi
if [ ! -s "$words" ]; then
  echo "Brak listy słów $words (pakiet wpolish)." >&2
  exit 1
fi
if [ -s "$jar" ]; then
  "$tool" dict convert --game --morph "$jar" "$words" "$list.part"
else
  echo "Brak słownika morfologicznego $jar (libmorfologik-stemming2-java): lista słów bez filtra gry."
  "$tool" dict convert "$words" "$list.part"
fi
mv "$list.part" "$list"
"$tool" dict prepare "$list"
sources > "$list.zrodla"
echo "Lista słów gotowa: $list"
