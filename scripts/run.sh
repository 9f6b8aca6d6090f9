#!/usr/bin/env bash
# Builds Tavolin (Release) and starts it. Without a display it runs under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTAVOLIN_BUILD_TESTS=OFF -DTAVOLIN_BUILD_BENCH=OFF > /dev/null
cmake --build build/release --target tavolin

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/src/tavolin
fi
echo "No display: starting Tavolin under Xvfb."
exec xvfb-run -a -s "-screen 0 1920x1080x24" build/release/src/tavolin
