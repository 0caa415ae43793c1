#!/usr/bin/env bash
# Builds the Debian package twice, from two fresh clones of this checkout's
# last commit in folders of different names, and checks that the two are
# the same byte for byte, that lintian finds no error and no warning in
# it, that its menu entry validates, and that the browser page it holds is
# served at /offline/ by its own kvizomat-web, run from the unpacked package. CI runs it; so can anyone after
# scripts/install-test-deps.sh (uncommitted changes are not in the clones).
# Usage: scripts/check-package.sh [folder to keep the package in]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
keep="${1:-}"
say() { echo "check-package.sh: $*" >&2; }

work="$(mktemp -d)"
server=
stop_server() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        server=
    fi
}
trap 'stop_server; rm -rf "$work"' EXIT
# Every time in the package is the commit's; the clones' own file times and
# the build folders' names must leave no trace.
SOURCE_DATE_EPOCH="$(git -C "$root" log -1 --format=%ct)"
export SOURCE_DATE_EPOCH
packages=()
for clone in first "the second clone"; do
    source="$work/$clone"
    git clone --quiet --no-hardlinks "$root" "$source"
    # The page's packages as a player's build gets them, without fetching
    # them again where this checkout has them.
    if [ -d "$root/web/node_modules/@xterm/xterm" ]; then
        mkdir -p "$source/web/node_modules/@xterm"
        cp -a "$root/web/node_modules/@xterm/xterm" "$source/web/node_modules/@xterm/"
    fi
    say "building the package in $source"
    if ! (cd "$source" && cmake --workflow --preset package) >"$work/$clone.log" 2>&1; then
        tail -n 40 "$work/$clone.log" >&2
        say "the package build failed"
        exit 1
    fi
    packages+=("$(ls "$source"/build/package/kvizomat_*.deb)")
done

if ! cmp "${packages[0]}" "${packages[1]}"; then
    say "the two builds differ:"
    diff <(dpkg-deb -c "${packages[0]}") <(dpkg-deb -c "${packages[1]}") >&2 || true
    diff <(dpkg-deb -I "${packages[0]}" md5sums) <(dpkg-deb -I "${packages[1]}" md5sums) >&2 || true
    exit 1
fi
say "the two builds are the same: $(sha256sum "${packages[0]}" | cut -d' ' -f1)"

# lintian as Debian's archive runs it, every tag shown; any error or
# warning fails.
lintian --display-info --display-experimental --pedantic --fail-on error,warning "${packages[0]}" >&2 || {
    say "lintian found errors or warnings"
    exit 1
}
say "lintian: no error, no warning"

mkdir -p "$work/contents"
dpkg-deb -x "${packages[0]}" "$work/contents"
desktop-file-validate "$work/contents/usr/share/applications/kvizomat.desktop"
say "desktop-file-validate: the menu entry is valid"

# The page, and the package's server serving it: kvizomat-web finds the
# page's folder beside itself, as installed.
page="$work/contents/usr/share/kvizomat"
for file in kvizomat.html offline/index.html offline/index.js offline/index.wasm offline/licenses.txt; do
    if [ ! -s "$page/$file" ]; then
        say "the package holds no /usr/share/kvizomat/$file"
        exit 1
    fi
done
mkdir "$work/home"
# A player's first start: the game folder made in a new home.
(cd "$work/home" && exec env -u KVIZOMAT_DIR -u XDG_DATA_HOME LC_ALL=C.UTF-8 LANGUAGE= HOME="$work/home" \
    "$work/contents/usr/games/kvizomat-web" --listen 127.0.0.1:0) >"$work/web.out" 2>&1 &
server=$!
port=
for _ in $(seq 100); do
    port="$(sed -n 's/^kvizomat-web: .* 127\.0\.0\.1:\([0-9][0-9]*\).*/\1/p' "$work/web.out" | head -n 1)"
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$port" ]; then
    cat "$work/web.out" >&2
    say "the package's kvizomat-web did not start"
    exit 1
fi
for name in "" index.html index.js index.wasm licenses.txt; do
    if ! curl --silent --show-error --fail --compressed --output "$work/served" \
        "http://127.0.0.1:$port/offline/$name" || ! cmp --quiet "$work/served" "$page/offline/${name:-index.html}"; then
        say "the package's kvizomat-web does not serve its page's offline/${name:-index.html} at /offline/$name"
        exit 1
    fi
done
stop_server
say "kvizomat-web serves the package's page at /offline/"

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "${packages[0]}" "$keep/"
fi
