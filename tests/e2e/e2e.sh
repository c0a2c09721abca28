#!/usr/bin/env bash
# Drives the built program in a real X window as a user would and checks what can be seen from outside.
# Usage: e2e.sh PROGRAM SHOTDIR   (run under xvfb-run; needs openbox, xdotool, wmctrl, xwininfo, import)
set -euo pipefail

program=$1
shots=$2
mkdir -p "$shots"

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"

start_window_manager
start_program "$program"

expect_size() { # window id, expected client width, minimum client height
  local size width height
  size=$(client_size "$1")
  width=${size%x*}; height=${size#*x}
  [ "$width" -eq "$2" ] || fail "window $1 is $size, expected width $2"
  [ "$height" -ge "$3" ] || fail "window $1 is $size, expected height at least $3"
}

main=$(window_of "Stovrin v 1.1 ") || fail "no calculator window with caption 'Stovrin v 1.1 ...'"
echo "calculator window: $main ($(xdotool getwindowname "$main"))"
# Client width 579; the height holds the menu bar above the 205-pixel client layout.
expect_size "$main" 579 205
sleep 0.5
import -window "$main" "$shots/1-start.png"

# The focus starts in the S-meter list; Tab reaches the frequency field with its text selected.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers Tab
xdotool type --delay 50 "144"
xdotool key --clearmodifiers Tab
sleep 0.5
import -window "$main" "$shots/2-144MHz.png"

# "Info" -> "DebugLog Toggle", the last item of the menu: the log panel appears below the results.
height_before=$(client_size "$main"); height_before=${height_before#*x}
xdotool mousemove --window "$main" 90 10 click 1
sleep 0.5
xdotool key --clearmodifiers Up Return
sleep 0.5
height_after=$(client_size "$main"); height_after=${height_after#*x}
[ $((height_after - height_before)) -eq 113 ] || fail "the log toggle changed the height from $height_before to $height_after, expected +113"
import -window "$main" "$shots/3-log.png"

# Open "Grenzwerte" -> "Grafik" with the mouse: the first menu sits at the left of the menu bar.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove --window "$main" 25 10 click 1
sleep 0.5
xdotool mousemove --window "$main" 35 35 click 1
chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not appear"
expect_size "$chart" 862 509
sleep 0.5
import -window "$chart" "$shots/4-chart.png"

wmctrl -i -c "$chart"
window_gone "Grenzwerte nach SchuTSEV" || fail "the chart window did not close"
kill -0 "$app" 2>/dev/null || fail "closing the chart window ended the program"
import -window "$main" "$shots/5-after-chart.png"

wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"

# --- Frames on the screen: a fresh start with the calculator's frame centred, the input dialog's frame
# centred, the chart's frame kept on the screen with the calculator in a corner, and "Grafik" bringing
# back a minimised chart.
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

work_area() { # "X Y WIDTH HEIGHT" of the screen's area for windows
  xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | awk '{print $1, $2, $3, $4}'
}

expect_frame_centred() { # window id, what it is
  local fx fy fw fh ax ay aw ah dx dy
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  dx=$(( (2 * fx + fw) - (2 * ax + aw) )); dy=$(( (2 * fy + fh) - (2 * ay + ah) ))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] \
    || fail "$2: frame $fw x $fh at ($fx, $fy) is not centred on the work area $aw x $ah at ($ax, $ay)"
}

expect_frame_on_screen() { # window id, what it is
  local fx fy fw fh ax ay aw ah
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ] \
    || fail "$2: frame $fw x $fh at ($fx, $fy) leaves the work area $aw x $ah at ($ax, $ay)"
}

expect_frame_centred_over() { # window id, id of the window it belongs over, what it is
  local fx fy fw fh ox oy ow oh dx dy
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ox oy ow oh <<<"$(frame_of "$2")"
  dx=$(( (2 * fx + fw) - (2 * ox + ow) )); dy=$(( (2 * fy + fh) - (2 * oy + oh) ))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] \
    || fail "$3: frame $fw x $fh at ($fx, $fy) is not centred over the frame $ow x $oh at ($ox, $oy)"
}

open_chart() { # calculator window id: "Grenzwerte" -> "Grafik" with the mouse
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  xdotool mousemove --window "$1" 25 10 click 1
  sleep 0.5
  xdotool mousemove --window "$1" 35 35 click 1
}

map_state() { # window id -> IsViewable, IsUnMapped, ...
  xwininfo -id "$1" | awk '/Map State:/{print $3}'
}

frames_on_screen() {
  start_program "$program"
  local main dialog chart menu size
  main=$(window_of "Stovrin v 1.1 ") || fail "no calculator window on the second start"
  sleep 1
  expect_frame_centred "$main" "the calculator at start"

  # A click on "RX (Peak, log.)" opens the manual entry; the menu bar lies above the 205-pixel layout.
  size=$(client_size "$main"); menu=$(( ${size#*x} - 205 ))
  xdotool mousemove --window "$main" 176 $((menu + 8 + 40 + 10)) click 1
  dialog=$(window_of "Eingabe einer St") || fail "the manual entry dialog did not open"
  sleep 0.5
  expect_frame_centred "$dialog" "the input dialog"
  wmctrl -i -c "$dialog"
  window_gone "Eingabe einer St" || fail "the manual entry dialog did not close"

  # The chart's first show: its frame centred over the calculator's frame.
  open_chart "$main"
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not appear on the second start"
  sleep 0.5
  expect_frame_centred_over "$chart" "$main" "the chart on its first show"
  wmctrl -i -c "$chart"
  window_gone "Grenzwerte nach SchuTSEV" || fail "the chart window did not close on the second start"

  # The calculator in the top left corner: the larger chart opens with its whole frame on the screen.
  wmctrl -i -r "$main" -e 0,0,0,-1,-1
  sleep 0.5
  open_chart "$main"
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not reopen"
  sleep 0.5
  expect_frame_on_screen "$chart" "the chart opened from the calculator in the top left corner"

  # "Grafik" on the minimised chart restores it and makes it the active window.
  xdotool windowminimize --sync "$chart"
  [ "$(map_state "$chart")" != IsViewable ] || fail "the chart window did not minimise"
  open_chart "$main"
  for _ in $(seq 1 50); do
    [ "$(map_state "$chart")" = IsViewable ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$chart" ] && break
    sleep 0.2
  done
  [ "$(map_state "$chart")" = IsViewable ] || fail "\"Grafik\" left the minimised chart window hidden"
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$chart" ] || fail "\"Grafik\" did not activate the restored chart window"
  expect_frame_on_screen "$chart" "the restored chart"

  wmctrl -i -c "$main"
  expect_program_ends "closing the calculator window on the second start"
  echo "frames on screen: calculator and dialog centred, chart centred, kept on screen and restored"
}
frames_on_screen

echo "PASS: e2e sequence ran, program ended with 0"

# The keyboard alone, in a fresh program: pick S7, type a frequency, open the chart through the menu bar and
# close it with Escape, show the log and a help message through the menu bar, quit with Alt+F4.
keyboard_only() {
  local window height_before height_after menu_height rx_crop rx_before rx_after chart box
  start_program "$program"
  window=$(window_of "Stovrin v 1.1 ") || fail "keyboard: no calculator window"
  # The window manager gives a new window the keyboard; nothing here clicks or activates.
  for _ in $(seq 1 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] && break
    sleep 0.2
  done
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] || fail "keyboard: the new window has no focus"
  sleep 0.5

  # The receiver level shown beside "RX (Peak, log.)" changes with the S-meter reading.
  height_before=$(client_size "$window"); height_before=${height_before#*x}
  menu_height=$((height_before - 205))
  rx_crop="81x21+136+$((menu_height + 48))"
  import -window "$window" "$shots/k1-start.png"
  rx_before=$(convert "$shots/k1-start.png" -crop "$rx_crop" +repage rgb:- | md5sum)
  # The focus starts in the S-meter list on S9: two steps up are S7.
  xdotool key --clearmodifiers --delay 150 Up Up
  sleep 0.5
  import -window "$window" "$shots/k2-S7.png"
  rx_after=$(convert "$shots/k2-S7.png" -crop "$rx_crop" +repage rgb:- | md5sum)
  [ "$rx_before" != "$rx_after" ] || fail "keyboard: choosing S7 with the arrow keys changed no receiver level"

  # Tab to the frequency, whose text is selected on entry; typing replaces it and Tab computes.
  xdotool key --clearmodifiers Tab
  xdotool type --delay 80 "7,1"
  xdotool key --clearmodifiers Tab
  sleep 0.5
  import -window "$window" "$shots/k3-7.1MHz.png"

  # Alt alone enters the menu bar at "Grenzwerte"; Enter opens it and Enter chooses "Grafik".
  xdotool key --clearmodifiers --delay 200 Alt_L Return Return
  chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "keyboard: Alt, Enter, Enter did not open the chart"
  sleep 0.5
  import -window "$chart" "$shots/k4-chart.png"
  xdotool key --clearmodifiers Escape
  window_gone "Grenzwerte nach SchuTSEV" || fail "keyboard: Escape did not close the chart window"
  kill -0 "$app" 2>/dev/null || fail "keyboard: closing the chart with Escape ended the program"
  for _ in $(seq 1 50); do
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] && break
    sleep 0.2
  done
  [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] \
    || fail "keyboard: the calculator window did not get the keyboard back after the chart closed"

  # F10 enters the menu bar; Right moves to "Info", Enter opens it at "Idee", Up wraps to "DebugLog Toggle".
  xdotool key --clearmodifiers --delay 200 F10 Right Return Up Return
  sleep 0.5
  height_after=$(client_size "$window"); height_after=${height_after#*x}
  [ $((height_after - height_before)) -eq 113 ] \
    || fail "keyboard: the log switch changed the height from $height_before to $height_after, expected +113"
  import -window "$window" "$shots/k5-log.png"

  # "Info" -> "Kurzhilfe" by keys, and Enter closes the message.
  xdotool key --clearmodifiers --delay 200 Alt_L Right Return Down Return
  box=$(window_of "Informationen") || fail "keyboard: Alt, Right, Enter, Down, Enter showed no Kurzhilfe"
  import -window "$box" "$shots/k6-kurzhilfe.png"
  xdotool key --clearmodifiers Return
  window_gone "Informationen" || fail "keyboard: Enter left the message open"

  # Alt+F4 closes the calculator window and so ends the program.
  sleep 0.5
  xdotool key --clearmodifiers alt+F4
  expect_program_ends "keyboard: Alt+F4"
  echo "PASS: keyboard alone: S7, frequency, chart open and closed, log shown, Kurzhilfe, Alt+F4"
}
keyboard_only
