#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any is missing. Runs as root (or with sudo).
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config zlib1g-dev qt6-base-dev libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          libsodium-dev librsvg2-bin desktop-file-utils libxml2-utils shared-mime-info file dpkg-dev python3
          nlohmann-json3-dev libpng-dev libimagequant-dev)
# A display for looking at the programs' windows without a desktop (xwd takes screenshots),
# and a window manager for the tests of owned dialogs on it.
packages+=(xvfb x11-apps xdotool openbox)
if [ "${BRX_WITH_CLANG:-0}" = 1 ]; then packages+=(clang libclang-rt-dev); fi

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
