// TCanvas: the raster drawing surface of a bitmap, with pen, brush and font kept as state.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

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

    // Draws on `image`, which must outlive the canvas.
    explicit TCanvas(QImage& image);

    Pen pen;
    Brush brush;
    Font font;

    QImage& image() const;
    // The whole bitmap.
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
    QSize TextExtent(const QString& text) const;

    // The face, pixel size and style the surface's font stands for; sizes count at 96 dots per inch.
    QFont QtFont() const;
    static int PointsToPixels(int points);

private:
    void Plot(int x, int y, const QColor& color);
    void PlotPen(int x, int y);

    QImage* image_;
    QPoint position_;
};
