#!/usr/bin/env bash
# Builds Tavolin with AddressSanitizer and UndefinedBehaviorSanitizer and runs the whole test
# suite, then builds the Debian package and tries it installed, then builds the threaded tests
# with ThreadSanitizer and runs them again, then fuzzes every reader of outside input for a
# bounded time (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVOLIN_SANITIZE=ON -DTAVOLIN_BUILD_BENCH=OFF > /dev/null
cmake --build build/asan -j "$jobs"
(cd build/asan && ctest --output-on-failure -j "$jobs")

# The package as Debian's tools see it, then installed into a temporary root and used there
# by an ordinary user.
bash scripts/package.sh
deb=$(ls build/deb/tavolin_*_"$(dpkg --print-architecture)".deb)
bash tests/package/CheckPackage.sh "$deb"
bash tests/package/InstalledProgram.sh "$deb"

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVOLIN_TSAN=ON \
  -DTAVOLIN_BUILD_QT=OFF -DTAVOLIN_BUILD_BENCH=OFF > /dev/null
# Only the suites labelled "threads" run here: the ones whose code starts or serves threads.
cmake --build build/tsan -j "$jobs" --target base_tests ui_tests program_tests linux_tests page_tests session_tests
suppressions="$(pwd)/tests/tsan.supp"
(cd build/tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$suppressions" ctest --output-on-failure -j "$jobs" -L threads)

bash scripts/fuzz.sh
