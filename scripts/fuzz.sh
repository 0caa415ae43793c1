#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) and runs one of them for the given time on as many processes.
# Starts from the kept inputs in fuzz/corpus/TARGET and fuzz/regressions/TARGET;
# what it learns goes to build/fuzz/work/TARGET, findings to
# build/fuzz/findings/TARGET/. Not part of CI.
# Usage: scripts/fuzz.sh TARGET [SECONDS=60] [JOBS=1]
#        scripts/fuzz.sh list
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:-}"
seconds="${2:-60}"
jobs="${3:-1}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
targets=$(cd "$root/build/fuzz/fuzz" && ls fuzz_* | sed 's/^fuzz_//' | grep -v '\.' || true)
if [ -z "$target" ] || [ "$target" = list ] || ! grep -qx "$target" <<<"$targets"; then
    echo "usage: $0 TARGET [SECONDS] [JOBS]; targets:" $targets >&2
    [ "$target" = list ] && exit 0 || exit 64
fi

work="$root/build/fuzz/work/$target"
findings="$root/build/fuzz/findings/$target"
mkdir -p "$work" "$findings" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"
# Per-target limits: the longest input worth trying.
case "$target" in
    question_file) max_len=16384 ;;
    *) max_len=4096 ;;
esac
options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$findings/")
# Several processes share the work corpus; a finding does not stop the others.
[ "$jobs" -gt 1 ] && options+=(-fork="$jobs" -ignore_crashes=1)
cd "$findings"
exec "$root/build/fuzz/fuzz/fuzz_$target" "${options[@]}" \
    "$work" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"
