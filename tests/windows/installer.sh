#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine (run inside session.sh): /S installs the program and its console companion into
# Program Files with a Start menu entry and an entry in the list of installed programs; the program starts from
# there; while it runs, neither the installer nor the uninstaller changes anything and both end with status 2,
# the installer asked as well as with /S;
# an uninstaller that cannot remove a file keeps the entry; the uninstaller, also with /S, leaves no file and no
# registry key of the installation behind.
set -euo pipefail
setup=$1
version=$2
exe=$3
companion=$4
wine=wine
command_line=$(dirname "$0")/wine-command-line.sh
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Stovrin'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# What Wine itself changes on its own (temporary files, its caches, the registry's time stamps, its own keys with
# the empty lines they leave) is not the installer's doing and is left out of the comparison.
snapshot() {
  (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o \
     -path './windows/Installer' -prune -o -print | LC_ALL=C sort) > "$scratch/$1-files"
  "$wine" reg export 'HKLM\Software' "Z:${scratch//\//\\}\\$1-hklm.reg" /y >/dev/null
  "$wine" reg export 'HKCU\Software' "Z:${scratch//\//\\}\\$1-hkcu.reg" /y >/dev/null
  for hive in hklm hkcu; do
    iconv -f UTF-16LE -t UTF-8 "$scratch/$1-$hive.reg" | tr -d '\r' | grep -v '^#time=' \
      | grep -vi -e 'MuiCache' -e '\\Wine\\' -e '^$' > "$scratch/$1-$hive.txt" || true
  done
}

# The programs running in the prefix, one name a line, but for Wine's own (its services, started as they are
# needed, and the desktop), which serve the whole session, and the lister itself; a list without the lister in
# it is no answer.
programs() {
  local all
  all=$("$wine" tasklist /fo csv /nh 2>/dev/null | tr -d '\r' | cut -d, -f1 | tr -d '"')
  grep -qix tasklist.exe <<<"$all" || return 1
  grep -vix -e services.exe -e winedevice.exe -e plugplay.exe -e svchost.exe -e rpcss.exe -e explorer.exe \
            -e tasklist.exe -e start.exe -e conhost.exe <<<"$all" || true
}
# Waits until whatever the test started, and whatever that started in turn (the uninstaller's copy of itself),
# has ended.
settle() {
  local deadline=$((SECONDS + 60)) running
  while :; do
    running=$(programs) || fail "Wine listed no programs"
    [ -n "$running" ] || return 0
    [ "$SECONDS" -lt "$deadline" ] || fail "still running a minute later: $(echo "$running" | xargs)"
    sleep 0.5
  done
}

query() {
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

settle
snapshot before

"$wine" "$setup" /S
settle
installed="$drive/Program Files/Stovrin"
[ -f "$installed/stovrin.exe" ] || fail "no stovrin.exe in Program Files"
cmp "$installed/stovrin.exe" "$exe" || fail "the installed program is not the one built"
cmp "$installed/stovrin.com" "$companion" || fail "the installed console companion is not the one built"
[ -f "$installed/LICENSE.txt" ] || fail "no licence beside the program"
[ -f "$installed/Qt-Lizenzen/LGPL-3.0-only.txt" ] || fail "no Qt licences beside the program"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller"
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Stovrin.lnk" ] \
  || fail "no Start menu entry \"Stovrin\""
[ "$(query DisplayName)" = Stovrin ] || fail "list of programs: DisplayName \"$(query DisplayName)\""
[ "$(query DisplayVersion)" = "$version" ] || fail "list of programs: DisplayVersion \"$(query DisplayVersion)\""
[ "$(query Publisher)" = "Stovrin-Entwickler" ] || fail "list of programs: Publisher \"$(query Publisher)\""
[ "$(query DisplayIcon)" = '"C:\Program Files\Stovrin\stovrin.exe",0' ] \
  || fail "list of programs: DisplayIcon \"$(query DisplayIcon)\""
[ "$(query UninstallString)" = '"C:\Program Files\Stovrin\uninstall.exe"' ] \
  || fail "list of programs: UninstallString \"$(query UninstallString)\""

# The installed program starts from its place and shows its window.
"$wine" "$installed/stovrin.exe" &
program=$!
timeout 60 xdotool search --sync --onlyvisible --name "^Stovrin v $version von den Stovrin-Entwicklern\$" \
  >/dev/null || fail "the installed program showed no window"

# While it runs, the installer and the uninstaller (run in place, "_?=", so that its own status is seen) find it,
# change nothing and end with status 2.
unchanged_while() { # arguments: what runs, the Windows command line
  local what=$1 status=0
  snapshot installed
  "$command_line" "$2" || status=$?
  snapshot "$what"
  [ "$status" -eq 2 ] || fail "$what ended with status $status, not 2"
  for part in files hklm.txt hkcu.txt; do
    if ! diff -u "$scratch/installed-$part" "$scratch/$what-$part" > "$scratch/diff" 2>&1; then
      cat "$scratch/diff" >&2
      fail "$what changed the installation ($part)"
    fi
  done
  cmp "$installed/stovrin.exe" "$exe" || fail "$what changed stovrin.exe"
}
windows_setup="Z:${setup//\//\\}"
unchanged_while "installing over the running program" "\"$windows_setup\" /S"
uninstall_in_place='"C:\Program Files\Stovrin\uninstall.exe" /S _?=C:\Program Files\Stovrin'
unchanged_while "uninstalling the running program" "$uninstall_in_place"
# Asked, the installer says so before its first page; given up there, it ends with status 2 and changes nothing.
snapshot installed
"$command_line" "\"$windows_setup\"" &
asking=$!
question=$(timeout 60 xdotool search --sync --onlyvisible --name "^Installation von Stovrin $version\$" | head -n 1) \
  || fail "the installer asked nothing while the program ran"
xdotool windowactivate --sync "$question" key Escape
status=0
timeout 60 tail --pid="$asking" -f /dev/null || fail "the installer did not end when its question was cancelled"
wait "$asking" || status=$?
[ "$status" -eq 2 ] || fail "the installer given up at its question ended with status $status, not 2"
snapshot "asked"
for part in files hklm.txt hkcu.txt; do
  diff -u "$scratch/installed-$part" "$scratch/asked-$part" >&2 || fail "the installer given up changed something"
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
settle

# A file that another program holds open (here the licence, as the standard output of a program started from
# elsewhere) stays: the uninstaller says so with status 2 and keeps its entry, its Start menu entry and itself.
"$command_line" "\"Z:${exe//\//\\}\" >> \"C:\Program Files\Stovrin\LICENSE.txt\"" &
holder=$!
timeout 60 xdotool search --sync --onlyvisible --name "^Stovrin v $version von den Stovrin-Entwicklern\$" \
  >/dev/null || fail "the program holding the licence open showed no window"
status=0
"$command_line" "$uninstall_in_place" || status=$?
[ "$status" -eq 2 ] || fail "an uninstaller that could not remove the licence ended with status $status, not 2"
[ "$(query DisplayName)" = Stovrin ] || fail "an uninstaller that could not remove a file removed its entry"
[ -f "$installed/uninstall.exe" ] || fail "an uninstaller that could not remove a file removed itself"
[ -f "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Stovrin.lnk" ] \
  || fail "an uninstaller that could not remove a file removed the Start menu entry"
"$wine" taskkill /f /im stovrin.exe >/dev/null 2>&1 || true
wait "$holder" 2>/dev/null || true
settle

# The uninstaller copies itself aside and runs from there.
"$wine" "$installed/uninstall.exe" /S
settle
snapshot after
for part in files hklm.txt hkcu.txt; do
  if ! diff -u "$scratch/before-$part" "$scratch/after-$part" > "$scratch/diff" 2>&1; then
    cat "$scratch/diff" >&2
    fail "the uninstaller left something behind ($part)"
  fi
done
echo "installed with DisplayVersion $version, started; neither installed over nor uninstalled while running;" \
  "an uninstaller that could not remove a file kept its entry; uninstalled without a trace"
