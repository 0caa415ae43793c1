#!/usr/bin/env bash
# Builds the programs and starts one of them (the game by default) in the
# play folder of this checkout, preparing the folder's data files the first
# time. Installs only what building and playing need.
# Usage: scripts/play.sh [kvizomat|setup|otazky|web|sady] [arguments of the program]
# (web: the web server kvizomat-web on the same play folder; sady: the
# question-set command kvizomat-sady on it)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="${1:-kvizomat}"
shift || true

case "$program" in
    kvizomat | kvizomat-setup | kvizomat-otazky) command="$program" ;;
    setup | otazky) command="kvizomat-$program" ;;
    web | kvizomat-web) command=kvizomat-web ;;
    sady | kvizomat-sady) command=kvizomat-sady ;;
    *) echo "usage: $0 [kvizomat|setup|otazky|web|sady] [arguments]" >&2; exit 64 ;;
esac

say() { echo "play.sh: $*" >&2; }

"$root/scripts/install-play-deps.sh"
release="$root/build/release"
log="$root/build/play-build.log"
mkdir -p "$root/build"
if [ -x "$release/launcher/$command" ]; then
    say "checking the build"
else
    say "building, the first time takes about a minute"
fi
# Presets are found in the source folder, wherever the script is started from.
if ! (cd "$root" && cmake --preset release && cmake --build --preset release) >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "the build failed; all of its output is in $log"
    exit 1
fi

play="$root/play"
mkdir -p "$play"
# Never overwrite a player's files: both are created only where missing.
(cd "$play" && { [ -e kvizomat.lhm ] || : > kvizomat.lhm; } && "$release/tools/write_default_settings")
say "starting $command in $play"
export KVIZOMAT_DIR="$play"
if [ "$command" = kvizomat-web ]; then
    exec "$release/web/kvizomat-web" --folder "$play" "$@"
fi
if [ "$command" = kvizomat-sady ]; then
    exec "$release/sady/kvizomat-sady" "$@"
fi
exec "$release/launcher/$command" "$@"
