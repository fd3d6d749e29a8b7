#!/usr/bin/env bash
# Builds the fuzz preset (libFuzzer, with the engine and game libraries instrumented for coverage, AddressSanitizer
# and UndefinedBehaviorSanitizer, float-cast-overflow included) and runs every fuzz target for a bounded time,
# starting from its seed corpus. Non-zero when a target finds a crash, a leak or undefined behaviour; the input
# that did it is kept under build/fuzz/findings/<target>/.
#   QUORVALE_FUZZ_SECONDS  time per target (default 60)
#   QUORVALE_FUZZ_JOBS     build jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-fuzz.sh
seconds="${QUORVALE_FUZZ_SECONDS:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${QUORVALE_FUZZ_JOBS:-$(nproc)}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
status=0
for target in build/fuzz/fuzz/fuzz_*; do
    name="$(basename "$target")"
    seeds="fuzz/corpus/$name"
    findings="build/fuzz/findings/$name"
    work="$(mktemp -d)"  # new inputs found on the way; the seed corpus is only read
    mkdir -p "$findings"
    echo "fuzz: $name for ${seconds} s"
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "$seeds" >"$findings/log.txt" 2>&1; then
        echo "fuzz: $name FAILED; see $findings/log.txt" >&2
        tail -n 40 "$findings/log.txt" >&2
        status=1
    else
        grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$findings/log.txt" | tr '\n' ' ' || true
        echo
    fi
    rm -rf "$work"
done
exit "$status"
