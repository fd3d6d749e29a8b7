#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing; quiet when all are there. Works as root or as a
# user with sudo. The setup scripts share it.
# Usage: install-missing.sh WHO [--foreign-arch ARCH] PACKAGE...
#   WHO           names the caller in its messages ("setup", "setup-fuzz", ...)
#   --foreign-arch  adds a multiarch architecture first (for packages named PACKAGE:ARCH), and installs with
#                 --no-remove, so the shared packages are upgraded alongside rather than anything removed
set -euo pipefail
who="$1"
shift
foreign=""
if [ "${1:-}" = "--foreign-arch" ]; then
    foreign="$2"
    shift 2
fi

missing=()
for p in "$@"; do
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
    echo "$who: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi

echo "$who: installing ${missing[*]}"
options=(-y -qq --no-install-recommends)
if [ -n "$foreign" ]; then
    if ! dpkg --print-foreign-architectures | grep -qx "$foreign"; then
        "${sudo_cmd[@]}" dpkg --add-architecture "$foreign"
    fi
    options+=(--no-remove)
fi
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install "${options[@]}" "${missing[@]}" >/dev/null
