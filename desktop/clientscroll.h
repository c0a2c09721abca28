// SPDX-License-Identifier: GPL-3.0-or-later
// Client scrolling: a fixed-size main window that keeps its designed size where it fits and scrolls where not.
#pragma once

class QMainWindow;
class QWidget;

// Watches `window`, whose central widget has the fixed designed size of its client area (the window's layout
// holding the window to it). Wherever the window with its frame fits the available area of its screen, nothing
// changes. Where it does not (a small screen, a strong scale factor), the client area moves into a scroll area
// that takes the window's place, as large as the screen allows; the client keeps its size and its fields their
// places, and the field that takes the focus is scrolled into view. The fit is checked again whenever the
// client's size, the window's frame, its screen or that screen's free area changes; where the window fits again
// it is the designed window again, and a window that changed size is kept on the screen.
void ScrollClientWhereTooLarge(QMainWindow* window);

// The client area with its designed size: the central widget, or the widget in the scroll area once the window
// had to scroll it.
QWidget* DesignedClient(const QMainWindow* window);
