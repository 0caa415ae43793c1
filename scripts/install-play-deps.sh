#!/usr/bin/env bash
# Installs the Debian packages that building and playing need: play.sh calls
# it, and install-test-deps.sh starts with it, so the list lives only here.
# The terminal programs need only these. With --web also the web page's:
# Node.js and npm where npm is missing, then the page's npm packages
# (scripts/install-page-packages.sh), failing if they cannot be had; with
# --web-tests the same and the browser driver of the page's tests.
# Usage: scripts/install-play-deps.sh [--web | --web-tests] [more packages]
# (the option may stand anywhere among the packages)
set -euo pipefail

web=false
page_options=()
more=()
for argument in "$@"; do
    case "$argument" in
        --web) web=true ;;
        --web-tests) web=true; page_options=(--dev) ;;
        *) more+=("$argument") ;;
    esac
done
packages=(
    build-essential cmake ninja-build pkg-config
    libncurses-dev libssl-dev libasound2-dev libcsv-dev
    # The Debian package: dpkg-shlibdeps (in dpkg-dev) turns the linked
    # libraries into its dependencies, and CPack finds them with file.
    dpkg-dev file
    # kvizomat-web: its WebSocket library, and the font the page draws with,
    # cut down by fonttools at build time.
    libwebsockets-dev zlib1g-dev fonts-dejavu-core fonttools
    # The lines around the game in the player's language: msgfmt compiles
    # the catalogues, xgettext keeps their template.
    gettext
    "${more[@]}"
)
# The page's packages (xterm.js) come from npm; a Node.js from elsewhere
# (with its own npm) is as good as Debian's.
if $web && ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
install_page_packages() {
    if $web; then
        "$root/scripts/install-page-packages.sh" "${page_options[@]}"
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
