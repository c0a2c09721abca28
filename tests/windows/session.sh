#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Windows session under Wine on the X display this runs on: the openbox window manager for the frames, the
# Wine prefix given first (made once for each Wine, with Wine's own Tahoma and Marlett, which "MS Shell Dlg" and
# the caption buttons need), then the command given after it; Wine's server ends with the command.
# Wine is Debian 13's, in the system that STOVRIN_DEBIAN13 names: its wine, wineserver and wineboot come first on
# the path.
set -euo pipefail
export WINEPREFIX=$1
shift
: "${STOVRIN_DEBIAN13:?the Debian 13 system that packaging/windows/debian13.sh prints}"
export STOVRIN_DEBIAN13
export PATH="$(cd "$(dirname "$0")" && pwd)/bin:$PATH"
# Wine's menu builder stays off: it would write desktop menu entries into the home folder, kept from run to run,
# and note them in the registry until Wine starts anew.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine's processes keep their font library's cache in a home folder beside the prefix, kept from run to run,
# instead of scanning every font again in each process.
export STOVRIN_DEBIAN13_HOME="$WINEPREFIX-home"
mkdir -p "$STOVRIN_DEBIAN13_HOME"
version=$(wine --version)
echo "Windows tests under $version"
openbox >/dev/null 2>&1 &
openbox_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$openbox_pid" 2>/dev/null || true' EXIT
if [ "$(cat "$WINEPREFIX/.stovrin-ready" 2>/dev/null)" != "$version" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i
  wineserver -w
  cp "$STOVRIN_DEBIAN13"/usr/share/wine/fonts/{tahoma*.ttf,marlett.ttf} "$WINEPREFIX/drive_c/windows/Fonts/"
  echo "$version" >"$WINEPREFIX/.stovrin-ready"
fi
# One Wine server and one set of Wine's own processes (its services, the desktop) serve the whole session,
# started here and ended with it. Started by the first test instead, they would take over that test's output,
# which its runner waits on until the last of them ends, long after the test; and each pause between tests
# would end them, to be started anew by the next test. What they say goes to a log beside the prefix. They start
# under the German user locale that the tests give their programs unless told otherwise.
wineserver -p >"$WINEPREFIX-session.log" 2>&1
LC_ALL=de_DE.UTF-8 wineboot >>"$WINEPREFIX-session.log" 2>&1
# A program that crashes ends at once with its backtrace on its error output, which the tests keep, instead of
# waiting for someone to close Wine's crash dialog until the test's time runs out.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$WINEPREFIX-session.log" 2>&1
"$@"
