// SPDX-License-Identifier: GPL-3.0-or-later
// Locale-aware number text: parsing input fields and printf-like formatting with a given decimal separator.
#include "numbertext.h"

#include "floaterror.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

// Enough fraction digits to write any double exactly (the smallest subnormal has 1074).
constexpr int ExactFractionDigits = 1074;
// Below this power of ten the general format switches to exponent form.
constexpr int SmallestFixedExponent = -5;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A non-negative decimal number 0.d1d2d3... * 10^exponent; `digits` has no leading or trailing zeros
// and is empty for zero.
struct Decimal {
    std::string digits;
    int exponent = 0;

    // The digit that stands for 10^power.
    char DigitAt(int power) const
    {
        const int index = exponent - 1 - power;
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
    }
};

void StripTrailingZeros(Decimal& d)
{
    const auto last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
}

// The exact decimal value of |value|.
Decimal ExactDecimal(double value)
{
    char buffer[320 + ExactFractionDigits];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), std::fabs(value),
                                      std::chars_format::fixed, ExactFractionDigits);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto point = text.find('.');
    Decimal d;
    d.digits.assign(text.substr(0, point));
    d.digits.append(text.substr(point + 1));
    d.exponent = static_cast<int>(point);
    const auto firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return {};
    d.digits.erase(0, firstNonZero);
    d.exponent -= static_cast<int>(firstNonZero);
    StripTrailingZeros(d);
    return d;
}

// Keeps the first `count` significant digits; the rest rounds half away from zero. Because the digits
// are exact, a dropped part that starts with 5 is a tie or more.
Decimal RoundToDigits(Decimal d, int count)
{
    if (count >= static_cast<int>(d.digits.size()))
        return d;
    if (count < 0)
        return {};
    const bool roundUp = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (roundUp) {
        auto it = d.digits.rbegin();
        while (it != d.digits.rend() && *it == '9')
            *it++ = '0';
        if (it == d.digits.rend()) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++*it;
        }
    }
    StripTrailingZeros(d);
    if (d.digits.empty())
        d.exponent = 0;
    return d;
}

Decimal RoundToDecimals(const Decimal& d, int decimals)
{
    return RoundToDigits(d, d.exponent + decimals);
}

// The integer part and `decimals` fraction digits of an already rounded value.
std::string FixedDigits(const Decimal& d, int decimals, char decimalSeparator)
{
    std::string text;
    for (int power = d.exponent > 0 ? d.exponent - 1 : 0; power >= 0; --power)
        text += d.DigitAt(power);
    if (decimals > 0) {
        text += decimalSeparator;
        for (int power = -1; power >= -decimals; --power)
            text += d.DigitAt(power);
    }
    return text;
}

// Exponent form of a non-zero rounded value: "1,235E+4", "5E-6"; the mantissa has no trailing zeros.
std::string ExponentDigits(const Decimal& d, char decimalSeparator)
{
    std::string text(1, d.digits.front());
    if (d.digits.size() > 1) {
        text += decimalSeparator;
        text.append(d.digits, 1);
    }
    const int exponent = d.exponent - 1;
    text += exponent < 0 ? "E-" : "E+";
    text += std::to_string(std::abs(exponent));
    return text;
}

std::string WithSign(double value, std::string text)
{
    return value < 0 ? '-' + text : text;
}

// Beyond these powers of ten of the leading digit a number text is far outside the double range, whatever
// its digits: above, it overflows; below, it lies under half the smallest subnormal and reads as 0.
constexpr long long OverflowPower = 400;
constexpr long long UnderflowPower = -400;

// The exponent digits of a valid number text as a signed value, saturated at `limit`; a text cannot hold
// enough digits to bring a saturated exponent back into the double range.
long long ExponentValue(std::string_view exponent, long long limit)
{
    long long value = 0;
    for (char c : exponent) {
        if (IsDigit(c) && value <= limit)
            value = value * 10 + (c - '0');
    }
    return exponent.starts_with('-') ? -value : value;
}

} // namespace

std::optional<double> TextToFloat(std::string_view text, char decimalSeparator)
{
    text = TrimBlanks(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    const std::size_t mantissaStart = pos;
    std::size_t digitCount = 0;
    bool separatorSeen = false;
    for (; pos < text.size(); ++pos) {
        if (IsDigit(text[pos]))
            ++digitCount;
        else if (text[pos] == decimalSeparator && !separatorSeen)
            separatorSeen = true;
        else
            break;
    }
    const std::string_view mantissa = text.substr(mantissaStart, pos - mantissaStart);

    std::string_view exponent;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        const std::size_t exponentStart = ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const std::size_t exponentDigitsStart = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        if (pos == exponentDigitsStart)
            return std::nullopt;
        exponent = text.substr(exponentStart, pos - exponentStart);
    }
    if (pos != text.size())
        return std::nullopt;

    if (digitCount == 0) {
        // A separator on its own (with at most a sign) is read as zero.
        if (separatorSeen && exponent.empty())
            return 0.0;
        return std::nullopt;
    }

    // The value is 0.d1d2d3... * 10^(power + 1) with d1 the first significant digit. The power is exact for
    // any length of text, so that far out of range is decided here, and from_chars only ever sees a short
    // exponent (it knows only the point and no leading plus).
    const auto separatorAt = static_cast<long long>(std::min(mantissa.find(decimalSeparator), mantissa.size()));
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    const auto firstAt = static_cast<long long>(first);
    const long long digitPower = firstAt < separatorAt ? separatorAt - firstAt - 1 : separatorAt - firstAt;
    const long long limit = static_cast<long long>(text.size()) + OverflowPower;
    const long long power = digitPower + ExponentValue(exponent, limit);
    if (power > OverflowPower)
        return std::nullopt;
    if (power < UnderflowPower)
        return 0.0;

    std::string normalized(negative ? "-0." : "0.");
    for (char c : mantissa.substr(first)) {
        if (c != decimalSeparator)
            normalized += c;
    }
    normalized.erase(normalized.find_last_not_of('0') + 1);
    normalized += 'e';
    normalized += std::to_string(power + 1);

    double value = 0;
    const auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (power >= 0)
            return std::nullopt;
        return 0.0;
    }
    if (result.ec != std::errc() || result.ptr != normalized.data() + normalized.size())
        return std::nullopt;
    return value;
}

NumberTextProblem ReadProblem(std::string_view text, char decimalSeparator)
{
    if (TextToFloat(text, decimalSeparator))
        return NumberTextProblem::None;
    if (TrimBlanks(text).empty())
        return NumberTextProblem::Empty;
    // With every digit a zero the value is 0, which is never out of range: what still fails is the form.
    std::string zeroed(text);
    std::replace_if(zeroed.begin(), zeroed.end(), IsDigit, '0');
    if (TextToFloat(zeroed, decimalSeparator))
        return NumberTextProblem::OutOfRange;
    const char otherSeparator = decimalSeparator == ',' ? '.' : ',';
    if (TextToFloat(text, otherSeparator))
        return NumberTextProblem::OtherSeparator;
    return NumberTextProblem::NotANumber;
}

std::string FormatFixed(double value, int decimals, char decimalSeparator, int width)
{
    CheckFinite(value);
    decimals = std::max(decimals, 0);
    const Decimal rounded = RoundToDecimals(ExactDecimal(value), decimals);
    std::string text = WithSign(value, FixedDigits(rounded, decimals, decimalSeparator));
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string FormatGeneral(double value, int precision, char decimalSeparator)
{
    CheckFinite(value);
    precision = std::max(precision, 1);
    const Decimal rounded = RoundToDigits(ExactDecimal(value), precision);
    if (rounded.digits.empty())
        return "0";
    const int leadingPower = rounded.exponent - 1;
    if (rounded.exponent > precision || leadingPower < SmallestFixedExponent)
        return WithSign(value, ExponentDigits(rounded, decimalSeparator));
    const int decimals = std::max(0, static_cast<int>(rounded.digits.size()) - rounded.exponent);
    return WithSign(value, FixedDigits(rounded, decimals, decimalSeparator));
}

std::string FormatFixedPrecision(double value, int precision, int decimals, char decimalSeparator)
{
    CheckFinite(value);
    precision = std::max(precision, 1);
    decimals = std::max(decimals, 0);
    const Decimal exact = ExactDecimal(value);
    const Decimal rounded = RoundToDecimals(exact, decimals);
    if (rounded.exponent > precision)
        return WithSign(value, ExponentDigits(RoundToDigits(exact, precision), decimalSeparator));
    return WithSign(value, FixedDigits(rounded, decimals, decimalSeparator));
}

std::string FormatLogPrefix(int number)
{
    std::string text = std::to_string(number);
    if (text.size() < 6)
        text.insert(0, 6 - text.size(), ' ');
    return text + " --> ";
}
