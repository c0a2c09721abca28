#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built program in a real X window as a user would, and checks every step from outside: window
# sizes and frames from the X server, the fields' texts as a screen reader reads them (AT-SPI), the
# program's exit. Screenshots of the steps go to SHOTDIR. PASS is printed after the last check only.
# Usage: e2e.sh PROGRAM SHOTDIR VERSION   (run under xvfb-run; needs openbox, xdotool, wmctrl, xwininfo,
# import, xclip, dbus-run-session and python3-pyatspi)
set -euo pipefail

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"
run_in_own_session_bus "$@"

program=$1
shots=$2
version=$3
mkdir -p "$shots"
calculator="Stovrin v $version "

expect_size() { # window id, expected client width, minimum client height
  local size width height
  size=$(client_size "$1")
  width=${size%x*}; height=${size#*x}
  [ "$width" -eq "$2" ] || fail "window $1 is $size, expected width $2"
  [ "$height" -ge "$3" ] || fail "window $1 is $size, expected height at least $3"
}

# The path loss the calculator must show for a frequency in MHz and a distance in metres: free space,
# 20·log10(4π·d/λ) as a loss, so negative, with one decimal and the German comma.
path_loss_text() {
  awk -v f="$1" -v d="$2" 'BEGIN { printf "%.1f dB", -20 * log(4 * atan2(0, -1) * d * f / 299.792458) / log(10) }' \
    | tr . ,
}

expect_field() { # field name, text: waits until the calculator shows it
  eventually 10 field_reads "$calculator" "$1" "$2" \
    || fail "\"$1\" reads '${field[$1]-}', expected '$2'"
  echo "ok: \"$1\" reads '$2'"
}

field_changed() { # field name, text before
  read_fields "$calculator" && [ -n "${field[$1]-}" ] && [ "${field[$1]}" != "$2" ]
}

last_log_line_ends() { # text
  read_fields "$calculator" && [[ "${field[Log]-}" == *"$1" ]]
}

start_window_manager
start_program "$program"

main=$(window_of "$calculator") || fail "no calculator window with caption '$calculator...'"
echo "calculator window: $main ($(xdotool getwindowname "$main"))"
# Client width 579; the height holds the menu bar above the 205-pixel client layout.
expect_size "$main" 579 205
# The first computation is in the fields when the window shows: S9, 10 MHz, 50 m.
expect_field "S-Wert" "S9"
expect_field "Frequenz [MHz]" "10"
expect_field "Abstand Störquelle [m]" "50"
expect_field "Streckendämpfung" "$(path_loss_text 10 50)"
limit_at_10=${field["Grenzwert nach SchuTSEV"]}
source_at_10=${field["Feldstärke in 3 m Entfernung von der Störquelle"]}
settled_shot "$main" "$shots/1-start.png"

# The focus starts in the S-meter list; Tab reaches the frequency field with its text selected, typing
# replaces it and Tab computes: the path loss, the limit and the field near the source follow 144 MHz.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers Tab
xdotool type --delay 50 "144"
xdotool key --clearmodifiers Tab
expect_field "Frequenz [MHz]" "144"
expect_field "Streckendämpfung" "$(path_loss_text 144 50)"
eventually 5 field_changed "Grenzwert nach SchuTSEV" "$limit_at_10" \
  || fail "the limit stayed '$limit_at_10' at 144 MHz"
eventually 5 field_changed "Feldstärke in 3 m Entfernung von der Störquelle" "$source_at_10" \
  || fail "the field near the source stayed '$source_at_10' at 144 MHz"
echo "ok: at 144 MHz the limit reads '${field["Grenzwert nach SchuTSEV"]}', the source field '${field["Feldstärke in 3 m Entfernung von der Störquelle"]}'"
settled_shot "$main" "$shots/2-144MHz.png"

# "Info" -> "DebugLog Toggle", the last item of the menu: the log panel appears below the results, its
# last line the end of the computation at 144 MHz.
height_before=$(client_size "$main"); height_before=${height_before#*x}
open_menu "$main" 90 10
xdotool key --clearmodifiers Up Return
eventually 5 client_height_is "$main" $((height_before + 113)) \
  || fail "the log toggle changed the height from $height_before to $(client_size "$main"), expected +113"
eventually 5 last_log_line_ends "--> calc end" || fail "the log does not end with a computation's end: '${field[Log]-}'"
echo "ok: the log is shown, 113 pixels high, and ends with 'calc end'"
settled_shot "$main" "$shots/3-log.png"

# Open "Grenzwerte" -> "Grafik" with the mouse: the first menu sits at the left of the menu bar.
open_menu "$main" 25 10
xdotool mousemove --window "$main" 35 35 click 1
chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not appear"
expect_size "$chart" 862 509
settled_shot "$chart" "$shots/4-chart.png"

wmctrl -i -c "$chart"
window_gone "Grenzwerte nach SchuTSEV" || fail "the chart window did not close"
kill -0 "$app" 2>/dev/null || fail "closing the chart window ended the program"
settled_shot "$main" "$shots/5-after-chart.png"

# Dictation and voice control write through the accessible editable text: the field takes the first line, as
# from a paste, and refuses a text whose direction override shows "41" as "14".
for way in set insert paste; do
  [ "$way" != paste ] || printf '14\n5' | xclip -selection clipboard -i >/dev/null 2>&1
  "$e2e_dir/edit_field.py" "$app" "Frequenz [MHz]" "$way" $'14\n5' || fail "the frequency field took no text ($way)"
  expect_field "Frequenz [MHz]" "14"
  "$e2e_dir/edit_field.py" "$app" "Frequenz [MHz]" set $'\xe2\x80\xae41\xe2\x80\xac' || fail "the frequency field was not reached"
  sleep 0.5
  expect_field "Frequenz [MHz]" "14"
done
echo "ok: the accessible editable text (set, insert, paste) keeps the first line and refuses an override"

# The same writes as an adversarial tool would make them. An offset far past the end puts the text at the end:
# the field pads nothing and holds no more than came in.
edit() { # field name, way, text: writes and prints what the field answered
  "$e2e_dir/edit_field.py" "$app" "$@" || fail "the field \"$1\" was not reached ($2)"
}
edit "Frequenz [MHz]" set "3,6" >/dev/null
expect_field "Frequenz [MHz]" "3,6"
edit "Frequenz [MHz]" insert-at:200000 "7" >/dev/null
expect_field "Frequenz [MHz]" "3,67"
edit "Frequenz [MHz]" insert-at:2147483000 "8" >/dev/null
expect_field "Frequenz [MHz]" "3,678"
# A row copied from a spreadsheet goes in as its first cell.
edit "Frequenz [MHz]" set $'14\tnächste Zelle' >/dev/null
expect_field "Frequenz [MHz]" "14"
# What arrives is counted before it is cleaned: 150,000 blanks before "7" are over the 100,000 characters.
printf '%*s7' 150000 '' | edit "Frequenz [MHz]" set - >/dev/null
# Only invisible characters take nothing away.
edit "Frequenz [MHz]" set $'\xe2\x80\x8b' >/dev/null
sleep 0.5
expect_field "Frequenz [MHz]" "14"
# A result takes no writing, and says so.
for way in set insert-at:0; do
  answer=$(edit "Grenzwertüberschreitung" "$way" "5")
  [ "$answer" = refused ] || fail "the read-only exceedance answered '$answer' to a write ($way)"
done
echo "ok: the accessible editable text pads nothing, takes a first cell, counts before cleaning and refuses on results"

# "S-Wert" written through the accessible text computes as a pick does.
rx_before=${field["RX (Peak, log.)"]}
edit "S-Wert" set "S5" >/dev/null
expect_field "S-Wert" "S5"
eventually 5 field_changed "RX (Peak, log.)" "$rx_before" \
  || fail "\"S5\" written into the S-meter list left the receiver level at '$rx_before'"
echo "ok: \"S5\" written into the S-meter list gives the receiver level '${field["RX (Peak, log.)"]}'"

# Typed invisible and direction characters follow the rule of pasted ones: the override is refused, the
# zero-width space left out.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
edit "Frequenz [MHz]" focus "" >/dev/null
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 $'\xe2\x80\xae41\xe2\x80\xac'
expect_field "Frequenz [MHz]" "41"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 80 $'1\xe2\x80\x8b4'
expect_field "Frequenz [MHz]" "14"
echo "ok: typed direction controls are refused and typed invisible characters left out"

wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"
echo "ok: mouse sequence: 144 MHz computed, log shown, chart opened and closed, program ended with 0"

# --- Frames on the screen: a fresh start with the calculator's frame centred, the input dialog's frame
# centred, the chart's frame kept on the screen with the calculator in a corner, and "Grafik" bringing
# back a minimised chart. Each predicate leaves what it saw in `why`.
why=
frame_on_screen() { # window id
  local fx fy fw fh ax ay aw ah
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  why="frame $fw x $fh at ($fx, $fy), work area $aw x $ah at ($ax, $ay)"
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ]
}

frame_in_corner() { # window id: the frame at the top left corner of the work area or beyond it
  local fx fy fw fh ax ay aw ah
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  why="frame $fw x $fh at ($fx, $fy), work area at ($ax, $ay)"
  [ "$fx" -le "$ax" ] && [ "$fy" -le "$ay" ]
}

frame_centred_over() { # window id, id of the window it belongs over
  local fx fy fw fh ox oy ow oh dx dy
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ox oy ow oh <<<"$(frame_of "$2")"
  dx=$(( (2 * fx + fw) - (2 * ox + ow) )); dy=$(( (2 * fy + fh) - (2 * oy + oh) ))
  why="frame $fw x $fh at ($fx, $fy), the other frame $ow x $oh at ($ox, $oy)"
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

open_chart() { # calculator window id: "Grenzwerte" -> "Grafik" with the mouse
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  open_menu "$1" 25 10
  xdotool mousemove --window "$1" 35 35 click 1
}

map_state() { # window id -> IsViewable, IsUnMapped, ...
  xwininfo -id "$1" | awk '/Map State:/{print $3}'
}

viewable() { [ "$(map_state "$1")" = IsViewable ]; }
not_viewable() { ! viewable "$1"; }

frames_on_screen() {
  start_program "$program"
  local main dialog chart menu size
  main=$(window_of "$calculator") || fail "no calculator window on the second start"
  eventually 10 frame_centred "$main" || fail "the calculator at start is not centred: $why"

  # A click on "RX (Peak, log.)" opens the manual entry; the menu bar lies above the 205-pixel layout.
  size=$(client_size "$main"); menu=$(( ${size#*x} - 205 ))
  xdotool mousemove --window "$main" 176 $((menu + 8 + 40 + 10)) click 1
  dialog=$(window_of "Eingabe einer St") || fail "the manual entry dialog did not open"
  eventually 10 frame_centred "$dialog" || fail "the input dialog is not centred: $why"
  wmctrl -i -c "$dialog"
  window_gone "Eingabe einer St" || fail "the manual entry dialog did not close"

  # The chart's first show: its frame centred over the calculator's frame.
  open_chart "$main"
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not appear on the second start"
  eventually 10 frame_centred_over "$chart" "$main" || fail "the chart on its first show is not centred over the calculator: $why"
  wmctrl -i -c "$chart"
  window_gone "Grenzwerte nach SchuTSEV" || fail "the chart window did not close on the second start"

  # The calculator in the top left corner: the larger chart opens with its whole frame on the screen.
  wmctrl -i -r "$main" -e 0,0,0,-1,-1
  eventually 10 frame_in_corner "$main" || fail "the calculator did not move to the corner: $why"
  open_chart "$main"
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not reopen"
  eventually 10 frame_on_screen "$chart" \
    || fail "the chart opened from the calculator in the top left corner leaves the screen: $why"

  # "Grafik" on the minimised chart restores it and makes it the active window.
  xdotool windowminimize --sync "$chart"
  eventually 10 not_viewable "$chart" || fail "the chart window did not minimise"
  open_chart "$main"
  eventually 10 viewable "$chart" || fail "\"Grafik\" left the minimised chart window hidden"
  eventually 10 active_window_is "$chart" || fail "\"Grafik\" did not activate the restored chart window"
  frame_on_screen "$chart" || fail "the restored chart leaves the screen: $why"

  wmctrl -i -c "$main"
  expect_program_ends "closing the calculator window on the second start"
  echo "ok: frames on screen: calculator and dialog centred, chart centred, kept on screen and restored"
}
frames_on_screen

# The keyboard alone, in a fresh program: pick S7, type a frequency, open the chart through the menu bar and
# close it with Escape, show the log and a help message through the menu bar, quit with Alt+F4.
keyboard_only() {
  local window height_before rx_before box
  start_program "$program"
  window=$(window_of "$calculator") || fail "keyboard: no calculator window"
  # The window manager gives a new window the keyboard; nothing here clicks or activates.
  eventually 10 active_window_is "$window" || fail "keyboard: the new window has no focus"
  expect_field "S-Wert" "S9"
  rx_before=${field["RX (Peak, log.)"]}
  height_before=$(client_size "$window"); height_before=${height_before#*x}
  settled_shot "$window" "$shots/k1-start.png"

  # The focus starts in the S-meter list on S9: two steps up are S7, and the receiver level follows, the
  # same level in dB(µV) and in µV.
  xdotool key --clearmodifiers --delay 150 Up Up
  expect_field "S-Wert" "S7"
  eventually 5 field_changed "RX (Peak, log.)" "$rx_before" \
    || fail "keyboard: choosing S7 with the arrow keys left the receiver level at '$rx_before'"
  awk -v db="${field["RX (Peak, log.)"]}" -v uv="${field["RX (Peak, lin.)"]}" 'BEGIN {
        gsub(",", ".", db); gsub(",", ".", uv); sub(" .*", "", db); sub(" .*", "", uv)
        exit !(uv > 0 && (20 * log(uv) / log(10) - db) ^ 2 < 0.02 ^ 2) }' \
    || fail "keyboard: at S7 the receiver level reads '${field["RX (Peak, log.)"]}' and '${field["RX (Peak, lin.)"]}', which disagree"
  echo "ok: S7 gives the receiver level '${field["RX (Peak, log.)"]}' = '${field["RX (Peak, lin.)"]}'"
  settled_shot "$window" "$shots/k2-S7.png"

  # Tab to the frequency, whose text is selected on entry; typing replaces it and Tab computes.
  xdotool key --clearmodifiers Tab
  xdotool type --delay 80 "7,1"
  xdotool key --clearmodifiers Tab
  expect_field "Frequenz [MHz]" "7,1"
  expect_field "Streckendämpfung" "$(path_loss_text 7.1 50)"
  settled_shot "$window" "$shots/k3-7.1MHz.png"

  # Alt alone enters the menu bar at "Grenzwerte"; Enter opens it and Enter chooses "Grafik".
  press_into_menu Alt_L Return
  xdotool key --clearmodifiers Return
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "keyboard: Alt, Enter, Enter did not open the chart"
  settled_shot "$chart" "$shots/k4-chart.png"
  xdotool key --clearmodifiers Escape
  window_gone "Grenzwerte nach SchuTSEV" || fail "keyboard: Escape did not close the chart window"
  kill -0 "$app" 2>/dev/null || fail "keyboard: closing the chart with Escape ended the program"
  eventually 10 active_window_is "$window" \
    || fail "keyboard: the calculator window did not get the keyboard back after the chart closed"

  # F10 enters the menu bar; Right moves to "Info", Enter opens it at "Idee", Up wraps to "DebugLog Toggle".
  press_into_menu F10 Right Return
  xdotool key --clearmodifiers --delay 100 Up Return
  eventually 5 client_height_is "$window" $((height_before + 113)) \
    || fail "keyboard: the log switch changed the height from $height_before to $(client_size "$window"), expected +113"
  eventually 5 last_log_line_ends "--> calc end" || fail "keyboard: the log does not end with 'calc end': '${field[Log]-}'"
  settled_shot "$window" "$shots/k5-log.png"

  # "Info" -> "Kurzhilfe" by keys, and Enter closes the message.
  press_into_menu Alt_L Right Return
  xdotool key --clearmodifiers --delay 100 Down Return
  box=$(window_of "Informationen") || fail "keyboard: Alt, Right, Enter, Down, Enter showed no Kurzhilfe"
  settled_shot "$box" "$shots/k6-kurzhilfe.png"
  xdotool key --clearmodifiers Return
  window_gone "Informationen" || fail "keyboard: Enter left the message open"

  # Alt+F4 closes the calculator window and so ends the program.
  eventually 10 active_window_is "$window" || fail "keyboard: the calculator did not get the keyboard back from the message"
  xdotool key --clearmodifiers alt+F4
  expect_program_ends "keyboard: Alt+F4"
  echo "ok: keyboard alone: S7, 7,1 MHz, chart open and closed, log shown, Kurzhilfe, Alt+F4"
}
keyboard_only

echo "PASS: mouse, frames and keyboard sequences all checked; every start ended with exit code 0"
