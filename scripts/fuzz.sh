#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs one of them: scripts/fuzz.sh module_file_fuzz [seconds]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BRX_WITH_CLANG=1 "$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/fuzz}"
CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON \
  -DBRX_FUZZ=ON -DBRX_TESTS=OFF -DBRX_QT=OFF
target="${1:-module_file_fuzz}"
cmake --build "$build" --target "$target"
case "$target" in
  module_file_fuzz) corpus="$root/common/testdata/fuzz/module" ;;
  dib_fuzz) corpus="$root/common/testdata/fuzz/dib" ;;
  playback_reader_fuzz | report_fuzz) corpus="$root/player/playback/testdata/fuzz" ;;
  saved_game_fuzz) corpus="$root/player/savegame/testdata/fuzz/saved" ;;
  text_save_fuzz) corpus="$root/player/savegame/testdata/fuzz/text" ;;
  *) corpus="" ;;
esac
work=$(mktemp -d)
cp -r "$corpus"/. "$work"/
"$build/fuzz/$target" "$work" -max_total_time="${2:-60}"
