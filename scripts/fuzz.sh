#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs them:
#   scripts/fuzz.sh TARGET [SECONDS]   one target (default module_file_fuzz, 60 seconds)
#   scripts/fuzz.sh all [SECONDS]      every target in turn, then executions, speed (and whether
#                                      it makes 10 M executions in 20 minutes on 4 cores) and
#                                      coverage of each
#   scripts/fuzz.sh list               the targets
# Each run starts from the target's seed corpus (testdata/fuzz/ beside its code) in a fresh
# folder; BRX_FUZZ_KEEP=FOLDER keeps the grown corpora there instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

# target and seed corpus, one a line
targets="module_file_fuzz common/testdata/fuzz/module
dib_fuzz common/testdata/fuzz/dib
playback_reader_fuzz player/playback/testdata/fuzz
report_fuzz player/playback/testdata/fuzz
roll_check_fuzz player/combat/testdata/fuzz/rolls
saved_game_fuzz player/savegame/testdata/fuzz/saved
game_load_fuzz player/savegame/testdata/fuzz/saved
text_save_fuzz player/savegame/testdata/fuzz/text
preferences_fuzz player/core/testdata/fuzz/prefs
password_fuzz player/core/testdata/fuzz/password
text_encoding_fuzz platform/testdata/fuzz/text_encoding
play_script_fuzz tools/brx/testdata/fuzz/play_script
json_writer_fuzz tools/brx/testdata/fuzz/json
history_index_fuzz player/history/testdata/fuzz/index

picture_fuzz common/testdata/fuzz/picture
unit_table_fuzz editor/units/testdata/fuzz/unit_table
window_settings_fuzz platform/testdata/fuzz/window_settings
module_load_fuzz editor/core/testdata/fuzz/module_load"

if [ "${1:-}" = list ]; then
  echo "$targets" | cut -d' ' -f1
  exit 0
fi

BRX_WITH_CLANG=1 "$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/fuzz}"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON \
  -DBRX_FUZZ=ON -DBRX_TESTS=OFF -DBRX_QT=OFF >/dev/null

target="${1:-module_file_fuzz}"
seconds="${2:-60}"

# Runs one target; its log goes to $log.
run_one() {
  local name=$1 seeds=$2 log=$3 work
  if [ -n "${BRX_FUZZ_KEEP:-}" ]; then
    work="$BRX_FUZZ_KEEP/$name"
    mkdir -p "$work"
  else
    work=$(mktemp -d)
  fi
  cp -r "$root/$seeds"/. "$work"/
  local status=0
  "$build/fuzz/$name" "$work" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/$name-" \
    >"$log" 2>&1 || status=$?
  [ -n "${BRX_FUZZ_KEEP:-}" ] || rm -rf "$work"
  return $status
}

if [ "$target" = all ]; then
  cmake --build "$build" -j"${BRX_JOBS:-4}"
  logs=$(mktemp -d)
  failed=0
  # Fast enough when one process a core on 4 cores passes 10 M executions in 20 minutes:
  # 10,000,000 / (4 x 1200 s), about 2,084 a second each. A short run measures the start,
  # where the corpus is small: a long run is slower.
  printf '%-22s %14s %10s %8s %9s  %s\n' target executions per_second cov 10M_in_20m result
  while read -r name seeds; do
    result=ok
    run_one "$name" "$seeds" "$logs/$name.log" || { result="FOUND (see $logs/$name.log)"; failed=1; }
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$logs/$name.log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$logs/$name.log" | tail -1 | cut -d' ' -f2)
    fast=no
    [ -n "$rate" ] && [ "$rate" -ge 2084 ] && fast=yes
    printf '%-22s %14s %10s %8s %9s  %s\n' "$name" "${execs:-?}" "${rate:-?}" "${cov:-?}" "$fast" "$result"
  done <<<"$targets"
  exit $failed
fi

seeds=$(echo "$targets" | awk -v t="$target" '$1 == t { print $2 }')
[ -n "$seeds" ] || { echo "unknown fuzz target '$target'; scripts/fuzz.sh list names them" >&2; exit 2; }
cmake --build "$build" -j"${BRX_JOBS:-4}" --target "$target"
work=$(mktemp -d)
cp -r "$root/$seeds"/. "$work"/
"$build/fuzz/$target" "$work" -max_total_time="$seconds" -print_final_stats=1
