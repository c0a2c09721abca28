#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package a second time from the same sources in another folder, under another time zone, and
# wants the very same bytes as the first build.
# Usage: deb_reproducible.sh FIRST_DEB SECOND_OUTDIR
set -euo pipefail

first=$1
second_dir=$2
TZ=Pacific/Chatham "$(dirname "$0")/../../packaging/build-deb.sh" "$second_dir" >/dev/null
second=$second_dir/$(basename "$first")
[ -f "$second" ] || { echo "FAIL: the second build made no $(basename "$first")" >&2; exit 1; }
if cmp "$first" "$second"; then
  echo "PASS: two builds in different folders gave the same $(basename "$first") ($(sha256sum <"$first" | cut -c1-16)…)"
  exit 0
fi
# Which members and which files differ, to find what leaked into the build.
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -R "$first" "$contents/first"
dpkg-deb -R "$second" "$contents/second"
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
diff -r "$contents/first" "$contents/second" >&2 || true
echo "FAIL: two builds of the same sources differ" >&2
exit 1
