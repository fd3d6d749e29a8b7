#!/usr/bin/env bash
# Sets up a Debian 12 machine if needed, builds the game and runs every test. Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-debian.sh
preset="${QUORVALE_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
