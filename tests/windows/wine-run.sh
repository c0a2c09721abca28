#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one Windows test program under Wine, as ctest's emulator for the cross-built tests.
# Wine passes no variable whose name starts with QT_ into the program: Windows' own command interpreter sets
# those the test names (its platform, scale and logging) for it. Qt Test writes nothing to a redirected
# standard output there: the test's log goes to a file, which is printed, and its exit code is the test's.
# The user locale is the one TEST_LOCALE names (German by default), as a Windows user sets it.
set -euo pipefail
program=$1
shift
: "${WINEPREFIX:?the Windows tests run in a Wine prefix of the build folder}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
log=$(mktemp --suffix=.txt)
batch=$(mktemp --suffix=.bat)
trap 'rm -f "$log" "$batch"' EXIT
# Wine shows the whole file system as drive Z:.
windows_path() { echo "Z:${1//\//\\}"; }
{
  echo "@echo off"
  env | grep '^QT_' | while IFS='=' read -r name value; do echo "set \"$name=$value\""; done
  line="\"$(windows_path "$program")\" -o \"$(windows_path "$log"),txt\""
  for argument in "$@"; do
    line+=" \"$argument\""
  done
  echo "$line"
  echo "exit /b %ERRORLEVEL%"
} | sed 's/$/\r/' >"$batch"
status=0
env LC_ALL="${TEST_LOCALE:-de_DE.UTF-8}" wine cmd /c "$(windows_path "$batch")" || status=$?
cat "$log"
exit "$status"
