#!/bin/sh
# Renders the hand-drawn icon into the PNG sizes that are committed beside it.
# Needs rsvg-convert (librsvg2-bin); run it again after changing packaging/icons/kem.svg.
set -eu
cd "$(dirname "$0")/../packaging/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" kem.svg -o "kem-$size.png"
done
