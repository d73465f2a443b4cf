#!/usr/bin/env bash
# Builds every test twice, with AddressSanitizer and UndefinedBehaviorSanitizer (Debug) and
# optimised (Release), warnings as errors in both, and runs them headless through CTest;
# then the web page's tests against that Release build (scripts/web.sh test).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${BRX_BUILD_DIR:-$root/build/test}"
export QT_QPA_PLATFORM=offscreen
run() {
  local dir=$1
  shift
  cmake -S "$root" -B "$dir" -G Ninja -DBRX_TESTS=ON -DBRX_WERROR=ON "$@"
  cmake --build "$dir" --parallel "$(nproc)"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
}
run "$build" -DCMAKE_BUILD_TYPE=Debug -DBRX_SANITIZE=ON
run "$build-release" -DCMAKE_BUILD_TYPE=Release -DBRX_SANITIZE=OFF
BRX_DESKTOP_BUILD="$build-release" "$root/scripts/web.sh" test
