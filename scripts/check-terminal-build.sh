#!/usr/bin/env bash
# Builds and tests the terminal programs as a player without Node gets them:
# a fresh clone of this checkout's last commit (no web/node_modules),
# configured with npm and node off the search path. The web part must be
# left out with its one line, and its tests skipped with their reason;
# everything else must build and pass. Then scripts/play.sh in the same
# clone, without npm and with an unreachable registry, must say so in one
# line and go on to the terminal programs. CI runs it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
say() { echo "check-terminal-build.sh: $*" >&2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
git clone --quiet "$root" "$work/source"

# A search path of every program here but Node's.
mkdir "$work/bin"
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
    [ -d "$folder" ] || continue
    for program in "$folder"/*; do
        name="$(basename "$program")"
        case "$name" in npm | npx | node | nodejs | corepack) continue ;; esac
        [ -e "$work/bin/$name" ] || ln -s "$program" "$work/bin/$name"
    done
done
if PATH="$work/bin" command -v npm >/dev/null 2>&1; then
    say "npm is still on the search path"
    exit 1
fi

log="$work/build.log"
say "building and testing the terminal programs in $work/source without Node"
if ! (cd "$work/source" && PATH="$work/bin" cmake --workflow --preset dev) >"$log" 2>&1; then
    mkdir -p "$root/build"
    cp "$log" "$root/build/check-terminal-build.log"
    tail -n 60 "$log" >&2
    say "the build or its tests failed; all of its output is in build/check-terminal-build.log"
    exit 1
fi
grep -q "^Left out: the web page and kvizomat-web, as web/node_modules is missing and npm is not on the search path" "$log" || {
    say "configure did not say that the web part is left out"
    exit 1
}
for suite in WebServer WebBrowser; do
    grep -q "$suite.LeftOut .*Skipped" "$log" || {
        say "$suite's tests were not skipped with their reason"
        exit 1
    }
done
if [ -e "$work/source/web/node_modules" ] || [ -e "$work/source/build/dev/web" ]; then
    say "the web part was built after all"
    exit 1
fi
grep -E "tests passed|tests failed" "$log" >&2
say "the terminal programs build and pass without Node"

# A player's start: play.sh says in one line why the browser version is
# left out and goes on, without npm and with an npm whose registry cannot
# be reached (a closed port on this machine).
play_check() {
    local case="$1" expected="$2"
    shift 2
    if ! (cd "$work/source" && "$@" scripts/play.sh sady list) >"$work/play.out" 2>"$work/play.err"; then
        cat "$work/play.err" >&2
        say "play.sh failed $case"
        exit 1
    fi
    if [ "$(grep -c "^play.sh: the browser version is left out: $expected" "$work/play.err")" != 1 ] ||
        ! grep -q "^NN " "$work/play.out"; then
        cat "$work/play.err" "$work/play.out" >&2
        say "play.sh did not say in one line that the browser version is left out $case, or did not go on"
        exit 1
    fi
}
play_check "without npm" "npm is not installed" env PATH="$work/bin"
if command -v npm >/dev/null 2>&1; then
    play_check "when the registry cannot be reached" "npm could not install the page's packages" \
        env npm_config_registry=https://127.0.0.1:9/ npm_config_fetch_retries=0
fi
say "play.sh leaves the browser version out in one line and plays the terminal programs"
