#!/usr/bin/env bash
# Sets up a fresh machine, then builds and runs every test suite: a release build (whose benchmarks
# then run once, in a short mode, so they cannot rot), a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a release build with clang. `scripts/test.sh release` runs one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "== format"
bash scripts/check-format.sh

presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release asan clang)
jobs=$(nproc)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

for preset in "${presets[@]}"; do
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
