#!/bin/sh
# build.sh DIR TYPE [cmake options...]: configures (once) and builds one tree.
set -eu
dir=$1; type=$2; shift 2
cd "$(dirname "$0")/.."
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
fi
cmake --build "$dir"
