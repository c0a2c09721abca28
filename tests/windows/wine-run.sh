#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows test program under Wine, as ctest's emulator for the cross-built tests.
# Wine passes no variable whose name starts with QT_ into the program, and Qt Test writes nothing to a
# redirected standard output there: the test's log goes to a file, which is printed, and its exit code
# is the test's. The programs run on Qt's windows platform, the real GDI path; the user locale is the
# one TEST_LOCALE names (German by default), as a Windows user sets it.
set -euo pipefail
program=$1
shift
: "${WINEPREFIX:?the Windows tests run in a Wine prefix of the build folder}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
log=$(mktemp --suffix=.txt)
trap 'rm -f "$log"' EXIT
status=0
# Wine shows the whole file system as drive Z:.
env LC_ALL="${TEST_LOCALE:-de_DE.UTF-8}" /usr/lib/wine/wine64 "$program" -o "Z:${log//\//\\},txt" "$@" || status=$?
cat "$log"
exit "$status"
