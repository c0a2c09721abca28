// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement: a window's frame, not only its client area, centred and kept on the screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// What the window manager adds around the client area of `window`: its own frame once it has been
// decorated, else the frame of another decorated top-level window of the program, else nothing.
QMargins KnownFrameMargins(const QWidget* window);

// The frame of a window with the client area `clientSize` and the frame margins `frame`, centred on `over`
// and moved inside `area` as far as it fits; a frame larger than `area` keeps its top left corner inside.
QRect CenteredFrame(const QRect& over, const QSize& clientSize, const QMargins& frame, const QRect& area);

// The largest client area of `window` whose frame fits the available area of the window's screen.
QSize RoomOnScreen(const QWidget* window);

// Moves the frame of the top-level `window` centred on `over`, inside the available area of the screen that
// holds the centre of `over`. When the frame margins had to be guessed, the window is placed once more as
// soon as the window manager has decorated it.
void CenterFrame(QWidget* window, const QRect& over);
