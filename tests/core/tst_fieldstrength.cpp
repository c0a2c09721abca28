// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of wavelength, field strength at the receiving antenna, free-space path loss and the field near the source.
#include "fieldstrength.h"
#include "levels.h"

#include "floaterrorcheck.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>


namespace {

// The value rounded to as many decimals as the expected text shows, so the check is "to the digits shown".
QString asShown(double value, const QString& expected)
{
    // An expected "22.293" has its point at index 2 of 6 characters, so three decimals are
    // compared. A text without a point compares at zero decimals.
    const int point = expected.indexOf(QLatin1Char('.'));
    return QString::number(value, 'f', point < 0 ? 0 : int(expected.size()) - point - 1);
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot X with a matching X_data slot first
// has its table filled, then runs once for each row. The two are tied by name alone, so they must
// be renamed together.
class TestFieldStrength : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workedValues_data();
    void workedValues();
    void pathLoss_data();
    void pathLoss();
    void pathLossVanishesAtWavelengthOverFourPi();
    void cableLossRaisesTheField();
    void negativeFrequency();
    void floatErrors_data();
    void floatErrors();
    void errorTexts();
};

void TestFieldStrength::workedValues_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("g");
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("d");
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("e");
    QTest::addColumn<QString>("eDb");
    QTest::addColumn<QString>("pl");
    QTest::addColumn<QString>("esDb");
    QTest::addColumn<QString>("es");

    // The columns form one chain: 22.293 - (-26.427) = 48.720 dB near the source, and
    // 10^(48.720/20) gives 272.90. A changed input moves the later columns too.
    QTest::newRow("start-up inputs, S9")
        << 10.0 << 50.0 << 2.15 << 0.0 << 50.0
        << "29.97925" << "13.021" << "22.293" << "-26.427" << "48.720" << "272.90";
    QTest::newRow("S0 on 80 m with 3 dB cable loss")
        << 3.5 << SValueToMicrovolts(0) << 0.0 << 3.0 << 10.0
        << "85.655" << "0.016452" << "-35.676" << "-3.329" << "-32.347" << "0.024137";
    // A field of 0 has the level 0 instead of minus infinity. The chain therefore goes on with 0 -
    // (-26.427) = 26.427, and the last column is not zero.
    QTest::newRow("zero receiver voltage")
        << 10.0 << 0.0 << 2.15 << 0.0 << 50.0
        << "29.97925" << "0" << "0" << "-26.427" << "26.427" << "20.958";
    // Here the wavelength over four pi is 299.7925 / 12.566 = 23.86, more than the distance 10.
    // The path loss turns positive, and the level near the source drops below the received one:
    // 2.293 - 7.552 = -5.259.
    QTest::newRow("source closer than wavelength over four pi")
        << 1.0 << 50.0 << 2.15 << 0.0 << 10.0
        << "299.7925" << "1.3021" << "2.293" << "7.552" << "-5.259" << "0.5458";
}

void TestFieldStrength::workedValues()
{
    QFETCH(double, f);
    QFETCH(double, u);
    QFETCH(double, g);
    QFETCH(double, l);
    QFETCH(double, d);
    QFETCH(QString, wavelength);
    QFETCH(QString, e);
    QFETCH(QString, eDb);
    QFETCH(QString, pl);
    QFETCH(QString, esDb);
    QFETCH(QString, es);

    // Each step takes the unrounded result of the one before; the rounded texts serve for
    // comparison only.
    const double lambda = Wavelength(f);
    QCOMPARE(asShown(lambda, wavelength), wavelength);
    const double field = ReceiverFieldStrength(u, lambda, g, l);
    QCOMPARE(asShown(field, e), e);
    const double fieldDb = FieldStrengthLevel(field);
    QCOMPARE(asShown(fieldDb, eDb), eDb);
    const double pathLoss = FreeSpacePathLoss(d, lambda);
    QCOMPARE(asShown(pathLoss, pl), pl);
    const double sourceDb = FieldLevelNearSource(fieldDb, pathLoss);
    QCOMPARE(asShown(sourceDb, esDb), esDb);
    QCOMPARE(asShown(FieldStrengthNearSource(sourceDb), es), es);
}

void TestFieldStrength::pathLoss_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("d");
    QTest::addColumn<QString>("pl");

    QTest::newRow("2 m band over 50 m") << 144.0 << 50.0 << "-49.594";
    QTest::newRow("10 m band over 3 m") << 28.0 << 3.0 << "-10.933";
    QTest::newRow("negative distance squares away") << 10.0 << -50.0 << "-26.427";
    QTest::newRow("below the bands, very close") << 0.0089 << 50.0 << "34.6";
}

void TestFieldStrength::pathLoss()
{
    QFETCH(double, f);
    QFETCH(double, d);
    QFETCH(QString, pl);

    QCOMPARE(asShown(FreeSpacePathLoss(d, Wavelength(f)), pl), pl);
}

void TestFieldStrength::pathLossVanishesAtWavelengthOverFourPi()
{
    // The divisor is four pi to eleven decimals. Its error alone shifts the level by about 6e-13
    // dB, which the limit of 1e-12 still admits. The distances 2.3 and 2.4 enclose the zero at
    // 2.3857 and pin the sign on either side.
    const double lambda = Wavelength(10);
    QCOMPARE(asShown(lambda / 12.56637061436, QStringLiteral("2.3857")), QStringLiteral("2.3857"));
    QVERIFY(std::fabs(FreeSpacePathLoss(lambda / 12.56637061436, lambda)) < 1e-12);
    QVERIFY(FreeSpacePathLoss(2.3, lambda) > 0);
    QVERIFY(FreeSpacePathLoss(2.4, lambda) < 0);
}

void TestFieldStrength::cableLossRaisesTheField()
{
    // Only one input differs between the levels compared, so voltage and wavelength cancel in the
    // difference.
    const double lambda = Wavelength(10);
    const double lossless = FieldStrengthLevel(ReceiverFieldStrength(50, lambda, 2.15, 0));
    const double lossy = FieldStrengthLevel(ReceiverFieldStrength(50, lambda, 2.15, 3));
    const double gainless = FieldStrengthLevel(ReceiverFieldStrength(50, lambda, 0, 0));
    QCOMPARE(asShown(lossy - lossless, QStringLiteral("3.00")), QStringLiteral("3.00"));
    // The antenna gain works the other way: 2.15 dBi (gain factor 1.640590) lower the field by 2.15 dB.
    QCOMPARE(asShown(gainless - lossless, QStringLiteral("2.150")), QStringLiteral("2.150"));
}

void TestFieldStrength::negativeFrequency()
{
    const double lambda = Wavelength(-10);
    QCOMPARE(asShown(lambda, QStringLiteral("-29.97925")), QStringLiteral("-29.97925"));
    const double field = ReceiverFieldStrength(50, lambda, 2.15, 0);
    QVERIFY(field < 0);
    // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at 0.0, so the level
    // of a negative field must be exactly zero. The path loss loses the sign of the wavelength.
    QCOMPARE(FieldStrengthLevel(field), 0.0);
    QCOMPARE(FreeSpacePathLoss(50, lambda), FreeSpacePathLoss(50, Wavelength(10)));
}

void TestFieldStrength::floatErrors_data()
{
    // The lambdas are only stored here and run later in floatErrors(), so no error is raised while
    // the table is being filled.
    QTest::addColumn<Computation>("computation");
    QTest::addColumn<FloatErrorKind>("kind");

    QTest::newRow("frequency 0") << Computation([] { Wavelength(0); }) << FloatErrorKind::DivideByZero;
    QTest::newRow("distance 0") << Computation([] { FreeSpacePathLoss(0, 30); }) << FloatErrorKind::DivideByZero;
    QTest::newRow("gain so low that g becomes 0")
        << Computation([] { ReceiverFieldStrength(50, 30, -4000, 0); }) << FloatErrorKind::DivideByZero;
    QTest::newRow("loss so high that l becomes 0")
        << Computation([] { ReceiverFieldStrength(50, 30, 0, 4000); }) << FloatErrorKind::DivideByZero;
    // 4000 dB is a factor of 10^400, too large for a double but not for an 80-bit extended value.
    // The next row's 10^6000 exceeds that as well, and both must end as Overflow.
    QTest::newRow("gain factor beyond the double range")
        << Computation([] { ReceiverFieldStrength(50, 30, 4000, 0); }) << FloatErrorKind::Overflow;
    QTest::newRow("gain beyond the extended range")
        << Computation([] { ReceiverFieldStrength(50, 30, 60000, 0); }) << FloatErrorKind::Overflow;
    QTest::newRow("field near the source beyond the double range")
        << Computation([] { FieldStrengthNearSource(7000); }) << FloatErrorKind::Overflow;
    QTest::newRow("level difference beyond the double range")
        << Computation([] { FieldLevelNearSource(1e308, -1e308); }) << FloatErrorKind::Overflow;
    QTest::newRow("NaN frequency")
        << Computation([] { Wavelength(std::numeric_limits<double>::quiet_NaN()); }) << FloatErrorKind::Invalid;
}

void TestFieldStrength::floatErrors()
{
    QFETCH(Computation, computation);
    QFETCH(FloatErrorKind, kind);

    // An empty optional means the computation ended without a FloatError. QVERIFY2 leaves the slot
    // then, so the dereference below it is reached only with a value.
    const std::optional<FloatErrorKind> raised = RaisedFloatError(computation);
    QVERIFY2(raised, "no FloatError raised");
    QCOMPARE(*raised, kind);
}

void TestFieldStrength::errorTexts()
{
    // The messages hold umlauts encoded as UTF-8, so they must be decoded as such before
    // comparing.
    QCOMPARE(QString::fromUtf8(FloatError(FloatErrorKind::DivideByZero).what()),
             QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(QString::fromUtf8(FloatError(FloatErrorKind::Overflow).what()), QStringLiteral("Gleitkommaüberlauf"));
    QCOMPARE(QString::fromUtf8(FloatError(FloatErrorKind::Invalid).what()),
             QStringLiteral("Ungültige Gleitkommaoperation"));
}

// This main creates no application object. The moc file has to be included because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestFieldStrength)
#include "tst_fieldstrength.moc"
