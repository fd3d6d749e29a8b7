#!/usr/bin/env bash
# Sets up a Debian 12 machine if needed, builds the game and starts it in a window. Without a display (or when the
# window cannot open) it says so and runs the headless game on the default data instead, printing its summary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup-debian.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target quorvale-headless
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && cmake --build --preset default -j "$(nproc)" --target quorvale >/dev/null 2>&1 \
    && [ -x ./build/default/bin/quorvale ]; then
    status=0
    ./build/default/bin/quorvale --data data "$@" || status=$?
    # 3: the window could not open; anything else is the game's own answer.
    [ "$status" -ne 3 ] && exit "$status"
    echo "play: the window cannot open here; running the headless game instead" >&2
else
    echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set) or no desktop build; running the headless game instead" >&2
fi
exec ./build/default/bin/quorvale-headless --data data --summary --seconds 10 "$@"
