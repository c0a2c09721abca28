#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine (run inside session.sh): /S installs the program into Program Files with a Start
# menu entry and an entry in the list of installed programs; the program starts from there; the uninstaller,
# also with /S, leaves no file and no registry key of the installation behind.
set -euo pipefail
setup=$1
version=$2
exe=$3
wine=wine
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Stovrin'
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "$*" >&2
  exit 1
}

# What Wine itself changes on its own (temporary files, its caches, the registry's time stamps) is not the
# installer's doing and is left out of the comparison.
snapshot() {
  wineserver -w
  (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o \
     -path './windows/Installer' -prune -o -print | LC_ALL=C sort) > "$scratch/$1-files"
  "$wine" reg export 'HKLM\Software' "Z:${scratch//\//\\}\\$1-hklm.reg" /y >/dev/null
  "$wine" reg export 'HKCU\Software' "Z:${scratch//\//\\}\\$1-hkcu.reg" /y >/dev/null
  for hive in hklm hkcu; do
    iconv -f UTF-16LE -t UTF-8 "$scratch/$1-$hive.reg" | tr -d '\r' | grep -v '^#time=' \
      | grep -vi -e 'MuiCache' -e '\\Wine\\' > "$scratch/$1-$hive.txt" || true
  done
}

query() {
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

snapshot before

"$wine" "$setup" /S
wineserver -w
installed="$drive/Program Files/Stovrin"
[ -f "$installed/stovrin.exe" ] || fail "no stovrin.exe in Program Files"
cmp "$installed/stovrin.exe" "$exe" || fail "the installed program is not the one built"
[ -f "$installed/LICENSE.txt" ] || fail "no licence beside the program"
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
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
wineserver -w

# The uninstaller copies itself aside and runs from there; Wine's server ends when it has.
"$wine" "$installed/uninstall.exe" /S
snapshot after
for part in files hklm.txt hkcu.txt; do
  if ! diff -u "$scratch/before-$part" "$scratch/after-$part" > "$scratch/diff" 2>&1; then
    cat "$scratch/diff" >&2
    fail "the uninstaller left something behind ($part)"
  fi
done
echo "installed with DisplayVersion $version, started, uninstalled without a trace"
