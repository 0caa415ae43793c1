#!/usr/bin/env bash
# Builds the programs and starts one of them (the game by default) in the
# play folder, preparing the folder's data files the first time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-kvizomat}"
shift || true

"$root/scripts/install-deps.sh"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

play="$root/play"
mkdir -p "$play"
cd "$play"
# Never overwrite a player's files.
[ -e kvizomat.lhm ] || : > kvizomat.lhm
[ -e kvizomat.cfg ] || "$root/build/release/setup/setup" --write-defaults
exec "$root/build/release/$([ "$program" = kvizomat ] && echo game || { [ "$program" = setup ] && echo setup || echo editor; })/$program" "$@"
