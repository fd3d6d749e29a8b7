#!/usr/bin/env bash
# Installs what the fuzz preset needs on Debian 12 besides scripts/setup-debian.sh: clang and its runtime
# libraries (libFuzzer and the sanitizers). Idempotent: quiet when all is there. Works as root or with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh

packages=(clang libclang-rt-14-dev)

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
    echo "setup-fuzz: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi

echo "setup-fuzz: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
