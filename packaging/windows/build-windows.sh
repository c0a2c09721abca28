#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds Stovrin for 64-bit Windows on Debian into build-windows/: stovrin.exe, the installer and the
# zip; with "test", also the Windows tests, run under Wine on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/../.."

mode=${1:-build}
case "$mode" in
  build|test) ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

# apt_install, install_build_dependencies and install_tools, shared with build.sh.
. packaging/install-packages.sh

# What building the program needs is debian/control's Build-Depends, as for Linux: the host's Qt supplies the
# tools (moc, rcc) and the translations.
install_build_dependencies
# Windows adds the cross-compiler, the tools of the installer, the zip and the source archive, and what fetches
# Qt's source package for the Windows Qt.
packages=(
  git dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 nsis icoutils
  imagemagick zip
)
# The tests run Debian 13's Wine in a system of its own that debootstrap makes and bubblewrap enters; the X
# server, the window manager and the tools that drive and read the screen are this machine's.
if [ "$mode" = test ]; then
  packages+=(debootstrap debian-archive-keyring bubblewrap xvfb xauth openbox xdotool x11-utils xclip imagemagick unzip)
  # The zip built in other time zones.
  packages+=(tzdata)
fi
install_tools "${packages[@]}"

STOVRIN_WINDOWS_QT=$(packaging/windows/qt.sh)
export STOVRIN_WINDOWS_QT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
testing=OFF
[ "$mode" = test ] && testing=ON
cmake --preset windows -DBUILD_TESTING=$testing
cmake --build build-windows
if [ "$mode" = build ]; then
  exit 0
fi

STOVRIN_DEBIAN13=$(packaging/windows/debian13.sh)
export STOVRIN_DEBIAN13
xvfb-run -a -s "-screen 0 1280x1024x24" tests/windows/session.sh "$PWD/build-windows/wineprefix" \
  ctest --test-dir build-windows --output-on-failure -j2
