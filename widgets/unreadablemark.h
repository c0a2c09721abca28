// SPDX-License-Identifier: GPL-3.0-or-later
// UnreadableMark: the picture that marks a value field whose text could not be used, drawn over the field.
#pragma once

#include <QColor>
#include <QGraphicsEffect>

// Draws the field as it is, then a frame along its edges and a warning sign (a disc with an exclamation mark)
// at its right end, so the mark is seen whether or not the field has the focus and tells by its shape, not by
// its colour alone. A graphics effect draws in the field itself: no widget is added above it, so the field's
// geometry, its mouse handling and what assistive technology finds in the window stay as they are. A line edit's
// trailing action would not: Qt puts it in a button of its own, which takes the clicks at the field's right end and
// stands in the accessible tree as a button without a name, draws its icon at the style's small-icon size some
// pixels off the edge, takes more room from the text than the sign needs and draws no frame.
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
