#!/usr/bin/env bash
# Builds the optimised programs with the benchmarks and prints every figure
# of docs/performance.md as markdown (about two minutes). Not part of CI.
# Usage: scripts/bench.sh [files|sady|startup|output|pacing|idle]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
exec "$root/build/bench/bench/kvizomat_bench" "${1:-all}"
