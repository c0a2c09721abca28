// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the list plot: construction values, geometry, mapping, dots, axes, grids, labels, legend and titles.
#include "listplot.h"
#include "canvas.h"
#include "tcanvas.h"
#include "pixelprobe.h"

#include <QLocale>
#include <QtTest>

#include <limits>
#include <memory>

namespace {

// Exact colours can be compared because the plot draws without smoothing. Cream is the ground that
// Init() leaves, so counting its pixels tells whether anything has been drawn; red and black are
// also the preset dot colours of DrawY() and DrawZ().
const QRgb Cream = qRgb(255, 251, 240);
const QRgb Grid = qRgb(220, 220, 220);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// The limit chart's plot: 641 × 473 pixels, x 0 to 30, y 10 to 50, initialised.
std::unique_ptr<TListPlot> ChartPlot(double xmin = 0, double xmax = 30, double ymin = 10, double ymax = 50,
                                     qreal devicePixelRatio = 1)
{
    auto plot = std::make_unique<TListPlot>(641, 473, devicePixelRatio);
    plot->AxisLimits(xmin, xmax, ymin, ymax);
    plot->Init();
    return plot;
}

std::unique_ptr<TListPlot> ScaledChartPlot(qreal devicePixelRatio)
{
    // The limits repeat the defaults of ChartPlot(), since the ratio is its last parameter and
    // cannot be given without them.
    return ChartPlot(0, 30, 10, 50, devicePixelRatio);
}

// Every drawing operation the limit chart uses, with a few dots.
void DrawEverything(TListPlot& plot)
{
    // The data come first because DrawY() reads both arrays. The legend and the other two series
    // are left out, which keeps the picture to the four colours that
    // scaledChartHasOnlyItsOwnColors() expects.
    plot.xData = { 1, 2.5, 10, 29.99 };
    plot.yData = { 40, 37.5, 31.2, 27 };
    // The grids go before the axes: the lines at x 0 and y 10 share column 80 and row 414 with
    // them, and there the axes' black has to end up on top.
    plot.DrawXGrid(GridValues(0, 30, 5));
    plot.DrawYGrid(GridValues(10, 50, 5));
    plot.DrawXLabel(GridValues(0, 30, 5));
    plot.DrawYLabel(GridValues(10, 50, 10));
    plot.DrawAxis();
    plot.DrawY();
    plot.xTitle(QStringLiteral("f [MHz]"));
    plot.yTitle(QStringLiteral("Egw [dBuV/m]"));
    plot.Title(QStringLiteral("Grenzwerte"));
}

QSet<QRgb> ColorsOf(const QImage& image)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    return colors;
}

// Each pixel doubled each way, as a plain upscale of the picture would show it.
QImage Doubled(const QImage& image)
{
    // The fast transformation repeats pixels instead of blending them, so the result holds no
    // colour that the picture did not have.
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The data columns hold QList<double>, while the plot's arrays are DoubleArray; this converts
// between the two.
DoubleArray ToArray(const QList<double>& values)
{
    return DoubleArray(values.cbegin(), values.cend());
}

} // namespace

// Most tests draw into a fresh plot and read the pixels back through the helpers of pixelprobe.h,
// either against fixed coordinates or against a second plot that reaches the same picture another
// way. The fixed coordinates belong to a chart of 641 x 473 pixels, whose plot area starts at
// column 80 and row 414 and measures 481 x 355.
class TestListPlot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ratioBelowOneDrawsAtOne_data();
    void ratioBelowOneDrawsAtOne();
    void initComputesGeometry_data();
    void initComputesGeometry();
    void initErasesEverything();
    void worldMapsToPixels_data();
    void worldMapsToPixels();
    void halfPixelRoundsToEven_data();
    void halfPixelRoundsToEven();
    void verticalGridLines();
    void horizontalGridLines();
    void axesMeetAtLowerLeftCorner();
    void dotsSitOnTheirPixels();
    void valuesBeyondTheLimitsAreNotClamped();
    void skipRule_data();
    void skipRule();
    void emptyDataDrawsNothing();
    void seriesDrawsOnlyWhereBothCoordinatesExist_data();
    void seriesDrawsOnlyWhereBothCoordinatesExist();
    void seriesUseTheirOwnArrayAndColor();
    void textPositions_data();
    void textPositions();
    void labelTexts_data();
    void labelTexts();
    void titleRestoresTheFont();
    void legendBoxAndEntries();
    void emptyLegendIsSmallBox();
    void autoStepChoice_data();
    void autoStepChoice();
    void autoGridLabelDrawsAllFour();
    void scaledBitmapKeepsTheLayout_data();
    void scaledBitmapKeepsTheLayout();
    void gridAndAxesOnDoubledPixels();
    void slantsAndDotsAreFinerThanAnUpscale();
    void textsAtDoubleResolution();
    void scaledChartHasOnlyItsOwnColors_data();
    void scaledChartHasOnlyItsOwnColors();
};

void TestListPlot::init()
{
    // Set anew before each row, because labelTexts() changes the default locale and does not put
    // it back itself.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestListPlot::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestListPlot::initComputesGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("plotWidth");
    QTest::addColumn<int>("plotHeight");
    // The numbers fit a left margin of an eighth, a bottom at seven eighths and a plot area of
    // three quarters: 641 / 8 = 80.1 gives 80, 473 * 7 / 8 = 413.9 gives 414, 641 * 3 / 4 = 480.75
    // gives 481 and 473 * 3 / 4 = 354.75 gives 355.
    QTest::newRow("chart 641x473") << QSize(641, 473) << 80 << 414 << 481 << 355;
    // Both 100 / 8 = 12.5 and 60 * 7 / 8 = 52.5 lie halfway between two pixels. Rounding halves up
    // would give 13 and 53.
    QTest::newRow("100x60 margins 12.5 and 52.5 go to even") << QSize(100, 60) << 12 << 52 << 75 << 45;
}

void TestListPlot::initComputesGeometry()
{
    QFETCH(QSize, size);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, plotWidth);
    QFETCH(int, plotHeight);
    // No axis limits are set, since the geometry follows from the bitmap size alone.
    TListPlot plot(size.width(), size.height());
    plot.Init();
    QCOMPARE(plot.bitmapWidth, size.width());
    QCOMPARE(plot.bitmapHeight, size.height());
    QCOMPARE(plot.plotLeft, left);
    QCOMPARE(plot.plotBottom, bottom);
    QCOMPARE(plot.plotWidth, plotWidth);
    QCOMPARE(plot.plotHeight, plotHeight);
    QCOMPARE(CountOf(plot.image(), Cream), size.width() * size.height());
}

void TestListPlot::initErasesEverything()
{
    auto plot = ChartPlot();
    plot->xData = { 5, 10 };
    plot->yData = { 20, 30 };
    plot->DrawXGrid(GridValues(0, 30, 5));
    plot->DrawAxis();
    plot->DrawY();
    plot->xTitle(QStringLiteral("f [MHz]"));
    // Makes sure that the drawing left marks. On a blank picture the check after the second Init()
    // would prove nothing.
    QVERIFY(CountOf(plot->image(), Cream) < 641 * 473);
    plot->Init();
    QCOMPARE(CountOf(plot->image(), Cream), 641 * 473);
}

void TestListPlot::worldMapsToPixels_data()
{
    QTest::addColumn<QRectF>("limits"); // x: left..right, y: top..bottom hold xmin..xmax, ymin..ymax
    QTest::addColumn<QPointF>("world");
    QTest::addColumn<QPoint>("pixel");
    // The two points are the lower and the upper limits, so top() holds ymin and bottom() ymax,
    // although pixel rows count downwards.
    const QRectF defaults(QPointF(-10, -10), QPointF(10, 10));
    const QRectF chart(QPointF(0, 10), QPointF(30, 50));
    QTest::newRow("default lower limits at the corner") << defaults << QPointF(-10, -10) << QPoint(80, 414);
    // The upper limits lie a full plot width and height from the corner: 80 + 481 = 561 and 414 -
    // 355 = 59.
    QTest::newRow("default upper limits") << defaults << QPointF(10, 10) << QPoint(561, 59);
    QTest::newRow("chart 5 MHz, 15 dB") << chart << QPointF(5, 15) << QPoint(160, 370);
    // x: 20 / 30 * 481 = 320.7 rounds to 321, and 80 + 321 = 401. y: (40 - 10) / 40 * 355 = 266.25
    // rounds to 266, and 414 - 266 = 148. Many later tests reuse these two pixels.
    QTest::newRow("chart 20 MHz, 40 dB") << chart << QPointF(20, 40) << QPoint(401, 148);
    // 240.5 goes down to 240 and 177.5 up to 178, the even neighbour in both cases, which gives 80
    // + 240 = 320 and 414 - 178 = 236.
    QTest::newRow("chart halves 240.5 and 177.5 go to even") << chart << QPointF(15, 30) << QPoint(320, 236);
    // Values outside the limits are mapped on along the same line: 40 / 30 * 481 = 641.3 gives 80
    // + 641 = 721, which is beyond the bitmap's 641 columns.
    QTest::newRow("chart beyond the limits") << chart << QPointF(40, 55) << QPoint(721, 15);
}

void TestListPlot::worldMapsToPixels()
{
    QFETCH(QRectF, limits);
    QFETCH(QPointF, world);
    QFETCH(QPoint, pixel);
    auto plot = ChartPlot(limits.left(), limits.right(), limits.top(), limits.bottom());
    QCOMPARE(plot->ToPixelX(world.x()), pixel.x());
    QCOMPARE(plot->ToPixelY(world.y()), pixel.y());
}

void TestListPlot::halfPixelRoundsToEven_data()
{
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("distance");
    QTest::newRow("80.5 becomes 80") << 161 << 80;
    QTest::newRow("81.5 becomes 82") << 163 << 82;
}

void TestListPlot::halfPixelRoundsToEven()
{
    QFETCH(int, extent);
    QFETCH(int, distance);
    TListPlot plot(400, 400);
    // World 1 is the exact middle of 0 to 2, so its distance from the corner is half the extent:
    // 161 gives 80.5 and 163 gives 81.5.
    plot.AxisLimits(0, 2, 0, 2);
    // Set by hand, without Init(), which would compute these four fields from the bitmap size and
    // overwrite them.
    plot.plotLeft = 10;
    plot.plotWidth = extent;
    plot.plotBottom = 300;
    plot.plotHeight = extent;
    QCOMPARE(plot.ToPixelX(1), 10 + distance);
    QCOMPARE(plot.ToPixelY(1), 300 - distance);
}

void TestListPlot::verticalGridLines()
{
    auto plot = ChartPlot();
    plot->DrawXGrid(GridValues(0, 30, 5));
    // One column for each 5 MHz, rounded on its own, so the gaps are not all equal: 15 MHz lies at
    // 240.5, which becomes 320, and 20 MHz at 320.7, which becomes 401, 81 columns on instead of
    // 80.
    const QList<int> columns{ 80, 160, 240, 320, 401, 481, 561 };
    QCOMPARE(ColumnsOf(plot->image(), 200, Grid), columns);
    // From the top of the plot area down to the x axis, whose row the line leaves out as its end point.
    const QList<int> rows = RowsOf(plot->image(), 160, Grid);
    QCOMPARE(rows.size(), 355);
    QCOMPARE(rows.first(), 59);
    QCOMPARE(rows.last(), 413);
}

void TestListPlot::horizontalGridLines()
{
    auto plot = ChartPlot();
    plot->DrawYGrid(GridValues(10, 50, 5));
    // Listed from the top down, so the first row belongs to 50 and the last to 10. For 45 it is 35
    // / 40 * 355 = 310.6, which rounds to 311 and gives 414 - 311 = 103.
    const QList<int> rows{ 59, 103, 148, 192, 236, 281, 325, 370, 414 };
    QCOMPARE(RowsOf(plot->image(), 120, Grid), rows);
    const QList<int> columns = ColumnsOf(plot->image(), 370, Grid);
    // Columns 80 to 560 make 481. Column 561, the end point, is not drawn.
    QCOMPARE(columns.size(), 481);
    QCOMPARE(columns.first(), 80);
    QCOMPARE(columns.last(), 560);
}

void TestListPlot::axesMeetAtLowerLeftCorner()
{
    auto plot = ChartPlot();
    plot->DrawAxis();
    const QImage& image = plot->image();
    // Each shaft runs 15 pixels past the plot area, to column 561 + 15 = 576 and row 59 - 15 = 44.
    // The arrow heads reach 4 pixels to either side, which gives the left edge 80 - 4 = 76 and the
    // bottom 414 + 4 = 418.
    QCOMPARE(BoundsOf(image, Black), QRect(QPoint(76, 44), QPoint(576, 418)));
    QCOMPARE(ColumnsOf(image, 414, Black).size(), 576 - 80 + 1);
    QCOMPARE(RowsOf(image, 80, Black).size(), 414 - 44 + 1);
    // These points lie 9 pixels back from the tips and 5 to the side, one beyond the last drawn
    // pixel of the head strokes. They must stay bare, since a line leaves out its end point.
    for (const QPoint strokeEnd : { QPoint(567, 409), QPoint(567, 419), QPoint(75, 53), QPoint(85, 53) })
        QCOMPARE(image.pixel(strokeEnd), Cream);

    // The world origin plays no part: other limits give the very same axes.
    auto shifted = ChartPlot(-7, 3, -100, -20);
    shifted->DrawAxis();
    QCOMPARE(shifted->image(), image);
}

void TestListPlot::dotsSitOnTheirPixels()
{
    auto plot = ChartPlot();
    plot->xData = { 1.0, 29.99 };
    plot->yData = { 30, 30 };
    plot->DrawY();
    // Dot boxes run from centre − 2 to centre + 2, the far corner outside: columns 94..97 and 559..562.
    QCOMPARE(BoundsOf(plot->image(), Red), QRect(QPoint(94, 234), QPoint(562, 237)));
    // The search areas split the picture at column 300, so that each dot is measured on its own.
    // For 29.99 the mapping gives 480.8, rounded to 481, and so the centre 80 + 481 = 561.
    QCOMPARE(BoundsOf(plot->image(), Red, QRect(0, 0, 300, 473)), QRect(94, 234, 4, 4));
    QCOMPARE(BoundsOf(plot->image(), Red, QRect(300, 0, 341, 473)), QRect(559, 234, 4, 4));
    QCOMPARE(plot->image().pixel(96, 236), Red);
    QCOMPARE(plot->image().pixel(561, 236), Red);
}

void TestListPlot::valuesBeyondTheLimitsAreNotClamped()
{
    auto plot = ChartPlot();
    plot->xData = { 20 };
    plot->yData = { 55 };
    plot->DrawY();
    // y 55 lies 45 / 40 * 355 = 399.4 pixels above the corner, so the centre is at row 414 - 399 =
    // 15, well above the plot area's top row 59. The dot's box starts two pixels before the
    // centre, at 399 and 13.
    QCOMPARE(BoundsOf(plot->image(), Red), QRect(399, 13, 4, 4));
}

void TestListPlot::skipRule_data()
{
    QTest::addColumn<bool>("skipActive");
    QTest::addColumn<double>("skipValue");
    QTest::addColumn<QList<bool>>("drawn");
    QTest::newRow("skip off draws all") << false << 0.0 << QList<bool>{ true, true, true };
    // Floating-point comparison treats 0 and -0 as equal, so one skip value hides both dots.
    QTest::newRow("skip 0 hides 0 and -0") << true << 0.0 << QList<bool>{ false, false, true };
    QTest::newRow("skip 5 hides only 5") << true << 5.0 << QList<bool>{ true, true, false };
}

void TestListPlot::skipRule()
{
    QFETCH(bool, skipActive);
    QFETCH(double, skipValue);
    QFETCH(QList<bool>, drawn);
    // No limits are set, so the preset -10 to 10 apply on both axes. They give the centres below:
    // x -5 is 120.25 pixels from the left, hence column 80 + 120 = 200.
    TListPlot plot(641, 473);
    plot.Init();
    plot.skipActive = skipActive;
    plot.skipValue = skipValue;
    plot.xData = { -5, 0, 5 };
    // The y value decides about skipping, not x: with skip value 0 the first point disappears too,
    // although its x is -5.
    plot.yData = { 0.0, -0.0, 5 };
    plot.DrawY();
    const QList<QPoint> centers{ QPoint(200, 236), QPoint(320, 236), QPoint(441, 148) };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(plot.image().pixel(centers[i]) == Red, drawn[i]);
    // A dot has 12 red pixels, its 4 x 4 box without the four corners. The total also shows that
    // no dot appears anywhere but at the three centres.
    QCOMPARE(CountOf(plot.image(), Red), 12 * int(drawn.count(true)));
}

void TestListPlot::emptyDataDrawsNothing()
{
    auto plot = ChartPlot();
    plot->DrawY();
    plot->DrawZ();
    plot->DrawT();
    QCOMPARE(CountOf(plot->image(), Cream), 641 * 473);
}

void TestListPlot::seriesDrawsOnlyWhereBothCoordinatesExist_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QRect>("dots");
    // The points pair up by index and stop at the shorter array, so one y value leaves just the
    // dot at x 1, around column 96.
    QTest::newRow("series shorter than the x data") << QList<double>{ 1, 20, 29.99 } << QList<double>{ 30 }
                                                    << QRect(94, 234, 4, 4);
    QTest::newRow("x data shorter than the series") << QList<double>{ 20 } << QList<double>{ 30, 40, 50 }
                                                    << QRect(399, 234, 4, 4);
    // With no red pixel the bounds are an empty rectangle, which equals a default QRect.
    QTest::newRow("empty series beside x data") << QList<double>{ 1, 20 } << QList<double>{} << QRect();
}

void TestListPlot::seriesDrawsOnlyWhereBothCoordinatesExist()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QRect, dots);

    auto plot = ChartPlot();
    plot->xData = ToArray(x);
    plot->yData = ToArray(y);
    plot->DrawY();
    QCOMPARE(BoundsOf(plot->image(), Red), dots);
}

void TestListPlot::seriesUseTheirOwnArrayAndColor()
{
    auto plot = ChartPlot();
    // The three series share this x array, so their dots stand in one column, 401, and differ only
    // in their rows: 148 for 40, 236 for 30 and 370 for 15.
    plot->xData = { 20 };
    plot->yData = { 40 };
    plot->zData = { 30 };
    plot->tData = { 15 };
    plot->tColor = QColor(0, 0, 255);
    plot->DrawZ();
    plot->DrawT();
    QCOMPARE(plot->image().pixel(401, 236), Black);
    QCOMPARE(plot->image().pixel(401, 370), qRgb(0, 0, 255));
    // yData is filled but not drawn yet. Bare ground here shows that DrawZ() and DrawT() leave the
    // first series alone.
    QCOMPARE(plot->image().pixel(401, 148), Cream);
    plot->DrawY();
    QCOMPARE(plot->image().pixel(401, 148), Red);
}

void TestListPlot::textPositions_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QPoint>("topLeft");
    // The cell starts 7 pixels left of the mapped column 401 and 12 below the axis row 414.
    QTest::newRow("x label 20") << QStringLiteral("DrawXLabel") << QPoint(394, 426);
    // The cell starts 5 pixels above the mapped row 148, in the fixed column 24.
    QTest::newRow("y label 40") << QStringLiteral("DrawYLabel") << QPoint(24, 143);
    QTest::newRow("x title") << QStringLiteral("xTitle") << QPoint(561, 458);
    QTest::newRow("y title") << QStringLiteral("yTitle") << QPoint(53, 29);
    QTest::newRow("title") << QStringLiteral("Title") << QPoint(160, 32);
}

void TestListPlot::textPositions()
{
    QFETCH(QString, operation);
    QFETCH(QPoint, topLeft);
    auto plot = ChartPlot();
    // Text cells are opaque in backColor; a white one on the cream ground shows where the cell starts.
    plot->backColor = QColor(255, 255, 255);
    if (operation == QLatin1String("DrawXLabel"))
        plot->DrawXLabel({ 20 });
    else if (operation == QLatin1String("DrawYLabel"))
        plot->DrawYLabel({ 40 });
    else if (operation == QLatin1String("xTitle"))
        plot->xTitle(QStringLiteral("f [MHz]"));
    else if (operation == QLatin1String("yTitle"))
        plot->yTitle(QStringLiteral("Egw [dBuV/m]"));
    else if (operation == QLatin1String("Title"))
        plot->Title(QStringLiteral("Grenzwerte"));
    else
        QFAIL("unknown operation");
    // The bounds take in the white cell as well as the glyphs, so the corner found is that of the
    // text cell, not that of the first inked pixel.
    const QRect cell = BoundsOfAllBut(plot->image(), Cream);
    QCOMPARE(cell.topLeft(), topLeft);
    QVERIFY(CountOf(plot->image(), Black) > 0);
}

void TestListPlot::labelTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("xAxis");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale point = QLocale::c();
    QTest::newRow("de x whole 5 has no separator") << german << true << 1.0 << 5.0 << QStringLiteral("5");
    QTest::newRow("de x whole 30") << german << true << 1.0 << 30.0 << QStringLiteral("30");
    QTest::newRow("de x 2.5 with comma") << german << true << 1.0 << 2.5 << QStringLiteral("2,5");
    QTest::newRow("C x 2.5 with point") << point << true << 1.0 << 2.5 << QStringLiteral("2.5");
    // The factor changes the number shown, not the place: 0.005 * 1000 reads "5", while the label
    // stands at column 80 - 7 = 73, where 0.005 is mapped.
    QTest::newRow("de x factor 1000 at 0.005") << german << true << 1000.0 << 0.005 << QStringLiteral("5");
    QTest::newRow("de y 40") << german << false << 1.0 << 40.0 << QStringLiteral("40");
    // Labels on the y axis round halves away from zero, unlike the pixel mapping, which would turn
    // 12.5 into 12.
    QTest::newRow("de y 12.5 rounds away to 13") << german << false << 1.0 << 12.5 << QStringLiteral("13");
    QTest::newRow("de y negative") << german << false << 1.0 << -20.0 << QStringLiteral("-20");
    QTest::newRow("de y factor 0.1") << german << false << 0.1 << 40.0 << QStringLiteral("4");
}

void TestListPlot::labelTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, xAxis);
    QFETCH(double, factor);
    QFETCH(double, position);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    // The y limits reach down to -50 so that the label for -20 lies within the axis.
    auto plot = ChartPlot(0, 30, -50, 50);
    auto expected = ChartPlot(0, 30, -50, 50);
    if (xAxis) {
        plot->xLabelFactor = factor;
        plot->DrawXLabel({ position });
        // The expected text is drawn directly at the place the label should take. Comparing whole
        // pictures then checks text, position, font and colours at once, without reading any
        // glyphs.
        DrawTextBox(*expected->canvas, plot->ToPixelX(position) - 7, 426, text, expected->axisColor,
                    expected->backColor);
    } else {
        plot->yLabelFactor = factor;
        plot->DrawYLabel({ position });
        DrawTextBox(*expected->canvas, 24, plot->ToPixelY(position) - 5, text, expected->axisColor,
                    expected->backColor);
    }
    // Two blank pictures would be equal too, so there has to be some ink.
    QVERIFY(CountOf(plot->image(), Black) > 0);
    QCOMPARE(plot->image(), expected->image());
}

void TestListPlot::titleRestoresTheFont()
{
    auto plot = ChartPlot();
    // A copy taken before Title() switches to its larger bold font, to compare with afterwards.
    const TCanvas::Font before = plot->canvas->font;
    plot->backColor = QColor(255, 255, 255);
    plot->Title(QStringLiteral("Grenzwerte"));
    // 15-point bold Arial: a cell clearly taller than the 8-point labels.
    QVERIFY(BoundsOfAllBut(plot->image(), Cream).height() >= 20);
    QCOMPARE(plot->canvas->font.name, before.name);
    QCOMPARE(plot->canvas->font.size, before.size);
    QCOMPARE(plot->canvas->font.bold, before.bold);
    QCOMPARE(plot->canvas->font.color, before.color);

    // The font fields could match while the canvas still drew with the title's font. A label drawn
    // after the title therefore has to look the same as one on a plot without a title.
    plot->DrawXLabel({ 20 });
    auto untitled = ChartPlot();
    untitled->backColor = QColor(255, 255, 255);
    untitled->DrawXLabel({ 20 });
    // Rows 400 to 472 hold the label, which starts at row 426, and leave out the title near the
    // top, which the second plot lacks.
    const QRect labelRows(0, 400, 641, 73);
    QCOMPARE(plot->image().copy(labelRows), untitled->image().copy(labelRows));
}

void TestListPlot::legendBoxAndEntries()
{
    auto plot = ChartPlot();
    plot->AddLegendItem(QColor(255, 0, 0), QStringLiteral("abc"));
    plot->AddLegendItem(QColor(0, 0, 255), QStringLiteral("defghij"));
    QCOMPARE(plot->legendTexts, (StringArray{ "abc", "defghij" }));
    QCOMPARE(plot->legendColors, (ColorArray{ MakeColor(255, 0, 0), MakeColor(0, 0, 255) }));
    plot->DrawLegend();
    const QImage& image = plot->image();
    // The height is 4 pixels plus 14 for each entry, here 4 + 2 * 14 = 32. The last column is 427
    // + 66 - 1 = 492 and the last row 79 + 32 - 1 = 110, the corners checked next.
    QCOMPARE(BoundsOfAllBut(image, Cream), QRect(427, 79, 66, 32));
    for (const QPoint corner : { QPoint(427, 79), QPoint(492, 79), QPoint(427, 110), QPoint(492, 110) })
        QCOMPARE(image.pixel(corner), Black);
    // The colour squares stand 14 rows apart, at 83 and 97, in the order in which the entries were
    // added.
    QCOMPARE(BoundsOf(image, Red), QRect(429, 83, 10, 10));
    QCOMPARE(BoundsOf(image, qRgb(0, 0, 255)), QRect(429, 97, 10, 10));
    // The area lies right of the colour square and inside the frame, so black pixels found here
    // belong to the entry's text.
    QVERIFY(CountOf(image.copy(QRect(441, 81, 50, 12)), Black) > 0);
    QVERIFY(CountOf(image.copy(QRect(441, 95, 50, 12)), Black) > 0);
}

void TestListPlot::emptyLegendIsSmallBox()
{
    auto plot = ChartPlot();
    plot->DrawLegend();
    // Without entries just the fixed part of the box remains: 4 pixels high, with nothing added
    // for texts.
    QCOMPARE(BoundsOfAllBut(plot->image(), Cream), QRect(427, 79, 10, 4));
}

void TestListPlot::autoStepChoice_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("rows");
    // A range of 10 or more is divided in tens here, and both limits get a line when they are
    // multiples of the step.
    QTest::newRow("0..30 step 10") << 0.0 << 30.0 << QList<double>{ 0, 10, 20, 30 }
                                   << QList<int>{ 80, 240, 401, 561 } << QList<int>{ 59, 177, 296, 414 };
    QTest::newRow("-10..10 step 10") << -10.0 << 10.0 << QList<double>{ -10, 0, 10 }
                                     << QList<int>{ 80, 320, 561 } << QList<int>{ 59, 236, 414 };
    // The lines fall on multiples of the step and are not counted from the lower limit, so -5 and
    // 25 get none. Value 0 lies 5 / 30 * 481 = 80.2 pixels in, at column 160.
    QTest::newRow("-5..25 lines at 0 10 20") << -5.0 << 25.0 << QList<double>{ 0, 10, 20 }
                                             << QList<int>{ 160, 320, 481 } << QList<int>{ 118, 236, 355 };
    // Just below 10 the step drops to 1. The last line is at 9, since 10 would lie beyond the
    // limit; 9 / 9.99 * 481 = 433.3 gives column 80 + 433 = 513.
    QTest::newRow("0..9.99 step 1") << 0.0 << 9.99 << QList<double>{ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }
                                    << QList<int>{ 80, 128, 176, 224, 273, 321, 369, 417, 465, 513 }
                                    << QList<int>{ 94, 130, 165, 201, 236, 272, 307, 343, 378, 414 };
}

void TestListPlot::autoStepChoice()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QList<double>, positions);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);

    // Both axes get the same limits, so one list of positions serves for x and y.
    auto plot = ChartPlot(low, high, low, high);
    plot->AutoXGrid();
    QCOMPARE(ColumnsOf(plot->image(), 200, Grid), columns);
    // Clears the vertical lines before the horizontal ones are examined. The second Init() further
    // down clears those too, because the plot with the expected labels has no grid.
    plot->Init();
    plot->AutoYGrid();
    QCOMPARE(RowsOf(plot->image(), 100, Grid), rows);

    plot->Init();
    plot->AutoXLabel();
    plot->AutoYLabel();
    auto expected = ChartPlot(low, high, low, high);
    expected->DrawXLabel(ToArray(positions));
    expected->DrawYLabel(ToArray(positions));
    QCOMPARE(plot->image(), expected->image());
}

void TestListPlot::autoGridLabelDrawsAllFour()
{
    auto plot = ChartPlot();
    plot->AutoGridLabel();
    auto expected = ChartPlot();
    expected->AutoXGrid();
    expected->AutoYGrid();
    expected->AutoXLabel();
    expected->AutoYLabel();
    QCOMPARE(plot->image(), expected->image());
    // Fixed columns as well, because the comparison above would also hold if none of the functions
    // drew anything.
    QCOMPARE(ColumnsOf(plot->image(), 200, Grid), (QList<int>{ 80, 240, 401, 561 }));
}

void TestListPlot::ratioBelowOneDrawsAtOne_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("0.4") << 0.4;
    QTest::newRow("0.3") << 0.3;
    QTest::newRow("0.45") << 0.45;
    QTest::newRow("0.99") << 0.99;
    QTest::newRow("0") << 0.0;
    QTest::newRow("-1") << -1.0;
    QTest::newRow("-2.5") << -2.5;
    // Comparisons with a NaN are false, so a plain test for "less than 1" would let it through. It
    // needs a row of its own.
    QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN();
}

void TestListPlot::ratioBelowOneDrawsAtOne()
{
    QFETCH(qreal, ratio);

    // Below one image pixel per pixel the drawing never ended (ctest's timeout ends this test then).
    const std::unique_ptr<TListPlot> plot = ScaledChartPlot(ratio);
    DrawEverything(*plot);
    // The plot has to report the ratio it really draws with, not the one it was given.
    QCOMPARE(plot->devicePixelRatio(), 1.0);
    QCOMPARE(plot->image().size(), QSize(641, 473));
    // The same picture as drawn at ratio 1.
    const std::unique_ptr<TListPlot> reference = ScaledChartPlot(1);
    DrawEverything(*reference);
    QCOMPARE(plot->image(), reference->image());
}

// The functions defined further down are declared in the class above, so the test object's list of
// slots already includes them and they run like the others.
QTEST_MAIN(TestListPlot)
#include "tst_listplot.moc"

void TestListPlot::scaledBitmapKeepsTheLayout_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("imageSize");
    QTest::newRow("ratio 1") << qreal(1) << QSize(641, 473);
    QTest::newRow("ratio 2") << qreal(2) << QSize(1282, 946);
    // 641 * 1.5 = 961.5 and 473 * 1.5 = 709.5 are both rounded up. Rounding down would cut half a
    // chart pixel off the right and bottom edges.
    QTest::newRow("ratio 1.5 covers the last half pixel") << qreal(1.5) << QSize(962, 710);
}

void TestListPlot::scaledBitmapKeepsTheLayout()
{
    QFETCH(qreal, ratio);
    auto plot = ScaledChartPlot(ratio);
    QTEST(plot->image().size(), "imageSize");
    QCOMPARE(plot->devicePixelRatio(), ratio);
    // Sizes, geometry and mapping stay in chart pixels at any ratio; the image alone grows.
    // Drawing code can therefore use the same coordinates throughout.
    QCOMPARE(plot->width(), 641);
    QCOMPARE(plot->height(), 473);
    QCOMPARE(plot->bitmapWidth, 641);
    QCOMPARE(plot->bitmapHeight, 473);
    QCOMPARE(plot->plotLeft, 80);
    QCOMPARE(plot->plotBottom, 414);
    QCOMPARE(plot->plotWidth, 481);
    QCOMPARE(plot->plotHeight, 355);
    QCOMPARE(plot->ToPixelX(20), 401);
    QCOMPARE(plot->ToPixelY(40), 148);
    // Counted over the image's own pixels, so at ratio 1.5 the last, half covered column and row
    // must have been filled too.
    QCOMPARE(CountOf(plot->image(), Cream), plot->image().width() * plot->image().height());
}

void TestListPlot::gridAndAxesOnDoubledPixels()
{
    // Each one-pixel line of the chart is two image pixels wide, on the doubled columns and rows, and ends
    // where it ends at ratio 1, doubled.
    auto vertical = ScaledChartPlot(2);
    vertical->DrawXGrid(GridValues(0, 30, 5));
    // Each chart column c becomes the pair 2c and 2c + 1: 80 gives 160 and 161, 401 gives 802 and
    // 803.
    const QList<int> columns{ 160, 161, 320, 321, 480, 481, 640, 641, 802, 803, 962, 963, 1122, 1123 };
    QCOMPARE(ColumnsOf(vertical->image(), 2 * 200, Grid), columns);
    // Measured in the second column of the pair, 321, to show that both halves of the line have
    // the full length. It ends at 2 * 413 + 1 = 827, just before the axis row 828.
    const QList<int> down = RowsOf(vertical->image(), 2 * 160 + 1, Grid);
    QCOMPARE(down.first(), 2 * 59);
    QCOMPARE(down.last(), 2 * 413 + 1);
    QCOMPARE(down.size(), 2 * 355);

    auto horizontal = ScaledChartPlot(2);
    horizontal->DrawYGrid(GridValues(10, 50, 5));
    const QList<int> rows{ 118, 119, 206, 207, 296, 297, 384, 385, 472, 473, 562, 563, 650, 651, 740, 741, 828, 829 };
    QCOMPARE(RowsOf(horizontal->image(), 2 * 120, Grid), rows);
    const QList<int> across = ColumnsOf(horizontal->image(), 2 * 370 + 1, Grid);
    QCOMPARE(across.first(), 2 * 80);
    QCOMPARE(across.last(), 2 * 560 + 1);
    QCOMPARE(across.size(), 2 * 481);

    auto axes = ScaledChartPlot(2);
    axes->DrawAxis();
    const QImage& image = axes->image();
    // Both image rows of the shaft are measured, as a shaft with one half shorter than the other
    // would pass a check of a single row. Each has 2 * 497 = 994 black pixels.
    for (const int row : { 2 * 414, 2 * 414 + 1 }) {
        const QList<int> shaft = ColumnsOf(image, row, Black);
        QCOMPARE(shaft.first(), 2 * 80);
        QCOMPARE(shaft.last(), 2 * 576 + 1);
        QCOMPARE(shaft.size(), 2 * (576 - 80 + 1));
    }
    for (const int column : { 2 * 80, 2 * 80 + 1 }) {
        const QList<int> shaft = RowsOf(image, column, Black);
        QCOMPARE(shaft.first(), 2 * 44);
        QCOMPARE(shaft.last(), 2 * 414 + 1);
        QCOMPARE(shaft.size(), 2 * (414 - 44 + 1));
    }
}

void TestListPlot::slantsAndDotsAreFinerThanAnUpscale()
{
    auto single = ChartPlot();
    auto scaled = ScaledChartPlot(2);
    // The same calls go to both plots, so any difference between the pictures comes from the
    // ratio.
    for (TListPlot* plot : { single.get(), scaled.get() }) {
        plot->xData = { 10 };
        plot->yData = { 30 };
        plot->DrawXGrid(GridValues(0, 30, 5));
        plot->DrawYGrid(GridValues(10, 50, 5));
        plot->DrawAxis();
        plot->DrawY();
    }
    const QImage upscale = Doubled(single->image());
    const QImage& image = scaled->image();
    // Upright lines cover exactly the doubled pixels of the ratio 1 picture.
    const QRect plotArea(2 * 80, 2 * 59, 2 * 481, 2 * 355);
    // The dot at 10, 30 has its centre at 240, 236 and its box from 238, 234, four pixels each
    // way, which doubles to eight.
    const QRect dot(2 * 238, 2 * 234, 8, 8);
    for (int y = plotArea.top(); y <= plotArea.bottom(); ++y)
        for (int x = plotArea.left(); x <= plotArea.right(); ++x)
            if (!dot.contains(x, y))
                QCOMPARE(image.pixel(x, y), upscale.pixel(x, y));
    // The dot is a round disc in the same box, not four-pixel blocks.
    QCOMPARE(BoundsOf(image, Red), dot);
    QCOMPARE(BoundsOf(upscale, Red), dot);
    // The bounds are equal, so a different number of red pixels means a different shape within the
    // same box.
    QVERIFY(CountOf(image, Red) != CountOf(upscale, Red));
    // The strokes of the arrow heads step by single image pixels.
    const QRect head(2 * 566, 2 * 408, 2 * 11, 2 * 13);
    QVERIFY(image.copy(head) != upscale.copy(head));
    const QRect strokes = BoundsOf(image, Black, head);
    const QRect upscaledStrokes = BoundsOf(upscale, Black, head);
    // Each rectangle, widened by one pixel, has to contain the other, so no edge may differ by
    // more than one image pixel in either direction.
    QVERIFY2(strokes.adjusted(-1, -1, 1, 1).contains(upscaledStrokes)
                 && upscaledStrokes.adjusted(-1, -1, 1, 1).contains(strokes),
             "the heads keep their place and size within an image pixel");
}

void TestListPlot::textsAtDoubleResolution()
{
    auto single = ChartPlot();
    auto scaled = ScaledChartPlot(2);
    for (TListPlot* plot : { single.get(), scaled.get() }) {
        plot->backColor = QColor(255, 255, 255);
        plot->DrawXLabel({ 20 });
    }
    // The cell starts on the doubled pixel and has about twice the size; the glyphs come from a font of
    // twice the pixel size, not from doubled pixels.
    const QRect cell = BoundsOfAllBut(scaled->image(), Cream);
    const QRect singleCell = BoundsOfAllBut(single->image(), Cream);
    QCOMPARE(cell.topLeft(), singleCell.topLeft() * 2);
    // Text widths do not double exactly when the font size does, because glyph measures are
    // rounded to whole pixels. Hence the margin of two image pixels, one chart pixel.
    QVERIFY2(qAbs(cell.width() - 2 * singleCell.width()) <= 2, qPrintable(QString::number(cell.width())));
    QVERIFY2(qAbs(cell.height() - 2 * singleCell.height()) <= 2, qPrintable(QString::number(cell.height())));
    QVERIFY(CountOf(scaled->image(), Black) > 0);
    QVERIFY(scaled->image() != Doubled(single->image()));
    // Measured in chart pixels, the cell is about as large as at ratio 1.
    const QSize extent = scaled->canvas->TextExtent(QStringLiteral("20"));
    const QSize singleExtent = single->canvas->TextExtent(QStringLiteral("20"));
    QVERIFY(qAbs(extent.width() - singleExtent.width()) <= 1 && qAbs(extent.height() - singleExtent.height()) <= 1);
}

void TestListPlot::scaledChartHasOnlyItsOwnColors_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("ratio 1") << qreal(1);
    QTest::newRow("ratio 2") << qreal(2);
    QTest::newRow("ratio 1.5") << qreal(1.5);
}

void TestListPlot::scaledChartHasOnlyItsOwnColors()
{
    QFETCH(qreal, ratio);
    auto plot = ScaledChartPlot(ratio);
    DrawEverything(*plot);
    // No blend of two colours anywhere: lines, dots and glyphs are drawn without smoothing.
    const QSet<QRgb> expected{ Cream, Grid, Black, Red };
    // Equality of the sets works both ways: a blended shade would add a fifth colour, and a
    // missing grid, dot or text colour would leave fewer than four.
    QCOMPARE(ColorsOf(plot->image()), expected);
}
