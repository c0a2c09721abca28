// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: waits for the window system (a window shown, activated, minimised or brought back) as long as a
// machine that other builds keep busy needs, where Wine and its window manager answer in seconds.
#pragma once

#include <QTest>
#include <QWidget>

inline constexpr int WindowSystemMilliseconds = 30000;

// Whether `widget`'s window was shown on the screen in time.
inline bool WaitExposed(QWidget* widget)
{
    return QTest::qWaitForWindowExposed(widget, WindowSystemMilliseconds);
}

// Whether `widget`'s window became the active one in time.
inline bool WaitActive(QWidget* widget)
{
    return QTest::qWaitForWindowActive(widget, WindowSystemMilliseconds);
}
