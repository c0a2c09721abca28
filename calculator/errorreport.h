// SPDX-License-Identifier: GPL-3.0-or-later
// The general error report: an error that no handler deals with is shown, and the program goes on.
#pragma once

class QString;

// Shows `message` in a modal error box titled with the application's name and waits until it is closed.
void ShowErrorReport(const QString& message);
