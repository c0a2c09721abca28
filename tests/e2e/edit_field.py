#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes into a text field of a running program through its accessible editable text (AT-SPI), as dictation
# and voice-control tools do: "set" replaces the text, "insert" and "paste" (the program's clipboard) write
# into the emptied field, "insert-at:OFFSET" inserts at that offset into the text as it is, and "focus" gives
# the field the focus. TEXT "-" reads the text from standard input. Prints "refused" when the field offers no
# editable text or the call reports failure, else "taken".
# Usage: edit_field.py PID FIELD set|insert|paste|insert-at:OFFSET|focus TEXT
import sys

import pyatspi


def find(accessible, name):
    try:
        if accessible.getRole() == pyatspi.ROLE_TEXT and accessible.name == name:
            return accessible
        children = list(accessible)
    except Exception:  # a window that closes while it is read has nothing more to offer
        return None
    for child in children:
        found = find(child, name)
        if found is not None:
            return found
    return None


pid, name, way, text = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
if text == "-":
    text = sys.stdin.read()
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == pid:
        field = find(application, name)
        break
else:
    sys.exit(f"no accessible application with process id {pid}")
if field is None:
    sys.exit(f"no text field named {name!r}")
if way == "focus":
    if not field.queryComponent().grabFocus():
        sys.exit(f"the field {name!r} did not take the focus")
    sys.exit(0)
try:
    editable = field.queryEditableText()
except NotImplementedError:
    print("refused")
    sys.exit(0)
if way == "set":
    done = editable.setTextContents(text)
elif way.startswith("insert-at:"):
    done = editable.insertText(int(way.split(":", 1)[1]), text, len(text))
else:
    done = editable.deleteText(0, field.queryText().characterCount)
    if way == "insert":
        done = editable.insertText(0, text, len(text)) and done
    else:
        done = editable.pasteText(0) and done
print("taken" if done else "refused")
