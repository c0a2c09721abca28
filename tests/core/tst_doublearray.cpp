// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the value arrays and of the generators for chart data, grid and label positions.
#include "doublearray.h"
#include "floaterror.h"

#include <QtTest>

#include <limits>

namespace {

// 17 significant digits tell every double apart, so equal lists mean equal bits.
QStringList exact(const DoubleArray& values)
{
    // One text is kept per value, so a missing or surplus value fails the comparison just as a
    // changed bit does.
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 17);
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table for
// the slot without that ending, which then runs once per row. A new test must be declared here
// under the same naming.
class TestDoubleArray : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepRange_data();
    void stepRange();
    void stepRangeAccumulatesRounding();
    void stepRangeStopsWhenTheStepNoLongerMoves();
    void gridValues_data();
    void gridValues();
    void linearRange_data();
    void linearRange();
    void linearRangeForTheLimitChart();
    void generatorsRejectNonFiniteInput();
    void appendAndClear();
    void maxTextLength_data();
    void maxTextLength();
};

void TestDoubleArray::stepRange_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<DoubleArray>("values");

    QTest::newRow("end included") << 5.0 << 30.0 << 5.0 << DoubleArray{5, 10, 15, 20, 25, 30};
    // 8 + 2 = 10 would pass 9, so the list ends at 8 and the end itself is not added.
    QTest::newRow("end not reached exactly") << 0.0 << 9.0 << 2.0 << DoubleArray{0, 2, 4, 6, 8};
    // The start is expected even though it already lies above the end, so the result is not empty
    // here.
    QTest::newRow("start above end stands alone") << 3.0 << 1.0 << 1.0 << DoubleArray{3};
    QTest::newRow("start equal to end") << 2.0 << 2.0 << 1.0 << DoubleArray{2};
    QTest::newRow("negative start") << -10.0 << 10.0 << 10.0 << DoubleArray{-10, 0, 10};
    // Adding 0 or a negative step would never reach the end, so these two rows fix the result at
    // the start alone.
    QTest::newRow("zero step gives the start only") << 0.0 << 10.0 << 0.0 << DoubleArray{0};
    QTest::newRow("negative step gives the start only") << 0.0 << 10.0 << -1.0 << DoubleArray{0};
}

void TestDoubleArray::stepRange()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(DoubleArray, values);

    QCOMPARE(exact(StepRange(start, end, step)), exact(values));
}

void TestDoubleArray::stepRangeAccumulatesRounding()
{
    // Ten additions of 0.1 give a sum just below 1, so the value still counts as within the end
    // and the list has 11 entries. Computing start + i * step would give exactly 1 as the last
    // value and fail this test.
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    const DoubleArray values = StepRange(0, 1, 0.1);
    QCOMPARE(values.size(), std::size_t(11));
    QCOMPARE(QString::number(values.back(), 'g', 17), QString::number(sum, 'g', 17));
    QCOMPARE(QString::number(values.back(), 'g', 17), QStringLiteral("0.99999999999999989"));
    QVERIFY(values.back() == 0.9999999999999999);
}

void TestDoubleArray::stepRangeStopsWhenTheStepNoLongerMoves()
{
    // From 2^53 on, adding 1 no longer changes a double.
    const double big = 9007199254740992.0;
    // big - 1 + 1 gives big, but big + 1 rounds back to big. The end, 100 further on, is out of
    // reach, so the range must stop once a value repeats.
    QCOMPARE(exact(StepRange(big - 2, big + 100, 1)), exact(DoubleArray{big - 2, big - 1, big}));
}

void TestDoubleArray::gridValues_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("step");
    QTest::addColumn<DoubleArray>("values");

    QTest::newRow("zero then multiples") << 0.0 << 30.0 << 5.0 << DoubleArray{0, 5, 10, 15, 20, 25, 30};
    QTest::newRow("first equal to the step") << 5.0 << 30.0 << 5.0 << DoubleArray{5, 10, 15, 20, 25, 30};
    // A first value smaller than the step, whatever its sign, is followed by the multiples of the
    // step: 0.5 leads to 1, 2, 3 and not to 1.5, 2.5.
    QTest::newRow("small first stands alone") << 0.5 << 3.0 << 1.0 << DoubleArray{0.5, 1, 2, 3};
    QTest::newRow("small negative first stands alone") << -0.5 << 3.0 << 1.0 << DoubleArray{-0.5, 1, 2, 3};
    // From a first value at least as large as the step, counting goes on from that value: 10 + 5 =
    // 15.
    QTest::newRow("large first, step 5")
        << 10.0 << 50.0 << 5.0 << DoubleArray{10, 15, 20, 25, 30, 35, 40, 45, 50};
    QTest::newRow("large first, step 10") << 10.0 << 50.0 << 10.0 << DoubleArray{10, 20, 30, 40, 50};
    QTest::newRow("large negative first") << -10.0 << 10.0 << 10.0 << DoubleArray{-10, 0, 10};
    QTest::newRow("zero step gives the first only") << 0.0 << 30.0 << 0.0 << DoubleArray{0};
    QTest::newRow("negative step gives the first only") << 3.0 << 30.0 << -5.0 << DoubleArray{3};
}

void TestDoubleArray::gridValues()
{
    QFETCH(double, first);
    QFETCH(double, end);
    QFETCH(double, step);
    QFETCH(DoubleArray, values);

    QCOMPARE(exact(GridValues(first, end, step)), exact(values));
}

void TestDoubleArray::linearRange_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<DoubleArray>("values");

    QTest::newRow("two values are the ends") << 2 << 1.0 << 29.99 << DoubleArray{1, 29.99};
    // Neither 0.1 nor 0.7 is exact in binary, so this row catches an end that is reached only
    // approximately through rounded arithmetic.
    QTest::newRow("ends with awkward binary values") << 2 << 0.1 << 0.7 << DoubleArray{0.1, 0.7};
    QTest::newRow("falling range") << 3 << 10.0 << 0.0 << DoubleArray{10, 5, 0};
    QTest::newRow("five values") << 5 << 0.0 << 1.0 << DoubleArray{0, 0.25, 0.5, 0.75, 1};
    QTest::newRow("count 0 is empty") << 0 << 1.0 << 2.0 << DoubleArray{};
    QTest::newRow("negative count is empty") << -3 << 1.0 << 2.0 << DoubleArray{};
    // With one value, count - 1 is 0 and no spacing can be divided out; the start is the expected
    // answer.
    QTest::newRow("count 1 gives the start") << 1 << 1.0 << 2.0 << DoubleArray{1};
}

void TestDoubleArray::linearRange()
{
    QFETCH(int, count);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(DoubleArray, values);

    QCOMPARE(exact(LinearRange(count, from, to)), exact(values));
}

void TestDoubleArray::linearRangeForTheLimitChart()
{
    const DoubleArray values = LinearRange(500, 1, 29.99);
    QCOMPARE(values.size(), std::size_t(500));
    QVERIFY(values.front() == 1);
    QVERIFY(values.back() == 29.99);
    // 500 values have 499 gaps of 28.99 / 499, about 0.0581. The ends are compared exactly above,
    // while the gaps get a tolerance because each inner value is rounded.
    for (std::size_t i = 1; i < values.size(); ++i)
        QVERIFY(std::fabs(values[i] - values[i - 1] - 28.99 / 499) < 1e-12);
}

void TestDoubleArray::generatorsRejectNonFiniteInput()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The non-finite value takes a different place from call to call: start, end, step and upper
    // end. An infinite end could never be passed by adding steps, and comparisons with NaN are
    // false, so a loop condition alone would not report them.
    QVERIFY_THROWS_EXCEPTION(FloatError, StepRange(nan, 1, 0.1));
    QVERIFY_THROWS_EXCEPTION(FloatError, StepRange(0, inf, 1));
    QVERIFY_THROWS_EXCEPTION(FloatError, GridValues(0, 30, nan));
    QVERIFY_THROWS_EXCEPTION(FloatError, LinearRange(10, 0, inf));
}

void TestDoubleArray::appendAndClear()
{
    DoubleArray numbers;
    // AppendValue returns the index of the new entry: 0 in an empty array, and 4 for 5.0 after
    // 1.5, 2, 3 and 4.
    QCOMPARE(AppendValue(numbers, 1.5), 0);
    for (double value : {2.0, 3.0, 4.0})
        AppendValue(numbers, value);
    QCOMPARE(AppendValue(numbers, 5.0), 4);
    AppendArray(numbers, DoubleArray{6, 7});
    QCOMPARE(exact(numbers), exact(DoubleArray{1.5, 2, 3, 4, 5, 6, 7}));
    ClearArray(numbers);
    QVERIFY(numbers.empty());

    StringArray texts;
    QCOMPARE(AppendValue(texts, "a"), 0);
    QCOMPARE(AppendValue(texts, "b"), 1);
    ClearArray(texts);
    QVERIFY(texts.empty());

    ColorArray colors;
    QCOMPARE(AppendValue(colors, MakeColor(255, 0, 0)), 0);
    // Red takes the highest of the three colour bytes, so (255, 0, 0) becomes 0xFF0000.
    QCOMPARE(colors.front(), ColorValue(0xFF0000));
    ClearArray(colors);
    QVERIFY(colors.empty());
}

void TestDoubleArray::maxTextLength_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("length");

    QTest::newRow("longest first") << QStringList{"abc", "", "de"} << 3;
    QTest::newRow("longest last") << QStringList{"a", "Grenzwert"} << 9;
    QTest::newRow("empty array") << QStringList{} << 0;
    // "Störer" has 6 characters but 7 bytes in UTF-8, so a count of bytes would fail here.
    QTest::newRow("umlauts count once") << QStringList{QStringLiteral("Störer"), "abc"} << 6;
    QTest::newRow("micro sign counts once") << QStringList{QStringLiteral("dB(µV/m)")} << 8;
}

void TestDoubleArray::maxTextLength()
{
    QFETCH(QStringList, texts);
    QFETCH(int, length);

    // toStdString converts to UTF-8, so the array holds bytes and MaxTextLength has to count
    // characters itself.
    StringArray array;
    for (const QString& text : texts)
        AppendValue(array, text.toStdString());
    QCOMPARE(MaxTextLength(array), length);
}

// The tests need neither an event loop nor an application object, so this main creates none.
QTEST_APPLESS_MAIN(TestDoubleArray)
#include "tst_doublearray.moc"
