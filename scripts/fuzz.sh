#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, ASan and UBSan) and runs them.
#   scripts/fuzz.sh TARGET SECONDS   one target for that long; what it learns stays in build/fuzz/corpus/TARGET
#   scripts/fuzz.sh all SECONDS      every target for that long from its seed corpus alone, as CI runs them
# Fails on any finding: a crash, a leak, a sanitizer report or one input that runs past its time-out. The
# input is kept in build/fuzz/findings/TARGET/ and `build/fuzz/fuzz/fuzz_TARGET FILE` runs it again.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(stage_text stage_load csv localization server replies)
# One input may run this long: the whole-load target plays a board for a few moves under ASan, and a
# long cascade on a loaded machine takes seconds; a hang takes for ever.
input_timeout=60

usage() {
    echo "usage: scripts/fuzz.sh TARGET|all SECONDS    (targets: ${targets[*]})" >&2
    exit 2
}
[ $# -eq 2 ] || usage
which=$1
seconds=$2
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
if [ "$which" = all ]; then
    run=("${targets[@]}")
else
    [[ " ${targets[*]} " == *" $which "* ]] || usage
    run=("$which")
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== fuzz: configure and build"
cmake --preset fuzz -DFERRUMO_WERROR=ON >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${run[@]/#/fuzz_}"

# fuzz_one TARGET SECONDS WORK_CORPUS [LIBFUZZER_FLAGS...]: runs one target; its log in build/fuzz/logs/.
fuzz_one() {
    local target=$1 secs=$2 work=$3
    shift 3
    local findings=build/fuzz/findings/$target log=build/fuzz/logs/$target.log
    mkdir -p "$findings" "$work" build/fuzz/logs
    local status=0
    timeout --signal=KILL $((secs + 120)) "build/fuzz/fuzz/fuzz_$target" "$work" "fuzz/corpus/$target" \
        "-dict=fuzz/dict/$target.dict" "-max_total_time=$secs" "-timeout=$input_timeout" \
        "-artifact_prefix=$findings/" -print_final_stats=1 "$@" >"$log" 2>&1 || status=$?
    # A sanitizer that only reported and went on is a finding too.
    if [ $status -eq 0 ] && grep -qE '^SUMMARY: |runtime error:|FINDING:' "$log"; then status=1; fi
    if [ $status -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "fuzz: $target failed (status $status); log $log, inputs in $findings/" >&2
        return 1
    fi
    echo "ok  fuzz_$target: $(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1)s"
}

if [ "$which" != all ]; then
    echo "== fuzz: $which for ${seconds}s"
    fuzz_one "$which" "$seconds" "build/fuzz/corpus/$which"
    exit
fi

# CI: a fresh working corpus and a fixed seed, so that a red run can be replayed; several targets at once.
echo "== fuzz: every target for ${seconds}s"
jobs=$(($(nproc) / 2))
[ "$jobs" -ge 1 ] || jobs=1
rm -rf build/fuzz/ci
mkdir -p build/fuzz/ci
for target in "${run[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    { fuzz_one "$target" "$seconds" "build/fuzz/ci/$target" -seed=1 || touch "build/fuzz/ci/failed.$target"; } &
done
wait
if compgen -G "build/fuzz/ci/failed.*" >/dev/null; then
    echo "fuzz: failed: $(cd build/fuzz/ci && echo failed.* | sed 's/failed\.//g')" >&2
    exit 1
fi
