#!/usr/bin/env bash
# Installs what building and playing need, and the browser build, then what
# the test suite needs on top: the README's test command and CI call it.
set -euo pipefail

test_packages=(
    libgtest-dev
    tmux faketime sox
    # The manual pages are checked with man --warnings.
    man-db
    # The CSV export opened as LibreOffice Calc opens it.
    libreoffice-calc-nogui
    # The Debian package: its checker, its menu entry's validator.
    lintian desktop-file-utils
    # The web page's tests: Debian's browser, driven by playwright-core
    # (a devDependency in web/, installed with the page's packages).
    chromium
    # kvizomat-web behind a TLS reverse proxy, as the manual shows it.
    nginx openssl
)

# The page's packages with the browser driver of its tests.
exec "$(dirname "$0")/install-browser-deps.sh" --web-tests "${test_packages[@]}"
