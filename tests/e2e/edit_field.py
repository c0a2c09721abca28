#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes into a text field of a running program through its accessible editable text (AT-SPI), as dictation
# and voice-control tools do: "set" replaces the text, "insert" and "paste" (the program's clipboard) write
# into the emptied field.
# Usage: edit_field.py PID FIELD set|insert|paste TEXT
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
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == pid:
        field = find(application, name)
        break
else:
    sys.exit(f"no accessible application with process id {pid}")
if field is None:
    sys.exit(f"no text field named {name!r}")
editable = field.queryEditableText()
if way == "set":
    editable.setTextContents(text)
else:
    editable.deleteText(0, field.queryText().characterCount)
    if way == "insert":
        editable.insertText(0, text, len(text))
    else:
        editable.pasteText(0)
