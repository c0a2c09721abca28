// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the canvas and its drawing helpers: exact pixels, protected drawing state, the question-mark picture.
#include "canvas.h"
#include "tcanvas.h"
#include "pixelprobe.h"
#include "standins.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QtTest>

namespace {

// Paints through a TCanvas into small in-memory images and judges the outcome by exact colours.
// BoundsOf() and BoundsOfAllBut() tell where pixels lie and CountOf() how many there are; together
// they catch shapes that are misplaced, have gaps or are smoothed at the edges. The tests run from
// single shapes through text and saved drawing state to the question-mark picture, and end with
// canvases that have a scale factor. Tests build their own images and canvases, so no result
// depends on the order in which they run.
const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The fill is needed because a new QImage starts with undefined contents. RGB32 has no
// transparency, so pixel() gives back values that compare equal to qRgb().
QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

} // namespace

// A slot whose name ends in _data supplies the rows for the slot of the same name without it;
// QtTest calls the latter once per row.
class TestCanvas : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void freshSurfaceWritesInTheWindowFontsStandIn();
    void pointSizesCountAt96Dpi_data();
    void pointSizesCountAt96Dpi();
    void lineLeavesOutItsEndPoint_data();
    void lineLeavesOutItsEndPoint();
    void boxesCoverCornerToCornerMinusOne();
    void dotIsRoundAndInsideItsBox_data();
    void dotIsRoundAndInsideItsBox();
    void axisArrowsEndWhereTheChartNeedsThem_data();
    void axisArrowsEndWhereTheChartNeedsThem();
    void arrowHeadLengthFollowsHeadArgument_data();
    void arrowHeadLengthFollowsHeadArgument();
    void arrowHeadDirections_data();
    void arrowHeadDirections();
    void textBoxPaintsItsWholeCell();
    void textClearPaintsOnlyGlyphs();
    void operationsRestoreDrawingState_data();
    void operationsRestoreDrawingState();
    void fillCanvasLeavesBrushStyleAlone();
    void fontSettersLeaveTheirChange();
    void savedStateSurvivesNestedTextBox();
    void questionMarkTakesHeightThenWidth();
    void questionMarkGroundIsTransparent();
    void scaledCanvasCoversWholeImagePixels_data();
    void scaledCanvasCoversWholeImagePixels();
    void scaledFillCoversTheImage_data();
    void scaledFillCoversTheImage();
    void scaledTextUsesTheLargerFont();
};

void TestCanvas::freshSurfaceWritesInTheWindowFontsStandIn()
{
    QImage image = WhiteImage(4, 4);
    const TCanvas canvas(image);
    // A new surface has an 8-point font: 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    QCOMPARE(canvas.QtFont().pixelSize(), 11);
    // The library maps the face to its stand-in in every program, without a call from here: the one the windows
    // draw in, also where the designed face itself is installed.
    QCOMPARE(QFontInfo(canvas.QtFont()).family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
}

void TestCanvas::pointSizesCountAt96Dpi_data()
{
    // Pixels are points * 96 / 72, rounded to the nearest whole number; the rows at 10 and 20
    // points cover both directions of rounding.
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("pixels");
    QTest::newRow("8 pt window font") << 8 << 11;
    QTest::newRow("10 pt rounds 13.33 down") << 10 << 13;
    QTest::newRow("15 pt title") << 15 << 20;
    QTest::newRow("20 pt rounds 26.67 up") << 20 << 27;
    QTest::newRow("45 pt question mark") << 45 << 60;
}

void TestCanvas::pointSizesCountAt96Dpi()
{
    QFETCH(int, points);
    QFETCH(int, pixels);
    QCOMPARE(TCanvas::PointsToPixels(points), pixels);
    QImage image = WhiteImage(4, 4);
    TCanvas canvas(image);
    // The same number has to come out by way of the font, not just from the bare conversion.
    SetFontSize(canvas, points);
    QCOMPARE(canvas.QtFont().pixelSize(), pixels);
}

void TestCanvas::lineLeavesOutItsEndPoint_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("covered");
    QTest::addColumn<int>("pixels");
    QTest::newRow("rightwards") << QPoint(2, 5) << QPoint(9, 5) << QRect(2, 5, 7, 1) << 7;
    // The start pixel is painted and the end pixel is not, so the covered columns depend on the
    // direction: from 9 to 2 they are 3 to 9, while from 2 to 9 they are 2 to 8.
    QTest::newRow("leftwards") << QPoint(9, 5) << QPoint(2, 5) << QRect(3, 5, 7, 1) << 7;
    QTest::newRow("downwards") << QPoint(4, 1) << QPoint(4, 8) << QRect(4, 1, 1, 7) << 7;
    QTest::newRow("upwards") << QPoint(4, 8) << QPoint(4, 1) << QRect(4, 2, 1, 7) << 7;
    QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(6, 6) << QRect(1, 1, 5, 5) << 5;
    // Start and end coincide, so nothing is painted, and BoundsOf() has to give a null rectangle
    // when it finds no pixel.
    QTest::newRow("zero length") << QPoint(3, 3) << QPoint(3, 3) << QRect() << 0;
}

void TestCanvas::lineLeavesOutItsEndPoint()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, covered);
    QFETCH(int, pixels);
    QImage image = WhiteImage(12, 12);
    TCanvas canvas(image);
    DrawLine(canvas, from.x(), from.y(), to.x(), to.y(), QColor(0, 0, 0));
    QCOMPARE(BoundsOf(image, Black), covered);
    // The bounds alone would not notice a gap inside the line. For the diagonal, 5 pixels in a 5
    // by 5 square mean one per column.
    QCOMPARE(CountOf(image, Black), pixels);
}

void TestCanvas::boxesCoverCornerToCornerMinusOne()
{
    QImage image = WhiteImage(20, 20);
    TCanvas canvas(image);
    // The numbers are left, top, width and height: 5 * 6 = 30 pixels.
    DrawFilledBox(canvas, 3, 4, 5, 6, QColor(255, 0, 0));
    QCOMPARE(BoundsOf(image, qRgb(255, 0, 0)), QRect(3, 4, 5, 6));
    QCOMPARE(CountOf(image, qRgb(255, 0, 0)), 30);

    image.fill(White);
    DrawFramedBox(canvas, 3, 4, 5, 6, QColor(0, 0, 255), QColor(0, 128, 0));
    QCOMPARE(BoundsOf(image, qRgb(0, 0, 255)), QRect(3, 4, 5, 6));
    // The one pixel wide outline is what remains of the box around its 3 by 4 inside: 30 - 12 =
    // 18.
    QCOMPARE(CountOf(image, qRgb(0, 0, 255)), 18);
    QCOMPARE(BoundsOf(image, qRgb(0, 128, 0)), QRect(4, 5, 3, 4));
    QCOMPARE(CountOf(image, qRgb(0, 128, 0)), 12);
}

void TestCanvas::dotIsRoundAndInsideItsBox_data()
{
    QTest::addColumn<int>("radius");
    QTest::newRow("radius 2 as in the chart") << 2;
    QTest::newRow("radius 5") << 5;
    QTest::newRow("radius 9") << 9;
}

void TestCanvas::dotIsRoundAndInsideItsBox()
{
    QFETCH(int, radius);
    const QRgb red = qRgb(255, 0, 0);
    QImage image = WhiteImage(40, 40);
    TCanvas canvas(image);
    DrawDot(canvas, 20, 20, radius, QColor(255, 0, 0));
    // Corners (x - r, y - r) and (x + r, y + r), the right and bottom ones outside as for every box.
    QCOMPARE(BoundsOf(image, red), QRect(20 - radius, 20 - radius, 2 * radius, 2 * radius));
    QCOMPARE(image.pixel(20, 20), red);
    // The bounds would also fit a filled square; the white corners tell the dot from one.
    QCOMPARE(image.pixel(20 - radius, 20 - radius), White);
    QCOMPARE(image.pixel(20 + radius - 1, 20 + radius - 1), White);
    for (int y = 20 - radius; y < 20 + radius; ++y)
        for (int x = 20 - radius; x < 20 + radius; ++x) {
            // The box runs from 20 - r to 20 + r - 1, and those two add up to 39, so 39 - x is the
            // mirror column. For radius 2, column 18 is paired with 21 and 19 with 20.
            QCOMPARE(image.pixel(x, y), image.pixel(39 - x, y));
            QCOMPARE(image.pixel(x, y), image.pixel(x, 39 - y));
        }
}

void TestCanvas::axisArrowsEndWhereTheChartNeedsThem_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("headBounds");
    QTest::addColumn<QPoint>("strokeEnd1");
    QTest::addColumn<QPoint>("strokeEnd2");
    // A head stroke of 10 pixels at 30 degrees reaches 10 * cos 30° = 8.66, about 9, back and 10 *
    // sin 30° = 5 to the side. From the tip (576, 414) that gives the ends (567, 409) and (567,
    // 419). As these stay unpainted, the head covers columns 568 to 576 and rows 410 to 418.
    QTest::newRow("x axis to the right") << QPoint(80, 414) << QPoint(576, 414) << QRect(568, 410, 9, 9)
                                         << QPoint(567, 409) << QPoint(567, 419);
    QTest::newRow("y axis upwards") << QPoint(80, 414) << QPoint(80, 44) << QRect(76, 44, 9, 9) << QPoint(75, 53)
                                    << QPoint(85, 53);
}

void TestCanvas::axisArrowsEndWhereTheChartNeedsThem()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, headBounds);
    QFETCH(QPoint, strokeEnd1);
    QFETCH(QPoint, strokeEnd2);
    QImage image = WhiteImage(641, 473);
    TCanvas canvas(image);
    DrawArrow(canvas, from.x(), from.y(), to.x(), to.y(), QColor(0, 0, 0), 10);
    // A second image holds the bare shaft, so that the head can be found as what is black in the
    // arrow but white here.
    QImage shaft = WhiteImage(641, 473);
    TCanvas shaftCanvas(shaft);
    DrawLine(shaftCanvas, from.x(), from.y(), to.x(), to.y(), QColor(0, 0, 0));

    // Starts out null; uniting it with the first pixel gives that pixel's rectangle, and it grows
    // from there.
    QRect head;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Black && shaft.pixel(x, y) == White)
                head |= QRect(x, y, 1, 1);
    // The strokes run from the tip towards the two end points, which (as every line end) stay unpainted.
    QCOMPARE(head, headBounds);
    // The shaft leaves its end pixel out, so the tip is black thanks to the head strokes that
    // start there.
    QCOMPARE(image.pixel(to), Black);
    QCOMPARE(image.pixel(strokeEnd1), White);
    QCOMPARE(image.pixel(strokeEnd2), White);
    // A QRect made from two points includes both, so the tip belongs to it. The union checked
    // below then shows that nothing was painted outside shaft and head.
    const QRect shaftBounds(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                            QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y())));
    QCOMPARE(BoundsOf(image, Black), shaftBounds | headBounds);
}

// A positive argument is a length in pixels, a negative one a percentage of the arrow's length,
// and 0 stands for 15 percent.
void TestCanvas::arrowHeadLengthFollowsHeadArgument_data()
{
    QTest::addColumn<int>("head");
    QTest::addColumn<int>("leftmostHeadColumn");
    QTest::newRow("10 pixels") << 10 << 102;
    // The stroke is 20 pixels long and reaches back 20 * cos 30° = 17.32, from 110 to about column
    // 93; that end pixel stays unpainted, which leaves 94.
    QTest::newRow("-20 is 20 percent of 100 pixels") << -20 << 94;
    QTest::newRow("0 is 15 percent of 100 pixels") << 0 << 98;
}

void TestCanvas::arrowHeadLengthFollowsHeadArgument()
{
    QFETCH(int, head);
    QFETCH(int, leftmostHeadColumn);
    QImage image = WhiteImage(130, 80);
    TCanvas canvas(image);
    DrawArrow(canvas, 10, 50, 110, 50, QColor(0, 0, 0), head);
    // A stroke of length L at 30 degrees reaches back L·cos 30°; its end pixel is left out.
    QCOMPARE(BoundsOf(image, Black, QRect(0, 0, 130, 50)).left(), leftmostHeadColumn);
    // The head is looked for above and below row 50 separately. With the shaft's own row included,
    // the leftmost black column would be 10, where the arrow starts.
    QCOMPARE(BoundsOf(image, Black, QRect(0, 51, 130, 29)).left(), leftmostHeadColumn);
}

void TestCanvas::arrowHeadDirections_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QPoint>("strokeEnd1");
    QTest::addColumn<QPoint>("strokeEnd2");
    QTest::newRow("0 degrees points right") << 0 << QRect(42, 46, 9, 9) << QPoint(41, 45) << QPoint(41, 55);
    // Angles turn counter-clockwise as seen on the screen. Rows count downwards, so an arrow head
    // pointing up has its stroke ends at row 59, below the tip at row 50.
    QTest::newRow("90 degrees points up") << 90 << QRect(46, 50, 9, 9) << QPoint(45, 59) << QPoint(55, 59);
    // The two ends turn with the head: the first, above the tip's row at 0 degrees, lies below it
    // here. Swapping the strokes would go unnoticed by the checks, as both ends are just expected
    // to be white.
    QTest::newRow("180 degrees points left") << 180 << QRect(50, 46, 9, 9) << QPoint(59, 55) << QPoint(59, 45);
    QTest::newRow("270 degrees points down") << 270 << QRect(46, 42, 9, 9) << QPoint(55, 41) << QPoint(45, 41);
}

void TestCanvas::arrowHeadDirections()
{
    QFETCH(int, angle);
    QFETCH(QRect, bounds);
    QFETCH(QPoint, strokeEnd1);
    QFETCH(QPoint, strokeEnd2);
    QImage image = WhiteImage(100, 100);
    TCanvas canvas(image);
    DrawArrowHead(canvas, 50, 50, 10, angle, QColor(0, 0, 0));
    QCOMPARE(BoundsOf(image, Black), bounds);
    QCOMPARE(image.pixel(50, 50), Black);
    QCOMPARE(image.pixel(strokeEnd1), White);
    QCOMPARE(image.pixel(strokeEnd2), White);
}

void TestCanvas::textBoxPaintsItsWholeCell()
{
    const QRgb yellow = qRgb(255, 255, 0);
    QImage image = WhiteImage(80, 40);
    TCanvas canvas(image);
    DrawTextBox(canvas, 5, 6, QStringLiteral("Ag"), QColor(0, 0, 0), QColor(255, 255, 0));
    const QRect cell(QPoint(5, 6), canvas.TextExtent(QStringLiteral("Ag")));
    // With an empty cell the sum of colours at the end would hold trivially as 0 = 0.
    QVERIFY(cell.width() > 0 && cell.height() > 0);
    QCOMPARE(BoundsOfAllBut(image, White), cell);
    QCOMPARE(image.pixel(cell.topLeft()), yellow);
    QCOMPARE(image.pixel(cell.bottomRight()), yellow);
    QVERIFY(CountOf(image, Black) > 0);
    // Black and yellow pixels together fill the cell, so there are no mixed shades, and the text
    // has to be drawn without smoothing.
    QCOMPARE(CountOf(image, Black) + CountOf(image, yellow), cell.width() * cell.height());
}

void TestCanvas::textClearPaintsOnlyGlyphs()
{
    QImage image = WhiteImage(80, 40);
    TCanvas canvas(image);
    // A striking brush colour, set so that the count of yellow below can show that the text does
    // not fill its background with it.
    canvas.brush.color = QColor(255, 255, 0);
    DrawTextClear(canvas, 5, 6, QStringLiteral("Ag"), QColor(0, 0, 255));
    const QRect cell(QPoint(5, 6), canvas.TextExtent(QStringLiteral("Ag")));
    QCOMPARE(CountOf(image, qRgb(255, 255, 0)), 0);
    const int glyphPixels = CountOf(image, qRgb(0, 0, 255));
    QVERIFY(glyphPixels > 0);
    // White and blue account for all 3200 pixels, which rules out smoothed edges in other shades
    // of blue.
    QCOMPARE(CountOf(image, White) + glyphPixels, 80 * 40);
    // Contained rather than equal, because glyphs need not reach the edges of their cell.
    QVERIFY(cell.contains(BoundsOfAllBut(image, White)));
}

// "paints" tells whether the image has to change at all. The last column marks the operation that
// is expected to leave its text colour behind in the font.
void TestCanvas::operationsRestoreDrawingState_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("paints");
    QTest::addColumn<bool>("fontColorBecomesTextColor");
    QTest::newRow("FillCanvas with the clear brush") << QStringLiteral("FillCanvas") << false << false;
    // Has to paint although the brush is clear on entry, so it cannot rely on the caller's brush
    // style, yet that style must be found unchanged afterwards.
    QTest::newRow("ClearCanvasWhite") << QStringLiteral("ClearCanvasWhite") << true << false;
    QTest::newRow("DrawDot") << QStringLiteral("DrawDot") << true << false;
    QTest::newRow("DrawLine") << QStringLiteral("DrawLine") << true << false;
    QTest::newRow("DrawFilledBox") << QStringLiteral("DrawFilledBox") << true << false;
    QTest::newRow("DrawFramedBox") << QStringLiteral("DrawFramedBox") << true << false;
    QTest::newRow("DrawArrow") << QStringLiteral("DrawArrow") << true << false;
    QTest::newRow("DrawTextBox keeps the text colour") << QStringLiteral("DrawTextBox") << true << true;
    QTest::newRow("DrawTextClear") << QStringLiteral("DrawTextClear") << true << false;
}

void TestCanvas::operationsRestoreDrawingState()
{
    QFETCH(QString, operation);
    QFETCH(bool, paints);
    QFETCH(bool, fontColorBecomesTextColor);
    // The ground is grey because ClearCanvasWhite would leave no visible trace on a white one.
    const QRgb grey = qRgb(128, 128, 128);
    QImage image = WhiteImage(60, 40);
    image.fill(grey);
    TCanvas canvas(image);
    // The values differ from those of a fresh canvas and from the drawing colours, so a setting
    // that is left changed, or reset to its default, shows up below.
    canvas.pen.color = QColor(1, 2, 3);
    canvas.brush.color = QColor(4, 5, 6);
    canvas.brush.style = TCanvas::BrushStyle::Clear;
    canvas.font.color = QColor(7, 8, 9);
    canvas.font.name = QStringLiteral("Courier New");
    canvas.font.size = 12;
    canvas.font.bold = true;

    const QColor drawColor(200, 100, 50);
    const QColor otherColor(10, 160, 240);
    // The names have to match those in the data rows; a row without a branch here ends in QFAIL.
    if (operation == QLatin1String("FillCanvas"))
        FillCanvas(canvas, drawColor);
    else if (operation == QLatin1String("ClearCanvasWhite"))
        ClearCanvasWhite(canvas);
    else if (operation == QLatin1String("DrawDot"))
        DrawDot(canvas, 20, 20, 4, drawColor);
    else if (operation == QLatin1String("DrawLine"))
        DrawLine(canvas, 1, 1, 30, 20, drawColor);
    else if (operation == QLatin1String("DrawFilledBox"))
        DrawFilledBox(canvas, 2, 2, 10, 10, drawColor);
    else if (operation == QLatin1String("DrawFramedBox"))
        DrawFramedBox(canvas, 2, 2, 10, 10, drawColor, otherColor);
    else if (operation == QLatin1String("DrawArrow"))
        DrawArrow(canvas, 5, 30, 50, 5, drawColor, 0);
    else if (operation == QLatin1String("DrawTextBox"))
        DrawTextBox(canvas, 2, 2, QStringLiteral("Text"), drawColor, otherColor);
    else if (operation == QLatin1String("DrawTextClear"))
        DrawTextClear(canvas, 2, 2, QStringLiteral("Text"), drawColor);
    else
        QFAIL("unknown operation");

    // Any pixel that is no longer grey counts as painted; where and what was drawn is left to the
    // other tests.
    QCOMPARE(CountOf(image, grey) < 60 * 40, paints);
    QCOMPARE(canvas.pen.color, QColor(1, 2, 3));
    QCOMPARE(canvas.pen.style, TCanvas::PenStyle::Solid);
    QCOMPARE(canvas.pen.width, 1);
    QCOMPARE(canvas.brush.color, QColor(4, 5, 6));
    QCOMPARE(canvas.brush.style, TCanvas::BrushStyle::Clear);
    QCOMPARE(canvas.font.color, fontColorBecomesTextColor ? drawColor : QColor(7, 8, 9));
    QCOMPARE(canvas.font.name, QStringLiteral("Courier New"));
    QCOMPARE(canvas.font.size, 12);
    QVERIFY(canvas.font.bold);
}

void TestCanvas::fillCanvasLeavesBrushStyleAlone()
{
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    // With a clear brush the fill does nothing, so the 10 by 10 image keeps its 100 white pixels.
    // FillCanvas sets the colour but does not turn the style to solid for the caller.
    canvas.brush.style = TCanvas::BrushStyle::Clear;
    FillCanvas(canvas, QColor(255, 0, 0));
    QCOMPARE(CountOf(image, White), 100);
    canvas.brush.style = TCanvas::BrushStyle::Solid;
    FillCanvas(canvas, QColor(255, 0, 0));
    QCOMPARE(CountOf(image, qRgb(255, 0, 0)), 100);
    ClearCanvasWhite(canvas);
    QCOMPARE(CountOf(image, White), 100);
}

void TestCanvas::fontSettersLeaveTheirChange()
{
    QImage image = WhiteImage(10, 10);
    TCanvas canvas(image);
    // Set beforehand because the setters are expected to switch both off again. The checks come
    // after all three calls and so do not tell which one does it.
    canvas.font.italic = true;
    canvas.font.underline = true;
    SetFontSize(canvas, 15);
    SetFontName(canvas, QStringLiteral("Arial"));
    SetFontBold(canvas);
    QCOMPARE(canvas.font.size, 15);
    QCOMPARE(canvas.font.name, QStringLiteral("Arial"));
    QVERIFY(canvas.font.bold);
    QVERIFY(!canvas.font.italic);
    QVERIFY(!canvas.font.underline);
    const QFont qtFont = canvas.QtFont();
    // "Arial" is asked for by its stand-in.
    QCOMPARE(qtFont.family(), ExpectedStandIn(QStringLiteral("Arial")));
    // 15 points * 96 / 72 = 20 pixels.
    QCOMPARE(qtFont.pixelSize(), 20);
    QVERIFY(qtFont.bold());
    QVERIFY(!qtFont.italic());
}

void TestCanvas::savedStateSurvivesNestedTextBox()
{
    QImage image = WhiteImage(200, 60);
    TCanvas canvas(image);
    canvas.font.color = QColor(7, 8, 9);
    // The text box inside this pair also has to keep pen and brush for its caller. If that used up
    // or overwrote the state saved here, the restore below would bring back the title's font
    // instead of the original one.
    SaveCanvasState(canvas);
    SetFontSize(canvas, 15);
    SetFontName(canvas, QStringLiteral("Arial"));
    SetFontBold(canvas);
    DrawTextBox(canvas, 2, 2, QStringLiteral("Titel"), QColor(0, 0, 0), QColor(255, 251, 240));
    RestoreCanvasState(canvas);
    // Size, face and white brush are those of a fresh canvas, as nothing was set before saving
    // except the font colour. That colour comes back too, though the text box had left its own in
    // the font.
    QCOMPARE(canvas.font.size, 8);
    QCOMPARE(canvas.font.name, QStringLiteral("MS Sans Serif"));
    QVERIFY(!canvas.font.bold);
    QCOMPARE(canvas.font.color, QColor(7, 8, 9));
    QCOMPARE(canvas.brush.color, QColor(255, 255, 255));
}

void TestCanvas::questionMarkTakesHeightThenWidth()
{
    // Two different sizes, since a square picture would not reveal swapped arguments.
    const QImage picture = QuestionMarkBitmap(40, 60);
    QCOMPARE(picture.height(), 40);
    QCOMPARE(picture.width(), 60);
    QCOMPARE(QuestionMarkBitmap(57, 57).size(), QSize(57, 57));
}

void TestCanvas::questionMarkGroundIsTransparent()
{
    const QImage picture = QuestionMarkBitmap(57, 57);
    QVERIFY(picture.hasAlphaChannel());
    QCOMPARE(qAlpha(picture.pixel(0, 56)), 0);
    int transparent = 0;
    QSet<QRgb> opaqueColors;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                // Fully transparent pixels still have to carry white as their colour.
                // Premultiplied formats lose the colour at alpha 0, so the picture has to be in
                // one that keeps colour and alpha apart.
                QCOMPARE(qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)), White);
                ++transparent;
            } else {
                // Alpha is either 0 or 255; half-transparent edges are not accepted.
                QCOMPARE(qAlpha(pixel), 255);
                opaqueColors.insert(pixel);
            }
        }
    QVERIFY(transparent > 0);
    // The glyphs are drawn without smoothing: exactly the four text colours, no white left opaque.
    const QSet<QRgb> textColors{ qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 128, 0) };
    QCOMPARE(opaqueColors, textColors);
}

// The slots defined further down run as well: the generated code refers to the class declaration
// above, and where in the file a member is defined makes no difference.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"

void TestCanvas::scaledCanvasCoversWholeImagePixels_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("covered");
    QTest::addColumn<int>("pixels");
    // The shapes of the ratio 1 tests; each canvas pixel becomes scale × scale image pixels.
    QTest::newRow("line rightwards at 2") << QStringLiteral("line across") << qreal(2) << QRect(4, 10, 14, 2) << 28;
    // The line covers 7 by 1 canvas pixels from (2, 5). Times 3, that is 21 by 3 from (6, 15), 63
    // image pixels.
    QTest::newRow("line rightwards at 3") << QStringLiteral("line across") << qreal(3) << QRect(6, 15, 21, 3) << 63;
    QTest::newRow("line upwards at 2") << QStringLiteral("line up") << qreal(2) << QRect(8, 4, 2, 14) << 28;
    // A pen 3 wide also adds one pixel beyond both ends: canvas columns 1 to 9 and rows 4 to 6, 27
    // pixels, times 4 makes 108.
    QTest::newRow("pen 3 wide at 2") << QStringLiteral("wide line") << qreal(2) << QRect(2, 8, 18, 6) << 108;
    QTest::newRow("framed box at 2") << QStringLiteral("framed box") << qreal(2) << QRect(6, 8, 10, 12) << 72;
    // Edges fall on whole image pixels: left 3 * 1.5 = 4.5 becomes 5 and right 8 * 1.5 = 12, hence
    // 7 columns; rows run from 6 up to 15, hence 9.
    QTest::newRow("filled box at 1.5") << QStringLiteral("filled box") << qreal(1.5) << QRect(5, 6, 7, 9) << 63;
    // The box is 8 by 8 and its corners lose 3 pixels each: 64 - 12 = 52. Magnifying the small dot
    // would give 48 at most, its 4 by 4 box without corners times 4, so the circle has to be drawn
    // at the larger size.
    QTest::newRow("dot radius 2 at 2") << QStringLiteral("dot") << qreal(2) << QRect(16, 16, 8, 8) << 52;
}

void TestCanvas::scaledCanvasCoversWholeImagePixels()
{
    QFETCH(QString, operation);
    QFETCH(qreal, scale);
    QImage image = WhiteImage(64, 64);
    TCanvas canvas(image, scale);
    const QColor black(0, 0, 0);
    if (operation == QLatin1String("line across")) {
        DrawLine(canvas, 2, 5, 9, 5, black);
    } else if (operation == QLatin1String("line up")) {
        DrawLine(canvas, 4, 8, 4, 1, black);
    } else if (operation == QLatin1String("wide line")) {
        // Set on the canvas itself, as DrawLine takes no width and has to use the pen's.
        canvas.pen.width = 3;
        DrawLine(canvas, 2, 5, 9, 5, black);
    } else if (operation == QLatin1String("framed box")) {
        // The inside is white so that the count of black covers the outline alone: 18 canvas
        // pixels times 4 = 72.
        DrawFramedBox(canvas, 3, 4, 5, 6, black, QColor(255, 255, 255));
    } else if (operation == QLatin1String("filled box")) {
        DrawFilledBox(canvas, 3, 4, 5, 6, black);
    } else if (operation == QLatin1String("dot")) {
        DrawDot(canvas, 10, 10, 2, black);
    } else {
        QFAIL("unknown operation");
    }
    QTEST(BoundsOf(image, Black), "covered");
    QTEST(CountOf(image, Black), "pixels");
}

void TestCanvas::scaledFillCoversTheImage_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("clip");
    QTest::newRow("scale 2") << qreal(2) << QSize(10, 6) << QRect(0, 0, 5, 3);
    // The clip is in canvas pixels and rounds up: 11 / 1.5 = 7.33 gives 8 and 7 / 1.5 = 4.67 gives
    // 5. With 7 columns the fill would end at 10.5 and could miss part of the image's last column.
    QTest::newRow("scale 1.5, odd size") << qreal(1.5) << QSize(11, 7) << QRect(0, 0, 8, 5);
}

void TestCanvas::scaledFillCoversTheImage()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    QImage image = WhiteImage(size.width(), size.height());
    TCanvas canvas(image, scale);
    QTEST(canvas.ClipRect(), "clip");
    FillCanvas(canvas, QColor(0, 0, 0));
    // Counted in image pixels, so a strip left over at the right or bottom edge fails the test.
    QCOMPARE(CountOf(image, Black), size.width() * size.height());
}

void TestCanvas::scaledTextUsesTheLargerFont()
{
    QImage single = WhiteImage(120, 60);
    QImage doubled = WhiteImage(240, 120);
    TCanvas singleCanvas(single);
    TCanvas doubledCanvas(doubled, 2);
    for (TCanvas* canvas : { &singleCanvas, &doubledCanvas })
        DrawTextBox(*canvas, 5, 6, QStringLiteral("Ag"), QColor(0, 0, 0), QColor(255, 0, 0));
    // The font the surface stands for stays the 8-point one; the glyphs are drawn from one of twice its pixel size.
    QCOMPARE(doubledCanvas.QtFont().pixelSize(), 11);
    const QRect singleCell = BoundsOfAllBut(single, White);
    const QRect cell = BoundsOfAllBut(doubled, White);
    QCOMPARE(singleCell.topLeft(), QPoint(5, 6));
    // The position scales exactly, from (5, 6) to (10, 12), unlike the size of the cell, which
    // comes from the larger font.
    QCOMPARE(cell.topLeft(), QPoint(10, 12));
    QFont large = doubledCanvas.QtFont();
    // Twice the 11 pixels of the canvas font. The expected cell is measured with this font and not
    // taken as double the small cell, since text widths need not grow exactly in proportion to the
    // font size.
    large.setPixelSize(22);
    const QFontMetrics largeMetrics(large, &doubled);
    QCOMPARE(cell.size(), QSize(largeMetrics.horizontalAdvance(QStringLiteral("Ag")), largeMetrics.height()));
    QSet<QRgb> colors;
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            colors.insert(doubled.pixel(x, y));
    // Ground, text and cell colour and nothing else: enlarging or smoothing the glyphs as a
    // picture would bring in mixed shades.
    QCOMPARE(colors, (QSet<QRgb>{ White, Black, qRgb(255, 0, 0) }));
}
