#!/usr/bin/env bash
# Sets up the cross build for 64-bit Arm if needed, builds the engine, the game, the headless runner, the tests and
# the benchmarks for it, and runs every test under qemu-aarch64. The main road is compared with this machine's
# headless runner (build/default, which ./test.sh builds), and is skipped when that runner has not been built.
#   QUORVALE_JOBS  build and test jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-aarch64.sh
jobs="${QUORVALE_JOBS:-$(nproc)}"
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j "$jobs"
ctest --preset aarch64 -j "$jobs"
