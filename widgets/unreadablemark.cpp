// SPDX-License-Identifier: GPL-3.0-or-later
// UnreadableMark: the picture that marks a value field whose text could not be used, drawn over the field.
#include "unreadablemark.h"

#include <QPainter>

namespace {

constexpr int FrameWidth = 2;
constexpr int LargestSign = 11;

} // namespace

UnreadableMark::UnreadableMark(QObject* parent)
    : QGraphicsEffect(parent)
{
}

QColor UnreadableMark::MarkColor()
{
    return QColor(176, 0, 0);
}

int UnreadableMark::SignWidth(int height)
{
    return SignDiameter(height) + FrameWidth;
}

int UnreadableMark::SignDiameter(int height)
{
    return qMin(LargestSign, height - 2 * (FrameWidth + 1));
}

void UnreadableMark::draw(QPainter* painter)
{
    drawSource(painter);
    const QRect field = sourceBoundingRect(Qt::LogicalCoordinates).toAlignedRect();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor mark = MarkColor();
    // The frame: two pixels along every edge, over the field's own border.
    painter->fillRect(QRect(field.left(), field.top(), field.width(), FrameWidth), mark);
    painter->fillRect(QRect(field.left(), field.bottom() - FrameWidth + 1, field.width(), FrameWidth), mark);
    painter->fillRect(QRect(field.left(), field.top(), FrameWidth, field.height()), mark);
    painter->fillRect(QRect(field.right() - FrameWidth + 1, field.top(), FrameWidth, field.height()), mark);

    // The sign: a disc against the frame at the right end, vertically centred, with an exclamation mark cut out
    // in white.
    const int diameter = SignDiameter(field.height());
    const QRect disc(field.right() - FrameWidth - diameter + 1, field.top() + (field.height() - diameter) / 2,
                     diameter, diameter);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(mark);
    painter->drawEllipse(disc);
    painter->setRenderHint(QPainter::Antialiasing, false);
    // From the top: two pixels of disc, the bar, a gap of one pixel, a dot of two, two pixels of disc.
    constexpr int Stroke = 2;
    const int barLeft = disc.left() + (diameter - Stroke) / 2;
    const int barLength = diameter - 4 - 1 - Stroke;
    painter->fillRect(QRect(barLeft, disc.top() + 2, Stroke, barLength), Qt::white);
    painter->fillRect(QRect(barLeft, disc.bottom() - 2 - Stroke + 1, Stroke, Stroke), Qt::white);
    painter->restore();
}
