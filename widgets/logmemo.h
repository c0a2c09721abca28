// SPDX-License-Identifier: GPL-3.0-or-later
// LogMemo: the read-only memo of log lines, read line by line with the keyboard and by screen readers.
#pragma once

#include <QPlainTextEdit>

class QAccessibleInterface;
class QFocusEvent;

// A read-only plain-text memo with a caret that the arrow keys move from line to line, as a screen reader
// follows it. Qt 6.4 tells assistive technology every character of a plain-text edit at the height of one line,
// so a screen reader's review put all the lines of the view onto one; this memo reports each line where it
// shows. The memo keeps the plain-text edit's speed and memory: a rich-text view lays out its whole text anew
// as lines come in, far slower on a long log.
class LogMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LogMemo(QWidget* parent = nullptr);

    // The factory that makes every log memo answer assistive technology line by line.
    static QAccessibleInterface* CreateAccessible(const QString& className, QObject* object);

    // Where the character at `position` shows, in the viewport's coordinates; its height is that of its line,
    // and lines out of view lie above or below the view at the spacing of the lines in it. Empty for a
    // position outside the text.
    QRect characterRectInViewport(int position) const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    // Puts the caret at the start of the newest line, as long as the memo has the focus.
    void placeCaretOnNewestLine();
};
