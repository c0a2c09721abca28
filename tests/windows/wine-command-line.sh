#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows command line under Wine exactly as written, in a batch file of Windows' command interpreter,
# which waits for windowed programs too, and ends with its exit code. Wine quotes each of its own arguments
# anew, which a program that reads its raw command line (such as an NSIS uninstaller's "_?=" with a path with
# spaces) must not see.
set -euo pipefail
: "${WINEPREFIX:?a Wine prefix}"
batch=$(mktemp --suffix=.bat)
trap 'rm -f "$batch"' EXIT
printf '@echo off\r\n%s\r\nexit /b %%ERRORLEVEL%%\r\n' "$1" >"$batch"
wine cmd /c "Z:${batch//\//\\}"
