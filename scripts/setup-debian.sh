#!/usr/bin/env bash
# Installs what building and testing the game needs on Debian 12. Idempotent: quiet when all is there.
# Works as root or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")"

packages=(
    build-essential cmake ninja-build pkg-config git
    libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    librecast-dev
    libsdl2-dev libimgui-dev libstb-dev libgl-dev libegl-dev libgl1-mesa-dri fonts-dejavu-core
    xvfb xauth
    python3 glslang-tools
)

./install-missing.sh setup "${packages[@]}"
