#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stovrin.exe as Windows screen readers meet it, through UI Automation (run inside session.sh): the client
# uia_client.exe lists every element with its control type, name, read-only state, description and key, which
# must be those of the expected tree; then the focus changes that Tab and F6 make must each name the field they
# reach; and a computation started from the keyboard must raise one notification event with the verdict's text.
# Wine logs that event (UiaRaiseNotificationEvent is a stub there, which delivers nothing), so the program's log
# is read for it.
set -euo pipefail
exe=$1
version=$2
client=$3
expected=$4
scratch=$5
rm -rf "$scratch"
mkdir -p "$scratch"
caption="Stovrin v $version von den Stovrin-Entwicklern"
windows_path() { echo "Z:${1//\//\\}"; }

fail() {
  echo "$*" >&2
  import -window root "$scratch/failure.png" 2>/dev/null || true
  exit 1
}

# Wine's own UI Automation messages, the notification events among them, go to the program's log.
WINEDEBUG=fixme+uiautomation LC_ALL=de_DE.UTF-8 wine "$exe" 2>"$scratch/program.log" &
program=$!
watcher=
trap 'kill "$program" $watcher 2>/dev/null || true' EXIT

# shellcheck source=tests/windows/window.sh
. "$(dirname "$0")/window.sh"
window=$(find_window "$caption" "$program")
activate_window "$window"

# The tree: every element as the expected tree has it, the caption's version filled in.
wine "$client" tree "$caption" "$(windows_path "$scratch/tree.txt")" || fail "the client could not list the tree"
sed "s/@VERSION@/$version/" "$expected" >"$scratch/expected.txt"
diff -u "$scratch/expected.txt" "$scratch/tree.txt" || fail "the accessible tree differs from the expected one"

# The focus changes, watched while the keys go to the window.
wine "$client" focus "$caption" "$(windows_path "$scratch/focus.txt")" "$(windows_path "$scratch/stop")" &
watcher=$!
for _ in $(seq 1 300); do
  grep -qx ready "$scratch/focus.txt" 2>/dev/null && break
  kill -0 "$watcher" 2>/dev/null || fail "the client ended before it watched the focus"
  sleep 0.2
done
grep -qx ready "$scratch/focus.txt" || fail "the client did not start watching the focus within a minute"

# Each step: its keys, then the one field every focus change it made must name. The focus starts in the S-meter
# list; 144 typed into the frequency and Tab compute the verdict.
steps=(
  "Tab|Frequenz [MHz]"
  "1 4 4 Tab|Antennen-Gewinn [dBi]"
  "Tab|Abstand Störquelle [m]"
  "Tab|S-Wert"
  "F6|Kabeldämpfung [dB]"
)
for step in "${steps[@]}"; do
  keys=${step%%|*}
  name=${step#*|}
  before=$(grep -c '^focus ' "$scratch/focus.txt" || true)
  # shellcheck disable=SC2086
  xdotool key --delay 150 $keys
  for _ in $(seq 1 50); do
    [ "$(grep -c '^focus ' "$scratch/focus.txt" || true)" -gt "$before" ] && break
    sleep 0.2
  done
  sleep 1
  changes=$(grep '^focus ' "$scratch/focus.txt" | tail -n +$((before + 1)) | sed 's/^focus //')
  [ -n "$changes" ] || fail "no focus change after \"$keys\", expected one naming \"$name\""
  while IFS= read -r changed; do
    [ "$changed" = "$name" ] || fail "after \"$keys\" the focus change names \"$changed\", expected \"$name\""
  done <<<"$changes"
done
touch "$scratch/stop"
wait "$watcher" || fail "the client watching the focus failed"
watcher=

# The verdict as the field "Grenzwertüberschreitung" shows it at 144 MHz, raised once for the window. Wine's log
# writes each character beyond ASCII as a backslash and four hex digits.
verdict="Grenzwert überschritten um 79,3 dB"
logged=$(python3 -c 'import sys; print("".join(c if ord(c) < 128 else "\\%04x" % ord(c) for c in sys.argv[1]))' \
  "$verdict")
notifications=$(grep -c 'UiaRaiseNotificationEvent' "$scratch/program.log" || true)
[ "$notifications" -eq 1 ] || fail "$notifications notification events, expected one for the verdict"
grep 'UiaRaiseNotificationEvent' "$scratch/program.log" | grep -qF "L\"$logged\"" \
  || fail "the notification event does not carry \"$verdict\": $(grep 'UiaRaiseNotificationEvent' "$scratch/program.log")"

xdotool key --window "$window" alt+F4 || true
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the program did not end on Alt+F4"
trap - EXIT
echo "tree as expected; focus changes named $(printf '"%s" ' "${steps[@]#*|}"); one notification \"$verdict\""
