// SPDX-License-Identifier: GPL-3.0-or-later
// LimitTable: the chart window's read-only table of limits, which answers assistive technology at any offset.
#pragma once

#include <QTextEdit>

class QAccessibleInterface;

// A read-only rich text editor that shows plain text: it tells where each line is, so a screen reader's review
// moves through the table line by line. Qt 6.4's own accessible text of a text edit puts its caret at every
// offset it is asked about, and one beyond the text (which Orca's review asks) writes a warning to the error
// output; the table answers such an offset as lying outside its text.
class LimitTable : public QTextEdit {
    Q_OBJECT

public:
    explicit LimitTable(QWidget* parent = nullptr);

    // The factory that makes every limit table answer assistive technology through its own text interface.
    static QAccessibleInterface* CreateAccessible(const QString& className, QObject* object);

    // Where the character at `position` shows, in the viewport's coordinates; empty outside the text.
    QRect characterRectInViewport(int position) const;
};
