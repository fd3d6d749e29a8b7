#!/usr/bin/env bash
# Installs what the fuzz preset needs on Debian 12 besides scripts/setup-debian.sh: clang and its runtime
# libraries (libFuzzer and the sanitizers). Idempotent: quiet when all is there. Works as root or with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup-debian.sh

packages=(clang libclang-rt-14-dev)

./scripts/install-missing.sh setup-fuzz "${packages[@]}"
