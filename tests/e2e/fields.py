#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the text fields of a running program's windows as its accessible tree (AT-SPI) shows them to a
# screen reader: one line per field, "window caption<TAB>field name<TAB>text", line breaks in a text as \n.
# Usage: fields.py PID
import sys

import pyatspi


def fields(accessible, caption):
    try:
        children = list(accessible)
        role = accessible.getRole()
    except Exception:  # a window that closes while it is read has nothing more to say
        return
    if role == pyatspi.ROLE_FRAME or role == pyatspi.ROLE_DIALOG:
        caption = accessible.name
    if role == pyatspi.ROLE_TEXT:
        text = accessible.queryText()
        content = text.getText(0, text.characterCount)
        print(f"{caption}\t{accessible.name}\t{content.replace(chr(10), chr(92) + 'n')}")
    for child in children:
        fields(child, caption)


pid = int(sys.argv[1])
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == pid:
        fields(application, "")
        break
else:
    sys.exit(f"no accessible application with process id {pid}")
