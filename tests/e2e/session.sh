# Shared by the real-window tests (sourced): a window manager, the program under test and waiting for its
# windows. The program's process id is kept in `app`.

fail() { echo "FAIL: $*" >&2; exit 1; }

start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  local wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  sleep 1
}

start_program() { # program [VAR=value ...]: started in German, its process id in `app`
  local program=$1
  shift
  env LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 "$@" "$program" 2>/dev/null &
  app=$!
}

window_of() { # caption prefix -> window id, waiting up to 20 s
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for '$1'"
    sleep 0.2
  done
  return 1
}

window_gone() { # caption prefix: waits up to 10 s for no visible window with it; false if one stays
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name "^$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

client_size() { # window id -> "WIDTHxHEIGHT" of the client area
  xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

expect_program_ends() { # what should have ended it: waits up to 20 s, then wants exit code 0
  local status
  for _ in $(seq 1 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$app" 2>/dev/null && { kill "$app"; fail "$1 did not end the program"; }
  wait "$app" && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "after $1 the program ended with exit code $status"
}
