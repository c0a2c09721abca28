#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The message boxes and the manual-entry dialog on a real X display under openbox: each frame stands centred
# on the screen's work area (within 2 pixels), the dialog also while the machine is busy.
# Usage: e2e_boxes.sh PROGRAM   (run under xvfb-run; needs openbox, xdotool, wmctrl, xwininfo, xprop)
set -euo pipefail

program=$1

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"

frame_of() { # window id -> "X Y WIDTH HEIGHT" of the frame the window manager draws around the window
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X:/{print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/{print $4}' <<<"$info")
  w=$(awk '/Width:/{print $2}' <<<"$info")
  h=$(awk '/Height:/{print $2}' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

expect_frame_centred() { # window id, what it is
  local fx fy fw fh ax ay aw ah dx dy
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah < <(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}')
  dx=$(( (2 * fx + fw) - (2 * ax + aw) )); dy=$(( (2 * fy + fh) - (2 * ay + ah) ))
  [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] \
    || fail "$2: frame $fw x $fh at ($fx, $fy) is not centred on the work area $aw x $ah at ($ax, $ay)"
  echo "$2: frame $fw x $fh at ($fx, $fy), centred"
}

exact_window() { # full caption -> window id, waiting up to 20 s
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.2
  done
  return 1
}

activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

start_window_manager
start_program "$program"
main=$(window_of "Stovrin v 1.1 ") || fail "no calculator window"
sleep 0.5

# The three information messages, by the keyboard through the "Info" menu; Enter closes each.
for entry in "Idee:" "Kurzhilfe:Down" "Goodies:Down Down"; do
  name=${entry%%:*}
  steps=${entry#*:}
  activate "$main"
  # shellcheck disable=SC2086
  xdotool key --clearmodifiers --delay 200 Alt_L Right Return $steps Return
  box=$(window_of "Informationen") || fail "\"$name\" showed no message"
  sleep 0.5
  expect_frame_centred "$box" "the message \"$name\""
  xdotool key --clearmodifiers Return
  window_gone "Informationen" || fail "Enter left the message \"$name\" open"
done

# The manual-entry dialog, opened by a click on "RX (Peak, log.)" while two busy loops keep the machine
# loaded: the window manager must not place it by its own rules before the program's position arrives.
busy=()
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done
# The window manager's own clean-up stays with that of the loops.
previous=$(trap -p EXIT | sed "s/^trap -- '//; s/' EXIT\$//")
trap "kill ${busy[*]} 2>/dev/null || true; $previous" EXIT
size=$(client_size "$main"); menu=$(( ${size#*x} - 205 ))
for run in 1 2 3 4 5; do
  activate "$main"
  xdotool mousemove --window "$main" 176 $((menu + 8 + 40 + 10)) click 1
  dialog=$(window_of "Eingabe einer St") || fail "the manual entry dialog did not open (run $run)"
  sleep 0.5
  expect_frame_centred "$dialog" "the input dialog under load, run $run"
  wmctrl -i -c "$dialog"
  window_gone "Eingabe einer St" || fail "the manual entry dialog did not close (run $run)"
done
kill "${busy[@]}" 2>/dev/null || true

# The error report: a frequency of 0 divides by zero when the field is left.
activate "$main"
xdotool key --clearmodifiers Tab
xdotool type --delay 50 "0"
xdotool key --clearmodifiers Tab
box=$(exact_window "Stovrin") || fail "a frequency of 0 showed no error report"
sleep 0.5
expect_frame_centred "$box" "the error report"
wmctrl -i -c "$box"
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name "^Stovrin\$" >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name "^Stovrin\$" >/dev/null 2>&1 && fail "the error report did not close"


wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"
echo "PASS: the information messages, the error report and the dialog stand centred on the screen"
