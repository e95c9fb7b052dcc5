#!/bin/sh
# check_layers.sh SOURCE_DIR: the program's folders include each other one way only,
# and nothing outside app/ includes app/. Prints each breach; fails when there is one.
# tests/, bench/, tools/ and docs/ stand outside the layers.
set -eu
cd "$1"
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for file in $(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##'); do
  folder=${file%%/*}
  case $folder in tests|bench|tools|docs|"$file") continue ;; esac
  sed -n 's#^\#include "\([a-z_]*\)/.*#\1#p' "$file" | while read -r target; do
    [ "$target" = "$folder" ] || echo "$folder $target $file"
  done
done | sort -u > "$edges"
status=0
if grep ' app ' "$edges"; then
  echo "above: files outside app/ that include app/" >&2
  status=1
fi
for pair in $(cut -d' ' -f1,2 "$edges" | sort -u | tr ' ' ':'); do
  from=${pair%:*}; to=${pair#*:}
  if [ "$from" \< "$to" ] && grep -q "^$to $from " "$edges"; then
    echo "$from and $to include each other:" >&2
    grep -E "^($from $to|$to $from) " "$edges" | cut -d' ' -f3 >&2
    status=1
  fi
done
exit $status
