#!/usr/bin/env bash
# Installs what the browser build needs on top of building and playing
# (cmake --workflow --preset browser): Debian's Emscripten, the acorn that
# its JavaScript optimiser loads, and the console fonts whose VGA glyphs the
# page draws. install-test-deps.sh starts with it.
# Usage: scripts/install-browser-deps.sh [more packages]
set -euo pipefail

exec "$(dirname "$0")/install-play-deps.sh" emscripten node-acorn console-setup-linux "$@"
