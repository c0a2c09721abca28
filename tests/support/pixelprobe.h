// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel probes for the chart tests: where a colour, or anything but a background, lies in an image.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QRgb>

// Bounding box of the pixels of `area` (the whole image when empty) that match or do not match `color`.
inline QRect BoundsWhere(const QImage& image, QRgb color, bool matching, QRect area = QRect())
{
    if (area.isEmpty())
        area = image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) == color) == matching)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

inline QRect BoundsOf(const QImage& image, QRgb color, QRect area = QRect())
{
    return BoundsWhere(image, color, true, area);
}

inline QRect BoundsOfAllBut(const QImage& image, QRgb background, QRect area = QRect())
{
    return BoundsWhere(image, background, false, area);
}

inline QList<int> ColumnsOf(const QImage& image, int row, QRgb color)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == color)
            columns.append(x);
    return columns;
}

inline QList<int> RowsOf(const QImage& image, int column, QRgb color)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(column, y) == color)
            rows.append(y);
    return rows;
}

inline int CountOf(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}
