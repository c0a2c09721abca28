# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the real-window tests (sourced): a session bus with the accessibility bus, a window manager, the
# program under test with its error output kept, waiting for its windows and reading its fields as a screen
# reader reads them. The program's process id is kept in `app`, its fields in `field` (by accessible name).

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e_logs=
e2e_wm=
e2e_starts=0
app=
declare -A field=()

fail() { echo "FAIL: $*" >&2; exit 1; }

# Ends what the test started and shows what the program wrote to its error output, passed or failed.
e2e_cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$e2e_wm" ] || kill "$e2e_wm" 2>/dev/null || true
  [ -n "$e2e_logs" ] || return 0
  local log
  for log in "$e2e_logs"/*.stderr; do
    [ -s "$log" ] || continue
    echo "--- error output of the program, $(basename "$log" .stderr):" >&2
    cat "$log" >&2
  done
  rm -rf "$e2e_logs"
}
trap e2e_cleanup EXIT

run_in_own_session_bus() { # script arguments: runs the calling script again in a D-Bus session of its own,
  # whose accessibility bus the program and fields.py then share; nothing else on the machine sees it
  [ -n "${STOVRIN_E2E_SESSION:-}" ] && return 0
  trap - EXIT
  exec env STOVRIN_E2E_SESSION=1 dbus-run-session -- "$0" "$@"
}

eventually() { # seconds condition...: true as soon as the condition holds, asked five times a second
  local tries=$(($1 * 5)) i
  shift
  for ((i = 1; i < tries; i++)); do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}

window_manager_runs() { wmctrl -m >/dev/null 2>&1; }
window_manager_runs_or_ended() { window_manager_runs || ! kill -0 "$e2e_wm" 2>/dev/null; }

start_window_manager() {
  # A configuration of its own, whose margins the test can change while openbox runs.
  [ -n "$e2e_logs" ] || e2e_logs=$(mktemp -d)
  cp /etc/xdg/openbox/rc.xml "$e2e_logs/openbox.xml"
  openbox --sm-disable --config-file "$e2e_logs/openbox.xml" >"$e2e_logs/openbox.log" 2>&1 &
  e2e_wm=$!
  eventually 60 window_manager_runs_or_ended || true
  window_manager_runs && return 0
  if ! kill -0 "$e2e_wm" 2>/dev/null; then
    local status=0
    wait "$e2e_wm" || status=$?
    fail "the window manager ended with status $status before it took the display: $(cat "$e2e_logs/openbox.log")"
  fi
  fail "the window manager runs but has not taken the display within 60 s: $(cat "$e2e_logs/openbox.log")"
}

work_area_margins() { # right bottom: openbox keeps that many pixels free at the screen's right and bottom
  # edges, as a panel there would, and sets the work area accordingly
  sed -i "/<margins>/,/<\/margins>/{s|<right>[0-9]*</right>|<right>$1</right>|;s|<bottom>[0-9]*</bottom>|<bottom>$2</bottom>|}" \
    "$e2e_logs/openbox.xml"
  openbox --reconfigure
}

start_program() { # program [VAR=value ...]: started in German, its process id in `app`, its error output kept
  local program=$1
  shift
  [ -n "$e2e_logs" ] || e2e_logs=$(mktemp -d)
  e2e_starts=$((e2e_starts + 1))
  env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ${STOVRIN_E2E_SESSION:+QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1} "$@" \
    "$program" 2>"$e2e_logs/start-$e2e_starts.stderr" &
  app=$!
}

window_of() { # caption prefix -> window id, waiting up to 60 s: on a busy machine the program's start, with its
  # accessibility bridge reaching the session's accessibility bus, can take most of that
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.2
  done
  echo "no visible window named '$1...' after 60 s; the program's visible windows: $(
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      printf "'%s' " "$(xdotool getwindowname "$id" 2>/dev/null)"
    done)" >&2
  return 1
}

no_window_of() { ! xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1; }

window_gone() { # caption prefix: waits up to 10 s for no visible window with it; false if one stays
  eventually 10 no_window_of "$1"
}

visible_windows() { # the number of the program's visible windows, menus included
  xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l
}

more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }

open_menu() { # window id, x, y within it: a click on a menu title, waiting for its menu to open
  local before
  before=$(visible_windows)
  xdotool mousemove --window "$1" "$2" "$3" click 1
  eventually 5 more_windows_than "$before" || fail "the click at $2,$3 opened no menu"
}

press_into_menu() { # keys...: keys that open a menu, waiting for it
  local before
  before=$(visible_windows)
  xdotool key --clearmodifiers --delay 100 "$@"
  eventually 5 more_windows_than "$before" || fail "the keys $* opened no menu"
}

active_window_is() { [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]; }

client_size() { # window id -> "WIDTHxHEIGHT" of the client area
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

client_height_is() { local size; size=$(client_size "$1"); [ "${size#*x}" -eq "$2" ]; }

read_fields() { # caption prefix: the text fields of that window, as the accessible tree has them, into
  # `field`; false while the tree holds none (the program's accessibility bridge starts after its window)
  local caption name text
  field=()
  while IFS=$'\t' read -r caption name text; do
    [[ "$caption" == "$1"* ]] && field[$name]=$text
  done < <("$e2e_dir/fields.py" "$app" 2>/dev/null || true)
  ((${#field[@]} > 0))
}

field_reads() { # caption prefix, field name, text: whether the field shows exactly that text now
  read_fields "$1" && [ "${field[$2]-}" = "$3" ]
}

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

frame_centred() { # window id [pixels]: the frame's centre within that many pixels (default 1) of the work area's
  local fx fy fw fh ax ay aw ah dx dy
  read -r fx fy fw fh <<<"$(frame_of "$1")"
  read -r ax ay aw ah <<<"$(work_area)"
  dx=$(( (2 * fx + fw) - (2 * ax + aw) )); dy=$(( (2 * fy + fh) - (2 * ay + ah) ))
  why="frame $fw x $fh at ($fx, $fy), work area $aw x $ah at ($ax, $ay)"
  [ "${dx#-}" -le $((2 * ${2:-1})) ] && [ "${dy#-}" -le $((2 * ${2:-1})) ]
}

frame_settled() { # window id: waits up to 10 s until two reads of its frame 0.2 s apart agree
  local previous='' current
  for _ in $(seq 1 50); do
    current=$(frame_of "$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.2
  done
  return 1
}

settled_shot() { # window id, file: a screenshot taken once it shows what an earlier one showed, the window
  # drawn; not two in a row, since a blinking text cursor makes every other shot differ where one shot takes
  # half a blink, as on a busy machine
  local -A seen=()
  local current
  for _ in $(seq 1 25); do
    import -window "$1" "$2"
    current=$(md5sum <"$2")
    [ -n "${seen[$current]-}" ] && return 0
    seen[$current]=1
    sleep 0.2
  done
  fail "window $1 kept changing while it was photographed for $2"
}

program_ended() { ! kill -0 "$app" 2>/dev/null; }

expect_program_ends() { # what should have ended it: waits up to 20 s, then wants exit code 0
  local status
  eventually 20 program_ended || { kill "$app"; fail "$1 did not end the program"; }
  wait "$app" && status=0 || status=$?
  app=
  [ "$status" -eq 0 ] || fail "after $1 the program ended with exit code $status"
}
