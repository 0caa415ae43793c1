#!/usr/bin/env bash
# Installs the Debian packages that building and playing need: play.sh calls
# it, and install-test-deps.sh starts with it, so the list lives only here.
# Usage: scripts/install-play-deps.sh [more packages]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libncurses-dev libssl-dev libasound2-dev libcsv-dev
    # The Debian package: dpkg-shlibdeps (in dpkg-dev) turns the linked
    # libraries into its dependencies, and CPack finds them with file.
    dpkg-dev file
    # kvizomat-web: its WebSocket library and the font it serves.
    libwebsockets-dev zlib1g-dev fonts-dejavu-core
    "$@"
)
# The page's packages (xterm.js) come from npm; a Node.js from elsewhere
# (with its own npm) is as good as Debian's.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
install_page_packages() {
    if [ ! -f "$root/web/node_modules/.package-lock.json" ] ||
        [ "$root/web/package-lock.json" -nt "$root/web/node_modules/.package-lock.json" ]; then
        echo "Installing the web page's npm packages (npm ci in web/)" >&2
        (cd "$root/web" && npm ci --no-audit --no-fund >&2)
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    install_page_packages
    exit 0
fi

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
install_page_packages
