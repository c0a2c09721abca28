// SPDX-License-Identifier: GPL-3.0-or-later
// LimitTable: the chart window's read-only table of limits, which answers assistive technology at any offset.
#include "limittable.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <utility>

namespace {

class AccessibleLimitTable : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleLimitTable(LimitTable* table)
        : QAccessibleWidget(table, QAccessible::EditableText)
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
        state.readOnly = table()->isReadOnly();
        state.editable = !table()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return table()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = table()->textCursor();
        if (selectionIndex != 0 || !cursor.hasSelection())
            return;
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }

    int selectionCount() const override { return table()->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        // The table holds one selection at most.
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = table()->textCursor();
        cursor.clearSelection();
        table()->setTextCursor(cursor);
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(Bounded(endOffset), QTextCursor::KeepAnchor);
        table()->setTextCursor(cursor);
    }

    int cursorPosition() const override { return table()->textCursor().position(); }

    void setCursorPosition(int position) override { table()->setTextCursor(cursorAt(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        if (endOffset < 0 || endOffset > characterCount())
            endOffset = characterCount();
        if (startOffset < 0 || startOffset >= endOffset)
            return QString();
        return table()->toPlainText().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return table()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        const QRect local = table()->characterRectInViewport(offset);
        if (local.isNull())
            return local;
        return QRect(table()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        QWidget* const viewport = table()->viewport();
        const QPoint local = viewport->mapFromGlobal(point);
        if (!viewport->rect().contains(local))
            return -1;
        return table()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The table scrolls to show its caret: first the end, then the start, so as much of both shows as fits.
        const QTextCursor caret = table()->textCursor();
        table()->setTextCursor(cursorAt(endIndex));
        table()->ensureCursorVisible();
        table()->setTextCursor(cursorAt(startIndex));
        table()->ensureCursorVisible();
        table()->setTextCursor(caret);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        // The whole text is one run: the table draws all of it alike.
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override
    {
        std::pair<int, int> range = BoundariesAt(offset, boundaryType);
        // A line is told without the break that ends it, as Qt's own text edit tells it: a screen reader speaks
        // the row alone, and its review shows one row per line.
        if (boundaryType == QAccessible::LineBoundary && range.second > range.first
            && table()->document()->characterAt(range.second - 1) == QChar::ParagraphSeparator)
            --range.second;
        *startOffset = range.first;
        *endOffset = range.second;
        return range.first < 0 ? QString() : text(range.first, range.second);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override
    {
        const std::pair<int, int> here = BoundariesAt(offset, boundaryType);
        if (here.first <= 0) {
            *startOffset = *endOffset = -1;
            return QString();
        }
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
    LimitTable* table() const { return static_cast<LimitTable*>(widget()); }

    int Bounded(int offset) const { return qBound(0, offset, characterCount()); }

    QTextCursor cursorAt(int offset) const
    {
        QTextCursor cursor(table()->document());
        cursor.setPosition(Bounded(offset));
        return cursor;
    }

    // The piece of text around `offset`, from its start to the start of the next: a line (a row of the table,
    // with the line break that ends it), a word, a sentence or a character; (-1, -1) outside the text. The end
    // of the text counts as its last character, where a caret after the last row stands.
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

        const QTextBlock block = table()->document()->findBlock(offset);
        const int blockStart = block.position();
        const int blockEnd = qMin(blockStart + block.length(), count);
        if (boundaryType == QAccessible::ParagraphBoundary || boundaryType == QAccessible::LineBoundary)
            return {blockStart, blockEnd};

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

LimitTable::LimitTable(QWidget* parent)
    : QTextEdit(parent)
{
    // No wrapping: each row of the table is one line, which the line boundaries of the interface rely on.
    setLineWrapMode(QTextEdit::NoWrap);
}

QAccessibleInterface* LimitTable::CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(LimitTable::staticMetaObject.className()))
        if (auto* table = qobject_cast<LimitTable*>(object))
            return new AccessibleLimitTable(table);
    return nullptr;
}

QRect LimitTable::characterRectInViewport(int position) const
{
    const QTextDocument* const doc = document();
    if (position < 0 || position >= doc->characterCount() - 1)
        return QRect();
    const QTextBlock block = doc->findBlock(position);
    const QTextLayout* const layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout ? layout->lineForTextPosition(inBlock) : QTextLine();
    if (!line.isValid())
        return QRect();
    const qreal left = line.cursorToX(inBlock);
    // A line break has no width.
    const qreal right = inBlock < block.length() - 1 ? line.cursorToX(inBlock + 1) : left;
    // The layout stands in the document's coordinates; the view shows the document scrolled.
    const QPointF origin = layout->position() - QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height()).toAlignedRect();
}
