#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project's version and release date, as CMake has them, against every place that shows them: the
# program's --version, the manual page, the AppStream data and the newest entry of debian/changelog.
# (The window caption is checked by the window test and the real-window test.)
# Usage: version.sh VERSION RELEASE_DATE PROGRAM BUILDDIR SOURCEDIR
set -euo pipefail

version=$1
date=$2
program=$3
build=$4
source=$5
failures=0
expect() { # what, found, expected
  if [ "$2" = "$3" ]; then
    echo "ok: $1 is '$2'"
  else
    echo "FAIL: $1 is '$2', expected '$3'" >&2
    failures=1
  fi
}

expect "--version" "$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$program" --version)" "Stovrin $version"

months=(Januar Februar März April Mai Juni Juli August September Oktober November Dezember)
month="${months[$((10#${date:5:2} - 1))]} ${date:0:4}"
expect "the manual page's title line" "$(grep '^\.TH ' "$build/packaging/stovrin.1")" \
  ".TH STOVRIN 1 \"$month\" \"Stovrin $version\" \"Benutzerbefehle\""

metainfo=$build/packaging/org.stovrin.Stovrin.metainfo.xml
expect "the AppStream release" "$(grep -o '<release [^>]*>' "$metainfo")" "<release version=\"$version\" date=\"$date\"/>"

changelog=$source/debian/changelog
expect "debian/changelog's newest version" "$(dpkg-parsechangelog -l "$changelog" -S Version)" "$version"
expect "debian/changelog's newest date" "$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)" "$date"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: --version, manual page, AppStream data and debian/changelog all say $version of $date"
