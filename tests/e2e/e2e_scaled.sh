#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built program on a screen scaled by two and checks that the limit chart is drawn at the
# screen's resolution: the chart window twice its size, the picture holding only the chart's own colours.
# Usage: e2e_scaled.sh PROGRAM SHOTDIR VERSION   (run under xvfb-run with a screen of at least 1800x1100; needs
# openbox, xdotool, wmctrl, xwininfo, import, convert)
set -euo pipefail

program=$1
shots=$2
version=$3
mkdir -p "$shots"

# shellcheck source=session.sh
. "$(dirname "$0")/session.sh"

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
wmctrl -i -c "$main"
expect_program_ends "closing the calculator window"
echo "PASS: the chart is sharp on a screen scaled by two"
