#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stovrin as a blind user meets it: the program on a real X display with the AT-SPI bus, read through
pyatspi and spoken by Orca, whose debug output holds every utterance as a "SPEECH OUTPUT:" line.

Run inside a private D-Bus session and an X server:
    dbus-run-session -- xvfb-run -a screenreader.py PROGRAM WORKDIR VERSION

VERSION is the project's version, which the window's title names.
"""

import atexit
import os
import re
import shutil
import subprocess
import sys
import threading
import time
import tty

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

PROGRAM, WORKDIR, VERSION = sys.argv[1], sys.argv[2], sys.argv[3]
GERMAN = {"LANG": "de_DE.UTF-8", "LANGUAGE": "de", "LC_ALL": "de_DE.UTF-8"}
failures = []
processes = []


def stop_all():
    """Ends what the test started, newest first, however the test ends."""
    while processes:
        process = processes.pop()
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()


atexit.register(stop_all)


def log(message):
    print(message, flush=True)


def check(condition, message):
    if condition:
        log("ok    " + message)
    else:
        log("FAIL  " + message)
        failures.append(message)
    return condition


def pump():
    """Delivers the AT-SPI events that have arrived, so the listeners see them."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def poll(condition, timeout):
    """Polls `condition` (pumping events) until it gives a true value, which is returned; None on time-out."""
    end = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = condition()
        except Exception:  # an object that goes away while it is read: ask again
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def wait_until(condition, timeout=15.0, what="condition"):
    """Waits as poll() does; a time-out fails the test, so no check behind the wait passes unseen."""
    value = poll(condition, timeout)
    if not value:
        check(False, "time-out waiting for " + what)
    return value


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def click(x, y):
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)


class Orca:
    """Orca with its debug output; the utterances are read back from there as they come.

    Orca writes its debug output through a buffered file and never flushes it, so a plain file shows the
    utterances kilobytes late. Written to a terminal, the output is flushed line by line: Orca gets a
    pseudo-terminal, whose lines the test collects (and keeps in a file for a look afterwards)."""

    # "SPEECH OUTPUT: 'text'", then the voice: "{...}", "[{...}]", " voice=uppercase{...}", after a key's name
    # " {...}"; say-all names none.
    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?(?:voice=\w+)?\[?\{.*)?$")

    def __init__(self, workdir):
        self.debug_file = os.path.join(workdir, "orca-debug.out")
        prefs = os.path.join(workdir, "orca-prefs")
        shutil.rmtree(prefs, ignore_errors=True)
        os.makedirs(prefs)
        self.lines = []
        self.last_output = time.monotonic()
        self.lock = threading.Lock()
        self.master, self.terminal = os.openpty()
        tty.setraw(self.terminal)
        self.process = subprocess.Popen(
            ["orca", "--user-prefs", prefs, "--debug-file", os.ttyname(self.terminal)],
            env={**os.environ, **GERMAN}, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        processes.append(self.process)
        threading.Thread(target=self.collect, daemon=True).start()
        self.seen = 0

    def collect(self):
        with open(self.debug_file, "w", encoding="utf-8") as copy:
            rest = b""
            while True:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                rest += chunk
                *complete, rest = rest.split(b"\n")
                if complete:
                    self.last_output = time.monotonic()
                for raw in complete:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    copy.write(line + "\n")
                    match = self.SPEECH.search(line)
                    if match:
                        with self.lock:
                            self.lines.append(match.group(1))
                copy.flush()

    def utterances(self):
        with self.lock:
            return list(self.lines)

    def settle(self, quiet=1.5, timeout=60.0):
        """Waits until Orca has written nothing for `quiet` seconds: it has worked off the events so far. Keys
        pressed while it is busy reach the program only when Orca has answered for them."""
        wait_until(lambda: time.monotonic() - self.last_output >= quiet, timeout, "Orca to catch up")

    def mark(self):
        """From now on: what Orca says after this point."""
        self.seen = len(self.utterances())

    def said(self):
        return self.utterances()[self.seen:]

    def expect(self, wanted, what, timeout=15.0):
        """Waits until Orca has said an utterance that `wanted` (a text or a predicate) accepts."""
        accept = wanted if callable(wanted) else (lambda line: line == wanted)
        found = poll(lambda: [line for line in self.said() if accept(line)], timeout)
        check(bool(found), "Orca says %s (said: %r)" % (what, self.said()))
        return found


class Events:
    """Records the AT-SPI events of some types, in order, with their source's name and role."""

    def __init__(self, *types):
        self.records = []
        self.types = types
        for event_type in types:
            pyatspi.Registry.registerEventListener(self.record, event_type)

    def record(self, event):
        try:
            name, role = event.source.name, event.source.getRoleName()
        except Exception:
            name, role = "", ""
        self.records.append((event.type, name, role, event.detail1, event.detail2, event.any_data))

    def clear(self):
        pump()
        self.records = []

    def close(self):
        for event_type in self.types:
            pyatspi.Registry.deregisterEventListener(self.record, event_type)


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate)


def named(role, name):
    return lambda o: o is not None and o.getRole() == role and o.name == name


def states(accessible):
    return accessible.getState()


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def focused_text():
    return find(frame, lambda o: o is not None and o.getRole() == pyatspi.ROLE_TEXT
                and states(o).contains(pyatspi.STATE_FOCUSED))


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


# --- start: window manager, screen reader, program ---------------------------------------------------------------

os.makedirs(WORKDIR, exist_ok=True)
# Orca refuses to start while another Orca of the same user runs, whatever its session; the test does not end
# someone's screen reader to make room.
others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
if others.strip():
    sys.exit("another Orca runs for this user (process %s); the screen reader test needs to start its own"
             % " ".join(others.split()))
processes.append(subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def window_manager_running():
    root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True).stdout
    return "window id" in root


# A window mapped before the window manager runs is never activated: it gets the keys but not the focus, and
# a screen reader hears nothing of it.
if not wait_until(window_manager_running, 30, "the window manager"):
    sys.exit("the window manager did not start")
orca = Orca(WORKDIR)
desktop = pyatspi.Registry.getDesktop(0)
wait_until(lambda: any(a is not None and a.name == "orca" for a in desktop), 30, "Orca on the bus")
orca.expect(lambda line: line.startswith("Bildschirmleser"), "that it is on", 30)

orca.mark()
# The program's error output is kept: what Orca asks must not make the program complain.
program_errors_path = os.path.join(WORKDIR, "program-errors.txt")
program_errors = open(program_errors_path, "w", encoding="utf-8")
program = subprocess.Popen([PROGRAM], env={**os.environ, **GERMAN, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                           "QT_QPA_PLATFORM": "xcb"}, stderr=program_errors)
processes.append(program)
app = wait_until(lambda: next((a for a in desktop if a is not None and a.name == "Stovrin"), None), 30,
                 "the program on the bus")
if not app:
    sys.exit("the program did not appear on the AT-SPI bus")
frame = wait_until(lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME
                                 and w.name.startswith("Stovrin")), None), 30, "the calculator window")
if not wait_until(lambda: states(frame).contains(pyatspi.STATE_ACTIVE), 30, "the calculator window active"):
    sys.exit("the calculator window did not become active")
orca.expect(lambda line: line.startswith("Stovrin v %s " % VERSION), "the window's title with version " + VERSION)
# The keys to the inputs that Tab passes by, which no caption shows, come with the window.
orca.expect(lambda line: line.startswith("Tastatur: F6 führt zur Kabeldämpfung, F7 und F8"),
            "the keys F6 to F8 with the window")
orca.expect("S-Wert: Bearbeitbares Auswahlfeld.", "the focused list by its label")
orca.expect("S9.", "the reading in the focused list")


def review_lines(wanted, step, most=8):
    """Flat review from the focus's line on, a line at a time with `step` ("KP_Home" up, "KP_Page_Up" down), until
    a line that `wanted` accepts is said or `most` lines are read; what Orca said then, out of flat review again."""
    orca.settle()
    orca.mark()
    key("KP_Up")  # flat review: the current line
    for _ in range(most):
        orca.settle()
        if any(wanted(line) for line in orca.said()):
            break
        key(step)
    said = orca.said()
    key("KP_Subtract")  # out of flat review
    return said


def run():
    combo = find(frame, named(pyatspi.ROLE_COMBO_BOX, "S-Wert"))
    entry = find(combo, lambda o: o.getRole() == pyatspi.ROLE_TEXT)
    items = [o for o in pyatspi.findAllDescendants(combo, lambda o: o.getRole() == pyatspi.ROLE_LIST_ITEM)]
    check(len(items) == 13, "the S-meter list has 13 entries")

    def selected_items():
        return [i.name for i in items if states(i).contains(pyatspi.STATE_SELECTED)]

    # 1. Every change of the reading is spoken as the new reading, and the list marks it.
    check(selected_items() == ["S9"], "the list item of the start reading is selected (%r)" % selected_items())
    for keys, reading in ((["Down"], "S9+10 dB"), (["Down", "Down"], "S9+30 dB"), (["Up"], "S9+20 dB"),
                          (["Up"] * 3, "S8")):
        orca.mark()
        key(*keys)
        orca.expect(lambda line, r=reading: line.rstrip(".") == r, "the new reading %r after %s" % (reading, keys))
        wait_until(lambda r=reading: text_of(entry) == r, 5, "the text field to show " + reading)
        check(poll(lambda r=reading: selected_items() == [r], 5),
              "only the item %r is selected (%r)" % (reading, selected_items()))

    # "Where am I" reads the list by its label and the current reading.
    orca.mark()
    key("KP_Enter")
    orca.expect(lambda line: line.rstrip(".") == "S8", "the current reading on 'where am I'")

    # A pick with the mouse from the opened list.
    orca.mark()
    key("alt+Down")
    wait_until(lambda: states(combo).contains(pyatspi.STATE_EXPANDED)
               or states(items[5]).contains(pyatspi.STATE_SHOWING), 10, "the opened list")
    x, y, w, h = extents(items[5])
    click(x + w // 2, y + h // 2)
    orca.expect(lambda line: line.rstrip(".") == "S5", "the picked reading 'S5'")
    wait_until(lambda: text_of(entry) == "S5", 5, "the text field to show S5")
    check(selected_items() == ["S5"], "only the item 'S5' is selected (%r)" % selected_items())
    key("Down")  # back to a reading the other checks know
    wait_until(lambda: text_of(entry) == "S6", 5, "the text field to show S6")

    # 3. Every value field reports its text as one attribute run, and Orca reads every value whole.
    fields = [o for o in pyatspi.findAllDescendants(frame, lambda o: o.getRole() == pyatspi.ROLE_TEXT)
              if o.name != "Log"]
    check(len(fields) == 12, "12 one-line text fields (%d)" % len(fields))
    for field in fields:
        text = field.queryText()
        count = text.characterCount
        for offset in sorted({0, count // 2, max(count - 1, 0)}):
            attributes, start, end = text.getAttributeRun(offset, False)
            check((start, end) == (0, count),
                  "%r: the attribute run at %d spans the whole text (%d, %d of %d)"
                  % (field.name, offset, start, end, count))

    # Tab through the fields: each value is spoken whole as the focus lands on it, once, and the field left
    # says nothing of its selection. The walk comes back to the S-meter list after the pick with the arrow keys
    # above, which left its text unselected: the reading is said once there too.
    field = focused_text()
    orca.settle()
    came_back = False
    for _ in range(11):
        orca.mark()
        key("Tab")
        field = wait_until(lambda previous=field: (lambda f: f if f and f != previous else None)(focused_text()),
                           5, "the focus in the next field")
        if not field:  # the failure is recorded; the rest of the walk would read the same field again
            break
        value = text_of(field)
        came_back = came_back or field.name == "S-Wert"
        if value:
            orca.expect(lambda line, v=value: line == v + " ausgewählt." or line == v + ".",
                        "%r whole: %r" % (field.name, value))
        orca.settle()
        if value:
            check(len([line for line in orca.said() if line.rstrip(".") in (value, value + " ausgewählt")]) == 1,
                  "%r: the value is spoken once (%r)" % (field.name, orca.said()))
        check(not any(line.startswith("Text ist nicht mehr ausgewählt") for line in orca.said()),
              "Tab to %r says nothing of the selection left behind (%r)" % (field.name, orca.said()))
    check(came_back, "Tab came back to the S-meter list")
    key("shift+Tab")

    # The results are outside the Tab order; focused from assistive technology, each is read whole too.
    for name in ("Feldstärke am Empfangsort", "Streckendämpfung", "Feldstärke in 3 m Entfernung von der Störquelle",
                 "Grenzwert nach SchuTSEV", "Grenzwertüberschreitung"):
        field = find(frame, named(pyatspi.ROLE_TEXT, name))
        value = text_of(field)
        orca.mark()
        field.queryComponent().grabFocus()
        # Entered so, a result is not selected; a description said after the value takes its full stop.
        orca.expect(lambda line, v=value: line in (v, v + "."), "%r whole: %r" % (name, value))
        # "Where am I" gives the value with its unit, and the verdict field the verdict in words as well.
        check(re.search(r"\d (dB|dB\(µV/m\)|µV/m)$", value) is not None, "%r shows a unit: %r" % (name, value))
        orca.settle()
        # The result the screen reader focused before says nothing of a selection as it is left.
        check(not any(line.startswith("Text ist nicht mehr ausgewählt") for line in orca.said()),
              "focusing %r says nothing of the field left behind (%r)" % (name, orca.said()))
        orca.mark()
        key("KP_Enter")
        orca.expect(lambda line, v=value: line in (v, v + "."),
                    "'where am I' in %r: the value with its unit %r" % (name, value))
        if name == "Grenzwertüberschreitung":
            words = field.description
            check(words in ("Grenzwert überschritten", "Grenzwert eingehalten"), "the verdict in words: %r" % words)
            orca.expect(lambda line, w=words: line.rstrip(".") == w, "'where am I' in the verdict: %r" % words)

    # 4. A computation: only fields whose text changes send text events, and the verdict's description is
    # in place before its new text.
    distance = find(frame, named(pyatspi.ROLE_TEXT, "Abstand Störquelle [m]"))
    verdict = find(frame, named(pyatspi.ROLE_TEXT, "Grenzwertüberschreitung"))
    before = {f.name: text_of(f) for f in fields}
    description_before = verdict.description
    events = Events("object:text-changed", "object:property-change:accessible-description")
    orca.mark()
    distance.queryComponent().grabFocus()
    wait_until(lambda: states(distance).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the distance")
    orca.settle()
    check(not any(line.startswith("Text ist nicht mehr ausgewählt") for line in orca.said()),
          "leaving the result the screen reader focused says nothing of a selection (%r)" % orca.said())
    events.clear()
    # Near the receiver the source's field stays under the limit (and far away over it), so the verdict changes.
    new_distance = "1" if description_before == "Grenzwert überschritten" else "2000"
    type_text(new_distance)
    key("Tab")
    wait_until(lambda: verdict.description != description_before, 10, "a new verdict")
    wait_until(lambda: text_of(verdict) != before["Grenzwertüberschreitung"], 10, "a new verdict text")
    time_limit = time.monotonic() + 1.0
    while time.monotonic() < time_limit:  # events still on their way from the computation
        pump()
        time.sleep(0.05)
    after = {f.name: text_of(f) for f in fields}
    for name, text in after.items():
        texts = [r for r in events.records if r[0].startswith("object:text-changed") and r[1] == name]
        if name == "Abstand Störquelle [m]" or name == "S-Wert":
            continue
        if text == before[name]:
            check(not texts, "%r keeps %r and sends no text event (%r)" % (name, text, texts))
        else:
            check(bool(texts), "%r changes to %r with text events" % (name, text))
    verdict_events = [r for r in events.records if r[1] == "Grenzwertüberschreitung" and r[2] == "text"]
    kinds = [r[0] for r in verdict_events]
    first_insert = next((i for i, k in enumerate(kinds) if k == "object:text-changed:insert"), None)
    description = next((i for i, k in enumerate(kinds)
                        if k == "object:property-change:accessible-description"), None)
    check(first_insert is not None and description is not None and description < first_insert,
          "the verdict's description changes before its text (%r)" % kinds)
    events.close()

    # 5. After a computation the user started, the new verdict is spoken once and the focus stays where the user
    # went; a computation that leaves the verdict as it was says nothing.
    frequency = find(frame, named(pyatspi.ROLE_TEXT, "Frequenz [MHz]"))
    gain = find(frame, named(pyatspi.ROLE_TEXT, "Antennen-Gewinn [dBi]"))
    orca.settle()
    frequency.queryComponent().grabFocus()
    wait_until(lambda: states(frequency).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the frequency")
    notification = find(frame, lambda o: o is not None and o.getRole() == pyatspi.ROLE_NOTIFICATION)
    check(notification is not None, "the window holds a notification for the verdict")
    verdict_before = notification.name if notification else ""
    value_before = text_of(verdict)
    new_frequency = "7,1" if text_of(frequency) == "14,2" else "14,2"
    type_text(new_frequency)
    orca.mark()
    key("Tab")
    wait_until(lambda: text_of(verdict) != value_before and notification.name != verdict_before, 10,
               "a new verdict after the frequency " + new_frequency)
    new_verdict = notification.name if notification else "?"
    check(new_verdict.startswith(verdict.description) and text_of(verdict).lstrip("-") in new_verdict,
          "the verdict names the amount the field shows (%r, %r)" % (new_verdict, text_of(verdict)))
    orca.expect(lambda line: new_verdict in line, "the new verdict %r" % new_verdict)
    wait_until(lambda: states(gain).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the gain after Tab")
    time.sleep(1.5)  # anything more Orca would say of this computation
    check(len([line for line in orca.said() if new_verdict in line]) == 1,
          "the verdict is spoken once (%r)" % orca.said())
    check(states(gain).contains(pyatspi.STATE_FOCUSED), "the focus stays in the gain field")
    orca.mark()
    key("Tab")  # the gain left as it was: the same verdict
    distance_value = text_of(distance)
    orca.expect(lambda line: line in (distance_value + " ausgewählt.", distance_value + "."),
                "the distance field after Tab")
    time.sleep(1.5)
    check(not any("Grenzwert" in line for line in orca.said()),
          "no verdict spoken when it stays (%r)" % orca.said())

    # 6. The log keeps its newest line in view: lines written while it is hidden, and after it is shown.
    log_text = find(frame, named(pyatspi.ROLE_TEXT, "Log"))
    for _ in range(12):  # every input field left computes and logs
        key("Tab")
    toggle = find(frame, named(pyatspi.ROLE_MENU_ITEM, "DebugLog Toggle"))

    def last_line_in_view():
        # The memo's scroll bar counts lines: at its end the last line shows at the bottom of the view. The memo
        # wraps its lines, so the one scroll bar that shows is the vertical one.
        log_bar = find(log_text, lambda o: o.getRole() == pyatspi.ROLE_SCROLL_BAR
                       and states(o).contains(pyatspi.STATE_SHOWING))
        bar = log_bar.queryValue()
        return (states(log_text).contains(pyatspi.STATE_SHOWING) and bar.maximumValue > 0
                and bar.currentValue == bar.maximumValue)

    def log_lines():
        return text_of(log_text).count("\n") + 1

    toggle.queryAction().doAction(0)
    check(poll(last_line_in_view, 10),
          "shown with %d lines, the log shows its last line and its scroll bar is at the end" % log_lines())
    lines = log_lines()
    for _ in range(4):
        key("Tab")
    wait_until(lambda: log_lines() > lines, 10, "new log lines")
    check(poll(last_line_in_view, 10),
          "after new lines (%d) the last one is in view" % log_lines())

    # The log is read line by line: each line reports where it shows, one below the other, as a screen reader's
    # review reads it; entered with Tab, the caret is on the newest line, Up speaks the one before it alone, and
    # say-all reads on to the end.
    def spoken_line(line):
        # Orca reads blanks as one and may close a line with a full stop.
        return " ".join(line.split()).rstrip(".")

    orca.settle()
    distance.queryComponent().grabFocus()
    wait_until(lambda: states(distance).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the distance")
    orca.settle()
    orca.mark()
    key("Tab")
    check(poll(lambda: states(log_text).contains(pyatspi.STATE_FOCUSED), 5), "Tab from the distance enters the log")
    time.sleep(1.0)  # the lines of the computation on leaving the distance
    pump()
    log_rows = text_of(log_text).split("\n")
    # Entering the log is heard: its name and role, and the newest line, where the caret is.
    orca.expect(lambda line: line.startswith("Log "), "the log by its name as Tab enters it")
    orca.expect(lambda line: spoken_line(log_rows[-1]) in spoken_line(line), "the newest line as Tab enters the log")
    log_itext = log_text.queryText()
    check(log_itext.caretOffset == len(text_of(log_text)) - len(log_rows[-1]),
          "entered with Tab, the log's caret is at the start of its newest line (%d)" % log_itext.caretOffset)
    x, y, w, h = extents(log_text)
    starts = []
    offset = 0
    for row in log_rows:
        starts.append(offset)
        offset += len(row) + 1
    in_view = []
    for start in starts:
        box = log_itext.getRangeExtents(start, start + 1, pyatspi.DESKTOP_COORDS)
        if y <= box[1] and box[1] + box[3] <= y + h:
            in_view.append(box)
    check(len(in_view) >= 3, "several log lines report a place in the log's view (%d of %d)"
          % (len(in_view), len(log_rows)))
    check(all(b[1] == a[1] + a[3] and b[0] == a[0] for a, b in zip(in_view, in_view[1:])),
          "the log's lines in view lie one below the other (%r)" % in_view)
    line_start, line_end = log_itext.getTextAtOffset(starts[-2] + 3, pyatspi.TEXT_BOUNDARY_LINE_START)[1:]
    check((line_start, line_end) == (starts[-2], starts[-1]),
          "a line of the log is its own line of text (%d, %d)" % (line_start, line_end))
    orca.settle()
    orca.mark()
    key("Up")
    orca.expect(lambda line: spoken_line(line) == spoken_line(log_rows[-2]), "Up: the line before alone")
    check(not any(spoken_line(log_rows[-1]) in spoken_line(line) for line in orca.said()),
          "Up speaks no other line (%r)" % orca.said())
    orca.settle()
    orca.mark()
    key("KP_Add")  # say-all from the caret
    orca.expect(lambda line: spoken_line(log_rows[-1]) in spoken_line(line), "say-all to the log's last line", 30)
    key("Tab")  # out of the log, which leaves no field and computes nothing
    wait_until(lambda: not states(log_text).contains(pyatspi.STATE_FOCUSED), 5, "the focus out of the log")
    orca.settle()
    orca.mark()
    key("shift+Tab")
    check(poll(lambda: states(log_text).contains(pyatspi.STATE_FOCUSED), 5), "Shift+Tab enters the log again")
    orca.expect(lambda line: line.startswith("Log "), "the log by its name as Shift+Tab enters it")
    orca.expect(lambda line: spoken_line(log_rows[-1]) in spoken_line(line),
                "the newest line as Shift+Tab enters the log")
    orca.settle()
    key("Tab")
    toggle.queryAction().doAction(0)
    wait_until(lambda: not states(log_text).contains(pyatspi.STATE_SHOWING), 10, "the log hidden")

    # 7. The inputs that Tab passes by are reached by keys, which the accessible tree gives as the key bindings
    # of their actions: the cable loss takes the focus, and "where am I" tells its key; the receiver-level
    # fields open the manual entry in their unit.
    wanted_keys = {"Kabeldämpfung [dB]": "SetFocus", "RX (Peak, log.)": "Press", "RX (Peak, lin.)": "Press"}
    bindings = {}
    for accessible in pyatspi.findAllDescendants(frame, lambda o: o is not None and o.name in wanted_keys):
        try:
            action = accessible.queryAction()
        except NotImplementedError:
            continue
        for i in range(action.nActions):
            if action.getName(i) == wanted_keys[accessible.name] and action.getKeyBinding(i):
                bindings.setdefault(accessible.name, set()).add(action.getKeyBinding(i))
    check(sorted(bindings) == sorted(wanted_keys) and all(len(keys) == 1 for keys in bindings.values()),
          "one key binding each for the cable loss and the manual entries (%r)" % bindings)

    def xdotool_key(binding):
        # xdotool names modifiers in lower case, letters as typed and other keys by their X names ("F6").
        *modifiers, last = binding.split("+")
        return "+".join([m.lower() for m in modifiers] + [last.lower() if len(last) == 1 else last])

    loss_key = next(iter(bindings.get("Kabeldämpfung [dB]", {""})))
    if loss_key:
        orca.settle()
        frequency.queryComponent().grabFocus()
        wait_until(lambda: states(frequency).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the frequency")
        orca.settle()
        key(xdotool_key(loss_key))
        check(poll(lambda: (lambda f: f is not None and f.name == "Kabeldämpfung [dB]")(focused_text()), 5),
              "%s takes the focus to the cable loss" % loss_key)
        orca.mark()
        orca.settle()
        key("KP_Enter")  # where am I
        orca.expect(lambda line: loss_key.replace("+", " ") in line.replace("+", " "),
                    "'where am I' in the cable loss tells its key %s" % loss_key)
        orca.expect(lambda line: "setzt die Kabeldämpfung auf 0 dB, wie ein Doppelklick" in line,
                    "'where am I' in the cable loss tells the key that sets 0 dB")

    # 10. What a double click does has a key as well, the key binding of the field's double-click action.
    double_click_keys = {}
    for accessible in pyatspi.findAllDescendants(frame, lambda o: o is not None
                                                 and o.getRole() == pyatspi.ROLE_FILLER):
        try:
            action = accessible.queryAction()
        except NotImplementedError:
            continue
        for i in range(action.nActions):
            if action.getName(i) == "DoubleClick":
                double_click_keys[accessible.name] = action.getKeyBinding(i)
    check({name: binding for name, binding in double_click_keys.items() if "+" not in binding}
          == {"Feldstärke am Empfangsort": "F2", "Feldstärke in 3 m Entfernung von der Störquelle": "F4",
              "Grenzwert nach SchuTSEV": "F9", "Antennen-Gewinn [dBi]": "F12"}
          and double_click_keys.get("Kabeldämpfung [dB]", "").endswith("+F6"),
          "the double-click keys as key bindings (%r)" % double_click_keys)
    victim = find(frame, named(pyatspi.ROLE_TEXT, "Feldstärke am Empfangsort"))
    unit_before = text_of(victim).split(" ")[-1]
    key("F2")
    check(poll(lambda: text_of(victim).split(" ")[-1] != unit_before, 5),
          "F2 switches the field strength at the receiver from %s (%r)" % (unit_before, text_of(victim)))
    key("F2")
    check(poll(lambda: text_of(victim).split(" ")[-1] == unit_before, 5),
          "F2 again switches it back to %s (%r)" % (unit_before, text_of(victim)))
    for name, prompt in (("RX (Peak, log.)", "Störspannung am Empfängereingang in dB(µV):"),
                         ("RX (Peak, lin.)", "Störspannung am Empfängereingang in µV:")):
        entry_key = next(iter(bindings.get(name, {""})))
        if not entry_key:
            continue
        orca.settle()
        key(xdotool_key(entry_key))
        dialog = wait_until(lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_DIALOG
                                          and states(w).contains(pyatspi.STATE_SHOWING)), None), 10,
                            "the manual entry after " + entry_key)
        if dialog:
            check(find(dialog, lambda o: o is not None and o.name == prompt) is not None,
                  "%s opens the manual entry asking %r" % (entry_key, prompt))
            orca.settle()
            key("Tab", "Tab", "Return")  # Cancel; the dialog takes no Escape
            wait_until(lambda: not states(dialog).contains(pyatspi.STATE_SHOWING), 10, "the manual entry closed")

    # 3. The manual level dialog's input field: its proposal is spoken whole.
    rx = find(frame, lambda o: o.getRole() == pyatspi.ROLE_FILLER and o.name == "RX (Peak, log.)")
    orca.mark()
    action = rx.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))
    dialog = wait_until(lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_DIALOG
                                      and states(w).contains(pyatspi.STATE_SHOWING)), None), 10, "the dialog")
    field = wait_until(lambda: find(dialog, lambda o: o.getRole() == pyatspi.ROLE_TEXT), 5, "its input field")
    text = field.queryText()
    run = text.getAttributeRun(0, False)
    check((run[1], run[2]) == (0, 2), "the input field's attribute run spans '34' (%r)" % (run,))
    orca.expect("34 ausgewählt.", "the proposal '34' whole")
    check(not any(line.startswith("3 ") or line == "3." for line in orca.said()), "no cut '3' was spoken")
    key("Tab", "Tab", "Return")  # Cancel
    wait_until(lambda: not states(dialog).contains(pyatspi.STATE_SHOWING), 10, "the dialog closed")

    # 2. The chart window: the table takes the focus on its first line; lines, flat review, say-all, Escape.
    key("Tab")
    wait_until(focused_text, 5, "the focus back in the calculator window")
    # F10 from a field whose text is selected: the menu bar is named, and nothing is said of the field's selection.
    orca.settle()
    frequency.queryComponent().grabFocus()
    wait_until(lambda: states(frequency).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the frequency")
    wait_until(lambda: frequency.queryText().getNSelections() > 0, 5, "the frequency's text selected")
    orca.settle()
    orca.mark()
    key("F10")
    orca.expect("Grenzwerte.", "the menu bar")
    orca.settle()
    check(not any(line.startswith("Text ist nicht mehr ausgewählt") for line in orca.said()),
          "F10 says nothing of the field's selection (%r)" % orca.said())
    key("Return")
    orca.expect("Grafik.", "the menu item")
    orca.mark()
    key("Return")
    orca.expect(lambda line: line.startswith("Grenzwerttabelle"), "the table as the focus in the chart window")
    check(not any(line.startswith("S-Wert") or line == "Eingaben panel." for line in orca.said()),
          "the calculator window is not announced again on the way to the chart (%r)" % orca.said())
    chart = wait_until(lambda: next((w for w in app if w.name == "Grenzwerte nach SchuTSEV"
                                     and states(w).contains(pyatspi.STATE_ACTIVE)), None), 10, "the chart window")
    table = find(chart, named(pyatspi.ROLE_TEXT, "Grenzwerttabelle"))
    check(poll(lambda: states(table).contains(pyatspi.STATE_FOCUSED), 10),
          "the table has the focus")
    rows = text_of(table).split("\n")
    check(len(rows) == 33, "the table has 33 lines (%d)" % len(rows))

    def spoken(row):
        # Orca reads blanks as one, and a line of one repeated character by its count.
        if len(set(row)) == 1 and len(row) > 3:
            return "%d mal das Zeichen Bindestrich" % len(row)
        return " ".join(row.split())

    orca.expect(lambda line: spoken(rows[0]) in " ".join(line.split()), "the table's first line")
    orca.expect("Grenzwert nach SchuTSEV in dBuV/m für jedes MHz.", "the table's description")
    for row in rows[1:5]:
        orca.mark()
        key("Down")
        orca.expect(lambda line, r=row: " ".join(line.split()) == spoken(r), "the line %r" % row)
    orca.mark()
    key("KP_Add")  # say-all from the caret
    orca.expect(lambda line: spoken(rows[-1]) in " ".join(line.split()), "say-all to the table's last line")
    orca.mark()
    key("KP_Up")  # flat review: the current line
    orca.expect(lambda line: " ".join(line.split()) == spoken(rows[4]), "flat review of the current line alone")
    orca.mark()
    key("KP_Page_Up")  # flat review: the next line
    orca.expect(lambda line: " ".join(line.split()) == spoken(rows[5]), "flat review of the next line alone")
    orca.mark()
    key("Escape")
    check(poll(lambda: not states(chart).contains(pyatspi.STATE_SHOWING), 10),
          "Escape closes the chart window")
    wait_until(lambda: states(frame).contains(pyatspi.STATE_ACTIVE), 10, "the calculator window active again")

    # 8. A typed level is told once as the dialog closes: refused with its reason, or taken with the verdict, also
    # when the verdict stays as it was.
    for entry_key, typed, told in (
            ("F7", "40 dB", lambda line: "Pegel nicht übernommen, Nicht lesbar:" in line and "ist keine Zahl" in line),
            ("F8", "0", lambda line: "Pegel nicht übernommen, Nicht verwendbar:" in line
             and "ergibt keine Spannung über 0 µV" in line),
            ("F7", "34", lambda line: "Pegel übernommen, Grenzwert" in line),
            ("F7", "34", lambda line: "Pegel übernommen, Grenzwert" in line)):
        orca.settle()
        key(entry_key)
        dialog = wait_until(lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_DIALOG
                                          and states(w).contains(pyatspi.STATE_SHOWING)), None), 10,
                            "the manual entry after " + entry_key)
        if not dialog:
            continue
        key("ctrl+a")
        type_text(typed)
        orca.settle()
        orca.mark()
        key("Return")
        wait_until(lambda: not states(dialog).contains(pyatspi.STATE_SHOWING), 10, "the manual entry closed")
        orca.expect(told, "the outcome of %s %r" % (entry_key, typed))
        orca.settle()
        check(len([line for line in orca.said() if told(line)]) == 1,
              "the outcome of %s %r is told once (%r)" % (entry_key, typed, orca.said()))

    # 9. Without a result, the verdict names the input that stopped the computation; another input that stops
    # it is a new verdict, also the cable loss, which Tab passes by.
    def enter_frequency(text):
        orca.settle()
        frequency.queryComponent().grabFocus()
        wait_until(lambda: states(frequency).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the frequency")
        orca.settle()
        key("ctrl+a")
        type_text(text)
        orca.mark()
        key("Tab")

    # An input the user has emptied reads as empty in flat review, not as its caption; the field stays empty.
    orca.settle()
    frequency.queryComponent().grabFocus()
    wait_until(lambda: states(frequency).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the frequency")
    orca.settle()
    key("ctrl+a", "BackSpace")
    wait_until(lambda: text_of(frequency) == "leer", 5, "the emptied frequency to read as 'leer'")
    check(frequency.queryText().caretOffset == 0, "the caret of the emptied frequency at its start")
    said = review_lines(lambda line: line.startswith("Frequenz [MHz]:"), "KP_Home")
    check(any(line.startswith("Frequenz [MHz]: leer") for line in said),
          "flat review reads the emptied frequency as 'Frequenz [MHz]: leer' (%r)" % said)
    check(not any("Frequenz [MHz]: Frequenz" in line for line in said),
          "flat review does not read the emptied frequency by its caption (%r)" % said)
    enter_frequency("7.1")
    orca.expect(lambda line: "Kein Ergebnis: Frequenz [MHz] nicht lesbar" in line, "where the computation stopped")
    # Flat review reads a result without a value as empty, not as its caption.
    said = review_lines(lambda line: "Streckendämpfung:" in line, "KP_Home")
    check(any("Streckendämpfung: leer" in line for line in said),
          "flat review reads the empty path loss as 'Streckendämpfung: leer' (%r)" % said)
    check(not any("Streckendämpfung: Streckendämpfung" in line for line in said),
          "flat review does not read the empty path loss by its caption (%r)" % said)
    orca.settle()
    key("F6")
    check(poll(lambda: (lambda f: f is not None and f.name == "Kabeldämpfung [dB]")(focused_text()), 5),
          "F6 takes the focus to the cable loss")
    key("ctrl+a")
    type_text("x")
    key("Return")
    enter_frequency("7,1")
    orca.expect(lambda line: "Kein Ergebnis: Kabeldämpfung [dB] nicht lesbar" in line,
                "the cable loss that stops the computation once the frequency reads")
    orca.settle()
    key("F6")
    check(poll(lambda: (lambda f: f is not None and f.name == "Kabeldämpfung [dB]")(focused_text()), 5),
          "F6 takes the focus to the cable loss again")
    orca.mark()
    key("ctrl+a")
    type_text("0")
    key("Return")
    orca.expect(lambda line: "Grenzwert" in line, "a verdict once every input reads")

    # 11. Outside the regulation's bands the limit field shows a marker, which "where am I" tells as no limit.
    enter_frequency("3500")
    orca.expect(lambda line: "Kein Grenzwert für diese Frequenz" in line, "the verdict at 3500 MHz")
    limit = find(frame, named(pyatspi.ROLE_TEXT, "Grenzwert nach SchuTSEV"))
    orca.settle()
    limit.queryComponent().grabFocus()
    wait_until(lambda: states(limit).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the limit field")
    orca.settle()
    orca.mark()
    key("KP_Enter")
    orca.expect(lambda line: "Kein Grenzwert für diese Frequenz. F9" in line,
                "'where am I' in the limit field: no limit, and its key")
    # The exceedance field, empty and taller than its neighbours, reads as a line of its own and leaves theirs
    # whole: the cable loss's caption with its value, the distance's caption with its value.
    loss_line = "Kabeldämpfung [dB]: " + text_of(find(frame, named(pyatspi.ROLE_TEXT, "Kabeldämpfung [dB]")))
    distance_line = "Abstand Störquelle [m]: " + text_of(distance)
    said = review_lines(lambda line: line.startswith("Abstand Störquelle"), "KP_Page_Up")
    check(any(line.startswith(loss_line) for line in said),
          "flat review reads the cable loss's line whole, %r (%r)" % (loss_line, said))
    check(any(line.startswith(distance_line) for line in said),
          "flat review reads the distance's line whole, %r (%r)" % (distance_line, said))
    check(any(line.rstrip(".") == "Grenzwertüberschreitung: leer" for line in said),
          "flat review reads the empty exceedance as a line 'Grenzwertüberschreitung: leer' (%r)" % said)
    enter_frequency("10")

    # 12. A typed text in "S-Wert" that names no reading: the verdict names the list, and "where am I" says why.
    combo = find(frame, named(pyatspi.ROLE_COMBO_BOX, "S-Wert"))
    entry = find(combo, lambda o: o.getRole() == pyatspi.ROLE_TEXT)
    orca.settle()
    entry.queryComponent().grabFocus()
    wait_until(lambda: states(entry).contains(pyatspi.STATE_FOCUSED), 5, "the focus in the S-meter text")
    orca.settle()
    orca.mark()
    key("ctrl+a")
    type_text("x")
    orca.expect(lambda line: "Kein Ergebnis: S-Wert nicht lesbar" in line, "the verdict for a text in S-Wert")
    orca.settle()
    orca.mark()
    key("KP_Enter")
    orca.expect(lambda line: "Nicht lesbar: „x“ ist kein S-Wert der Liste" in line,
                "'where am I' in S-Wert tells why its text was not read")
    key("ctrl+a")
    type_text("S9")
    orca.expect(lambda line: "Grenzwert" in line, "a verdict once S-Wert names a reading again")

    # 13. Flat review reads the list by its caption and the reading it shows, not its caption twice.
    orca.settle()
    orca.mark()
    key("KP_Up")  # flat review: the current line, which starts at the top of the window
    for _ in range(4):
        orca.settle()
        if any(line.startswith("S-Wert:") for line in orca.said()):
            break
        key("KP_Page_Up")  # flat review: the next line
    orca.expect(lambda line: line.startswith("S-Wert: S9"), "flat review of the list's line: caption and reading")
    check(not any(line.startswith("S-Wert: S-Wert") for line in orca.said()),
          "flat review does not read the list's caption for its reading (%r)" % orca.said())
    key("KP_Subtract")  # out of flat review


try:
    run()
finally:
    stop_all()

program_errors.close()
with open(program_errors_path, encoding="utf-8", errors="replace") as errors:
    complaints = [line.rstrip("\n") for line in errors if "QTextCursor" in line]
check(not complaints, "no text cursor put outside a text while Orca reads (%r)" % complaints[:3])

if failures:
    log("%d failed: %s" % (len(failures), "; ".join(failures)))
    log("Orca's debug output: " + orca.debug_file)
    sys.exit(1)
log("all screen reader checks passed")
