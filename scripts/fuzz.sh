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
    question_file | hall_of_fame) max_len=16384 ;;
    *) max_len=4096 ;;
esac
options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$findings/")
cd "$findings"
if [ "$jobs" -le 1 ]; then
    exec "$root/build/fuzz/fuzz/fuzz_$target" "${options[@]}" \
        "$work" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target"
fi
# Independent processes that share the work corpus, each with its log here.
rm -f fuzz-*.log
"$root/build/fuzz/fuzz/fuzz_$target" "${options[@]}" -jobs="$jobs" -workers="$jobs" \
    "$work" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target" >/dev/null 2>&1 || true
runs=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' fuzz-*.log)
echo "$target: $runs runs in $jobs processes of $seconds s; findings: $(ls "$findings" | grep -cv '^fuzz-.*\.log$')"
grep -h "fuzz target\|SUMMARY" fuzz-*.log | sort | uniq -c || true
