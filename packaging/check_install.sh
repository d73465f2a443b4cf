#!/usr/bin/env bash
# check_install.sh BUILD WORK: installs the build into WORK/root and makes its Debian
# package in WORK/package, then checks both as a user's machine would see them.
set -euo pipefail
build=$1
work=$2
with_editor=${BRX_WITH_EDITOR:-0}
rm -rf "$work"
mkdir -p "$work"
root="$work/root"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$root/usr" >"$work/install.log"

programs=(BRX2 brx)
desktops=(brx2)
if [ "$with_editor" = 1 ]; then programs+=(BRXEdit); desktops+=(brxedit); fi

for p in "${programs[@]}"; do
  [ -x "$root/usr/bin/$p" ] || fail "bin/$p missing"
done
for f in brx/help/index.html brx/modules/Demo.kzf brx/modules/Demo.KZG brx/Savedgames/Demo.kzs \
         mime/packages/brx.xml; do
  [ -s "$root/usr/share/$f" ] || fail "share/$f missing"
done
for d in "${desktops[@]}"; do
  f="$root/usr/share/applications/$d.desktop"
  if [ -f "$f" ]; then
    desktop-file-validate "$f" || fail "$d.desktop does not validate"
  else
    fail "$d.desktop missing"
  fi
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$d.svg" ] || fail "scalable icon $d missing"
  for size in 16 24 32 48 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$d.png"
    [ "$(file -b "$png" 2>/dev/null | grep -o "$size x $size")" = "$size x $size" ] || fail "$png"
  done
done

# The MIME file is well formed and the desktop's own database accepts it.
xmllint --noout "$root/usr/share/mime/packages/brx.xml" || fail "brx.xml is not well formed"
mime="$work/mime"
mkdir -p "$mime/packages"
cp "$root/usr/share/mime/packages/brx.xml" "$mime/packages/"
update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database refused brx.xml"
for t in application/x-brx-module application/x-brx-saved-game text/x-brx-save; do
  [ -f "$mime/$t.xml" ] || fail "MIME type $t not defined"
done

# Installed programs answer without a display and name their version: with no display
# and the X backend asked for, a program that started Qt would fail.
nodisplay() { timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@" 2>/dev/null; }
nodisplay "$root/usr/bin/brx" --version | grep -q '^brx [0-9]' || fail "brx --version"
for p in BRX2 BRXEdit; do
  if [ "$p" = BRXEdit ] && [ "$with_editor" != 1 ]; then continue; fi
  nodisplay "$root/usr/bin/$p" --version | grep -q "^$p [0-9]" || fail "$p --version"
  nodisplay "$root/usr/bin/$p" --help | grep -q "^Usage: $p" || fail "$p --help"
done
# ... and a start without one is refused by Qt, so the checks above mean something.
if (nodisplay "$root/usr/bin/BRX2" </dev/null) >/dev/null 2>&1; then fail "BRX2 started without a display"; fi

# What the file manager offers: a double-click opens modules and saved games in BRX2 (the
# first program the cache names), and "Open with" offers BRXEdit for modules, with the file.
apps="$work/applications"
mkdir -p "$apps"
cp "$root"/usr/share/applications/*.desktop "$apps/"
update-desktop-database "$apps" || fail "update-desktop-database refused the .desktop files"
handlers() { sed -n "s|^$1=||p" "$apps/mimeinfo.cache"; }
modules=$(handlers application/x-brx-module)
[ "${modules%%;*}" = brx2.desktop ] || fail "modules do not open in BRX2 first: $modules"
for t in application/x-brx-saved-game text/x-brx-save; do
  [ "$(handlers "$t")" = "brx2.desktop;" ] || fail "$t handlers: $(handlers "$t")"
done
grep -qx 'Exec=BRX2 %f' "$apps/brx2.desktop" || fail "BRX2 is not started with the file"
if [ "$with_editor" = 1 ]; then
  grep -q 'brxedit.desktop;' <<<"$modules" || fail "modules lack Open with BRXEdit: $modules"
  grep -qx 'Exec=BRXEdit %f' "$apps/brxedit.desktop" || fail "BRXEdit is not started with the file"
fi

# The package: its files and the dependencies dpkg-shlibdeps found for the linked libraries.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
  contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
  for f in ./usr/bin/BRX2 ./usr/bin/brx ./usr/share/applications/brx2.desktop \
           ./usr/share/mime/packages/brx.xml ./usr/share/brx/modules/Demo.kzf \
           ./usr/share/brx/Savedgames/Demo.kzs ./usr/share/icons/hicolor/48x48/apps/brx2.png; do
    grep -qx "$f" <<<"$contents" || fail "package lacks $f"
  done
  if [ "$with_editor" = 1 ]; then
    for f in ./usr/bin/BRXEdit ./usr/share/applications/brxedit.desktop \
             ./usr/share/icons/hicolor/48x48/apps/brxedit.png ./usr/share/icons/hicolor/scalable/apps/brxedit.svg; do
      grep -qx "$f" <<<"$contents" || fail "package lacks $f"
    done
  fi
  if grep -q -e '/tests/' -e 'make_demo' <<<"$contents"; then fail "package carries build tools"; fi
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libc6 libstdc++6 libqt6widgets6 libpng16-16; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Package)" = brx ] || fail "package name"
  # The Description as policy writes it: the summary, then lines that start with one space,
  # an empty line written " .".
  description=$(dpkg-deb -f "$deb" Description)
  [ "$(head -n 1 <<<"$description")" = "Play hex-map board wargames by e-mail" ] || fail "Description summary: $description"
  body=$(tail -n +2 <<<"$description")
  [ "$(wc -l <<<"$body")" -ge 3 ] || fail "Description has no long text: $description"
  while IFS= read -r l; do
    [[ "$l" == " ."  || ( "$l" == " "[!\ ]* && "$l" != " ;"* ) ]] || fail "Description line not as policy writes it: '$l'"
  done <<<"$body"
  grep -qx ' \.' <<<"$body" || fail "Description lacks its paragraph break: $description"
else
  fail "no package made"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed tree and package are as expected"
