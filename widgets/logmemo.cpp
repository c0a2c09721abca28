// SPDX-License-Identifier: GPL-3.0-or-later
// LogMemo: the read-only memo of log lines, read line by line with the keyboard and by screen readers.
#include "logmemo.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

namespace {

// Qt ends each block of a selection with the paragraph separator; assistive technology reads a line break.
QString WithLineBreaks(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

class AccessibleLogMemo : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLogMemo(LogMemo* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = memo()->isReadOnly();
        state.editable = !memo()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return memo()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = memo()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        // The memo holds one selection at most.
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = memo()->textCursor();
        cursor.clearSelection();
        memo()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(Bounded(endOffset), QTextCursor::KeepAnchor);
        memo()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return memo()->textCursor().position(); }

    void setCursorPosition(int position) override { memo()->setTextCursor(cursorAt(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        if (endOffset < 0 || endOffset > characterCount())
            endOffset = characterCount();
        if (startOffset < 0 || startOffset >= endOffset)
            return QString();
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        return WithLineBreaks(cursor.selectedText());
    }

    int characterCount() const override { return memo()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        const QRect local = memo()->characterRectInViewport(offset);
        if (local.isNull())
            return local;
        return QRect(memo()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        QWidget* const viewport = memo()->viewport();
        const QPoint local = viewport->mapFromGlobal(point);
        if (!viewport->rect().contains(local))
            return -1;
        return memo()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The memo scrolls to show its caret: first the end, then the start, so as much of both shows as fits.
        const QTextCursor caret = memo()->textCursor();
        memo()->setTextCursor(cursorAt(endIndex));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(cursorAt(startIndex));
        memo()->ensureCursorVisible();
        memo()->setTextCursor(caret);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // The whole text is one run: the memo draws all of it alike.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        const std::pair<int, int> range = BoundariesAt(offset, boundaryType);
        *startOffset = range.first;
        *endOffset = range.second;
        return range.first < 0 ? QString() : text(range.first, range.second);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        const std::pair<int, int> here = BoundariesAt(offset, boundaryType);
        return textAtOffset(here.first - 1, boundaryType, startOffset, endOffset);
    }

    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override
    {
        const std::pair<int, int> here = BoundariesAt(offset, boundaryType);
        if (here.first < 0 || here.second >= characterCount() || here.second <= offset) {
            *startOffset = *endOffset = -1;
            return QString();
        }
        return textAtOffset(here.second, boundaryType, startOffset, endOffset);
    }

private:
    LogMemo* memo() const { return static_cast<LogMemo*>(widget()); }

    int Bounded(int offset) const { return qBound(0, offset, characterCount()); }

    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(Bounded(offset));
        return cursor;
    }

    // The piece of text around `offset`, from its start to the start of the next: a line as it shows (with
    // the line break that ends it), a paragraph (one log line, however it wraps), a word, a sentence or a
    // character. Only the block at `offset` is looked at, so a question costs the same in a log of any length.
    // (-1, -1) outside the text.
    std::pair<int, int> BoundariesAt(int offset, QAccessible::TextBoundaryType boundaryType) const
    {
        const int count = characterCount();
        if (offset == count && count > 0)
            offset = count - 1;
        if (offset < 0 || offset >= count)
            return {-1, -1};
        if (boundaryType == QAccessible::NoBoundary)
            return {0, count};
        if (boundaryType == QAccessible::CharBoundary)
            return {offset, offset + 1};

        const QTextBlock block = memo()->document()->findBlock(offset);
        const int blockStart = block.position();
        // The block's line break, which belongs to its last line.
        const int blockEnd = qMin(blockStart + block.length(), count);
        if (boundaryType == QAccessible::ParagraphBoundary)
            return {blockStart, blockEnd};
        if (boundaryType == QAccessible::LineBoundary) {
            const QTextLayout* const layout = block.layout();
            const QTextLine line = layout ? layout->lineForTextPosition(offset - blockStart) : QTextLine();
            if (!line.isValid())
                return {blockStart, blockEnd};
            const int lineStart = blockStart + line.textStart();
            const bool lastLine = line.lineNumber() == layout->lineCount() - 1;
            return {lineStart, lastLine ? blockEnd : lineStart + line.textLength()};
        }

        const QString blockText = block.text();
        QTextBoundaryFinder finder(boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                           : QTextBoundaryFinder::Sentence,
                                   blockText);
        const int local = qMin(offset - blockStart, int(blockText.size()));
        finder.setPosition(local);
        int start = finder.isAtBoundary() ? local : finder.toPreviousBoundary();
        int end = finder.toNextBoundary();
        if (start < 0)
            start = 0;
        if (end < 0 || end <= start)
            return {blockStart + start, blockEnd};
        return {blockStart + start, end >= blockText.size() ? blockEnd : blockStart + end};
    }
};

} // namespace

QAccessibleInterface* LogMemo::CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LogMemo::staticMetaObject.className()))
        if (auto* memo = qobject_cast<LogMemo*>(object))
            return new AccessibleLogMemo(memo);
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
