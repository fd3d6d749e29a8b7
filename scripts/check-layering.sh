#!/usr/bin/env bash
# The window system stays in the desktop backend: nothing under game/ or engine/ outside engine/sdl/ may include
# SDL, OpenGL, EGL or Dear ImGui headers, so the engine and the game build for a phone without them.
# Usage: check-layering.sh [source root]. Exit 0 when clean, 1 with the offending lines.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.a-z]*\.h|GL/|GLES[0-9]*/|EGL/|KHR/|imgui|backends/imgui|glad/|epoxy/)' \
           --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
           game engine | grep -v '^engine/sdl/' || true)
if [ -n "$hits" ]; then
    echo "the window system is included outside engine/sdl/:"
    echo "$hits"
    exit 1
fi
echo "no window-system headers outside engine/sdl/"
