// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the chart window on a scaled screen (QT_SCALE_FACTOR set by ctest): the chart is drawn at the
// screen's resolution, sharp, on the layout of an unscaled screen.
#include "listplot.h"
#include "schutsevgw.h"
#include "tcanvas.h"
#include "pixelprobe.h"

#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QtTest>

namespace {

const QRgb Cream = qRgb(255, 251, 240);
const QRgb Grid = qRgb(220, 220, 220);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

} // namespace

class TestSchuTSEVWindowScaled : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutStaysInLogicalPixels();
    void chartHasTheScreensResolution();
    void gridLinesOnTheScaledPixels();
    void chartHoldsOnlyItsOwnColors();

private:
    qreal m_ratio = 1;
};

void TestSchuTSEVWindowScaled::initTestCase()
{
    m_ratio = qApp->devicePixelRatio();
    // Run with QT_SCALE_FACTOR above 1; at 1 these tests would prove nothing.
    QVERIFY2(m_ratio > 1, "needs QT_SCALE_FACTOR above 1");
}

void TestSchuTSEVWindowScaled::init()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSchuTSEVWindowScaled::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestSchuTSEVWindowScaled::layoutStaysInLogicalPixels()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(862, 509));
    QCOMPARE(form.Img->geometry(), QRect(8, 16, 641, 473));
    QCOMPARE(form.Img->devicePixelRatio(), m_ratio);
}

void TestSchuTSEVWindowScaled::chartHasTheScreensResolution()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPixmap picture = form.Img->pixmap();
    QCOMPARE(picture.devicePixelRatio(), m_ratio);
    QCOMPARE(picture.size(), QSize(TCanvas::ToDevice(641, m_ratio), TCanvas::ToDevice(473, m_ratio)));
    // Shown in the image control's 641 × 473 logical pixels.
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(641, 473));
}

void TestSchuTSEVWindowScaled::gridLinesOnTheScaledPixels()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.Img->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // A row between two horizontal grid lines of the chart (rows 325 and 370 at ratio 1) and below any dot.
    const int row = TCanvas::ToDevice(350, m_ratio);
    // The y axis, then the grid at 5 to 30 MHz: each line of the chart is as many image pixels wide as one
    // chart pixel, from the scaled start of its chart column (80, 160, …).
    const int lineWidth = TCanvas::ToDevice(1, m_ratio);
    QList<int> expectedGrid;
    QList<int> expectedAxis;
    for (const int column : { 80, 160, 240, 320, 401, 481, 561 }) {
        QList<int>& list = column == 80 ? expectedAxis : expectedGrid;
        for (int x = TCanvas::ToDevice(column, m_ratio); x < TCanvas::ToDevice(column, m_ratio) + lineWidth; ++x)
            list.append(x);
    }
    QCOMPARE(ColumnsOf(image, row, Grid), expectedGrid);
    QCOMPARE(ColumnsOf(image, row, Black), expectedAxis);
    // The x axis lies on the scaled row 414, between the y axis and the arrow head.
    const int column = TCanvas::ToDevice(300, m_ratio);
    QList<int> expectedRows;
    for (int y = TCanvas::ToDevice(414, m_ratio); y < TCanvas::ToDevice(414, m_ratio) + lineWidth; ++y)
        expectedRows.append(y);
    QCOMPARE(RowsOf(image, column, Black), expectedRows);
}

void TestSchuTSEVWindowScaled::chartHoldsOnlyItsOwnColors()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The image control as the screen shows it, at the screen's resolution. An upscaled bitmap would show
    // blends of neighbouring colours along every edge; the chart draws only its background, grid, axes and
    // texts, and dots.
    const QImage image = form.Img->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(TCanvas::ToDevice(641, m_ratio), TCanvas::ToDevice(473, m_ratio)));
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    QCOMPARE(colors, (QSet<QRgb>{ Cream, Grid, Black, Red }));
}

QTEST_MAIN(TestSchuTSEVWindowScaled)
#include "tst_schutsevgwscaled.moc"
