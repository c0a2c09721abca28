#!/usr/bin/env bash
# Sets up a Debian 12 machine for Stovrin, builds it, then starts it (run) or runs every test (test).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-base-dev-tools libgl-dev
  fonts-liberation2 fonts-dejavu-core
)
if [ "$mode" = test ]; then
  # The real-window and packaging tests: an X server, a window manager, input and screenshot tools.
  packages+=(
    xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
    desktop-file-utils appstream dpkg-dev
  )
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build

if [ "$mode" = run ]; then
  exec build/stovrin
fi
ctest --test-dir build --output-on-failure -j2
