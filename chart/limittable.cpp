// SPDX-License-Identifier: GPL-3.0-or-later
// LimitTable: the chart window's read-only table of limits, which answers assistive technology at any offset.
#include "limittable.h"

#include "accessibletextview.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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
            return new AccessibleTextView<LimitTable>(table, AccessibleTextView<LimitTable>::LineEnd::WithoutBreak);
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
