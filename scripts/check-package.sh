#!/usr/bin/env bash
# Builds the Debian package twice, from two fresh clones of this checkout's
# last commit in folders of different names, and checks that the two are
# the same byte for byte, that lintian finds no error and no warning in
# it, and that its menu entry validates. CI runs it; so can anyone after
# scripts/install-test-deps.sh (uncommitted changes are not in the clones).
# Usage: scripts/check-package.sh [folder to keep the package in]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
keep="${1:-}"
say() { echo "check-package.sh: $*" >&2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "${packages[0]}" "$keep/"
fi
