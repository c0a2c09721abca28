// SPDX-License-Identifier: GPL-3.0-or-later
// TCanvas: the raster drawing surface of a bitmap, with pen, brush and font kept as state.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <utility>

class QFont;
class QImage;

class TCanvas {
public:
    enum class PenStyle { Solid, Clear };
    enum class BrushStyle { Solid, Clear };

    struct Pen {
        QColor color = QColor(0, 0, 0);
        PenStyle style = PenStyle::Solid;
        int width = 1;
    };
    struct Brush {
        QColor color = QColor(255, 255, 255);
        BrushStyle style = BrushStyle::Solid;
    };
    struct Font {
        QString name = QStringLiteral("MS Sans Serif");
        int size = 8; // points
        bool bold = false;
        bool italic = false;
        bool underline = false;
        QColor color = QColor(0, 0, 0);
    };

    // Draws on `image`, which must outlive the canvas. Coordinates, pen widths and font sizes count in the
    // canvas's own pixels, `scale` image pixels each way (the device pixel ratio of a sharp picture on a
    // high-resolution screen); at scale 1 they are the image's pixels.
    explicit TCanvas(QImage& image, qreal scale = 1);

    Pen pen;
    Brush brush;
    Font font;

    QImage& image() const;
    qreal scale() const;
    // The whole bitmap, in the canvas's pixels.
    QRect ClipRect() const;

    void MoveTo(int x, int y);
    // Draws from the current position up to, but not including, (x, y), which becomes the current position.
    void LineTo(int x, int y);
    // Corners (x1, y1) and (x2, y2) span the pixels x1..x2-1 and y1..y2-1: outline with the pen, inside with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the pixels x1..x2-1 and y1..y2-1, outline with the pen, inside with the brush.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills with the brush alone; a clear brush fills nothing.
    void FillRect(const QRect& rect);
    // The text's cell has its top left corner at (x, y); a solid brush paints the cell first.
    void TextOut(int x, int y, const QString& text);
    // The text's cell, in the canvas's pixels.
    QSize TextExtent(const QString& text) const;

    // The face, pixel size and style the surface's font stands for; sizes count at 96 dots per inch.
    QFont QtFont() const;
    static int PointsToPixels(int points);
    // The image pixel where the canvas pixel `value` begins, at `scale` image pixels per canvas pixel (the
    // size of an image that holds `value` canvas pixels).
    static int ToDevice(int value, qreal scale);

private:
    int ToDevice(int value) const;
    QFont DeviceFont() const;
    void FillDeviceRect(const QRect& rect);
    void Plot(int x, int y, const QColor& color);
    // The pen's square in canvas pixels, from the first value up to the second, relative to its pixel.
    std::pair<int, int> PenSpan() const;
    // The pen's square for the canvas pixel that begins at image pixel (x, y).
    void PlotPen(int x, int y);

    QImage* m_image;
    qreal m_scale;
    QPoint m_position;
};
