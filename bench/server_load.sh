#!/bin/sh
# Load on kem-serwer: TABLES tables of two `kem-tool client` players each, the computer
# at LEVEL playing every seat, on the word list LIST. Every game must finish with both
# players of a table reporting the same scores. Prints the server's peak memory and the
# time from a move sent to its judgement received (p50, p99) over all moves.
#   bench/server_load.sh BUILD_DIR LIST [TABLES] [LEVEL]
# STAGGER=S starts a table's two players every S seconds: a door lets only a few
# connections from one address wait at once, and here every player is 127.0.0.1.
# BUILD_DIR holds kem-serwer, kem-tool and kem-tool-client (a Release build).
set -eu
build=$1
list=$2
tables=${3:-20}
level=${4:-5}
work=$(mktemp -d)
trap 'kill $server 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

"$build/kem-serwer" --dict "$list" --port 0 --bind 127.0.0.1 --tables "$tables" --state "$work/stan" \
  > "$work/server.log" 2>&1 &
server=$!
port=""
while [ -z "$port" ]; do
  kill -0 $server || { cat "$work/server.log"; exit 1; }
  port=$(sed -n 's/^kem-serwer: port \([0-9]*\),.*/\1/p' "$work/server.log")
  sleep 0.2
done
echo "kem-serwer on port $port, $tables tables, level $level"

start=$(date +%s.%N)
players=$((tables * 2))
i=1
while [ $i -le $players ]; do
  "$build/kem-tool" client --dict "$list" --host 127.0.0.1 --port "$port" --name "Gracz$i" \
    --level "$level" --json --timing > "$work/p$i.out" 2> "$work/p$i.err" &
  pids="${pids:-} $!"
  [ $((i % 2)) -eq 0 ] && sleep "${STAGGER:-0}"
  i=$((i + 1))
done
failed=0
for pid in $pids; do
  wait "$pid" || failed=$((failed + 1))
done
end=$(date +%s.%N)
peak=$(sed -n 's/^VmHWM:\s*//p' /proc/$server/status)
kill -TERM $server
wait $server || true

ended=$(grep -l '"event":"end"' "$work"/p*.out | wc -l)
# The end line of each player, by table: both of a table the same.
grep -h '"event":"end"' "$work"/p*.out | sort | uniq -c | awk '$1 != 2 { bad++ } END { print (bad ? bad : 0) " tables whose two players disagree" }'
grep -h '"event":"judged"' "$work"/p*.out | sed 's/.*"ms":\([0-9.]*\).*/\1/' | sort -n > "$work/ms"
moves=$(wc -l < "$work/ms")
p50=$(awk -v n="$moves" 'NR == int(n * 0.50 + 0.5) { print }' "$work/ms")
p99=$(awk -v n="$moves" 'NR == int(n * 0.99 + 0.5) { print }' "$work/ms")
echo "players: $players, failed: $failed, games ended: $ended of $players players"
echo "moves judged: $moves, sent -> judged ms: p50 $p50, p99 $p99"
echo "server peak memory (VmHWM): $peak"
echo "wall: $(awk -v a="$start" -v b="$end" "BEGIN { print b - a }") s"
