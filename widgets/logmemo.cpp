// SPDX-License-Identifier: GPL-3.0-or-later
// LogMemo: the read-only memo of log lines, read line by line with the keyboard and by screen readers.
#include "logmemo.h"

#include "accessibletextview.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

QAccessibleInterface* LogMemo::CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LogMemo::staticMetaObject.className()))
        if (auto* memo = qobject_cast<LogMemo*>(object))
            return new AccessibleTextView<LogMemo>(memo, AccessibleTextView<LogMemo>::LineEnd::WithBreak);
    return nullptr;
}

LogMemo::LogMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Read-only, the memo has no caret of its own; with one, the arrow keys go from line to line, Home and End
    // along a line, and a screen reader reads where the caret goes.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QRect LogMemo::characterRectInViewport(int position) const
{
    const QTextDocument* const doc = document();
    if (position < 0 || position >= doc->characterCount() - 1)
        return QRect();
    const QTextBlock block = doc->findBlock(position);
    const QTextLayout* const layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();

    // The plain-text edit places the blocks near its view; the top line of the view is the anchor from
    // which the others are counted, one line height each.
    const QTextBlock top = firstVisibleBlock();
    QTextCursor topCursor(top);
    const QRect topLine = cursorRect(topCursor);
    const int lineHeight = line.isValid() ? qRound(line.height()) : topLine.height();
    const int lineNumber = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    const int y = topLine.top() + (lineNumber - top.firstLineNumber()) * lineHeight;

    QTextCursor cursor(block);
    cursor.setPosition(position);
    const int x = cursorRect(cursor).left();
    const QChar character = doc->characterAt(position);
    const int width = character == QChar::ParagraphSeparator ? 0 : QFontMetrics(font()).horizontalAdvance(character);
    return QRect(x, y, width, lineHeight);
}

void LogMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // Entered from the keyboard, the memo starts at its newest line, the one it shows at the bottom; the
    // arrow keys go back from there. A click places the caret where it points. The caret moves once the
    // focus has been reported: a caret that moves in a memo that has the focus but was not yet announced as
    // focused makes a screen reader (Orca) go there without a word, and drop the focus report that follows.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        QMetaObject::invokeMethod(this, &LogMemo::placeCaretOnNewestLine, Qt::QueuedConnection);
}

void LogMemo::placeCaretOnNewestLine()
{
    if (!hasFocus())
        return;
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    setTextCursor(cursor);
}
