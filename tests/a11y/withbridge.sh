#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Qt Test program on X11 with Qt's accessibility bridge up, so that it sees what assistive technology is told.
#
# Run inside a private D-Bus session and an X server:
#     dbus-run-session -- xvfb-run -a withbridge.sh PROGRAM [TEST FUNCTIONS...]
# Qt's bridge joins the accessibility bus only once that bus runs, which a screen reader would start: here the
# bus is started by asking for its address. A window manager activates the test's windows.
set -eu
dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 150 ]; then
        echo "the window manager did not start" >&2
        exit 1
    fi
    sleep 0.2
done
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
