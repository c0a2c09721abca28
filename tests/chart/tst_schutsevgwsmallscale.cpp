// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the chart window on a screen scaled below one (QT_SCALE_FACTOR set by ctest): the chart is drawn to
// the end, at one image pixel per pixel, and shown in the window's logical size.
#include "schutsevgw.h"

#include <QApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QtTest>

class TestSchuTSEVWindowSmallScale : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void chartIsDrawnAtRatioOne();
};

void TestSchuTSEVWindowSmallScale::initTestCase()
{
    // Run with QT_SCALE_FACTOR below 1; at 1 or above this test would prove nothing.
    QVERIFY2(QGuiApplication::primaryScreen()->devicePixelRatio() < 1, "needs QT_SCALE_FACTOR below 1");
}

void TestSchuTSEVWindowSmallScale::init()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSchuTSEVWindowSmallScale::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestSchuTSEVWindowSmallScale::chartIsDrawnAtRatioOne()
{
    QElapsedTimer clock;
    clock.start();
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A drawing that never ends is stopped by ctest's timeout; one that ends takes well under a second.
    QVERIFY2(clock.elapsed() < 10000, "the chart took more than 10 s to draw");
    const QPixmap picture = form.Img->pixmap();
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    QCOMPARE(picture.size(), QSize(641, 473));
    QCOMPARE(form.Img->geometry(), QRect(8, 16, 641, 473));
}

QTEST_MAIN(TestSchuTSEVWindowSmallScale)
#include "tst_schutsevgwsmallscale.moc"
