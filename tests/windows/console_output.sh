#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stovrin.exe typed into a console (run inside session.sh, which gives the Wine prefix): its answers arrive there
# as the characters they are, the German quotes included, in the console of Windows' command interpreter. The
# console is Wine's, on a terminal of its own that `script` makes; it shows what it is given through its own
# code page, so bytes written past the console API would show as "â€ž" where „ belongs.
set -euo pipefail
exe=$1
version=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# The terminal's text without its line ends and the console's cursor controls, and without the complaints of
# the Linux font library that Wine 10's processes write to the same terminal (no Windows has it).
answer() { # arguments: what `stovrin` is given in the console
  local command status=0
  command=$(printf '%q ' wine cmd /c "Z:${exe//\//\\}" "$@")
  LC_ALL=C.UTF-8 script -qec "$command" "$out" >/dev/null 2>&1 </dev/null || status=$?
  sed -e '1d;$d' -e 's/\r//g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e '/^Fontconfig error: /d' "$out" | sed '/^$/d'
  return "$status"
}

status=0
text=$(answer --frobnicate) || status=$?
expected="stovrin: unbekannte Option „--frobnicate“
„stovrin --help“ zeigt die Optionen."
[ "$text" = "$expected" ] || { echo "a wrong option answered in the console:"; echo "$text"; exit 1; } >&2
[ "$status" -eq 2 ] || { echo "a wrong option ended with status $status, not 2" >&2; exit 1; }

text=$(answer --version) || { echo "--version ended with status $?" >&2; exit 1; }
[ "$text" = "Stovrin $version" ] || { echo "--version answered in the console: $text" >&2; exit 1; }
echo "the console shows: $expected / Stovrin $version"
