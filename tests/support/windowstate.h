// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the calculator's module-level state back to how the program starts, so one test does not see the last,
// and shows a new calculator window for a test, or one that is also active.
#pragma once

#include "stovrinu.h"

#include <QTest>

#include <memory>

inline void ResetWindowState()
{
    InputSource = FromSMeter;
    ManualMicrovolts = 0;
    ManualDbMicrovolts = 0;
    VictimFieldDisplay = LogarithmicDisplay;
    SourceFieldDisplay = LogarithmicDisplay;
    LimitDisplay = LogarithmicDisplay;
}

// A calculator window, shown as the program shows it at start. The caller waits for it to be exposed, where a
// wait that times out can fail the test: QVERIFY(QTest::qWaitForWindowExposed(window.get())).
inline std::unique_ptr<TForm1> NewShownWindow()
{
    auto window = std::make_unique<TForm1>();
    window->show();
    return window;
}

// A calculator window, shown, exposed and active, as the program's window is once the user works in it; none
// when a wait for it timed out.
inline std::unique_ptr<TForm1> NewActiveWindow()
{
    auto window = NewShownWindow();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}
