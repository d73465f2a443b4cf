#!/usr/bin/env bash
# Runs a Qt test on a screen of its own (Xvfb): first without a window manager, then under
# openbox. Exit 77 (skipped) only when no X server can start.
set -u
binary=$1
if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh installs it)"
  exit 77
fi
for tool in openbox; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: run scripts/setup.sh"; exit 1; }
done
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if ! [ -s "$work/display" ]; then
  echo "SKIP: no X server could start: $(tail -3 "$work/xvfb.log")"
  kill "$server" 2>/dev/null
  rm -rf "$work"
  exit 77
fi
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# The sanitizer build: what the system's D-Bus library keeps is not ours to free.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan_system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
echo "== without a window manager"
"$binary" || status=1
echo "== under openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
sleep 1
"$binary" || status=1
kill "$manager" 2>/dev/null
wait "$manager" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$work"
exit $status
