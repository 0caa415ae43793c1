#!/usr/bin/env bash
# Builds the optimised programs with the benchmarks and prints every figure
# of docs/performance.md as markdown (about two minutes). Not part of CI.
# With --package-flags the programs are built as the Debian package builds
# them (dpkg-buildflags, all hardening on; preset bench-package).
# "browser" builds the browser page too and compares its opening with a
# static page and kvizomat-web's terminal page in Chromium (a minute).
# Usage: scripts/bench.sh [--package-flags] [files|sady|startup|output|tones|pacing|idle|web|browser]
#        KVIZOMAT_BENCH_SADY=PATH scripts/bench.sh sady   # another kvizomat-sady, e.g. a build from before a change
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
preset=bench
if [ "${1:-}" = --package-flags ]; then
    preset=bench-package
    shift
fi
build="$root/build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" >/dev/null
# The web page's first screen over a throttled link, in Debian's Chromium,
# beside the same game behind shellinaboxd where Debian's shellinabox is
# installed (apt-get install shellinabox; its service need not run).
web() {
    local yardstick=()
    if command -v shellinaboxd >/dev/null; then
        yardstick=(--yardstick "$build/launcher/kvizomat")
    fi
    node "$root/bench/web_first_screen.mjs" --server "$build/web/kvizomat-web" \
        --settings-tool "$build/tools/write_default_settings" "${yardstick[@]}"
}
# The browser page beside a static page and the web page, in Chromium.
browser() {
    cmake --preset browser >/dev/null
    cmake --build --preset browser >/dev/null
    node "$root/bench/browser/page_bench.mjs" --page "$root/build/browser/browser/kvizomat.html" \
        --server "$build/web/kvizomat-web" --settings-tool "$build/tools/write_default_settings"
}
case "${1:-all}" in
    web) web ;;
    browser) browser ;;
    all) "$build/bench/kvizomat_bench" all && web && browser ;;
    *) exec "$build/bench/kvizomat_bench" "$1" ;;
esac
