#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "stovrin" typed at the interactive prompt of Windows' command interpreter, in the folder unpacked from the zip
# (run inside session.sh, which gives the Wine prefix): the interpreter finds the console companion stovrin.com
# before stovrin.exe and waits for it, so a wrong option, --version and --help answer before the next prompt, and
# %ERRORLEVEL% is the program's exit code. The prompt runs on a terminal of its own that `script` makes; each
# line is typed when the prompt before it has shown.
set -euo pipefail
zip=$1
version=$2
scratch=$(mktemp -d)
keys=$scratch/keys
transcript=$scratch/transcript
cleanup() {
  exec 3>&- 2>/dev/null || true
  [ -n "${prompt_pid:-}" ] && kill "$prompt_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "$*" >&2
  [ -f "$transcript" ] && { echo "--- the console showed:"; shown; } >&2
  exit 1
}
# The terminal's text without the console's cursor controls and empty lines.
shown() { sed -e 's/\r//g' -e 's/\x1b\][^\x07]*\x07//g' -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$transcript" | sed '/^$/d'; }

mkdir "$scratch/Stovrin"
unzip -q "$zip" -d "$scratch/Stovrin"
prompt="Z:${scratch//\//\\}\\Stovrin>"
mkfifo "$keys"
(cd "$scratch/Stovrin" && LC_ALL=C.UTF-8 exec script -qfec "wine cmd" "$transcript" <"$keys" \
  >/dev/null 2>&1) &
prompt_pid=$!
exec 3>"$keys"

typed=0
type_at_prompt() { # argument: the line to type once the prompt has shown once more
  local waited=0
  typed=$((typed + 1))
  until [ -f "$transcript" ] && [ "$(shown | grep -oF "$prompt" | wc -l)" -ge "$typed" ]; do
    sleep 0.2
    waited=$((waited + 1))
    [ "$waited" -lt 300 ] || fail "prompt $typed did not show within 60 s"
  done
  printf '%s\r' "$1" >&3
}
for command in "stovrin --frobnicate" "stovrin --version" "stovrin --help"; do
  type_at_prompt "$command"
  type_at_prompt "echo status=%ERRORLEVEL%"
done
type_at_prompt "exit"
exec 3>&-
timeout 60 tail --pid="$prompt_pid" -f /dev/null || fail "the command interpreter did not end after exit"
prompt_pid=

# What the console showed after each typed command, up to the next prompt (the prompt's backslashes reach awk
# through the environment, which does not read them as escapes).
answer() { # arguments: the number of the typed command (from 1)
  shown | PROMPT=$prompt awk -v wanted="$1" '
    index($0, ENVIRON["PROMPT"]) == 1 { count++; next }
    count == wanted { print }'
}
expected_error="stovrin: unbekannte Option „--frobnicate“
„stovrin --help“ zeigt die Optionen."
[ "$(answer 1)" = "$expected_error" ] || fail "a wrong option did not answer before the next prompt"
[ "$(answer 2)" = "status=2" ] || fail "after a wrong option %ERRORLEVEL% was not 2"
[ "$(answer 3)" = "Stovrin $version" ] || fail "--version did not answer before the next prompt"
[ "$(answer 4)" = "status=0" ] || fail "after --version %ERRORLEVEL% was not 0"
help=$(answer 5)
[ "$(echo "$help" | head -n 1)" = "Aufruf: stovrin [Optionen]" ] || fail "--help did not answer before the next prompt"
echo "$help" | grep -q -- "--version" || fail "the help shown lacks its options"
[ "$(answer 6)" = "status=0" ] || fail "after --help %ERRORLEVEL% was not 0"
echo "at the prompt: a wrong option (status 2), --version (status 0) and --help (status 0) answered in order"
