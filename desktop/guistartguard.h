// SPDX-License-Identifier: GPL-3.0-or-later
// GuiStartGuard: a display that cannot be reached at start ends the program with one line instead of an abort.
#pragma once

#include <QString>

class GuiStartGuard {
public:
    // Made just before the application object and released right after it. Meanwhile a platform that fails to
    // start (no display, an unreachable one, a plugin that cannot load) prints `failureLine` to standard error
    // and ends the program with exit code 1, in place of Qt's abort with its several lines; Qt's other messages
    // of the start, from whichever thread, are held and passed on to the message handler installed before the
    // guard when the guard is released.
    explicit GuiStartGuard(const QString& failureLine);
    ~GuiStartGuard();

    GuiStartGuard(const GuiStartGuard&) = delete;
    GuiStartGuard& operator=(const GuiStartGuard&) = delete;
};
