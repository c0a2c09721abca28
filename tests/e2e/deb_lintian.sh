#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Debian's lintian on the built package, pedantic and with informational tags, and fails on any error
# or warning. Tolerated: bogus-mail-host, as long as the project has no public address (a publisher sets
# DEBFULLNAME and DEBEMAIL, and the package carries theirs).
# Usage: deb_lintian.sh DEB
set -euo pipefail

deb=$1
report=$(lintian --pedantic -I --fail-on none "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -n "$report" ] && echo "$report"
findings=$(grep -E '^[EW]: ' <<<"$report" \
  | grep -vE '^E: [a-z0-9.+-]+: bogus-mail-host(-in-debian-changelog)? ' || true)
[ -z "$findings" ] || { echo "FAIL: lintian reports errors or warnings:" >&2; echo "$findings" >&2; exit 1; }
echo "PASS: lintian --pedantic -I reports no error and no warning on $(basename "$deb")"
