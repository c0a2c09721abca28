#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip holds the program and its console companion as built, the licence as a text file Windows opens, Qt's
# licence texts as its source has them, and the German read-me, which names the source archive; nothing else.
set -euo pipefail
zip=$1
exe=$2
companion=$3
license=$4
qt_source=$5
source_archive=$6
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}
mkdir "$scratch/zip" "$scratch/qt"
unzip -q "$zip" -d "$scratch/zip"
tar -xf "$qt_source"/qt6-base_*.orig.tar.* -C "$scratch/qt" --strip-components=2 --wildcards '*/LICENSES/*.txt'
qt_licenses=$(cd "$scratch/qt" && find . -type f | sed 's|^\./|./Qt-Lizenzen/|')
expected=$(printf '%s\n' ./LICENSE.txt ./LIESMICH.txt ./stovrin.com ./stovrin.exe $qt_licenses | LC_ALL=C sort)
listing=$(cd "$scratch/zip" && find . -type f | LC_ALL=C sort)
[ "$listing" = "$expected" ] || { diff <(echo "$expected") <(echo "$listing") >&2; fail "the zip's files differ"; }
cmp "$scratch/zip/stovrin.exe" "$exe"
cmp "$scratch/zip/stovrin.com" "$companion"
cmp "$scratch/zip/LICENSE.txt" "$license"
diff -r "$scratch/qt" "$scratch/zip/Qt-Lizenzen" >&2 || fail "Qt-Lizenzen differs from the LICENSES of Qt's source"
grep -q 'GPL-3.0-or-later' "$scratch/zip/LIESMICH.txt" || fail "LIESMICH.txt names no licence"
grep -q 'LICENSE\.txt' "$scratch/zip/LIESMICH.txt" || fail "LIESMICH.txt does not name LICENSE.txt"
grep -q "$source_archive" "$scratch/zip/LIESMICH.txt" || fail "LIESMICH.txt does not name $source_archive"
echo "zip: $(echo "$listing" | wc -l) files, the read-me naming $source_archive"
