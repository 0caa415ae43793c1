#!/usr/bin/env bash
# Installs the web page's npm packages (xterm.js, pinned in
# web/package-lock.json) into web/node_modules, where they are missing or
# older than the lock file: only what the page needs, or with --dev also
# the browser driver of its tests (playwright-core). npm's output goes to
# build/npm-ci.log, its progress to standard output. On failure it says
# why in one line on standard error and exits 1; the terminal programs
# build without the page.
# Usage: scripts/install-page-packages.sh [--dev]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
web="$root/web"
dev=false
if [ "${1:-}" = --dev ]; then
    dev=true
fi

stamp="$web/node_modules/.package-lock.json"
if [ -f "$stamp" ] && [ ! "$web/package-lock.json" -nt "$stamp" ] &&
    [ -f "$web/node_modules/@xterm/xterm/lib/xterm.js" ] &&
    { ! $dev || [ -d "$web/node_modules/playwright-core" ]; }; then
    exit 0
fi
if ! command -v npm >/dev/null 2>&1; then
    echo "npm is not installed (scripts/install-play-deps.sh --web installs Debian's nodejs and npm)" >&2
    exit 1
fi
options=(--no-audit --no-fund)
if ! $dev; then
    options+=(--omit=dev)
fi
mkdir -p "$root/build"
log="$root/build/npm-ci.log"
echo "Installing the web page's npm packages (npm ci ${options[*]} in web/)"
if ! (cd "$web" && npm ci "${options[@]}") >"$log" 2>&1; then
    echo "npm could not install the page's packages from the npm registry (its output: $log)" >&2
    exit 1
fi
