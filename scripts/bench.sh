#!/usr/bin/env bash
# Builds optimised (with the Qt backend when its packages are there, so that the Qt suites
# run too), runs every benchmark suite and prints one table: each benchmark's ratio beside
# its goal from bench/goals.txt, held or not. Arguments go to every suite (for example
# --benchmark_filter=Repaint). BRX_BENCH_REPETITIONS (default 5) sets the repetitions; the
# table shows their medians.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "${BRX_SKIP_SETUP:-0}" = 1 ] || "$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/bench}"
qt="${BRX_QT:-}"
if [ -z "$qt" ]; then
  qt=OFF
  dpkg-query -W -f='${Status}' qt6-base-dev 2>/dev/null | grep -q "install ok installed" && qt=ON
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF -DBRX_QT="$qt" -DBRX_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${BRX_JOBS:-4}" >&2

results="$build/bench-results"
mkdir -p "$results"
rm -f "$results"/*.json
for b in "$build"/bench/*_bench; do
  name=$(basename "$b")
  echo "== $name" >&2
  "$b" --benchmark_repetitions="${BRX_BENCH_REPETITIONS:-5}" --benchmark_report_aggregates_only=true \
    --benchmark_counters_tabular=true --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" >&2 ||
    echo "$name failed" >&2
done

python3 - "$root/bench/goals.txt" "$results" <<'PY'
import fnmatch, glob, json, os, re, sys

goals_path, results = sys.argv[1], sys.argv[2]
goals = []
for line in open(goals_path, encoding="utf-8"):
    line = line.split("#", 1)[0].strip()
    if not line:
        continue
    suite, pattern, counter, limit = line.split()[:4]
    goals.append((suite, pattern, counter, float(limit)))

# suite -> {benchmark name: {counter: median}}
runs = {}
for path in sorted(glob.glob(os.path.join(results, "*.json"))):
    suite = os.path.basename(path)[:-5]
    try:
        data = json.load(open(path, encoding="utf-8"))
    except (OSError, ValueError):
        continue
    medians = runs.setdefault(suite, {})
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = re.sub(r"(/(manual_time|real_time|iterations:\d+|repeats:\d+))+$", "", b.get("run_name", b["name"]))
        medians[name] = {k: v for k, v in b.items() if isinstance(v, (int, float))}

rows, covered = [], set()
for suite_glob, pattern, counter, limit in goals:
    found = False
    for suite in sorted(s for s in runs if fnmatch.fnmatch(s, suite_glob)):
        for name, counters in runs[suite].items():
            if not re.fullmatch(pattern, name) or counter not in counters:
                continue
            found = True
            covered.add((suite, name, counter))
            value = counters[counter]
            rows.append((f"{suite} {name}", counter, f"{value:.2f}", f"<= {limit:g}",
                         "held" if value <= limit else "NOT HELD"))
    if not found:
        rows.append((f"{suite_glob} {pattern}", counter, "-", f"<= {limit:g}", "missing"))
for suite in sorted(runs):
    for name, counters in runs[suite].items():
        for counter in sorted(c for c in counters if (c == "ratio" or c.endswith("_ratio") or c.startswith("ratio_")) and not c.endswith("_ms")):
            if (suite, name, counter) not in covered:
                rows.append((f"{suite} {name}", counter, f"{counters[counter]:.2f}", "-", "no goal"))

head = ("benchmark", "counter", "ratio", "goal", "")
widths = [max(len(r[i]) for r in rows + [head]) for i in range(5)]
for r in [head] + rows:
    print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
missed = sum(r[4] == "NOT HELD" for r in rows)
print(f"\n{missed} goal(s) not held, {sum(r[4] == 'missing' for r in rows)} missing")
PY
