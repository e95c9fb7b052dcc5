#!/bin/sh
# resume-check.sh KEM_TOOL DICTIONARY [GAMES] [FIRST_SEED]: plays GAMES seeded games of
# computer seats (2-4 seats, levels 1-5 in turn), saves each after every move, finishes
# every save in a new process and compares the result with the uninterrupted game,
# line for line. Prints one line per game and a summary; exit 1 on any difference.
set -eu
tool=$1; dict=$2; games=${3:-100}; first=${4:-1000}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
bad=0; saves=0; passes=0; exchanges=0; blanks=0
g=0
while [ "$g" -lt "$games" ]; do
  seed=$((first + g)); seats=$((2 + g % 3)); level=$((1 + g % 5))
  game="--dict $dict --seed $seed --seats $seats --level $level"
  "$tool" selfplay $game > "$work/whole"
  moves=$("$tool" selfplay $game --json | sed 's/.*"moves": \([0-9]*\).*/\1/')
  passes=$((passes + $(grep -c ': pas$' "$work/whole" || true)))
  exchanges=$((exchanges + $(grep -c ': wymiana' "$work/whole" || true)))
  blanks=$((blanks + $(grep -v -e '^:' -e '^Gra' "$work/whole" | grep -c '[A-ZĄĆĘŁŃÓŚŹŻ]' || true)))
  differ=0; stop=1
  while [ "$stop" -le "$moves" ]; do
    "$tool" selfplay $game --stop-after "$stop" --save "$work/game.kemgra"
    "$tool" resume --dict "$dict" "$work/game.kemgra" > "$work/resumed"
    cmp -s "$work/whole" "$work/resumed" || differ=$((differ + 1))
    saves=$((saves + 1)); stop=$((stop + 1))
  done
  echo "seed $seed seats $seats level $level moves $moves differing $differ"
  [ "$differ" -eq 0 ] || bad=$((bad + 1))
  g=$((g + 1))
done
echo "games $games saves $saves games-differing $bad passes $passes exchanges $exchanges lines-with-blanks $blanks"
[ "$bad" -eq 0 ]
