// SPDX-License-Identifier: GPL-3.0-or-later
// UnreadableMark: the picture that marks a value field whose text could not be used, drawn over the field.
#pragma once

#include <QColor>
#include <QGraphicsEffect>

// Draws the field as it is, then a frame along its edges and a warning sign (a disc with an exclamation mark)
// at its right end, so the mark is seen whether or not the field has the focus and tells by its shape, not by
// its colour alone. A graphics effect draws in the field itself: no widget is added above it, so the field's
// geometry, its mouse handling and what assistive technology finds in the window stay as they are.
class UnreadableMark : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit UnreadableMark(QObject* parent = nullptr);

    // The colour of frame and sign: a dark red that stands out against white, grey, green and red alike
    // by its darkness.
    static QColor MarkColor();
    // Room the sign takes at the right end of the field, frame included, in pixels, for a field of `height`.
    static int SignWidth(int height);
    static int SignDiameter(int height);

protected:
    void draw(QPainter* painter) override;
};
