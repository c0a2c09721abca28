#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built program on a screen scaled by two and checks that the limit chart is drawn at the
# screen's resolution: the chart window twice its size, the picture holding only the chart's own colours; that
# the calculator window follows a work area that shrinks below it and grows back; then at scale 4, where the calculator window is too wide for the screen, that it stays within the work area.
# Usage: e2e_scaled.sh PROGRAM SHOTDIR VERSION   (run under xvfb-run with a screen of at least 1800x1100; needs
# openbox, xdotool, wmctrl, xwininfo, import, convert)
set -euo pipefail

program=$1
shots=$2
version=$3
mkdir -p "$shots"

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"

frame_within_work_area() { # window id: sets `why`
  local fx fy fw fh ax ay aw ah
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  why="frame $fw x $fh at ($fx, $fy), work area $aw x $ah at ($ax, $ay)"
  [ "$fx" -ge "$ax" ] && [ "$fy" -ge "$ay" ] && [ $((fx + fw)) -le $((ax + aw)) ] && [ $((fy + fh)) -le $((ay + ah)) ]
}
client_size_is() { [ "$(client_size "$1")" = "$2" ]; }
client_size_is_not() { [ "$(client_size "$1")" != "$2" ]; }

start_window_manager
start_program "$program" QT_SCALE_FACTOR=2

main=$(window_of "Stovrin v $version ") || fail "no calculator window"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"

# "Grenzwerte" -> "Grafik" with the mouse, at twice the unscaled positions.
open_menu "$main" 50 20
xdotool mousemove --window "$main" 70 70 click 1
chart=$(window_of "Grenzwerte nach SchuTSEV") || fail "the chart window did not appear"
size=$(client_size "$chart")
[ "$size" = "1724x1018" ] || fail "the chart window is $size, expected 1724x1018 (862x509 scaled by 2)"
settled_shot "$chart" "$shots/scaled-chart.png"

# The picture sits at (208, 24) in the window and is 641 x 473: 1282 x 946 screen pixels from (416, 48).
# Drawn at the screen's resolution it holds cream, grid grey, black and red only; an upscaled bitmap would
# add blends of them along every edge.
colours=$(convert "$shots/scaled-chart.png" -crop 1282x946+416+48 +repage -unique-colors txt:- | tail -n +2 | wc -l)
[ "$colours" -eq 4 ] || fail "the chart picture holds $colours colours, expected the chart's own 4"

wmctrl -i -c "$chart"

# A panel that takes half the screen's width while the program runs: the calculator window, designed to fit,
# now scrolls within the smaller work area; when the panel goes, the window is the designed one again.
designed=$(client_size "$main")
work_area_margins 1000 0
eventually 10 client_size_is_not "$main" "$designed" \
  || fail "the work area shrank to $(work_area) and the calculator window stayed at $designed"
frame_settled "$main" || fail "the calculator's frame kept moving after the work area shrank"
frame_within_work_area "$main" || fail "the calculator window leaves the shrunken work area: $why"
echo "the calculator window in the shrunken work area: $why"
work_area_margins 0 0
eventually 10 client_size_is "$main" "$designed" \
  || fail "the work area grew back and the calculator window stayed at $(client_size "$main"), not $designed"
frame_settled "$main" || fail "the calculator's frame kept moving after the work area grew back"
frame_within_work_area "$main" || fail "the calculator window leaves the work area grown back: $why"

wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"

# At four times the pixels per pixel the screen is 512 x 384 pixels as the program counts them, narrower than the
# calculator window's designed 579: the window takes the work area and its client scrolls, its whole frame on the
# screen, title bar and close button included; with the log shown too, which makes it taller.
start_program "$program" QT_SCALE_FACTOR=4
main=$(window_of "Stovrin v $version ") || fail "no calculator window at scale 4"
frame_settled "$main" || fail "the calculator's frame kept moving at scale 4"
frame_within_work_area "$main" || fail "the calculator window at scale 4 leaves the work area: $why"
echo "the calculator window at scale 4: $why"
without_log=$(client_size "$main")
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
eventually 10 active_window_is "$main" || fail "the calculator window at scale 4 did not become active"
# "Info" -> "DebugLog Toggle" from the keyboard.
xdotool key --clearmodifiers --delay 200 Alt_L Right Return Up Return
eventually 10 client_size_is_not "$main" "$without_log" \
  || fail "showing the log at scale 4 left the window at $without_log"
frame_settled "$main" || fail "the calculator's frame kept moving at scale 4 with the log"
frame_within_work_area "$main" || fail "the calculator window at scale 4 with the log leaves the work area: $why"
echo "the calculator window at scale 4 with the log: $why"
wmctrl -i -c "$main"
expect_program_ends "closing the calculator window at scale 4"
echo "PASS: the chart is sharp on a screen scaled by two, and the calculator window stays on a screen too small for it"
