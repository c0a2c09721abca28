#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# stovrin.exe under Wine in a real window (run inside session.sh, which gives the display, the window manager
# and the Wine prefix): the designed caption and client size, a frequency typed from the keyboard, and the
# computed exceedance read back through the clipboard, on red.
set -euo pipefail
exe=$1
version=$2
shots=$3
mkdir -p "$shots"
caption="Stovrin v $version von den Stovrin-Entwicklern"

fail() {
  echo "$*" >&2
  import -window root "$shots/windows-failure.png" 2>/dev/null || true
  exit 1
}

# The program runs under a German user locale, as a German Windows user has it.
LC_ALL=de_DE.UTF-8 wine "$exe" &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
# shellcheck source=tests/windows/window.sh
. "$(dirname "$0")/window.sh"

# The S-meter list has the focus at start.
window=$(find_window "$caption" "$program")
activate_window "$window"
# The client area's place on the screen, not in the window manager's frame.
info=$(xwininfo -id "$window")
X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
WIDTH=$(sed -n 's/^ *Width: *//p' <<<"$info")
HEIGHT=$(sed -n 's/^ *Height: *//p' <<<"$info")
# The menu bar lies above the designed 579 x 205 client layout, inside the window as Qt draws it.
menu=$((HEIGHT - 205))
[ "$WIDTH" = 579 ] && [ "$menu" -gt 0 ] && [ "$menu" -lt 40 ] \
  || fail "client area ${WIDTH}x${HEIGHT}, designed 579 wide and 205 high below the menu bar"
origin_x=$X
origin_y=$((Y + menu))

# Tab leaves the S-meter list for the frequency, whose text is selected on entry, so the digits replace it;
# Tab again leaves it and computes.
xdotool key --delay 100 Tab
xdotool type --delay 100 144
xdotool key --delay 100 Tab
sleep 1

# The exceedance field lies at 416, 151 in the client area, 145 by 37 pixels: its text, selected and copied
# as a user does, is the computed value.
field_x=$((origin_x + 416 + 72))
field_y=$((origin_y + 151 + 18))
xclip -selection clipboard -i /dev/null
xdotool mousemove --sync "$field_x" "$field_y"
sleep 0.3
xdotool click 1
sleep 0.3
xdotool key --delay 100 ctrl+a ctrl+c
text=""
for _ in $(seq 1 50); do
  text=$(xclip -selection clipboard -o 2>/dev/null || true)
  [ -n "$text" ] && break
  sleep 0.2
done
[ "$text" = "79,3 dB" ] || fail "exceedance at 144 MHz reads \"$text\", expected \"79,3 dB\""

# Its background beside the text is red: the limit is exceeded.
xdotool mousemove 0 0
sleep 0.5
import -window root "$shots/windows-window.png"
pixel=$(convert "$shots/windows-window.png" -format "%[pixel:p{$((origin_x + 421)),$((origin_y + 169))}]" info:)
case "$pixel" in
  "srgb(255,0,0)"|"red") ;;
  *) fail "exceedance field background $pixel, expected red" ;;
esac

# Alt+F4 ends the program normally.
xdotool key alt+F4
for _ in $(seq 1 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program" 2>/dev/null && fail "the program did not end on Alt+F4"
wait "$program" || fail "the program ended with status $?"
trap - EXIT
echo "window \"$caption\" ${WIDTH}x${HEIGHT} (menu bar $menu); at 144 MHz the exceedance reads \"$text\" on $pixel"
