// SPDX-License-Identifier: GPL-3.0-or-later
// TCanvas: pixel-exact raster drawing on a QImage with the corner and end-point rules of a classic GDI surface.
#include "tcanvas.h"

#include "fontsubstitution.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Whether the centre of pixel (px, py) lies within the ellipse inscribed in the half-open box [x1, x2) × [y1, y2).
bool InsideEllipse(int px, int py, int x1, int y1, int x2, int y2)
{
    const double rx = (x2 - x1) / 2.0;
    const double ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0)
        return false;
    const double dx = (px + 0.5 - (x1 + x2) / 2.0) / rx;
    const double dy = (py + 0.5 - (y1 + y2) / 2.0) / ry;
    return dx * dx + dy * dy <= 1.0;
}

} // namespace

TCanvas::TCanvas(QImage& image, qreal scale)
    : m_image(&image)
    , m_scale(scale)
{
}

QImage& TCanvas::image() const
{
    return *m_image;
}

qreal TCanvas::scale() const
{
    return m_scale;
}

QRect TCanvas::ClipRect() const
{
    if (m_scale == 1)
        return m_image->rect();
    return QRect(0, 0, int(std::ceil(m_image->width() / m_scale)), int(std::ceil(m_image->height() / m_scale)));
}

void TCanvas::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    const QPoint from(ToDevice(m_position.x()), ToDevice(m_position.y()));
    const QPoint to(ToDevice(x), ToDevice(y));
    m_position = QPoint(x, y);
    if (pen.style == PenStyle::Clear)
        return;

    // Bresenham from the current position in image pixels, so that a slanting line steps as finely as the
    // image allows. The end point's own canvas pixel is left out so that joined lines meet without painting
    // their common pixel twice; at scale 1 that is the end point alone.
    const int endBlock = ToDevice(1);
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    int px = from.x();
    int py = from.y();
    while (std::max(std::abs(to.x() - px), std::abs(to.y() - py)) >= endBlock) {
        PlotPen(px, py);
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
    FillRect(QRect(left, top, right - left, bottom - top));
    if (pen.style == PenStyle::Clear)
        return;
    // The pen squares of the outer pixels end where those pixels' squares end at scale 1, also where the
    // image pixels per canvas pixel vary.
    const auto [low, high] = PenSpan();
    const int firstColumn = ToDevice(left + low) - ToDevice(low);
    const int lastColumn = ToDevice(right - 1 + high) - ToDevice(high);
    const int firstRow = ToDevice(top + low) - ToDevice(low);
    const int lastRow = ToDevice(bottom - 1 + high) - ToDevice(high);
    for (int x = firstColumn; x <= lastColumn; ++x) {
        PlotPen(x, firstRow);
        PlotPen(x, lastRow);
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        PlotPen(firstColumn, y);
        PlotPen(lastColumn, y);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // In image pixels; the outline is one canvas pixel wide.
    const int outerLeft = ToDevice(left);
    const int outerTop = ToDevice(top);
    const int outerRight = ToDevice(right);
    const int outerBottom = ToDevice(bottom);
    const int innerLeft = ToDevice(left + 1);
    const int innerTop = ToDevice(top + 1);
    const int innerRight = ToDevice(right - 1);
    const int innerBottom = ToDevice(bottom - 1);
    const bool framed = pen.style == PenStyle::Solid;
    const bool filled = brush.style == BrushStyle::Solid;
    for (int y = outerTop; y < outerBottom; ++y) {
        for (int x = outerLeft; x < outerRight; ++x) {
            if (!InsideEllipse(x, y, outerLeft, outerTop, outerRight, outerBottom))
                continue;
            const bool inner = InsideEllipse(x, y, innerLeft, innerTop, innerRight, innerBottom);
            if (framed && !inner)
                Plot(x, y, pen.color);
            else if (filled)
                Plot(x, y, brush.color);
        }
    }
}

void TCanvas::FillRect(const QRect& rect)
{
    const QRect area = rect.normalized();
    FillDeviceRect(QRect(QPoint(ToDevice(area.left()), ToDevice(area.top())),
                         QPoint(ToDevice(area.left() + area.width()) - 1, ToDevice(area.top() + area.height()) - 1)));
}

void TCanvas::FillDeviceRect(const QRect& rect)
{
    if (brush.style == BrushStyle::Clear)
        return;
    const QRect area = rect.intersected(m_image->rect());
    if (area.isEmpty())
        return;
    QPainter painter(m_image);
    painter.fillRect(area, brush.color);
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    // Laid out and drawn with the font at the image's resolution, so that the glyphs are as sharp as its pixels.
    const QFont deviceFont = DeviceFont();
    const QFontMetrics metrics(deviceFont, m_image);
    const QPoint cell(ToDevice(x), ToDevice(y));
    if (brush.style == BrushStyle::Solid)
        FillDeviceRect(QRect(cell, QSize(metrics.horizontalAdvance(text), metrics.height())));
    QPainter painter(m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(deviceFont);
    painter.setPen(font.color);
    painter.drawText(QPoint(cell.x(), cell.y() + metrics.ascent()), text);
}

QSize TCanvas::TextExtent(const QString& text) const
{
    const QFontMetrics metrics(DeviceFont(), m_image);
    const QSize extent(metrics.horizontalAdvance(text), metrics.height());
    if (m_scale == 1)
        return extent;
    return QSize(int(std::ceil(extent.width() / m_scale)), int(std::ceil(extent.height() / m_scale)));
}

QFont TCanvas::QtFont() const
{
    QFont qtFont(StandInFamily(font.name));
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
    const int pixels = (scaled + 36) / 72;
    return points < 0 ? -pixels : pixels;
}

int TCanvas::ToDevice(int value, qreal scale)
{
    if (scale == 1)
        return value;
    return int(std::floor(value * scale + 0.5));
}

int TCanvas::ToDevice(int value) const
{
    return ToDevice(value, m_scale);
}

QFont TCanvas::DeviceFont() const
{
    QFont deviceFont = QtFont();
    if (m_scale != 1)
        deviceFont.setPixelSize(std::max(1, int(std::lround(deviceFont.pixelSize() * m_scale))));
    return deviceFont;
}

void TCanvas::Plot(int x, int y, const QColor& color)
{
    if (m_image->rect().contains(x, y))
        m_image->setPixelColor(x, y, color);
}

std::pair<int, int> TCanvas::PenSpan() const
{
    const int low = -(pen.width - 1) / 2;
    return { low, low + std::max(1, pen.width) };
}

void TCanvas::PlotPen(int x, int y)
{
    // The square of a pen `width` canvas pixels wide, centred on its canvas pixel.
    const auto [low, high] = PenSpan();
    const int first = ToDevice(low);
    const int last = ToDevice(high);
    for (int oy = first; oy < last; ++oy)
        for (int ox = first; ox < last; ++ox)
            Plot(x + ox, y + oy, pen.color);
}
