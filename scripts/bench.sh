#!/usr/bin/env bash
# Builds the optimised programs with the benchmarks and prints every figure
# of docs/performance.md as markdown (about two minutes). Not part of CI.
# Usage: scripts/bench.sh [files|sady|startup|output|pacing|idle|web]
#        KVIZOMAT_BENCH_SADY=PATH scripts/bench.sh sady   # another kvizomat-sady, e.g. a build from before a change
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
# The web page's first screen over a throttled link, in Debian's Chromium.
web() {
    node "$root/bench/web_first_screen.mjs" --server "$root/build/bench/web/kvizomat-web" \
        --settings-tool "$root/build/bench/tools/write_default_settings"
}
case "${1:-all}" in
    web) web ;;
    all) "$root/build/bench/bench/kvizomat_bench" all && web ;;
    *) exec "$root/build/bench/bench/kvizomat_bench" "$1" ;;
esac
