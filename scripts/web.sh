#!/usr/bin/env bash
# The player as a web page, built with emscripten into build/web/ (static files: serve them
# from any web server).
#   scripts/web.sh          builds the page (and the web build of brx, run by node)
#   scripts/web.sh serve    builds it and serves build/web/ on http://localhost:8000/
#   scripts/web.sh test     builds it and runs the web tests
#   scripts/web.sh bench    builds it and measures it against the desktop build
# BRX_DESKTOP_BUILD names a desktop build folder to compare with (default build/rel).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" web
jobs="${BRX_JOBS:-4}"
desktop="${BRX_DESKTOP_BUILD:-$root/build/rel}"
node_build="$root/build/web-node"
# This emscripten's optimizer needs Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The desktop programs: the demo's files come from there, and the tests compare with them.
if [ ! -f "$desktop/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$desktop" --parallel "$jobs" --target brx demo_module demo_game

emcmake cmake -S "$root" -B "$node_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_WERROR=ON >/dev/null
cmake --build "$node_build" --parallel "$jobs" --target brx

# The page: the player, the demo from the desktop build, the help pages.
page_build="$root/build/web-page"
emcmake cmake -S "$root" -B "$page_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRX_WERROR=ON \
  -DBRX_WEB_BUNDLE="$desktop/bin" >/dev/null
cmake --build "$page_build" --parallel "$jobs" --target BRX2 player_help
out="$root/build/web"
rm -rf "$out.new"
mkdir -p "$out.new"
cp "$page_build"/bin/BRX2.js "$page_build"/bin/BRX2.wasm "$page_build"/bin/BRX2.data "$out.new/"
cp "$root"/platform/web/page/* "$out.new/"
cp -r "$page_build/bin/help" "$out.new/help"
rm -rf "$out"
mv "$out.new" "$out"

case "${1:-}" in
  serve)
    echo "BRX2 is at http://localhost:${BRX_PORT:-8000}/ (Ctrl+C stops)"
    cd "$out" && exec python3 -m http.server --bind 127.0.0.1 "${BRX_PORT:-8000}"
    ;;
  test | bench)
    tests="$root/platform/web/tests"
    # puppeteer-core from the npm registry drives the machine's own chromium.
    if [ ! -d "$tests/node_modules/puppeteer-core" ] || [ "$tests/package-lock.json" -nt "$tests/node_modules" ]; then
      (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
    fi
    export BRX_DESKTOP_BIN="$desktop/bin" BRX_WEB_TOOL="$node_build/bin/brx.js" BRX_WEB_PAGE="$out"
    if [ "$1" = bench ]; then exec node "$tests/bench.mjs"; fi
    node --test --test-concurrency=1 "$tests/cross_program.test.mjs" "$tests/page.test.mjs"
    ;;
esac
