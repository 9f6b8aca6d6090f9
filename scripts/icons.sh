#!/usr/bin/env bash
# Makes the PNG sizes of the program's icon from data/icons/tavolin.svg (rsvg-convert). The
# PNGs are kept in the tree, so neither the build nor the package needs the tool; run this after
# changing the drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "data/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --output "data/icons/${size}x${size}/tavolin.png" data/icons/tavolin.svg
done
