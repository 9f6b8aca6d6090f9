#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) and runs each for a bounded time
# over its seed corpus, after replaying the crafted files of the picture tests whole.
# FUZZ_SECONDS sets the time per target (default 60). Exits non-zero on the first finding;
# the input that caused it is kept in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds="${FUZZ_SECONDS:-60}"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTAVOLIN_FUZZ=ON > /dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A single allocation past the pictures' own limit (256 MB) is a finding, as is one input that
# takes more than 20 seconds. The resident limit leaves room for the fuzzer's own copies of
# the 17 MB inputs and the sanitizer's quarantine.
limits=(-malloc_limit_mb=300 -rss_limit_mb=2048 -timeout=20 -artifact_prefix="$build/findings/")

# The crafted pictures, replayed at their full length (up to 34 MB).
mkdir "$work/crafted"
"$build/fuzz/fuzz_crafted_seeds" "$work/crafted"
"$build/fuzz/fuzz_picture" "${limits[@]}" "$work"/crafted/*

# name of the run, target, corpus, dictionary, longest input
runs=(
  "bmp fuzz_picture bmp bmp 65536"
  "bmp-long fuzz_picture - bmp 17100000"
  "gif fuzz_picture gif gif 65536"
  "png fuzz_picture png png 65536"
  "jpeg fuzz_picture jpeg jpeg 65536"
  "settings fuzz_settings settings settings 16384"
  "list fuzz_list list list 16384"
  "page fuzz_page page page 4096"
)
for run in "${runs[@]}"; do
  read -r name target corpus dictionary longest <<< "$run"
  echo "Fuzzing $name for $seconds s"
  mkdir "$work/$name"
  if [ "$corpus" = - ]; then
    # Run-length files long enough to run past 2^31 columns, and their mutations: slow to
    # decode, so they have a run of their own.
    cp "$work"/crafted/rle8-runs.bmp "$work"/crafted/rle4-runs.bmp "$work/$name/"
  else
    cp fuzz/corpus/"$corpus"/* "$work/$name/"
  fi
  log="$work/$name.log"
  if ! "$build/fuzz/$target" "${limits[@]}" -max_len="$longest" -max_total_time="$seconds" \
      -dict="fuzz/dict/$dictionary.dict" -print_final_stats=1 "$work/$name" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz: $name found a fault; see $build/findings/" >&2
    exit 1
  fi
  grep -E "^#[0-9]+ +(INITED|DONE)|^stat::(number_of_executed_units|peak_rss_mb)" "$log" || true
done
