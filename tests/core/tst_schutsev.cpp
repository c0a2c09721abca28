// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the SchuTSEV field-strength limit curve.
#include "schutsev.h"

#include <QtTest>

// Checks SchuTSEVLimit(f, bandwidth), with f in MHz and the bandwidth in kHz, against tables of
// expected limits. Each _data method fills rows that Qt Test feeds one at a time to the method of
// the same name without the suffix. One pair walks through the bands at 9 kHz, one pins the value
// outside them, and one varies the bandwidth. The last test checks the joint between two bands at
// 1 MHz.
class TestSchuTSEV : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void limitFor9kHz_data();
    void limitFor9kHz();
    void outsideTheBandsIsExactlyMinus99_data();
    void outsideTheBandsIsExactlyMinus99();
    void bandwidthCorrection_data();
    void bandwidthCorrection();
    void continuousAtOneMegahertz();
};

void TestSchuTSEV::limitFor9kHz_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<QString>("limit");

    QTest::newRow("below 9 kHz") << 0.0089 << "-99.00";
    QTest::newRow("band 1 lower edge 9 kHz") << 0.009 << "97.45";
    QTest::newRow("band 1 10 kHz") << 0.01 << "96.53";
    QTest::newRow("band 1 100 kHz") << 0.1 << "76.53";
    QTest::newRow("band 1 upper edge 150 kHz") << 0.15 << "73.01";
    // An upper edge belongs to the band below it, so 0.15 still gives 73.01. The drop of 16.53 dB
    // just above it is the correction 10*log10(9/0.2) of band 1, which band 2 does not get at 9
    // kHz.
    QTest::newRow("band 2 just above 150 kHz") << 0.1500001 << "56.48";
    QTest::newRow("band 2 500 kHz") << 0.5 << "46.02";
    QTest::newRow("band 2 upper edge 1 MHz") << 1.0 << "40.00";
    QTest::newRow("band 3 160 m") << 1.8 << "37.75";
    QTest::newRow("band 3 80 m") << 3.5 << "35.21";
    QTest::newRow("band 3 40 m") << 7.0 << "32.56";
    QTest::newRow("band 3 10 MHz") << 10.0 << "31.20";
    QTest::newRow("band 3 20 m") << 14.0 << "29.91";
    QTest::newRow("band 3 15 m") << 21.0 << "28.36";
    QTest::newRow("band 3 10 m") << 28.0 << "27.27";
    QTest::newRow("band 3 29.99 MHz") << 29.99 << "27.00";
    QTest::newRow("band 3 upper edge 30 MHz") << 30.0 << "27.00";
    QTest::newRow("band 4 just above 30 MHz") << 30.0000001 << "15.75";
    QTest::newRow("band 4 2 m") << 144.0 << "15.75";
    QTest::newRow("band 4 upper edge 1000 MHz") << 1000.0 << "15.75";
    QTest::newRow("band 5 just above 1000 MHz") << 1000.001 << "19.54";
    QTest::newRow("band 5 upper edge 3000 MHz") << 3000.0 << "19.54";
    QTest::newRow("above 3 GHz") << 3000.001 << "-99.00";
    // Zero and negative frequencies have no finite logarithm, so they must give the out-of-band
    // value too.
    QTest::newRow("zero frequency") << 0.0 << "-99.00";
    QTest::newRow("negative frequency") << -1.0 << "-99.00";
}

void TestSchuTSEV::limitFor9kHz()
{
    QFETCH(double, f);
    QFETCH(QString, limit);

    QCOMPARE(QString::number(SchuTSEVLimit(f, 9), 'f', 2), limit);
}

void TestSchuTSEV::outsideTheBandsIsExactlyMinus99_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("bandwidth");

    QTest::newRow("below the bands, 9 kHz") << 0.0089 << 9.0;
    QTest::newRow("above the bands, 9 kHz") << 3000.001 << 9.0;
    QTest::newRow("above the bands, zero bandwidth") << 5000.0 << 0.0;
    QTest::newRow("below the bands, negative bandwidth") << -1.0 << -99.0;
}

void TestSchuTSEV::outsideTheBandsIsExactlyMinus99()
{
    QFETCH(double, f);
    QFETCH(double, bandwidth);

    // Compares numbers, not rounded text: -99.004 would pass as "-99.00" in the table above but
    // fails here.
    QCOMPARE(SchuTSEVLimit(f, bandwidth), -99.0);
}

void TestSchuTSEV::bandwidthCorrection_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("bandwidth");
    QTest::addColumn<QString>("limit");

    QTest::newRow("band 1 in its reference bandwidth") << 0.1 << 0.2 << "60.00";
    QTest::newRow("band 4 in its reference bandwidth") << 100.0 << 120.0 << "27.00";
    QTest::newRow("band 5 in its reference bandwidth") << 2000.0 << 1000.0 << "40.00";
    QTest::newRow("zero bandwidth gets no correction") << 10.0 << 0.0 << "31.20";
    QTest::newRow("negative bandwidth gets no correction") << 0.1 << -5.0 << "60.00";
    // 27.00 in 120 kHz plus 10*log10(9/120) = -11.249 gives 15.751.
    QTest::newRow("band 4, 9 kHz is 11.249 dB below") << 144.0 << 9.0 << "15.751";
    QTest::newRow("band 5, 9 kHz is 20.458 dB below") << 2000.0 << 9.0 << "19.542";
    QTest::newRow("band 2 in a wider bandwidth") << 0.5 << 90.0 << "56.02";
}

void TestSchuTSEV::bandwidthCorrection()
{
    QFETCH(double, f);
    QFETCH(double, bandwidth);
    QFETCH(QString, limit);

    // The expected text sets the precision: "15.751" has 6 characters with the point at index 2,
    // so 6 - 2 - 1 = 3 decimals. Each row therefore needs a decimal point in its limit.
    const int decimals = int(limit.size() - limit.indexOf(QLatin1Char('.'))) - 1;
    QCOMPARE(QString::number(SchuTSEVLimit(f, bandwidth), 'f', decimals), limit);
}

void TestSchuTSEV::continuousAtOneMegahertz()
{
    QCOMPARE(SchuTSEVLimit(1, 9), 40.0);
    // Above 1 MHz the curve falls by 8.8 dB per decade, so this step costs about 4e-9 dB. A real
    // jump between the two bands would exceed the tolerance.
    QVERIFY(std::fabs(SchuTSEVLimit(1.000000001, 9) - 40) < 1e-8);
}

QTEST_APPLESS_MAIN(TestSchuTSEV)
#include "tst_schutsev.moc"
