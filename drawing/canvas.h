// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers on a canvas (fill, dot, line, boxes, arrows, texts) and the question-mark picture.
#pragma once

#include <QImage>

class QColor;
class QString;
class TCanvas;

// Nearest whole pixel, an exact half going to the even neighbour.
int RoundPixel(long double value);

// One program-wide set of slots: a SaveCanvasState must be followed by its RestoreCanvasState before the
// next SaveCanvasState, and no operation that uses the slots may run in between.
void SaveCanvasState(TCanvas& canvas);
void RestoreCanvasState(TCanvas& canvas);

void FillCanvas(TCanvas& canvas, const QColor& color);
void ClearCanvasWhite(TCanvas& canvas);
void DrawDot(TCanvas& canvas, int x, int y, int radius, const QColor& color);
void DrawLine(TCanvas& canvas, int x1, int y1, int x2, int y2, const QColor& color);
void DrawFilledBox(TCanvas& canvas, int x, int y, int width, int height, const QColor& color);
void DrawFramedBox(TCanvas& canvas, int x, int y, int width, int height, const QColor& frameColor,
                   const QColor& fillColor);
// Two strokes of `length` back from the tip (x, y) at 30 degrees either side of the direction `angle`
// (whole degrees, counter-clockwise from the positive x direction, y pointing up).
void DrawArrowHead(TCanvas& canvas, int x, int y, int length, int angle, const QColor& color);
// `head` > 0: head length in pixels; < 0: a percentage of the arrow's length; 0: 15 % of it.
void DrawArrow(TCanvas& canvas, int x1, int y1, int x2, int y2, const QColor& color, int head);
// Opaque text cell in backColor; the font colour stays at textColor afterwards.
void DrawTextBox(TCanvas& canvas, int x, int y, const QString& text, const QColor& textColor,
                 const QColor& backColor);
void DrawTextClear(TCanvas& canvas, int x, int y, const QString& text, const QColor& color);
void SetFontSize(TCanvas& canvas, int points);
void SetFontName(TCanvas& canvas, const QString& name);
// Bold alone: italic and underline are dropped.
void SetFontBold(TCanvas& canvas);

// Four coloured question marks on a ground that is transparent (the colour of the bottom left pixel, white).
QImage QuestionMarkBitmap(int height, int width);
