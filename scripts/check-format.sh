#!/usr/bin/env bash
# Checks that every tracked C++ file is laid out as .clang-format says, with
# the clang-format that the layout is pinned to (Debian's clang-format-14,
# from install-test-deps.sh): another version lays some lines out its own
# way. Names each place that differs and fails.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    lay the files out in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null 2>&1; then
    echo "check-format.sh: $format is missing: run scripts/install-test-deps.sh" >&2
    exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
    exec "$format" -i -- "${files[@]}"
fi
"$format" --dry-run -Werror -- "${files[@]}"
