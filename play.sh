#!/usr/bin/env bash
# Sets up a Debian 12 machine if needed, builds the game and starts it.
# Until the desktop window exists, this runs the headless game on the default data and prints its summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quorvale-headless
exec ./build/default/bin/quorvale-headless --data data --summary --seconds 10 "$@"
