// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers on a canvas: every operation leaves pen and brush (and some the font) as it found them.
#include "canvas.h"

#include "levels.h"
#include "tcanvas.h"
#include "tprops.h"

#include <QColor>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Draws simple shapes and texts on a TCanvas by setting its pen, brush and font for one operation.
// Fills, dots and clear texts park the old settings in one shared set of slots between
// SaveCanvasState and RestoreCanvasState, while lines, boxes and opaque texts hold a local TProps
// instead. Arrows are built from lines. The font setters change the canvas lastingly, which the
// question-mark picture relies on between its texts.
struct CanvasStateSlots {
    std::optional<TCanvas::Brush> brush;
    std::optional<TCanvas::Pen> pen;
    std::optional<TCanvas::Font> font;
};

// A nested save would overwrite these, and the inner restore would empty them, leaving the outer
// restore nothing to put back.
CanvasStateSlots sharedSlots;

} // namespace

int RoundPixel(long double value)
{
    // Ties go to even under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

void SaveCanvasState(TCanvas& canvas)
{
    sharedSlots.brush = canvas.brush;
    sharedSlots.pen = canvas.pen;
    sharedSlots.font = canvas.font;
}

void RestoreCanvasState(TCanvas& canvas)
{
    if (sharedSlots.brush)
        canvas.brush = *sharedSlots.brush;
    if (sharedSlots.pen)
        canvas.pen = *sharedSlots.pen;
    if (sharedSlots.font)
        canvas.font = *sharedSlots.font;
    // Emptied so that a second restore without a new save changes nothing.
    sharedSlots = CanvasStateSlots();
}

void FillCanvas(TCanvas& canvas, const QColor& color)
{
    SaveCanvasState(canvas);
    // Only the colour is set: with a Clear brush FillRect paints nothing, unlike in
    // ClearCanvasWhite.
    canvas.brush.color = color;
    canvas.FillRect(canvas.ClipRect());
    RestoreCanvasState(canvas);
}

void ClearCanvasWhite(TCanvas& canvas)
{
    SaveCanvasState(canvas);
    canvas.brush.style = TCanvas::BrushStyle::Solid;
    canvas.brush.color = QColor(255, 255, 255);
    canvas.FillRect(canvas.ClipRect());
    RestoreCanvasState(canvas);
}

void DrawDot(TCanvas& canvas, int x, int y, int radius, const QColor& color)
{
    SaveCanvasState(canvas);
    canvas.brush.color = color;
    canvas.pen.color = color;
    // The box is half-open: x = 10 with radius 3 covers columns 7 to 12, and radius 0 draws
    // nothing.
    canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
    RestoreCanvasState(canvas);
}

void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2, const QColor& color)
{
    const TProps props(canvas);
    canvas.pen.color = color;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void DrawFilledBox(TCanvas& canvas, int x, int y, int width, int height, const QColor& color)
{
    DrawFramedBox(canvas, x, y, width, height, color, color);
}

void DrawFramedBox(TCanvas& canvas, int x, int y, int width, int height, const QColor& frameColor,
                   const QColor& fillColor)
{
    const TProps props(canvas);
    canvas.pen.style = TCanvas::PenStyle::Solid;
    canvas.pen.color = frameColor;
    canvas.brush.style = TCanvas::BrushStyle::Solid;
    canvas.brush.color = fillColor;
    // The right and bottom edges are exclusive: x = 10 with width 5 covers columns 10 to 14. A
    // width or height of 0 draws nothing.
    canvas.Rectangle(x, y, x + width, y + height);
}

void DrawArrowHead(TCanvas& canvas, int x, int y, int length, int angle, const QColor& color)
{
    // Rows grow downwards, so the upward-counted sine is added to y.
    const Real first = angle - 30;
    const Real second = angle + 30;
    // For a tip at (100, 50), length 10 and angle 0, the strokes run to (91, 45) and (91, 55).
    DrawLine(canvas, x, y, RoundPixel(x - length * CosDeg(first)), RoundPixel(y + length * SinDeg(first)), color);
    DrawLine(canvas, x, y, RoundPixel(x - length * CosDeg(second)), RoundPixel(y + length * SinDeg(second)), color);
}

void DrawArrow(TCanvas& canvas, int x1, int y1, int x2, int y2, const QColor& color, int head)
{
    // LineTo leaves out the end pixel; the head's strokes start at the tip and paint it.
    DrawLine(canvas, x1, y1, x2, y2, color);
    const int dx = x1 - x2;
    const int dy = y1 - y2;
    const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // For an arrow 200 pixels long, a head of -20 gives 40 pixels and 0 gives 30.
    int headLength = head;
    if (head < 0)
        headLength = RoundPixel(std::abs(head) / 100.0 * length);
    else if (head == 0)
        headLength = RoundPixel(0.15 * length);
    // The y difference is reversed because rows grow downwards while the angle counts upwards.
    const int angle = RoundPixel(VectorAngleDeg(x2 - x1, y1 - y2));
    DrawArrowHead(canvas, x2, y2, headLength, angle, color);
}

void DrawTextBox(TCanvas& canvas, int x, int y, const QString& text, const QColor& textColor,
                 const QColor& backColor)
{
    const TProps props(canvas);
    canvas.brush.color = backColor;
    canvas.brush.style = TCanvas::BrushStyle::Solid;
    canvas.font.color = textColor;
    canvas.TextOut(x, y, text);
}

void DrawTextClear(TCanvas& canvas, int x, int y, const QString& text, const QColor& color)
{
    SaveCanvasState(canvas);
    // A Clear brush makes TextOut skip the ground behind the text.
    canvas.brush.style = TCanvas::BrushStyle::Clear;
    canvas.font.color = color;
    canvas.TextOut(x, y, text);
    RestoreCanvasState(canvas);
}

void SetFontSize(TCanvas& canvas, int points)
{
    canvas.font.size = points;
}

void SetFontName(TCanvas& canvas, const QString& name)
{
    canvas.font.name = name;
}

void SetFontBold(TCanvas& canvas)
{
    canvas.font.bold = true;
    canvas.font.italic = false;
    canvas.font.underline = false;
}

QImage QuestionMarkBitmap(int height, int width)
{
    QImage bitmap(width, height, QImage::Format_ARGB32);
    // A size that is not positive gives a null image, which is returned before anything draws on
    // it.
    if (bitmap.isNull())
        return bitmap;
    TCanvas canvas(bitmap);
    SetFontName(canvas, QStringLiteral("Arial"));
    FillCanvas(canvas, QColor(255, 255, 255));
    SetFontSize(canvas, 45);
    DrawTextClear(canvas, 5, 1, QStringLiteral("?"), QColor(255, 255, 0));
    SetFontSize(canvas, 40);
    DrawTextClear(canvas, 24, 2, QStringLiteral("?"), QColor(0, 0, 255));
    SetFontSize(canvas, 30);
    DrawTextClear(canvas, 4, 4, QStringLiteral("?"), QColor(255, 0, 0));
    SetFontSize(canvas, 20);
    DrawTextClear(canvas, 20, 20, QStringLiteral("?"), QColor(0, 128, 0));

    // The colour of the bottom left pixel is the one shown as transparent.
    const QRgb transparent = bitmap.pixel(0, height - 1);
    // The colour was copied beforehand, as this loop rewrites the very pixel it came from.
    // Matching pixels keep their colour and only lose their alpha, wherever they lie.
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x] == transparent)
                line[x] = qRgba(qRed(transparent), qGreen(transparent), qBlue(transparent), 0);
    }
    return bitmap;
}
