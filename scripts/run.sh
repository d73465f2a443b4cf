#!/usr/bin/env bash
# Builds the programs and starts the player on the bundled demo module and its set-up game
# (or on the files given). The player's own files (prefs.cfg, pb.tmp, modules/, Savedgames/)
# go to $BRX_HOME, by default the user's data folder, so that deleting the build loses no game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
bin="$build/bin"
export BRX_HOME="${BRX_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/brx}"
if [ $# -gt 0 ]; then exec "$bin/BRX2" "$@"; fi
# The demo module and its set-up game are made by the build into bin/.
exec "$bin/BRX2" "$bin/modules/Demo.kzf" "$bin/Savedgames/Demo.kzs"
