#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The message boxes and the manual-entry dialog on a real X display under openbox: each frame stands centred
# on the screen's work area (within 2 pixels), the dialog also while the machine is busy; at scale 3 the
# "Kurzhilfe" fits the work area and its OK button closes it.
# Usage: e2e_boxes.sh PROGRAM   (run under xvfb-run; needs openbox, xdotool, wmctrl, xwininfo, xprop)
set -euo pipefail

program=$1

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"

expect_frame_centred() { # window id, what it is: once the window manager has placed it, centred within 2 pixels
  frame_settled "$1" || fail "$2: the frame kept moving"
  frame_centred "$1" 2 || fail "$2: not centred on the work area: $why"
  echo "$2: $why, centred"
}

activate() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

start_window_manager
start_program "$program"
main=$(window_of "Stovrin v ") || fail "no calculator window"
frame_settled "$main" || fail "the calculator's frame kept moving"

# The three information messages, by the keyboard through the "Info" menu; Enter closes each.
for entry in "Idee:" "Kurzhilfe:Down" "Goodies:Down Down"; do
  name=${entry%%:*}
  steps=${entry#*:}
  activate "$main"
  # shellcheck disable=SC2086
  xdotool key --clearmodifiers --delay 200 Alt_L Right Return $steps Return
  box=$(window_of "Informationen") || fail "\"$name\" showed no message"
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
box=$(window_of 'Stovrin$') || fail "a frequency of 0 showed no error report"
expect_frame_centred "$box" "the error report"
wmctrl -i -c "$box"
window_gone 'Stovrin$' || fail "the error report did not close"


wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"

# At three times the pixels per pixel the "Kurzhilfe" is far taller than the screen as Qt sizes it: it fits the
# work area, its text scrolling, and its OK button on the screen closes it with a click.
start_program "$program" QT_SCALE_FACTOR=3
main=$(window_of "Stovrin v ") || fail "no calculator window at scale 3"
frame_settled "$main" || fail "the calculator's frame kept moving at scale 3"
activate "$main"
xdotool key --clearmodifiers --delay 200 Alt_L Right Return Down Return
box=$(window_of "Informationen") || fail "\"Kurzhilfe\" showed no message at scale 3"
frame_settled "$box" || fail "the \"Kurzhilfe\" frame kept moving at scale 3"
read -r fx fy fw fh <<<"$(frame_of "$box")"
read -r ax ay aw ah <<<"$(work_area)"
[ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ] \
  || fail "\"Kurzhilfe\" at scale 3: frame $fw x $fh at ($fx, $fy) leaves the work area $aw x $ah at ($ax, $ay)"
echo "the message \"Kurzhilfe\" at scale 3: frame $fw x $fh at ($fx, $fy) within the work area $aw x $ah"
# OK stands at the bottom right of the box, in the middle of its button row.
size=$(client_size "$box")
xdotool mousemove --window "$box" $(( ${size%x*} - 60 )) $(( ${size#*x} - 40 )) click 1
window_gone "Informationen" || fail "a click on OK did not close \"Kurzhilfe\" at scale 3"
wmctrl -i -c "$main"
expect_program_ends "closing the calculator window at scale 3"
echo "PASS: the information messages, the error report and the dialog stand centred on the screen, and fit it at scale 3"
