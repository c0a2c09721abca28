#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The source archive beside the downloads holds Stovrin's sources at the commit built, file for file, and the
# source package of the Qt linked into stovrin.exe (its .dsc and tarballs as the Qt build fetched them) with the
# configure line it was built with, and the note that says so.
set -euo pipefail
archive=$1
source_dir=$2
version=$3
qt_source=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

mkdir "$scratch/archive" "$scratch/commit"
tar -xf "$archive" -C "$scratch/archive"
listing=$(cd "$scratch/archive" && find . -mindepth 1 -maxdepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$listing" = "./QUELLTEXT.txt ./qt6-base ./stovrin-$version " ] || fail "the source archive holds: $listing"

git -C "$source_dir" archive --format=tar HEAD | tar -xf - -C "$scratch/commit"
diff -r "$scratch/commit" "$scratch/archive/stovrin-$version" >&2 || fail "stovrin-$version/ is not the commit built"

expected=$(cd "$qt_source" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
found=$(cd "$scratch/archive/qt6-base" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[ "$found" = "$expected" ] || fail "qt6-base/ holds $found, the Qt built from $expected"
for file in "$qt_source"/*; do
  cmp "$file" "$scratch/archive/qt6-base/$(basename "$file")" || fail "qt6-base/$(basename "$file") differs"
done
case "$found" in
  *.dsc*.orig.tar.*) ;;
  *) fail "qt6-base/ lacks the .dsc or the original tarball: $found" ;;
esac
grep -q -- '-static' "$scratch/archive/qt6-base/configure-line.txt" || fail "configure-line.txt names no static build"
grep -q "stovrin-$version/" "$scratch/archive/QUELLTEXT.txt" || fail "QUELLTEXT.txt does not explain the archive"
echo "source archive: $listing with the commit's $(find "$scratch/commit" -type f | wc -l) files and the Qt source $found"
