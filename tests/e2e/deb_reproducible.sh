#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package a second time from the same sources in another folder, under another time zone, and
# wants the very same bytes as the first build, for the package and for its debug symbols.
# Usage: deb_reproducible.sh FIRST_DEB SECOND_OUTDIR
set -euo pipefail

first_dir=$(dirname "$1")
second_dir=$2
TZ=Pacific/Chatham "$(dirname "$0")/../../packaging/build-deb.sh" "$second_dir" >/dev/null
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
differ=0
for first in "$first_dir"/*.deb; do
  name=$(basename "$first")
  second=$second_dir/$name
  [ -f "$second" ] || { echo "FAIL: the second build made no $name" >&2; differ=1; continue; }
  if cmp "$first" "$second"; then
    echo "ok: $name is the same in both builds ($(sha256sum <"$first" | cut -c1-16)…)"
    continue
  fi
  # Which files differ, to find what leaked into the build.
  differ=1
  dpkg-deb -R "$first" "$contents/first-$name"
  dpkg-deb -R "$second" "$contents/second-$name"
  diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  diff -r "$contents/first-$name" "$contents/second-$name" >&2 || true
done
[ "$differ" -eq 0 ] || { echo "FAIL: two builds of the same sources differ" >&2; exit 1; }
echo "PASS: two builds in different folders gave the same packages"
