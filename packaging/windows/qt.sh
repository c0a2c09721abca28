#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the static Qt that the Windows cross-build links, once, from Debian's own qt6-base source package
# (the same version as the host's Qt), into a cache outside the checkout; prints the installed Qt's folder.
# The cache is keyed by the source version, the configure line and the toolchain, so a changed line builds anew
# and every other run, from any checkout on this machine, reuses it.
set -euo pipefail
# Everything the build says goes to the error output; the standard output carries only the folder.
exec 3>&1 1>&2
here=$(cd "$(dirname "$0")" && pwd)

source_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
configure_options=(
  -release -static -static-runtime -opensource -confirm-license
  -xplatform win32-g++ -qt-host-path /usr
  -nomake examples -nomake tests
  -qt-zlib -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion -no-zstd
  -no-opengl -no-dbus -no-icu
  -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent -no-feature-xml
  # Debian's repacked source has no wintab, which MinGW-w64 does not ship either.
  -no-feature-tabletevent
  # Without Direct2D the Windows plugin still calls the DirectWrite 3 font database, so both go.
  -no-feature-direct2d -no-feature-directwrite3
)
# The layout of what the cache keeps; a change to it builds anew.
layout=2
key=$(printf '%s\n' "$layout" "$source_version" "${configure_options[@]}" | cat - "$here/mingw-w64.cmake" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/stovrin
prefix=$cache/qt-${source_version%%+*}-win64-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix" >&3
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial" "$prefix"
# The installed Qt names its toolchain file by absolute path: it lives with the Qt, not in a checkout.
cp "$here/mingw-w64.cmake" "$prefix/mingw-w64.cmake"

# The source package comes from the archives this machine's apt already uses, through a private copy of its
# source lists with each "deb" entry turned into "deb-src", so the machine's own apt configuration stays as it
# is. Deb822 files are copied whole, so their every URI, suite and option (Enabled, Signed-By) still counts.
mkdir -p "$work/sources.list.d"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list"
done > "$work/sources.list"
for list in /etc/apt/sources.list.d/*.sources; do
  [ -f "$list" ] && sed 's/^Types:.*$/Types: deb-src/' "$list" > "$work/sources.list.d/$(basename "$list")"
done
apt=(apt-get -q -o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/sources.list.d"
     -o Dir::State::Lists="$work/lists")
"${apt[@]}" update
(cd "$work" && "${apt[@]}" source "qt6-base=$source_version")
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
# The source package as fetched (its signed .dsc and the tarballs) and the configure line stay with the Qt:
# a published stovrin.exe contains this Qt, so its corresponding source is shipped beside it.
mkdir -p "$prefix/source"
cp "$work"/qt6-base_*.dsc "$work"/qt6-base_*.tar.* "$prefix/source/"
printf '%s\n' "configure -prefix <prefix> ${configure_options[*]} -- -G Ninja \\" \
  "  -DCMAKE_TOOLCHAIN_FILE=<prefix>/mingw-w64.cmake -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake" \
  > "$prefix/source/configure-line.txt"

mkdir -p "$work/build"
cd "$work/build"
"$src/configure" -prefix "$prefix" "${configure_options[@]}" -- \
  -G Ninja -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build . --parallel "$(nproc)"
cmake --install .
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix" >&3
