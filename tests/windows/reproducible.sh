#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same stovrin.exe, byte for byte, when built again in another folder, and the same
# zip, also when built in other time zones (a zip keeps its entries' times as local times).
set -euo pipefail
source_dir=$1
toolchain=$2
exe=$3
second=$4
zip=$5
rm -rf "$second"
# The second build compiles everything itself, without the compiler cache the first one may have used.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
cmake -S "$source_dir" -B "$second" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$second" --target stovrin >/dev/null
if ! cmp "$exe" "$second/stovrin.exe"; then
  echo "a second build of the same sources differs" >&2
  exit 1
fi
echo "a second build in $second gives the same $(stat -c %s "$exe") bytes"
zip_name=$(basename "$zip")
for zone in Pacific/Kiritimati America/Los_Angeles; do
  rm -f "$second/$zip_name"
  TZ=$zone cmake --build "$second" --target "$zip_name" >/dev/null
  if ! cmp "$zip" "$second/$zip_name"; then
    echo "the zip built with TZ=$zone differs from the first one" >&2
    exit 1
  fi
done
echo "the zip built with TZ=Pacific/Kiritimati and TZ=America/Los_Angeles is the same $(stat -c %s "$zip") bytes"
rm -rf "$second"
