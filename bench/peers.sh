#!/bin/bash
# Tavolin beside the one-shot wallpaper setters of the field (xwallpaper, feh, hsetroot), on a
# private X server: start to wallpaper, processor time and peak memory for three pictures, in
# rounds that take the tools in a rotated order; then one change inside the running program
# set beside the fastest peer's whole run. Installs what it needs.
#
#   bash bench/peers.sh [ROUNDS] [SCREEN]        (defaults: 21 rounds, 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

rounds="${1:-21}"
screen="${2:-1920x1080}"
install_missing "${BUILD_PACKAGES[@]}" libbenchmark-dev xwallpaper feh hsetroot

cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVOLIN_BUILD_BENCH=ON > /dev/null
cmake --build build/rel -j "$(nproc)" --target tavolin bench_images bench_peers bench_change

pictures="build/rel/peer-pictures"
mapfile -t images < <(build/rel/bench/bench_images --peer-pictures "$pictures")
server=(xvfb-run -a -s "-screen 0 ${screen}x24 -noreset")

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
"${server[@]}" build/rel/bench/bench_peers build/rel/src/tavolin "$rounds" "${images[@]}" | tee "$results"

echo
echo "One change inside the running program (bench_change), beside the fastest peer's whole run:"
index=0
while read -r fastest; do
  image="${images[$index]}"
  # Appending: a plain tee would truncate the file stderr may be sent to.
  change="$("${server[@]}" build/rel/bench/bench_change "$image" "$rounds" | tee -a /dev/stderr |
            awk '$1 == "change" { for (i = 1; i <= NF; i++) if ($i == "median") print $(i + 1) }')"
  if [ -n "$change" ]; then
    awk -v c="$change" -v f="$fastest" -v n="$(basename "$image")" \
      'BEGIN { printf "  %s: change %.1f ms, fastest peer %.1f ms, ratio %.2f\n", n, c, f, c / f }'
  fi
  index=$((index + 1))
done < <(awk '/fastest peer median ms:/ { print $NF }' "$results")
