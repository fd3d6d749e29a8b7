#!/usr/bin/env bash
# Installs what the 64-bit Arm cross build needs on Debian 12: the cross compiler, the arm64 builds of the libraries
# the project links (Debian multiarch) and qemu-aarch64 to run its tests, after what setup-debian.sh installs for
# the README's two commands (which need none of this). Idempotent: quiet when all is there. Works as root or as a
# user with sudo.
set -euo pipefail
cd "$(dirname "$0")"
./setup-debian.sh

packages=(
    crossbuild-essential-arm64 qemu-user
    libfmt-dev:arm64 libspdlog-dev:arm64 librecast-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 libbenchmark-dev:arm64
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
else
    echo "setup-aarch64: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi

echo "setup-aarch64: installing ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# The arm64 libraries must match this machine's versions of the shared packages (libc6 and the like); apt upgrades
# those alongside rather than removing anything, and --no-remove makes sure of it.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends --no-remove \
    "${missing[@]}" >/dev/null
