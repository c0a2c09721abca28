// SPDX-License-Identifier: GPL-3.0-or-later
// UI Automation notification: a message that Windows screen readers speak, raised for a top-level window.
#pragma once

#include <QString>

class QWidget;

// Narrator, NVDA and JAWS read Qt through UI Automation, which has no notification role that appears: they speak
// a notification event, raised here with `message` for the top-level window that holds `widget`, as the
// program's own message (kind "action completed", the newest replacing one still waiting). The focus stays
// where it is. The functions are looked up at run time: Windows before 10 version 1709 has none, and there
// nothing is raised. Returns whether UI Automation took the event.
bool RaiseUiaNotification(QWidget* widget, const QString& message);
