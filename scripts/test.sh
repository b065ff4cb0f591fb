#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test suite: a release build (whose benchmarks
# then run once, in a short mode, so they cannot rot), a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, a release build with clang, and the fuzz targets (each for a short
# fixed time, see scripts/fuzz.sh). `scripts/test.sh release` runs one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== format"
bash scripts/check-format.sh

presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release asan clang fuzz)
jobs=$(nproc)
# How long each fuzz target runs in CI.
fuzz_seconds=30

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for preset in "${presets[@]}"; do
  if [ "$preset" = fuzz ]; then
    bash scripts/fuzz.sh all "$fuzz_seconds"
    continue
  fi
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" -DFERRUMO_WERROR=ON >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = release ]; then
    echo "== ${preset}: benchmarks, once each"
    for bench in build/release/bench/bench_*; do
      [ -x "$bench" ] || continue
      if ! out=$("$bench" --benchmark_min_time=0.001 2>&1); then
        echo "$out" >&2
        echo "benchmark failed: $bench" >&2
        exit 1
      fi
      echo "ok  $(basename "$bench")"
    done
  fi
done
