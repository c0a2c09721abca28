// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleTextView: the text interface of a read-only text view, told by offsets into its document.
#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <utility>

// Qt 6.4's own text interfaces of the text views are not what a screen reader needs: the plain-text edit tells
// every character at the height of one line, the text edit puts its caret at every offset it is asked about and
// warns of one beyond its text. This one answers from the document alone: any offset outside the text is outside
// it, each line is told where it shows, and a question costs the same in a text of any length, as only the block
// at the offset is looked at. `View` is a QPlainTextEdit or QTextEdit with characterRectInViewport(int), where
// the character at a position shows in its viewport's coordinates (empty outside the text).
template <class View>
class AccessibleTextView : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // Whether a line is told with the line break that ends it (a log line, read on to the next) or without it
    // (a table row, which a screen reader then speaks alone).
    enum class LineEnd { WithBreak, WithoutBreak };

    AccessibleTextView(View* view, LineEnd lineEnd)
        : QAccessibleWidget(view, QAccessible::EditableText)
        , m_lineEnd(lineEnd)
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
        state.readOnly = view()->isReadOnly();
        state.editable = !view()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return view()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = view()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        // The view holds one selection at most.
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = view()->textCursor();
        cursor.clearSelection();
        view()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(Bounded(endOffset), QTextCursor::KeepAnchor);
        view()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return view()->textCursor().position(); }

    void setCursorPosition(int position) override { view()->setTextCursor(cursorAt(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        if (endOffset < 0 || endOffset > characterCount())
            endOffset = characterCount();
        if (startOffset < 0 || startOffset >= endOffset)
            return QString();
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        // Qt ends each block of a selection with the paragraph separator; assistive technology reads a line break.
        QString text = cursor.selectedText();
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        text.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return text;
    }

    int characterCount() const override { return view()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        const QRect local = view()->characterRectInViewport(offset);
        if (local.isNull())
            return local;
        return QRect(view()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        QWidget* const viewport = view()->viewport();
        const QPoint local = viewport->mapFromGlobal(point);
        if (!viewport->rect().contains(local))
            return -1;
        return view()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The view scrolls to show its caret: first the end, then the start, so as much of both shows as fits.
        const QTextCursor caret = view()->textCursor();
        view()->setTextCursor(cursorAt(endIndex));
        view()->ensureCursorVisible();
        view()->setTextCursor(cursorAt(startIndex));
        view()->ensureCursorVisible();
        view()->setTextCursor(caret);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // The whole text is one run: the view draws all of it alike.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        std::pair<int, int> range = BoundariesAt(offset, boundaryType);
        if (m_lineEnd == LineEnd::WithoutBreak && boundaryType == QAccessible::LineBoundary
            && range.second > range.first
            && view()->document()->characterAt(range.second - 1) == QChar::ParagraphSeparator)
            --range.second;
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
    View* view() const { return static_cast<View*>(widget()); }

    int Bounded(int offset) const { return qBound(0, offset, characterCount()); }

    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(view()->document());
        cursor.setPosition(Bounded(offset));
        return cursor;
    }

    // The piece of text around `offset`, from its start to the start of the next: a line as it shows (with
    // the line break that ends it), a paragraph (one block, however it wraps), a word, a sentence or a
    // character; (-1, -1) outside the text. The end of the text counts as its last character, where a caret
    // after the last line stands.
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

        const QTextBlock block = view()->document()->findBlock(offset);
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

    LineEnd m_lineEnd;
};
