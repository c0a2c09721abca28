// SPDX-License-Identifier: GPL-3.0-or-later
// TListPlot: geometry, world-to-pixel mapping and every drawing call of the list plot.
#include "listplot.h"

#include "levels.h"
#include "numbertext.h"
#include "canvas.h"
#include "localeseparator.h"

#include <QString>

#include <algorithm>

namespace {

// Below one image pixel per chart pixel a chart pixel would have no room of its own (at 0.4 a line of one
// pixel would never advance): the chart is drawn at one image pixel per pixel there, and the window shows
// it reduced. A ratio that is no number, zero or negative is treated alike.
qreal DrawingRatio(qreal devicePixelRatio)
{
    return devicePixelRatio >= 1 ? devicePixelRatio : 1;
}

} // namespace

TListPlot::TListPlot(int width, int height, qreal devicePixelRatio)
    : m_width(width)
    , m_height(height)
    , m_bitmap(TCanvas::ToDevice(width, DrawingRatio(devicePixelRatio)),
               TCanvas::ToDevice(height, DrawingRatio(devicePixelRatio)), QImage::Format_RGB32)
    , m_surface(m_bitmap, DrawingRatio(devicePixelRatio))
    , canvas(&m_surface)
{
    m_bitmap.fill(QColor(255, 255, 255));
}

const QImage& TListPlot::image() const
{
    return m_bitmap;
}

qreal TListPlot::devicePixelRatio() const
{
    return m_surface.scale();
}

int TListPlot::width() const
{
    return m_width;
}

int TListPlot::height() const
{
    return m_height;
}

int TListPlot::ToPixelX(double x) const
{
    // Scale first, then distance times scale, in extended precision: order and width decide which way a
    // half pixel goes. 15 on 0..30 over 481 pixels is 240.5, which must round to 240; plain double arithmetic
    // lands a hair above the half and would give 241.
    const Real scale = plotWidth / (Real(xmax) - xmin);
    return plotLeft + RoundPixel((Real(x) - xmin) * scale);
}

int TListPlot::ToPixelY(double y) const
{
    const Real scale = plotHeight / (Real(ymax) - ymin);
    return plotBottom - RoundPixel((Real(y) - ymin) * scale);
}

void TListPlot::Init()
{
    bitmapWidth = width();
    bitmapHeight = height();
    plotWidth = RoundPixel(bitmapWidth * plotFraction);
    plotHeight = RoundPixel(bitmapHeight * plotFraction);
    const double margin = (1 - plotFraction) / 2;
    plotLeft = RoundPixel(margin * bitmapWidth);
    plotBottom = RoundPixel((1 - margin) * bitmapHeight);
    ClearCanvasWhite(*canvas);
    FillCanvas(*canvas, backColor);
}

void TListPlot::AxisLimits(double xMin, double xMax, double yMin, double yMax)
{
    xmin = xMin;
    xmax = xMax;
    ymin = yMin;
    ymax = yMax;
}

void TListPlot::DrawY()
{
    DrawSeries(yData, yColor);
}

void TListPlot::DrawZ()
{
    DrawSeries(zData, zColor);
}

void TListPlot::DrawT()
{
    DrawSeries(tData, tColor);
}

void TListPlot::DrawSeries(const DoubleArray& values, const QColor& color)
{
    // A series and the x data may differ in length: a dot needs both of its coordinates.
    const std::size_t count = std::min(xData.size(), values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const double value = values[i];
        if (skipActive && value == skipValue)
            continue;
        DrawDot(*canvas, ToPixelX(xData[i]), ToPixelY(value), dotRadius, color);
    }
}

void TListPlot::DrawXGrid(const DoubleArray& positions)
{
    for (const double x : positions)
        DrawLine(*canvas, ToPixelX(x), bitmapHeight - plotBottom, ToPixelX(x), plotBottom, gridColor);
}

void TListPlot::DrawYGrid(const DoubleArray& positions)
{
    for (const double y : positions)
        DrawLine(*canvas, plotLeft, ToPixelY(y), bitmapWidth - plotLeft, ToPixelY(y), gridColor);
}

void TListPlot::DrawXLabel(const DoubleArray& positions)
{
    const char separator = LocaleDecimalSeparator();
    // One fifth of the bottom margin below the x axis.
    const int top = bitmapHeight - RoundPixel((bitmapHeight - plotBottom) * 0.8);
    for (const double x : positions) {
        const QString text = QString::fromStdString(FormatGeneral(x * xLabelFactor, 4, separator));
        DrawTextBox(*canvas, ToPixelX(x) - 7, top, text, axisColor, backColor);
    }
}

void TListPlot::DrawYLabel(const DoubleArray& positions)
{
    const char separator = LocaleDecimalSeparator();
    const int left = RoundPixel(plotLeft * 0.3);
    for (const double y : positions) {
        const QString text = QString::fromStdString(FormatFixedPrecision(y * yLabelFactor, 3, 0, separator));
        DrawTextBox(*canvas, left, ToPixelY(y) - 5, text, axisColor, backColor);
    }
}

DoubleArray TListPlot::AutoPositions(double low, double high)
{
    const double step = static_cast<double>(Pow10(FloorInt(Log10OrZero(high - low))));
    const double first = CeilInt(low / step) * step;
    const double last = FloorInt(high / step) * step;
    return GridValues(first, last, step);
}

void TListPlot::AutoGridLabel()
{
    AutoXGrid();
    AutoYGrid();
    AutoXLabel();
    AutoYLabel();
}

void TListPlot::AutoXGrid()
{
    DrawXGrid(AutoPositions(xmin, xmax));
}

void TListPlot::AutoXLabel()
{
    DrawXLabel(AutoPositions(xmin, xmax));
}

void TListPlot::AutoYGrid()
{
    DrawYGrid(AutoPositions(ymin, ymax));
}

void TListPlot::AutoYLabel()
{
    DrawYLabel(AutoPositions(ymin, ymax));
}

void TListPlot::xTitle(const QString& text)
{
    DrawTextBox(*canvas, bitmapWidth - plotLeft, bitmapHeight - 15, text, axisColor, backColor);
}

void TListPlot::yTitle(const QString& text)
{
    DrawTextBox(*canvas, plotLeft - 27, bitmapHeight - plotBottom - 30, text, axisColor, backColor);
}

void TListPlot::Title(const QString& text)
{
    SaveCanvasState(*canvas);
    SetFontSize(*canvas, 15);
    SetFontName(*canvas, QStringLiteral("Arial"));
    SetFontBold(*canvas);
    DrawTextBox(*canvas, bitmapWidth / 4, bitmapHeight - plotBottom - 27, text, axisColor, backColor);
    RestoreCanvasState(*canvas);
}

void TListPlot::DrawAxis()
{
    const int originX = ToPixelX(xmin);
    const int originY = ToPixelY(ymin);
    DrawArrow(*canvas, originX, originY, bitmapWidth - plotLeft + 15, originY, axisColor, 10);
    DrawArrow(*canvas, originX, plotBottom, originX, bitmapHeight - plotBottom - 15, axisColor, 10);
}

void TListPlot::AddLegendItem(const QColor& color, const QString& text)
{
    AppendValue(legendTexts, text.toStdString());
    AppendValue(legendColors, MakeColor(color.red(), color.green(), color.blue()));
}

void TListPlot::DrawLegend()
{
    const int count = static_cast<int>(legendTexts.size());
    const int left = RoundPixel(bitmapWidth * 2 / 3.0);
    const int top = RoundPixel(bitmapHeight / 6.0);
    const int boxWidth = 8 * MaxTextLength(legendTexts) + 10;
    const int boxHeight = 14 * count + 4;
    DrawFramedBox(*canvas, left, top, boxWidth, boxHeight, axisColor, backColor);
    for (int i = 0; i < count; ++i) {
        const int row = top + 14 * i;
        DrawFilledBox(*canvas, left + 2, row + 4, 10, 10, QColor(QRgb(legendColors[i])));
        DrawTextBox(*canvas, left + 14, row + 2, QString::fromStdString(legendTexts[i]), axisColor, backColor);
    }
}
