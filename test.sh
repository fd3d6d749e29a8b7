#!/usr/bin/env bash
# Sets up a Debian 12 machine if needed, builds the game and runs every test. Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-debian.sh
preset="${QUORVALE_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
# The staff's half-hour soak (30 minutes of game time at ten times speed) takes over 20 minutes under the
# sanitizers; it runs in every other preset, and the workers' own tests cover its code under the sanitizers.
skip=()
if [ "$preset" = asan ]; then
    skip=(-E '^StaffRunTest\.')
fi
ctest --preset "$preset" -j "$(nproc)" "${skip[@]}"
