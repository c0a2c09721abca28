# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests that drive stovrin.exe's window: finds Wine's window by its caption and waits
# until the window manager has made it the active one. Each wait that runs out calls the sourcing script's
# `fail` with what did not happen.

# Prints the window captioned $1 of the program whose process is $2; a start slower than a minute is a failure.
# A search stops at an X error when one of Wine's short-lived helper windows goes away during it: it is asked
# again.
find_window() {
  local caption=$1 program=$2 window=
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window captioned \"$caption\""
  echo "$window"
}

# The window $1 takes keys once the window manager has made it the active one. Asked again while Wine maps it;
# a window that never becomes active fails here, before any key is lost.
activate_window() {
  local window=$1
  for _ in $(seq 1 100); do
    xdotool windowactivate "$window" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] && return 0
    sleep 0.2
  done
  fail "the window $window did not become active within 20 s"
}
