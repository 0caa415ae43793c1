#!/usr/bin/env bash
# Installs what the browser build needs on top of building and playing
# (cmake --workflow --preset browser): Debian's Emscripten, the acorn that
# its JavaScript optimiser loads, the console fonts whose VGA glyphs the
# page draws, and the source of Debian's libcsv, which the page's CSV import
# and export compile for WebAssembly (Debian ships libcsv only built for
# the machine); gettext's msgfmt and, for the programs' lines in the page,
# the GNU C library's translations of the system's error texts, which the
# build turns into catalogues for the page's C library with python3.
# install-test-deps.sh starts with it.
# Usage: scripts/install-browser-deps.sh [more packages]
set -euo pipefail

"$(dirname "$0")/install-play-deps.sh" emscripten node-acorn console-setup-linux gettext libc-l10n python3 "$@"

# Debian's source package, fetched by apt (checked against the signed
# Release file like any package) and unpacked by dpkg-source, so that
# Debian's patches apply: the same parser as the native build's libcsv.
# The browser build looks for it here (KVIZOMAT_LIBCSV_SOURCE).
libcsv_version=3.0.3+dfsg-6
libcsv_folder=/usr/local/src/kvizomat-deps/libcsv
if [ "$(cat "$libcsv_folder/.kvizomat-version" 2>/dev/null)" = "$libcsv_version" ]; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "The source of libcsv $libcsv_version is missing from $libcsv_folder: run this script as root" >&2
    exit 1
fi
sources=/etc/apt/sources.list.d/kvizomat-deb-src.sources
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    cat > "$sources" <<'SOURCES'
# Debian's source packages, for the libcsv that the browser build compiles
# (scripts/install-browser-deps.sh of Kvizomat).
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi
apt-get update -qq
download="$(mktemp -d)"
trap 'rm -rf "$download"' EXIT
# apt fetches as its unprivileged user, into this folder.
chown _apt "$download" 2>/dev/null || true
(cd "$download" && apt-get source --download-only -qq "libcsv=$libcsv_version")
rm -rf "$libcsv_folder"
mkdir -p "$(dirname "$libcsv_folder")"
dpkg-source -x "$download/libcsv_$libcsv_version.dsc" "$libcsv_folder" >/dev/null
echo "$libcsv_version" > "$libcsv_folder/.kvizomat-version"
