#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a clean copy of the source tree in OUTDIR/stovrin, as a publisher would,
# and leaves the .deb in OUTDIR. The files' times and the package's time stamps are those of the last
# commit, so two builds of the same commit give the same bytes wherever they run.
# Usage: build-deb.sh OUTDIR   (DEB_BUILD_OPTIONS defaults to nocheck: the suite runs on its own)
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$1
rm -rf "$out" && mkdir -p "$out/stovrin"
out=$(cd "$out" && pwd)

# The files git knows or would take, as they stand in the working tree: no build folders, no editor files.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard \
   | xargs -0 -I{} sh -c '[ ! -e "$1" ] || printf "%s\0" "$1"' _ {} \
   | tar --null -T - -cf -) | tar -xf - -C "$out/stovrin"

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH
find "$out/stovrin" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# A publisher's build compiles everything itself, without the compiler cache the test builds use.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
if [ -z "${DEB_BUILD_OPTIONS+set}" ]; then
  export DEB_BUILD_OPTIONS="nocheck parallel=2" DEB_BUILD_PROFILES=nocheck
fi
(cd "$out/stovrin" && dpkg-buildpackage -b -us -uc) > "$out/build.log" 2>&1 \
  || { tail -n 60 "$out/build.log" >&2; echo "FAIL: dpkg-buildpackage failed, log in $out/build.log" >&2; exit 1; }
ls "$out"/*.deb
