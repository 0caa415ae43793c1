#!/usr/bin/env bash
# Builds the programs and starts one of them (the game by default) in the
# play folder, preparing the folder's data files the first time.
# Usage: scripts/play.sh [kvizomat|setup|otazky] [arguments of the program]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-kvizomat}"
shift || true

case "$program" in
    kvizomat) folder=game ;;
    setup) folder=setup ;;
    otazky) folder=editor ;;
    *) echo "usage: $0 [kvizomat|setup|otazky] [arguments]" >&2; exit 64 ;;
esac

"$root/scripts/install-play-deps.sh"
# Presets are found in the source folder, wherever the script is started from.
(cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)

play="$root/play"
mkdir -p "$play"
cd "$play"
# Never overwrite a player's files: both are created only where missing.
[ -e kvizomat.lhm ] || : > kvizomat.lhm
"$root/build/release/tools/write_default_settings"
exec "$root/build/release/$folder/$program" "$@"
