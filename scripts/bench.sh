#!/usr/bin/env bash
# Builds optimised and runs the benchmark suites (not part of the test run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF -DBRX_QT=OFF -DBRX_BENCH=ON
cmake --build "$build" --parallel "${BRX_JOBS:-$(nproc)}"
for b in "$build"/bench/*_bench; do
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true "$@"
done
