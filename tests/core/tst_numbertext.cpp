// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of reading number texts and of the printf-like number formats with either decimal separator.
#include "floaterror.h"
#include "numbertext.h"

#include <QtTest>

#include <limits>

namespace {

// With 17 significant digits different finite doubles give different texts, so a parsed value that
// is off by its last bit fails.
QString exact(double value)
{
    return QString::number(value, 'g', 17);
}

} // namespace

// The reading tests pin which texts count as numbers and what kind of problem the others have. The
// format tests pin rounding, sign, padding and the switch to exponent form. The separator is
// passed to each call as an argument, so the expected texts do not depend on the system's locale.
class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textToFloat_data();
    void textToFloat();
    void readProblem_data();
    void readProblem();
    void formatFixed_data();
    void formatFixed();
    void formatFixedWritesLargeValuesInFull();
    void formatGeneral_data();
    void formatGeneral();
    void formatFixedPrecision_data();
    void formatFixedPrecision();
    void formatLogPrefix_data();
    void formatLogPrefix();
    void formatsRejectNonFiniteValues();
};

void TestNumberText::textToFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");

    QTest::newRow("de default gain") << "2,15" << ',' << true << 2.15;
    QTest::newRow("de blanks around") << "  2,15   " << ',' << true << 2.15;
    QTest::newRow("de whole number") << "50" << ',' << true << 50.0;
    QTest::newRow("de minus sign") << "-3,5" << ',' << true << -3.5;
    QTest::newRow("de plus sign") << "+3,5" << ',' << true << 3.5;
    QTest::newRow("de exponent") << "1,5e3" << ',' << true << 1500.0;
    QTest::newRow("de capital exponent with sign") << "1,5E-3" << ',' << true << 0.0015;
    QTest::newRow("de exponent with plus") << "1e+2" << ',' << true << 100.0;
    // Digits may be absent on either side of the separator, and even on both: a lone separator
    // reads as 0, with a sign or blanks around it too. Adding an exponent to it, as in ",e5"
    // below, makes it invalid.
    QTest::newRow("de trailing separator") << "5," << ',' << true << 5.0;
    QTest::newRow("de leading separator") << ",5" << ',' << true << 0.5;
    QTest::newRow("de lone separator") << "," << ',' << true << 0.0;
    QTest::newRow("de lone separator with sign") << "-," << ',' << true << 0.0;
    QTest::newRow("de lone separator with blanks") << " , " << ',' << true << 0.0;
    // The other separator is neither accepted as a decimal point nor skipped as a grouping mark.
    // Skipping it would turn "2.15" into 215.
    QTest::newRow("de point is not the separator") << "2.15" << ',' << false << 0.0;
    QTest::newRow("de thousands grouping") << "1.000,5" << ',' << false << 0.0;
    QTest::newRow("de two separators") << "1,2,3" << ',' << false << 0.0;
    QTest::newRow("de empty") << "" << ',' << false << 0.0;
    QTest::newRow("de blank") << "   " << ',' << false << 0.0;
    QTest::newRow("de letters") << "abc" << ',' << false << 0.0;
    // The whole text has to be a number, apart from blanks around it; a valid beginning such as
    // "10" is not enough.
    QTest::newRow("de number with unit") << "10 MHz" << ',' << false << 0.0;
    QTest::newRow("de blank inside") << "1 000" << ',' << false << 0.0;
    QTest::newRow("de two signs") << "--1" << ',' << false << 0.0;
    QTest::newRow("de sign only") << "-" << ',' << false << 0.0;
    QTest::newRow("de exponent without digits") << "1e" << ',' << false << 0.0;
    QTest::newRow("de exponent sign without digits") << "1e-" << ',' << false << 0.0;
    QTest::newRow("de exponent without mantissa") << "e5" << ',' << false << 0.0;
    QTest::newRow("de separator with exponent only") << ",e5" << ',' << false << 0.0;
    QTest::newRow("de fraction in exponent") << "1e2,5" << ',' << false << 0.0;
    // The C library's strtod accepts "inf", "nan" and hexadecimal numbers, so a reader handing its
    // text straight to it would let these rows through.
    QTest::newRow("de infinity") << "inf" << ',' << false << 0.0;
    QTest::newRow("de not a number") << "nan" << ',' << false << 0.0;
    QTest::newRow("de hexadecimal") << "0x10" << ',' << false << 0.0;
    QTest::newRow("de largest double") << "1,7976931348623157e308" << ',' << true << 1.7976931348623157e308;
    QTest::newRow("de overflow") << "1,8e308" << ',' << false << 0.0;
    QTest::newRow("de overflow by digits") << ("1" + QString(400, QLatin1Char('0'))) << ',' << false << 0.0;
    // An exponent of twenty nines does not fit a 64-bit integer. It must neither wrap around nor
    // fail differently: with a plus it is beyond the range, and with a minus, three rows further
    // down, it reads as 0.
    QTest::newRow("de overflow with huge exponent") << "1e99999999999999999999" << ',' << false << 0.0;
    // The two ends of the range are treated differently: too large a number does not convert,
    // while too small a one converts to 0.
    QTest::newRow("de underflow gives 0") << "1e-400" << ',' << true << 0.0;
    QTest::newRow("de negative underflow gives 0") << "-2,5e-400" << ',' << true << 0.0;
    QTest::newRow("de underflow with huge exponent") << "1e-99999999999999999999" << ',' << true << 0.0;
    // The exponent alone does not decide the range; the position of the digits counts too.
    // 1000e-330 is 1e-327 and becomes 0, 0,001e312 is 1e309 and fails, and 0,00001e310 is 1e305
    // and converts although 1e310 would not.
    QTest::newRow("de whole digits still underflow") << "1000e-330" << ',' << true << 0.0;
    QTest::newRow("de fraction digits still overflow") << "0,001e312" << ',' << false << 0.0;
    QTest::newRow("de leading zeros scaled into range") << "0,00001e310" << ',' << true << 1e305;
    // Values below the smallest normal double, about 2.2e-308, keep their reduced precision and
    // are not flushed to 0.
    QTest::newRow("de subnormal kept") << "1e-310" << ',' << true << 1e-310;
    // The power of ten is exact for any length of text: a million digits do not move the range limits.
    QTest::newRow("de million fraction zeros, then beyond the range")
        << ("0," + QString(1000000, QLatin1Char('0')) + "1e1000400") << ',' << false << 0.0;
    QTest::newRow("de two million whole zeros, then below the range")
        << ("1" + QString(2000000, QLatin1Char('0')) + "e-2001000") << ',' << true << 0.0;
    // The first nonzero digit stands at decimal place 1000001, so the exponent 1000001 moves it
    // just in front of the separator and gives 1,5. Clamping the exponent or cutting off the
    // digits would break this.
    QTest::newRow("de million fraction zeros scaled back to 1,5")
        << ("0," + QString(1000000, QLatin1Char('0')) + "15e1000001") << ',' << true << 1.5;
    QTest::newRow("de two million whole zeros scaled back to 1")
        << ("1" + QString(2000000, QLatin1Char('0')) + "e-2000000") << ',' << true << 1.0;
    // The digits are far more than a double can hold, yet the result has to be the double nearest
    // to their full value, the same one that 10.0 / 3 gives.
    QTest::newRow("de million significant digits round correctly")
        << ("0," + QString(1000000, QLatin1Char('3')) + "e1") << ',' << true << 10.0 / 3;
    QTest::newRow("en default gain") << "2.15" << '.' << true << 2.15;
    QTest::newRow("en blanks, sign and exponent") << " -0.5e1 " << '.' << true << -5.0;
    QTest::newRow("en comma is not the separator") << "2,15" << '.' << false << 0.0;
    QTest::newRow("en lone separator") << "." << '.' << true << 0.0;
    QTest::newRow("en thousands grouping") << "1,000.5" << '.' << false << 0.0;
}

void TestNumberText::textToFloat()
{
    QFETCH(QString, text);
    QFETCH(char, separator);
    QFETCH(bool, converts);
    QFETCH(double, value);

    const std::optional<double> result = TextToFloat(text.toStdString(), separator);
    // Whether the text converts is compared before the value, since an empty optional must not be
    // dereferenced. The 0.0 in the failing rows is not looked at.
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(exact(*result), exact(value));
}

void TestNumberText::readProblem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<char>("separator");
    // The enum travels as an int, so it needs no registration as a column type; a failure then
    // prints the number of the problem.
    QTest::addColumn<int>("problem");

    QTest::newRow("de 7,1 reads") << "7,1" << ',' << int(NumberTextProblem::None);
    // OtherSeparator is reported for a text with the wrong one of the two separators, so a message
    // can name the actual mistake.
    QTest::newRow("de 7.1 has the point") << "7.1" << ',' << int(NumberTextProblem::OtherSeparator);
    QTest::newRow("de 40.5 has the point") << "40.5" << ',' << int(NumberTextProblem::OtherSeparator);
    QTest::newRow("en 2,15 has the comma") << "2,15" << '.' << int(NumberTextProblem::OtherSeparator);
    QTest::newRow("de empty") << "" << ',' << int(NumberTextProblem::Empty);
    QTest::newRow("de blanks only") << "   " << ',' << int(NumberTextProblem::Empty);
    QTest::newRow("de pasted with its unit") << " 21,074 MHz" << ',' << int(NumberTextProblem::NotANumber);
    QTest::newRow("de level with its unit") << "40 dB" << ',' << int(NumberTextProblem::NotANumber);
    QTest::newRow("de letters") << "abc" << ',' << int(NumberTextProblem::NotANumber);
    // Repeating the correct separator is NotANumber, since no exchange of separators would help.
    QTest::newRow("de two commas") << "1,2,3" << ',' << int(NumberTextProblem::NotANumber);
    // The text is well formed, so it is told apart from NotANumber. Underflow is no problem at
    // all, which agrees with TextToFloat giving 0 for it.
    QTest::newRow("de beyond the double range") << "1,8e308" << ',' << int(NumberTextProblem::OutOfRange);
    QTest::newRow("de 400 digits") << ("1" + QString(400, QLatin1Char('0'))) << ','
                                   << int(NumberTextProblem::OutOfRange);
    QTest::newRow("de underflow reads as 0") << "1e-400" << ',' << int(NumberTextProblem::None);
}

void TestNumberText::readProblem()
{
    QFETCH(QString, text);
    QFETCH(char, separator);
    // QTEST fetches the expected value from the named column itself, so "problem" has no QFETCH.
    QTEST(int(ReadProblem(text.toStdString(), separator)), "problem");
}

void TestNumberText::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("width");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");

    // The double 0.125 is an exact tie, and ties go away from zero. Rounding half to even, as many
    // printf implementations do, would give 0,12.
    QTest::newRow("de 0,125 rounds up") << 0.125 << 2 << 0 << ',' << "0,13";
    QTest::newRow("en 0.125 rounds up") << 0.125 << 2 << 0 << '.' << "0.13";
    QTest::newRow("de -0,125 rounds away from zero") << -0.125 << 2 << 0 << ',' << "-0,13";
    QTest::newRow("de 2,5 without decimals") << 2.5 << 0 << 0 << ',' << "3";
    QTest::newRow("de -2,5 without decimals") << -2.5 << 0 << 0 << ',' << "-3";
    QTest::newRow("de 0,5 without decimals") << 0.5 << 0 << 0 << ',' << "1";
    QTest::newRow("de 0,25 to one decimal") << 0.25 << 1 << 0 << ',' << "0,3";
    // Rounding goes by the exact binary value and not by the decimal literal. The double nearest
    // to 2.675 is about 2.67499999999999982, so it is no tie and goes down. Adding a small
    // correction before rounding would break this row and the next two, while 0.05 lies slightly
    // above its tie and goes up.
    QTest::newRow("de 2,675 lies below the tie") << 2.675 << 2 << 0 << ',' << "2,67";
    QTest::newRow("de 1,005 lies below the tie") << 1.005 << 2 << 0 << ',' << "1,00";
    QTest::newRow("de 0,15 lies below the tie") << 0.15 << 1 << 0 << ',' << "0,1";
    QTest::newRow("de 0,05 lies above the tie") << 0.05 << 1 << 0 << ',' << "0,1";
    QTest::newRow("de carry through nines") << 9.9951 << 2 << 0 << ',' << "10,00";
    QTest::newRow("de carry into a new digit") << 999.5 << 0 << 0 << ',' << "1000";
    QTest::newRow("de receiver level") << 33.979400086720375 << 2 << 0 << ',' << "33,98";
    QTest::newRow("de path loss") << -26.427 << 1 << 0 << ',' << "-26,4";
    QTest::newRow("en path loss") << -26.427 << 1 << 0 << '.' << "-26.4";
    QTest::newRow("de small positive rounds to zero") << 0.04 << 1 << 0 << ',' << "0,0";
    // A negative value that rounds to zero keeps its minus sign, but negative zero itself is shown
    // without one.
    QTest::newRow("de small negative keeps its sign") << -0.04 << 1 << 0 << ',' << "-0,0";
    QTest::newRow("de -0,06 to one decimal") << -0.06 << 1 << 0 << ',' << "-0,1";
    QTest::newRow("de negative zero shows as zero") << -0.0 << 2 << 0 << ',' << "0,00";
    QTest::newRow("de zero") << 0.0 << 2 << 0 << ',' << "0,00";
    QTest::newRow("de smallest subnormal") << 5e-324 << 2 << 0 << ',' << "0,00";
    QTest::newRow("de exact binary expansion") << 0.1 << 20 << 0 << ',' << "0,10000000000000000555";
    QTest::newRow("de large whole number") << 1e20 << 2 << 0 << ',' << "100000000000000000000,00";
    // The width counts the whole text including the separator, and blanks fill it from the left:
    // "29,990" has six characters and gets two. It is a minimum, so a longer text is not cut.
    QTest::newRow("de table frequency %8.3f") << 29.99 << 3 << 8 << ',' << "  29,990";
    QTest::newRow("de table limit %5.1f") << 27.0 << 1 << 5 << ',' << " 27,0";
    QTest::newRow("de table limit -99 fills %5.1f") << -99.0 << 1 << 5 << ',' << "-99,0";
    QTest::newRow("en table frequency %8.3f") << 1.0 << 3 << 8 << '.' << "   1.000";
    QTest::newRow("de wider than the width") << 123456.789 << 3 << 8 << ',' << "123456,789";
}

void TestNumberText::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(int, width);
    QFETCH(char, separator);
    QFETCH(QString, text);

    // The call takes the separator before the width, the reverse of the column order. Both convert
    // to each other implicitly, so a swap would compile.
    QCOMPARE(QString::fromStdString(FormatFixed(value, decimals, separator, width)), text);
}

void TestNumberText::formatFixedWritesLargeValuesInFull()
{
    const std::string text = FormatFixed(std::numeric_limits<double>::max(), 1, ',');
    // The largest double has 309 digits before the separator; the separator and one decimal add
    // two more. A fixed-size buffer meant for ordinary values would be too short.
    QCOMPARE(text.size(), std::size_t(309 + 2));
    QCOMPARE(QString::fromStdString(text.substr(0, 17)), QStringLiteral("17976931348623157"));
    QCOMPARE(QString::fromStdString(text.substr(text.size() - 2)), QStringLiteral(",0"));
}

void TestNumberText::formatGeneral_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("de whole 5") << 5.0 << ',' << "5";
    QTest::newRow("de whole 30") << 30.0 << ',' << "30";
    QTest::newRow("de 2,5") << 2.5 << ',' << "2,5";
    QTest::newRow("en 2.5") << 2.5 << '.' << "2.5";
    QTest::newRow("de scaled 0,005 times 1000") << 0.005 * 1000 << ',' << "5";
    QTest::newRow("de one third") << 1.0 / 3 << ',' << "0,3333";
    QTest::newRow("de two thirds") << 2.0 / 3 << ',' << "0,6667";
    // Four significant digits hide the noise of 0.30000000000000004, and the trailing zeros this
    // leaves are dropped.
    QTest::newRow("de sum with binary noise") << 0.1 + 0.2 << ',' << "0,3";
    QTest::newRow("de 29,99") << 29.99 << ',' << "29,99";
    QTest::newRow("de four integer digits") << 9999.0 << ',' << "9999";
    QTest::newRow("de tie rounds away") << 1234.5 << ',' << "1235";
    // More than four digits before the separator switch to exponent form. 12345 is 1.2345E+4, an
    // exact tie at four significant digits, so it goes away from zero to 1,235E+4.
    QTest::newRow("de five integer digits") << 12345.0 << ',' << "1,235E+4";
    QTest::newRow("en five integer digits") << 12345.0 << '.' << "1.235E+4";
    // The form is chosen after rounding: 9999.5 has four integer digits but rounds to 10000, which
    // has five. Choosing before rounding would print "10000".
    QTest::newRow("de rounding reaches five digits") << 9999.5 << ',' << "1E+4";
    QTest::newRow("de hundred thousand") << 100000.0 << ',' << "1E+5";
    QTest::newRow("de negative") << -2.5 << ',' << "-2,5";
    QTest::newRow("de negative large") << -12345.0 << ',' << "-1,235E+4";
    QTest::newRow("de zero") << 0.0 << ',' << "0";
    QTest::newRow("de negative zero") << -0.0 << ',' << "0";
    // Small values stay in fixed notation down to 0,00001; below that the exponent form takes
    // over, as 1,234E-6 shows.
    QTest::newRow("de smallest fixed magnitude") << 0.00001 << ',' << "0,00001";
    QTest::newRow("de small with four digits") << 0.00001234 << ',' << "0,00001234";
    QTest::newRow("de very small") << 0.000001234 << ',' << "1,234E-6";
    QTest::newRow("de tiny") << 1e-300 << ',' << "1E-300";
}

void TestNumberText::formatGeneral()
{
    QFETCH(double, value);
    QFETCH(char, separator);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatGeneral(value, 4, separator)), text);
}

void TestNumberText::formatFixedPrecision_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("de label 40") << 40.0 << 3 << 0 << ',' << "40";
    QTest::newRow("de label -5") << -5.0 << 3 << 0 << ',' << "-5";
    QTest::newRow("de label 0") << 0.0 << 3 << 0 << ',' << "0";
    QTest::newRow("de label 100") << 100.0 << 3 << 0 << ',' << "100";
    QTest::newRow("de label -100") << -100.0 << 3 << 0 << ',' << "-100";
    QTest::newRow("de label 999") << 999.0 << 3 << 0 << ',' << "999";
    QTest::newRow("de label 2,5 rounds away") << 2.5 << 3 << 0 << ',' << "3";
    QTest::newRow("de label -0,4 keeps its sign") << -0.4 << 3 << 0 << ',' << "-0";
    // The precision limits the digits before the separator after rounding. 99.5 becomes 100 and
    // still fits into three, while 999.5 further down becomes 1000 and turns into 1E+3.
    QTest::newRow("de label 99,5 reaches three digits") << 99.5 << 3 << 0 << ',' << "100";
    // In exponent form the precision gives the number of significant digits, and the requested
    // decimals no longer apply: 1234 with precision 3 becomes 1,23E+3.
    QTest::newRow("de label 1234 in exponent form") << 1234.0 << 3 << 0 << ',' << "1,23E+3";
    QTest::newRow("en label 1234 in exponent form") << 1234.0 << 3 << 0 << '.' << "1.23E+3";
    QTest::newRow("de label -1234 in exponent form") << -1234.0 << 3 << 0 << ',' << "-1,23E+3";
    QTest::newRow("de label 999,5 rounds to four digits") << 999.5 << 3 << 0 << ',' << "1E+3";
    QTest::newRow("de label 1000") << 1000.0 << 3 << 0 << ',' << "1E+3";
    QTest::newRow("de one decimal") << 12.25 << 5 << 1 << ',' << "12,3";
}

void TestNumberText::formatFixedPrecision()
{
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, decimals);
    QFETCH(char, separator);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatFixedPrecision(value, precision, decimals, separator)), text);
}

void TestNumberText::formatLogPrefix_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");

    QTest::newRow("first line") << 1 << "     1 --> ";
    QTest::newRow("zero") << 0 << "     0 --> ";
    QTest::newRow("six digits fill the field") << 123456 << "123456 --> ";
    // Six is only the minimum width of the number; a longer one pushes the arrow to the right and
    // loses no digit. A minus sign takes up one of the six places.
    QTest::newRow("seven digits written in full") << 1000000 << "1000000 --> ";
    QTest::newRow("negative") << -5 << "    -5 --> ";
}

void TestNumberText::formatLogPrefix()
{
    QFETCH(int, number);
    QFETCH(QString, text);

    QCOMPARE(QString::fromStdString(FormatLogPrefix(number)), text);
}

void TestNumberText::formatsRejectNonFiniteValues()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each formatter gets one non-finite value and must throw instead of writing a text such as
    // "nan" or "inf". Only the exception type is checked here, not its FloatErrorKind.
    QVERIFY_THROWS_EXCEPTION(FloatError, FormatFixed(nan, 2, ','));
    QVERIFY_THROWS_EXCEPTION(FloatError, FormatGeneral(inf, 4, ','));
    QVERIFY_THROWS_EXCEPTION(FloatError, FormatFixedPrecision(-inf, 3, 0, ','));
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
