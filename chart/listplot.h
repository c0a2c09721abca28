// SPDX-License-Identifier: GPL-3.0-or-later
// TListPlot: an x/y chart of unconnected dots with grids, labels, legend and titles, drawn into its own bitmap.
#pragma once

#include "doublearray.h"
#include "tcanvas.h"

#include <QColor>
#include <QImage>

class QString;

class TListPlot {
public:
    // A white bitmap of the given size in pixels; the geometry stays 0 until Init. With a device pixel ratio
    // above 1 the bitmap has that many image pixels per pixel each way and everything is drawn at the finer
    // resolution, on the same layout. A ratio below 1 draws at 1.
    TListPlot(int width, int height, qreal devicePixelRatio = 1);

    TListPlot(const TListPlot&) = delete;
    TListPlot& operator=(const TListPlot&) = delete;

    // The bitmap drawn so far, in image pixels; callers copy it out before destroying the plot.
    const QImage& image() const;
    qreal devicePixelRatio() const;
    // The size given at construction.
    int width() const;
    int height() const;

    int ToPixelX(double x) const;
    int ToPixelY(double y) const;

    void Init();
    void AxisLimits(double xMin, double xMax, double yMin, double yMax);
    void DrawY();
    void DrawZ();
    void DrawT();
    void DrawXGrid(const DoubleArray& positions);
    void DrawXLabel(const DoubleArray& positions);
    void DrawYGrid(const DoubleArray& positions);
    void DrawYLabel(const DoubleArray& positions);
    void AutoGridLabel();
    void AutoXGrid();
    void AutoXLabel();
    void AutoYGrid();
    void AutoYLabel();
    void xTitle(const QString& text);
    void yTitle(const QString& text);
    void Title(const QString& text);
    void DrawAxis();
    void AddLegendItem(const QColor& color, const QString& text);
    void DrawLegend();

private:
    int m_width;
    int m_height;
    QImage m_bitmap;
    TCanvas m_surface;

public:
    int plotLeft = 0;
    int plotBottom = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    TCanvas* canvas;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    double xmin = -10.0;
    double ymin = -10.0;
    double xmax = 10.0;
    double ymax = 10.0;
    StringArray legendTexts;
    ColorArray legendColors;
    QColor axisColor = QColor(0, 0, 0);
    QColor yColor = QColor(255, 0, 0);
    QColor zColor = QColor(0, 0, 0);
    QColor tColor = QColor(0, 0, 0);
    QColor gridColor = QColor(220, 220, 220);
    QColor backColor = QColor(255, 251, 240);
    int dotRadius = 2;
    double plotFraction = 0.75;
    DoubleArray xData;
    DoubleArray yData;
    DoubleArray zData;
    DoubleArray tData;
    double xLabelFactor = 1.0;
    double yLabelFactor = 1.0;
    bool skipActive = false;
    double skipValue = 0.0;

private:
    void DrawSeries(const DoubleArray& values, const QColor& color);
    // Multiples of the largest power of ten within the span from `low` to `high`, inside the limits.
    static DoubleArray AutoPositions(double low, double high);
};
