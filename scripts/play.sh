#!/usr/bin/env bash
# Builds the programs and starts one of them (the game by default) in the
# play folder of this checkout, preparing the folder's data files the first
# time. Installs only what building and playing need: for the terminal
# programs the compiler and the C libraries; the browser version's npm
# packages where npm can fetch them (web: Node.js and npm too, and without
# them the web server is not started).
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

web_build=AUTO
if [ "$command" = kvizomat-web ]; then
    "$root/scripts/install-play-deps.sh" --web
else
    "$root/scripts/install-play-deps.sh"
    # Its progress goes to standard error as it comes; its reason is kept.
    if ! { reason="$("$root/scripts/install-page-packages.sh" 2>&1 1>&3)"; } 3>&2; then
        say "the browser version is left out: $reason; building the terminal game"
        web_build=OFF
    fi
fi
release="$root/build/release"
log="$root/build/play-build.log"
mkdir -p "$root/build"
if [ -x "$release/launcher/$command" ]; then
    say "checking the build"
else
    say "building, the first time takes about a minute"
fi
# Presets are found in the source folder, wherever the script is started from.
# The page is left out where its packages are not there, instead of npm
# being tried again at configure time.
if ! (cd "$root" && cmake --preset release -DKVIZOMAT_WEB="$web_build" && cmake --build --preset release) \
    >"$log" 2>&1; then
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
