// TCanvas: pixel-exact raster drawing on a QImage with the corner and end-point rules of a classic GDI surface.
#include "platform/tcanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Whether the centre of pixel (px, py) lies within the ellipse inscribed in the half-open box [x1, x2) × [y1, y2).
bool InsideEllipse(int px, int py, int x1, int y1, int x2, int y2)
{
    const double rx = (x2 - x1) / 2.0;
    const double ry = (y2 - y1) / 2.0;
    // An empty box holds no pixel, and returning here keeps the divisions below from dividing by
    // zero. Ellipse relies on it when its inner box shrinks to nothing.
    if (rx <= 0 || ry <= 0)
        return false;
    // Offsets are scaled by the radii, so the test becomes one against a unit circle. In a 4×4 box
    // at the origin, pixel (0, 0) gives dx = dy = -0.75 and a sum of 1.125, so the corner stays
    // out.
    const double dx = (px + 0.5 - (x1 + x2) / 2.0) / rx;
    const double dy = (py + 0.5 - (y1 + y2) / 2.0) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

TCanvas::TCanvas(QImage& image)
    : image_(&image)
{
}

QImage& TCanvas::image() const
{
    return *image_;
}

QRect TCanvas::ClipRect() const
{
    return image_->rect();
}

void TCanvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = position_;
    // Moved before the pen is tested, so a clear pen still advances the position.
    position_ = QPoint(x, y);
    if (pen.style == PenStyle::Clear)
        return;

    // Bresenham from the current position; the end point itself is left out so that joined lines meet
    // without painting their common pixel twice.
    const int dx = std::abs(x - from.x());
    const int dy = -std::abs(y - from.y());
    const int sx = from.x() < x ? 1 : -1;
    const int sy = from.y() < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x();
    int py = from.y();
    while (px != x || py != y) {
        PlotPen(px, py);
        // Both tests use the error from before either step, so one pass can move diagonally. From
        // (0, 0) to (3, 1) this paints (0, 0), (1, 0) and (2, 1).
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            px += sx;
        }
        if (doubled <= dx) {
            error += dx;
            py += sy;
        }
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return;
    // The fill covers the whole box and the outline goes over it, so with a clear pen the brush
    // colour reaches the edges.
    FillRect(QRect(left, top, right - left, bottom - top));
    if (pen.style == PenStyle::Clear)
        return;
    for (int x = left; x < right; ++x) {
        PlotPen(x, top);
        PlotPen(x, bottom - 1);
    }
    for (int y = top; y < bottom; ++y) {
        PlotPen(left, y);
        PlotPen(right - 1, y);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    const bool framed = pen.style == PenStyle::Solid;
    const bool filled = brush.style == BrushStyle::Solid;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (!InsideEllipse(x, y, left, top, right, bottom))
                continue;
            // A pixel in the ellipse but not in the one inset by a pixel on each side belongs to
            // the outline, which is thus independent of pen.width. In a box two pixels wide or
            // high, every painted pixel is outline.
            const bool inner = InsideEllipse(x, y, left + 1, top + 1, right - 1, bottom - 1);
            if (framed && !inner)
                Plot(x, y, pen.color);
            else if (filled)
                Plot(x, y, brush.color);
        }
    }
}

void TCanvas::FillRect(const QRect& rect)
{
    if (brush.style == BrushStyle::Clear)
        return;
    // Clipping also leaves nothing to fill on a null image, so no painter is opened on it.
    const QRect area = rect.normalized().intersected(ClipRect());
    if (area.isEmpty())
        return;
    QPainter painter(image_);
    painter.fillRect(area, brush.color);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    const QFont qtFont = QtFont();
    const QFontMetrics metrics(qtFont, image_);
    // FillRect opens and closes its own painter, so it must run before the one below: an image
    // takes only one active painter at a time.
    if (brush.style == BrushStyle::Solid)
        FillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()));
    QPainter painter(image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(qtFont);
    painter.setPen(font.color);
    // drawText expects the baseline, hence the ascent added to the cell's top.
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

QSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetrics metrics(QtFont(), image_);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

QFont TCanvas::QtFont() const
{
    QFont qtFont(font.name);
    // Qt rejects pixel sizes below 1, so a size of 0 or less becomes one pixel.
    qtFont.setPixelSize(std::max(1, PointsToPixels(font.size)));
    qtFont.setBold(font.bold);
    qtFont.setItalic(font.italic);
    qtFont.setUnderline(font.underline);
    // Glyphs in the plain text colour only, so that texts cover exactly their pixels and a white ground stays white.
    qtFont.setStyleStrategy(QFont::NoAntialias);
    return qtFont;
}

int TCanvas::PointsToPixels(int points)
{
    // Points at 96 dots per inch, rounded like the classic MulDiv(points, 96, 72).
    const int scaled = std::abs(points) * 96;
    // Adding half the divisor rounds to nearest: 8 points give (768 + 36) / 72 = 11. The sign is
    // put back afterwards because integer division truncates towards zero.
    const int pixels = (scaled + 36) / 72;
    return points < 0 ? -pixels : pixels;
}

void TCanvas::Plot(int x, int y, const QColor& color)
{
    if (image_->rect().contains(x, y))
        image_->setPixelColor(x, y, color);
}

void TCanvas::PlotPen(int x, int y)
{
    // The square brush covers offsets 0 to 1 for width 2 and -1 to 1 for width 3; width 0 still
    // paints one pixel.
    const int low = -(pen.width - 1) / 2;
    const int high = low + std::max(1, pen.width);
    for (int oy = low; oy < high; ++oy)
        for (int ox = low; ox < high; ++ox)
            Plot(x + ox, y + oy, pen.color);
}
