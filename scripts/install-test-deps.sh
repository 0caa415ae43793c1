#!/usr/bin/env bash
# Installs what building and playing need, and the browser build, then what
# the test suite needs on top: the README's test command and CI call it.
set -euo pipefail

test_packages=(
    libgtest-dev
    # The second compiler, its sanitizer runtimes and its checks; the format
    # is pinned to this clang-format.
    clang-14 libclang-rt-14-dev clang-tidy-14 clang-format-14
    tmux faketime sox
    # The manual pages are checked with man --warnings and mandoc's lint,
    # and printed with man -t and read back as text.
    man-db mandoc ghostscript poppler-utils
    # The CSV export opened as LibreOffice Calc opens it.
    libreoffice-calc-nogui
    # The Debian package: its checker, its menu entry's validator, and an
    # HTTP client to ask its server for the page it holds.
    lintian desktop-file-utils curl
    # The web page's tests: Debian's browser, driven by playwright-core
    # (a devDependency in web/, installed with the page's packages).
    chromium
    # kvizomat-web behind a TLS reverse proxy, as the manual shows it.
    nginx openssl
    # The translations are tried under a Slovak and an English locale.
    locales
)

# The page's packages with the browser driver of its tests.
"$(dirname "$0")/install-browser-deps.sh" --web-tests "${test_packages[@]}"

# The two locales the tests run the commands under.
for locale in sk_SK.UTF-8 en_US.UTF-8; do
    if ! grep -qx "$locale UTF-8" /etc/locale.gen; then
        sed -i "s/^# *$locale UTF-8\$/$locale UTF-8/" /etc/locale.gen
        grep -qx "$locale UTF-8" /etc/locale.gen || echo "$locale UTF-8" >> /etc/locale.gen
    fi
done
locale-gen
