#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same stovrin.exe, byte for byte, when built again in another folder.
set -euo pipefail
source_dir=$1
toolchain=$2
exe=$3
second=$4
rm -rf "$second"
cmake -S "$source_dir" -B "$second" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$second" --target stovrin >/dev/null
if ! cmp "$exe" "$second/stovrin.exe"; then
  echo "a second build of the same sources differs" >&2
  exit 1
fi
echo "a second build in $second gives the same $(stat -c %s "$exe") bytes"
rm -rf "$second"
