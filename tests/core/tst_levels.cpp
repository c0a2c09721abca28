// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the math helpers, the level conversions and the S-meter scale.
#include "levels.h"

#include "floaterrorcheck.h"

#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

using Conversion = std::function<double(double)>;
// QTest::addColumn and QFETCH carry their values through Qt's meta-type system, so a function type
// used as a column has to be known there. The aliases give the macro a plain type name.
Q_DECLARE_METATYPE(Conversion)
using IntRounding = std::function<int(double)>;
Q_DECLARE_METATYPE(IntRounding)

namespace {

// A quiet NaN can be copied and passed on without raising anything, so an error seen in the tests
// below comes from the function under test.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Infinity = std::numeric_limits<double>::infinity();


// 17 significant digits tell every double apart, so equal texts mean equal bits.
QString exact(double value)
{
    return QString::number(value, 'g', 17);
}

// The value as the window would show it with the given number of decimals.
QString shown(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

// Tables of plain numbers are compared either bit for bit through exact() or to the displayed
// decimals through shown(). Which of the two a test uses is part of what it demands: switching
// from exact() to shown() would hide a changed constant or order of operations in the last digits.
class TestLevels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sMeterScale_data();
    void sMeterScale();
    void sValueWithoutScaleEntry_data();
    void sValueWithoutScaleEntry();
    void sValueToMicrovoltsHitsRoundLevels();
    void sgnAndIMax();
    void vectorAngle_data();
    void vectorAngle();
    void logarithms_data();
    void logarithms();
    void ceilAndFloor_data();
    void ceilAndFloor();
    void ceilAndFloorAtTheIntegerLimits_data();
    void ceilAndFloorAtTheIntegerLimits();
    void degreeTrigonometryUsesShortPi();
    void degreeTrigonometryGivesUpOnHugeArguments();
    void radToDeg();
    void ranges_data();
    void ranges();
    void levelConversions_data();
    void levelConversions();
    void pow10Underflows();
    void floatErrors_data();
    void floatErrors();
};

void TestLevels::sMeterScale_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("sValue");
    QTest::addColumn<QString>("microvolts");
    QTest::addColumn<QString>("level");

    // One S unit is 6 dB, with S9 at 50: S8 is 50 / 10^(6/20) = 25.0594, and its level of 27.98
    // lies 6 below 33.98.
    QTest::newRow("S0") << 0 << 0.0 << "0.0998" << "-20.02";
    QTest::newRow("S1") << 1 << 1.0 << "0.1991" << "-14.02";
    QTest::newRow("S2") << 2 << 2.0 << "0.3972" << "-8.02";
    QTest::newRow("S3") << 3 << 3.0 << "0.7924" << "-2.02";
    QTest::newRow("S4") << 4 << 4.0 << "1.5811" << "3.98";
    QTest::newRow("S5") << 5 << 5.0 << "3.1548" << "9.98";
    QTest::newRow("S6") << 6 << 6.0 << "6.2946" << "15.98";
    QTest::newRow("S7") << 7 << 7.0 << "12.5594" << "21.98";
    QTest::newRow("S8") << 8 << 8.0 << "25.0594" << "27.98";
    QTest::newRow("S9") << 9 << 9.0 << "50.0000" << "33.98";
    // Above S9 an index step is 10 dB, which is 10/6 of an S unit. Index 10 gives 9 + 1.6667 =
    // 10.6667, and 6 * 1.6667 = 10 dB above 50 gives 158.1139.
    QTest::newRow("S9+10 dB") << 10 << 10.666666666666666 << "158.1139" << "43.98";
    QTest::newRow("S9+20 dB") << 11 << 12.333333333333334 << "500.0000" << "53.98";
    QTest::newRow("S9+30 dB") << 12 << 14.0 << "1581.1388" << "63.98";
    // Indexes 13 and 14 have no list entry, yet they must still yield a value; the scale ends
    // after 14.
    QTest::newRow("S9+40 dB, no list entry") << 13 << 15.666666666666666 << "5000.0000" << "73.98";
    QTest::newRow("S9+50 dB, no list entry") << 14 << 17.333333333333332 << "15811.3883" << "83.98";
}

void TestLevels::sMeterScale()
{
    QFETCH(int, index);
    QFETCH(double, sValue);
    QFETCH(QString, microvolts);
    QFETCH(QString, level);

    const std::optional<double> s = SValueFromIndex(index);
    QVERIFY(s.has_value());
    // The S value must match to the last bit, whereas the voltage and level derived from it are
    // checked only to the decimals shown.
    QCOMPARE(exact(*s), exact(sValue));
    const double u = SValueToMicrovolts(*s);
    QCOMPARE(shown(u, 4), microvolts);
    QCOMPARE(shown(AmplitudeRatioToDb(u), 2), level);
}

void TestLevels::sValueWithoutScaleEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("hasValue");
    QTest::addColumn<double>("sValue");

    QTest::newRow("no selection -1") << -1 << false << 0.0;
    QTest::newRow("one past the scale 15") << 15 << false << 0.0;
    QTest::newRow("large index 1000") << 1000 << false << 0.0;
    // Only the low 16 bits of the index count, read as a signed number. 0xFFFF is therefore -1 and
    // has no value, while 0x10009 is 9 and 0x7FFF000E is 14.
    QTest::newRow("low 16 bits are -1") << 0xFFFF << false << 0.0;
    QTest::newRow("high bits ignored, low 16 bits are 9") << 0x10009 << true << 9.0;
    QTest::newRow("high bits ignored, low 16 bits are 14") << 0x7FFF000E << true << 17.333333333333332;
}

void TestLevels::sValueWithoutScaleEntry()
{
    QFETCH(int, index);
    QFETCH(bool, hasValue);
    QFETCH(double, sValue);

    const std::optional<double> s = SValueFromIndex(index);
    // Presence is checked first, because dereferencing an empty optional is undefined. In rows
    // without a value the sValue column is a mere filler.
    QCOMPARE(s.has_value(), hasValue);
    if (hasValue)
        QCOMPARE(exact(*s), exact(sValue));
}

void TestLevels::sValueToMicrovoltsHitsRoundLevels()
{
    // At S9 the distance from the reference is zero, so the result has to be 50 with no rounding
    // error at all.
    QCOMPARE(exact(SValueToMicrovolts(9)), exact(50));
    const double s9plus20 = SValueToMicrovolts(*SValueFromIndex(11));
    // The S value 12.333333333333334 is already rounded, so the result may miss 500 slightly. The
    // limit is 4 * 500 * DBL_EPSILON, about 4.4e-13.
    QVERIFY2(std::fabs(s9plus20 - 500) <= 4 * 500 * DBL_EPSILON, qPrintable(exact(s9plus20)));
}

void TestLevels::sgnAndIMax()
{
    // Sgn has no result for zero: both zeros count as positive. Callers that multiply by it thus
    // never lose their value to a factor of 0.
    QCOMPARE(Sgn(0.0L), 1);
    QCOMPARE(Sgn(-0.0L), 1);
    QCOMPARE(Sgn(-0.5L), -1);
    QCOMPARE(Sgn(1e-4000L), 1);
    QCOMPARE(IMax(3, 7), 7);
    QCOMPARE(IMax(-1, -4), -1);
    QCOMPARE(IMax(5, 5), 5);
}

void TestLevels::vectorAngle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("degrees");

    // With x at zero there is no quotient y/x to take, so the sign of y alone decides between 90
    // and -90, and a y of zero counts as positive.
    QTest::newRow("zero vector points up") << 0.0 << 0.0 << 90.0;
    QTest::newRow("straight down") << 0.0 << -3.0 << -90.0;
    QTest::newRow("first diagonal") << 1.0 << 1.0 << 45.0;
    QTest::newRow("right") << 2.0 << 0.0 << 0.0;
    // In the left half plane a half turn is added or subtracted using a pi of 3.14159265359, which
    // is about 2.07e-13 too large. In degrees that is 1.185e-11, hence the odd tail. The lower
    // left is 45 - 180.00000000001185. A more precise pi would break both rows.
    QTest::newRow("left carries the short pi") << -1.0 << 0.0 << 180.00000000001185;
    QTest::newRow("lower left carries the short pi") << -1.0 << -1.0 << -135.00000000001185;
}

void TestLevels::vectorAngle()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, degrees);

    QCOMPARE(exact(VectorAngleDeg(x, y)), exact(degrees));
}

void TestLevels::logarithms_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("orZero");
    QTest::addColumn<double>("orMinus99");

    // Zero and negative arguments raise no error but give the substitute in the function's name.
    // With Log10OrZero the result 0 can therefore mean an argument of 1 as well as one without a
    // logarithm.
    QTest::newRow("zero") << 0.0 << 0.0 << -99.0;
    QTest::newRow("negative") << -5.0 << 0.0 << -99.0;
    QTest::newRow("thousand") << 1000.0 << 3.0 << 3.0;
    QTest::newRow("one") << 1.0 << 0.0 << 0.0;
    QTest::newRow("tenth") << 0.1 << -1.0 << -1.0;
}

void TestLevels::logarithms()
{
    QFETCH(double, x);
    QFETCH(double, orZero);
    QFETCH(double, orMinus99);

    // The results are rounded to double before comparing. This lets the tenth come out as exactly
    // -1, although the double 0.1 lies slightly above one tenth.
    QCOMPARE(exact(double(Log10OrZero(x))), exact(orZero));
    QCOMPARE(exact(double(Log10OrMinus99(x))), exact(orMinus99));
}

void TestLevels::ceilAndFloor_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("ceil");
    QTest::addColumn<int>("floor");

    QTest::newRow("whole 2") << 2.0 << 2 << 2;
    QTest::newRow("2.1") << 2.1 << 3 << 2;
    QTest::newRow("2.9") << 2.9 << 3 << 2;
    // Ceiling and floor go by direction and not by magnitude: -2.5 goes up to -2 and down to -3.
    QTest::newRow("-2.5") << -2.5 << -2 << -3;
    QTest::newRow("whole -3") << -3.0 << -3 << -3;
    // There is no tolerance around whole numbers: the smallest excess over 0 already gives the
    // ceiling 1, and the smallest deficit the floor -1.
    QTest::newRow("tiny positive") << 1e-300 << 1 << 0;
    QTest::newRow("tiny negative") << -1e-300 << 0 << -1;
}

void TestLevels::ceilAndFloor()
{
    QFETCH(double, x);
    QFETCH(int, ceil);
    QFETCH(int, floor);

    QCOMPARE(CeilInt(x), ceil);
    QCOMPARE(FloorInt(x), floor);
}

void TestLevels::ceilAndFloorAtTheIntegerLimits_data()
{
    QTest::addColumn<IntRounding>("rounding");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("result");

    const IntRounding ceil = [](double x) { return CeilInt(x); };
    const IntRounding floor = [](double x) { return FloorInt(x); };
    QTest::newRow("ceiling of the largest int") << ceil << 2147483647.0 << INT_MAX;
    QTest::newRow("ceiling just below the largest int") << ceil << 2147483646.5 << INT_MAX;
    // The range applies to the rounded result and not to the argument. 2147483647.5 is above
    // INT_MAX, but its floor still fits; likewise -2147483648.5 has the ceiling INT_MIN. Checking
    // the argument before rounding would wrongly reject both. The opposite roundings of these two
    // values are in floatErrors_data().
    QTest::newRow("floor just above the largest int") << floor << 2147483647.5 << INT_MAX;
    QTest::newRow("floor of the smallest int") << floor << -2147483648.0 << INT_MIN;
    QTest::newRow("floor just above the smallest int") << floor << -2147483647.5 << INT_MIN;
    QTest::newRow("ceiling just below the smallest int") << ceil << -2147483648.5 << INT_MIN;
}

void TestLevels::ceilAndFloorAtTheIntegerLimits()
{
    QFETCH(IntRounding, rounding);
    QFETCH(double, x);
    QFETCH(int, result);

    QCOMPARE(rounding(x), result);
}

void TestLevels::degreeTrigonometryUsesShortPi()
{
    // The sine of 180 degrees is not zero: the short pi is 2.07e-13 too large, so the result is
    // about -2.07e-13. With pi at full double precision it would be near 1.2e-16 and positive. The
    // cosine of 90 degrees shows half of the deviation.
    const double sin180 = static_cast<double>(SinDeg(180));
    QVERIFY2(sin180 < -2.06e-13 && sin180 > -2.08e-13, qPrintable(exact(sin180)));
    const double cos90 = static_cast<double>(CosDeg(90));
    QVERIFY2(cos90 < -1.03e-13 && cos90 > -1.05e-13, qPrintable(exact(cos90)));
    QVERIFY(std::fabs(SinDeg(30) - 0.5L) < 1e-12L);
    QVERIFY(std::fabs(CosDeg(60) - 0.5L) < 1e-12L);
}

void TestLevels::degreeTrigonometryGivesUpOnHugeArguments()
{
    // 1e20 degrees are about 1.7e18 radians, still below 2^63; 1e30 degrees are far beyond.
    QVERIFY(SinDeg(1e20L) != 0 || CosDeg(1e20L) != 0);
    // Sine and cosine of one angle cannot both be zero, so two zeros mark an argument beyond the
    // limit of 2^63 radians. No error is raised, and callers get plain zeros.
    QCOMPARE(double(SinDeg(1e30L)), 0.0);
    QCOMPARE(double(CosDeg(-1e30L)), 0.0);
}

void TestLevels::radToDeg()
{
    // Unlike SinDeg and CosDeg, this conversion needs pi in full. The short value would change
    // -57.295779513082323 from about the twelfth decimal on.
    QCOMPARE(exact(double(RadToDeg(3.14159265358979323846264338327950288L))), exact(180));
    QCOMPARE(exact(double(RadToDeg(-1))), exact(-57.295779513082323));
}

void TestLevels::ranges_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("lowOpen");
    QTest::addColumn<bool>("closed");

    // The value 0.15 is the upper edge of one band and the lower edge of the next. With the low
    // edge open it belongs to the lower band alone, so neighbouring bands do not both claim it;
    // the closed test accepts it in both.
    QTest::newRow("on the lower edge") << 0.15 << 0.15 << 1.0 << false << true;
    QTest::newRow("on the upper edge") << 1.0 << 0.15 << 1.0 << true << true;
    QTest::newRow("upper edge of the first band") << 0.15 << 0.009 << 0.15 << true << true;
    QTest::newRow("inside") << 0.5 << 0.15 << 1.0 << true << true;
    QTest::newRow("below") << 0.1 << 0.15 << 1.0 << false << false;
    QTest::newRow("above") << 1.5 << 0.15 << 1.0 << false << false;
}

void TestLevels::ranges()
{
    QFETCH(double, x);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, lowOpen);
    QFETCH(bool, closed);

    QCOMPARE(InRangeLowOpen(x, lo, hi), lowOpen);
    QCOMPARE(InRangeClosed(x, lo, hi), closed);
}

void TestLevels::levelConversions_data()
{
    QTest::addColumn<Conversion>("conversion");
    QTest::addColumn<double>("argument");
    QTest::addColumn<QString>("result");

    const Conversion toAmplitudeDb = AmplitudeRatioToDb;
    const Conversion toPowerDb = PowerRatioToDb;
    const Conversion toAmplitudeRatio = DbToAmplitudeRatio;
    // The second argument is the reference that 0 dB stands for, so 6 dB gives 50 * 10^(6/20) =
    // 99.763.
    const Conversion toMicrovoltsOver50 = [](double level) { return DbToAmplitude(level, 50); };
    // Zero and negative ratios have the level 0, the same as a ratio of 1, and raise no error.
    QTest::newRow("amplitude of zero voltage") << toAmplitudeDb << 0.0 << "0";
    QTest::newRow("amplitude of negative voltage") << toAmplitudeDb << -3.0 << "0";
    QTest::newRow("amplitude of 50") << toAmplitudeDb << 50.0 << "33.9794";
    QTest::newRow("power of zero") << toPowerDb << 0.0 << "0";
    // Power ratios take 10 times the logarithm and amplitudes 20 times: 45 gives 16.5321 here,
    // while as an amplitude it would give twice that.
    QTest::newRow("power of 45") << toPowerDb << 45.0 << "16.5321";
    QTest::newRow("power of 0.075") << toPowerDb << 0.075 << "-11.249";
    QTest::newRow("20 dB as amplitude") << toAmplitudeRatio << 20.0 << "10";
    QTest::newRow("-6 dB as amplitude") << toAmplitudeRatio << -6.0 << "0.501187";
    QTest::newRow("6 dB over 50") << toMicrovoltsOver50 << 6.0 << "99.763";
}

void TestLevels::levelConversions()
{
    QFETCH(Conversion, conversion);
    QFETCH(double, argument);
    QFETCH(QString, result);

    // A result without decimals must come out exactly; the others to the digits shown.
    const double value = conversion(argument);
    const int point = result.indexOf(QLatin1Char('.'));
    if (point < 0)
        QCOMPARE(exact(value), result);
    else
        QCOMPARE(shown(value, int(result.size()) - point - 1), result);
}

void TestLevels::pow10Underflows()
{
    // Too small a result becomes 0 silently, in contrast to overflow. 10^-5000 is below even the
    // extended range; -10000 dB is 10^-500, which an extended value can hold but a double cannot.
    QCOMPARE(double(Pow10(-5000)), 0.0);
    QCOMPARE(DbToAmplitudeRatio(-10000), 0.0);
    QCOMPARE(DbToAmplitude(-10000, 50), 0.0);
}

void TestLevels::floatErrors_data()
{
    QTest::addColumn<Computation>("computation");
    QTest::addColumn<FloatErrorKind>("kind");

    QTest::newRow("Pow10 beyond the extended range") << Computation([] { Pow10(5000); }) << FloatErrorKind::Overflow;
    // 10000 dB is 10^500, which fits the extended range and overflows only on the way to double.
    QTest::newRow("dB ratio beyond the double range")
        << Computation([] { DbToAmplitudeRatio(10000); }) << FloatErrorKind::Overflow;
    // 6160 dB is 10^308, still a valid double; only the product with 50 leaves the range.
    QTest::newRow("dB level beyond the double range")
        << Computation([] { DbToAmplitude(6160, 50); }) << FloatErrorKind::Overflow;
    QTest::newRow("logarithm of NaN") << Computation([] { Log10OrZero(NaN); }) << FloatErrorKind::Invalid;
    // The logarithm of infinity counts as Overflow and not as Invalid, and an infinite result is
    // not passed on.
    QTest::newRow("logarithm of infinity") << Computation([] { Log10OrMinus99(Infinity); }) << FloatErrorKind::Overflow;
    QTest::newRow("decibels of NaN") << Computation([] { AmplitudeRatioToDb(NaN); }) << FloatErrorKind::Invalid;
    QTest::newRow("sign of NaN") << Computation([] { Sgn(NaN); }) << FloatErrorKind::Invalid;
    QTest::newRow("angle of NaN") << Computation([] { VectorAngleDeg(-1, NaN); }) << FloatErrorKind::Invalid;
    QTest::newRow("ceiling beyond int") << Computation([] { CeilInt(1e10); }) << FloatErrorKind::Invalid;
    QTest::newRow("floor beyond int") << Computation([] { FloorInt(-1e10); }) << FloatErrorKind::Invalid;
    // The ceiling would be 2147483648, one more than INT_MAX. Together with the rows at the
    // integer limits this pins the border from both sides.
    QTest::newRow("ceiling just above the largest int")
        << Computation([] { CeilInt(2147483647.5); }) << FloatErrorKind::Invalid;
    QTest::newRow("ceiling of the int after the largest")
        << Computation([] { CeilInt(2147483648.0); }) << FloatErrorKind::Invalid;
    QTest::newRow("floor just below the smallest int")
        << Computation([] { FloorInt(-2147483648.5); }) << FloatErrorKind::Invalid;
    QTest::newRow("floor of the int before the smallest")
        << Computation([] { FloorInt(-2147483649.0); }) << FloatErrorKind::Invalid;
    QTest::newRow("S value of infinity") << Computation([] { SValueToMicrovolts(Infinity); }) << FloatErrorKind::Overflow;
}

void TestLevels::floatErrors()
{
    QFETCH(Computation, computation);
    QFETCH(FloatErrorKind, kind);

    const std::optional<FloatErrorKind> raised = RaisedFloatError(computation);
    QVERIFY2(raised, "no FloatError raised");
    QCOMPARE(*raised, kind);
}

// Each test source defines its own main function, so the three cannot be linked into one program.
QTEST_APPLESS_MAIN(TestLevels)
#include "tst_levels.moc"
