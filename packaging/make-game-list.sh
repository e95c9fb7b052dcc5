#!/bin/sh
# make-game-list LIST [JAR [WORDS]]: makes the game list LIST (for kem-serwer --dict) from
# the word list WORDS, Debian's wpolish, filtered by the Polish morphological dictionary
# JAR when it is there, as the desktop game makes its own on the first start; then
# loads it once, so that the caches that make later starts quick lie beside it. A list
# that is there already is kept: remove it to make it again.
set -eu
list=$1
jar=${2:-/usr/share/java/morfologik-polish.jar}
words=${3:-/usr/share/dict/polish}
[ -s "$list" ] && exit 0
if [ -s "$jar" ]; then
  kem-tool dict convert --game --morph "$jar" "$words" "$list.part"
else
  echo "Brak słownika morfologicznego $jar (libmorfologik-stemming2-java): lista słów bez filtra gry."
  kem-tool dict convert "$words" "$list.part"
fi
mv "$list.part" "$list"
kem-tool word --dict "$list" kot > /dev/null
echo "Lista słów gotowa: $list"
