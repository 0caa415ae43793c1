#!/usr/bin/env bash
# Installs what building and playing need, then what the test suite needs on
# top: the README's test command and CI call it.
set -euo pipefail

test_packages=(
    libgtest-dev
    tmux faketime sox
)

exec "$(dirname "$0")/install-play-deps.sh" "${test_packages[@]}"
