#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A Windows session under Wine on the X display this runs on: the openbox window manager for the frames, the
# Wine prefix given first (made once, with Wine's own Tahoma and Marlett, which "MS Shell Dlg" and the caption
# buttons need), then the command given after it; Wine's server ends with the command.
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
openbox >/dev/null 2>&1 &
openbox_pid=$!
trap 'wineserver -k 2>/dev/null || true; kill "$openbox_pid" 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/.stovrin-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i
  wineserver -w
  cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  touch "$WINEPREFIX/.stovrin-ready"
fi
export WINEPREFIX
"$@"
