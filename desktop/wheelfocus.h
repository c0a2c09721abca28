// SPDX-License-Identifier: GPL-3.0-or-later
// A control that the mouse wheel changes only while it has the keyboard focus.
#pragma once

class QWidget;

// A wheel turned over `control` while the user reads the window changes nothing; once the control has the
// focus (by click or Tab, never by the wheel itself) the wheel works as usual.
void TakeWheelOnlyWithFocus(QWidget* control);
