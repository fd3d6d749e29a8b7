#!/usr/bin/env bash
# Installs what the 64-bit Arm cross build needs on Debian 12: the cross compiler, the arm64 builds of the libraries
# the project links (Debian multiarch) and qemu-aarch64 to run its tests, after what setup-debian.sh installs for
# the README's two commands (which need none of this). Idempotent: quiet when all is there. Works as root or as a
# user with sudo.
set -euo pipefail
cd "$(dirname "$0")"
./setup-debian.sh

# libc6:arm64 is also the C library (with its loader) the tests run with under qemu-aarch64.
packages=(
    crossbuild-essential-arm64 qemu-user libc6:arm64
    libfmt-dev:arm64 libspdlog-dev:arm64 librecast-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
)

./install-missing.sh setup-aarch64 --foreign-arch arm64 "${packages[@]}"
