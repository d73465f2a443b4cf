#!/usr/bin/env bash
# Builds the programs and starts the player on the bundled demo module.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/release}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"
bin="$build/bin"
# The demo module is made by the build into bin/modules/; a saved game may follow.
exec "$bin/BRX2" "$bin/modules/Demo.kzf" "$@"
