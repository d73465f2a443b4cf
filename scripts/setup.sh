#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Runs as root (or with sudo).
# `setup.sh web` adds what the web page needs: emscripten, chromium, and zlib, libpng,
# libsodium and libimagequant built for WebAssembly from Debian's source packages into
# build/web-sysroot (built once, kept).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake ninja-build g++ pkg-config zlib1g-dev qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          libsodium-dev librsvg2-bin desktop-file-utils libxml2-utils shared-mime-info file dpkg-dev python3 chromium
          nlohmann-json3-dev libpng-dev libimagequant-dev)
# A display for looking at the programs' windows without a desktop (xwd takes screenshots),
# and a window manager for the tests of owned dialogs on it.
packages+=(xvfb x11-apps xdotool openbox)
if [ "${BRX_WITH_CLANG:-0}" = 1 ]; then packages+=(clang libclang-rt-dev); fi
# emscripten's optimizer needs node-acorn on a newer node than its own.
if [ "${1:-}" = web ]; then packages+=(emscripten node-acorn binaryen chromium dpkg-dev xz-utils bzip2)
  # A machine's own node and npm (which Debian's npm would conflict with) are kept.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = web ]; then
  sysroot="${BRX_WEB_SYSROOT:-$root/build/web-sysroot}"
  # The sources, exactly as Debian builds them; the libraries' version is in the stamp.
  versions="zlib libpng1.6 libsodium libimagequant"
  if [ -f "$sysroot/done" ] && [ "$(cat "$sysroot/done")" = "$versions" ]; then exit 0; fi
  rm -rf "$sysroot"
  src="$sysroot/src"
  mkdir -p "$src/apt/lists/partial" "$src/apt/cache" "$src/apt/parts" "$sysroot/include" "$sysroot/lib/pkgconfig"
  # A deb-src list of the build's own, made from the machine's own package sources: the
  # machine's apt configuration stays as it is.
  debSrc() { sed -n 's/^deb \(.*\)/deb-src \1/p' "$1"; }
  : >"$src/apt/sources.list"
  if [ -f /etc/apt/sources.list ]; then debSrc /etc/apt/sources.list >"$src/apt/sources.list"; fi
  for f in /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && debSrc "$f" >"$src/apt/parts/${f##*/}"; done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$src/apt/parts/${f##*/}"
  done
  apt_src=(-o Dir::Etc::SourceList="$src/apt/sources.list" -o Dir::Etc::SourceParts="$src/apt/parts"
           -o Dir::State::Lists="$src/apt/lists" -o Dir::Cache="$src/apt/cache" -o APT::Sandbox::User=root)
  apt-get "${apt_src[@]}" update -qq
  (cd "$src" && apt-get "${apt_src[@]}" source -qq $versions >/dev/null 2>&1)
  cflags=(-O2 -DNDEBUG)
  lib() {  # lib NAME FOLDER FILES... : compiles the C files into NAME.a
    local name=$1 dir=$2
    shift 2
    local objs=()
    for f in "$@"; do
      emcc "${cflags[@]}" -c "$dir/$f" -o "$dir/${f%.c}.o" "${extra[@]}"
      objs+=("$dir/${f%.c}.o")
    done
    emar rcs "$sysroot/lib/$name.a" "${objs[@]}"
  }
  pc() {  # pc NAME VERSION LIBS
    printf 'prefix=%s\nName: %s\nDescription: %s\nVersion: %s\nLibs: -L%s/lib %s\nCflags: -I%s/include\n' \
      "$sysroot" "$1" "$1" "$2" "$sysroot" "$3" "$sysroot" >"$sysroot/lib/pkgconfig/$1.pc"
  }
  z=$(ls -d "$src"/zlib-*/)
  # What zlib's configure does for a system with unistd.h and stdarg.h.
  sed -i 's|^#ifdef HAVE_UNISTD_H .*|#if 1|; s|^#ifdef HAVE_STDARG_H .*|#if 1|' "$z/zconf.h"
  extra=()
  lib libz "$z" adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$z/zlib.h" "$z/zconf.h" "$sysroot/include/"
  pc zlib 1.2.13 -lz
  p=$(ls -d "$src"/libpng1.6-*/)
  cp "$p/scripts/pnglibconf.h.prebuilt" "$p/pnglibconf.h"
  extra=(-I"$sysroot/include")
  lib libpng16 "$p" png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c \
    pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  cp "$sysroot/lib/libpng16.a" "$sysroot/lib/libpng.a"
  cp "$p/png.h" "$p/pngconf.h" "$p/pnglibconf.h" "$sysroot/include/"
  pc libpng 1.6.39 "-lpng16 -lz"
  q=$(ls -d "$src"/libimagequant-*/)
  extra=(-std=c99)
  lib libimagequant "$q" pam.c mediancut.c blur.c mempool.c kmeans.c nearest.c libimagequant.c
  cp "$q/libimagequant.h" "$sysroot/include/"
  pc imagequant 2.17.0 -limagequant
  # libsodium's configure comes from autogen; its own source list (Makefile.am) and the
  # few defines configure would make stand in for it.
  s=$(ls -d "$src"/libsodium-*/)
  si="$s/src/libsodium/include/sodium"
  sed -e 's/@VERSION@/1.0.18/; s/@SODIUM_LIBRARY_VERSION_MAJOR@/10/; s/@SODIUM_LIBRARY_VERSION_MINOR@/3/' \
      -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' "$si/version.h.in" >"$si/version.h"
  mapfile -t sodium_sources < <(awk '/^libsodium_la_SOURCES/{on=1;next} on&&/^$/{exit} on{gsub(/[ \t\\]/,"");if($0~/\.c$/)print}' \
    "$s/src/libsodium/Makefile.am"; echo randombytes/sysrandom/randombytes_sysrandom.c)
  extra=(-DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 -I"$si" -I"$si/private" -Wno-unused-function)
  lib libsodium "$s/src/libsodium" "${sodium_sources[@]}"
  cp -r "$si.h" "$si" "$sysroot/include/"
  pc libsodium 1.0.18 -lsodium
  echo "$versions" >"$sysroot/done"
fi
