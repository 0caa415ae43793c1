#!/usr/bin/env bash
# Installs the Debian packages that building and playing need: play.sh calls
# it, and install-test-deps.sh starts with it, so the list lives only here.
# Usage: scripts/install-play-deps.sh [more packages]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libncurses-dev libssl-dev libasound2-dev
    # The Debian package: dpkg-shlibdeps (in dpkg-dev) turns the linked
    # libraries into its dependencies, and CPack finds them with file.
    dpkg-dev file
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo ${command[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
"${command[@]}"
