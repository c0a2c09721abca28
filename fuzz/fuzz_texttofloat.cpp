// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: text to number under both decimal separators, checked against an independent reading.
#include "numbertext.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Compares the character itself, so neither the C locale nor a negative char from a non-ASCII byte
// matters, as both could with std::isdigit.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

[[noreturn]] void Fail(const char* what, std::string_view text, char separator)
{
    // The view need not end in a null character, so its length goes along as the precision.
    std::fprintf(stderr, "%s: separator '%c', text \"%.*s\"\n", what, separator, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// What the conversion must give, read with a grammar of its own and the C library's strtod.
struct Expected {
    bool valid = false;
    double value = 0;
    bool underflow = false;  // below the normal range: 0 or the subnormal are both right
};

// Checks the grammar by hand and copies the accepted characters into `normalized`, with '.' for
// the separator, so that strtod only ever sees well-formed text. With ',' the text " 1,5e3 "
// becomes "1.5e3" and gives 1500. A default-constructed Expected stands for a rejected text.
Expected Reference(std::string_view text, char separator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Only spaces are trimmed; a tab stays, fits no part of the grammar and gets the text
    // rejected.
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    std::string normalized;
    std::size_t pos = begin;
    if (pos < end && (text[pos] == '+' || text[pos] == '-'))
        normalized += text[pos++];
    std::size_t digits = 0;
    bool separatorSeen = false;
    while (pos < end) {
        if (IsDigit(text[pos])) {
            ++digits;
            normalized += text[pos];
        } else if (text[pos] == separator && !separatorSeen) {
            separatorSeen = true;
            normalized += '.';
        } else {
            // A second separator also ends the mantissa: "1,2,3" stops at the second comma, and
            // the leftover ",3" is rejected below.
            break;
        }
        ++pos;
    }
    bool exponent = false;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        exponent = true;
        normalized += text[pos++];
        if (pos < end && (text[pos] == '+' || text[pos] == '-'))
            normalized += text[pos++];
        const std::size_t exponentDigits = pos;
        while (pos < end && IsDigit(text[pos]))
            normalized += text[pos++];
        // An exponent needs at least one digit, so "1e" and "1e+" are no numbers.
        if (pos == exponentDigits)
            return {};
    }
    if (pos != end)
        return {};
    // Without mantissa digits, a separator alone or after a sign counts as 0, while an empty text,
    // a lone sign or ",e5" is rejected.
    if (digits == 0) {
        if (separatorSeen && !exponent)
            return {true, 0.0, false};
        return {};
    }

    // strtod sets errno on a range error but never clears it, so an old ERANGE would pass for a
    // new one.
    errno = 0;
    const double value = std::strtod(normalized.c_str(), nullptr);
    // ERANGE covers both ends of the range: 1e999 overflows and is rejected, 1e-400 underflows and
    // stays valid.
    if (errno == ERANGE && std::isinf(value))
        return {};
    return {true, value, errno == ERANGE || (value != 0 && std::fabs(value) < DBL_MIN)};
}

// Exchanges both characters in one pass, so a character foreign to one locale stays foreign to the
// other: "1.2,3" becomes "1,2.3".
std::string SwapSeparators(std::string_view text)
{
    std::string swapped(text);
    for (char& c : swapped) {
        if (c == ',')
            c = '.';
        else if (c == '.')
            c = ',';
    }
    return swapped;
}

// Two rejections agree; two numbers agree by ==, which takes 0 and -0 as equal.
bool SameResult(const std::optional<double>& a, const std::optional<double>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || *a == *b;
}

// Fixed texts of a value read back to within half a unit of their last place and the double spacing there.
void CheckFixedRoundTrip(double value, int decimals, char separator)
{
    const std::string text = FormatFixed(value, decimals, separator);
    const std::optional<double> back = TextToFloat(text, separator);
    if (!back)
        Fail("fixed text does not read back", text, separator);
    // Half a unit covers the rounding of the text, e.g. 1.234 shown as 1,23 with two decimals; the
    // spacing covers large values, where neighbouring doubles lie further apart than that.
    const long double spacing = std::fmax(std::fabs(std::nextafter(value, HUGE_VAL) - value),
                                          std::fabs(std::nextafter(*back, HUGE_VAL) - *back));
    const long double allowed = 0.5L * std::pow(10.0L, -decimals) + spacing;
    if (std::fabs(static_cast<long double>(*back) - value) > allowed)
        Fail("fixed text reads back to another value", text, separator);
    // Needs `decimals` of at least 1, since a text without a separator fails here.
    const std::size_t at = text.find(separator);
    if (at == std::string::npos || text.size() - at - 1 != static_cast<std::size_t>(decimals))
        Fail("fixed text has the wrong number of decimals", text, separator);
}

void CheckValue(std::string_view text, char separator)
{
    const std::optional<double> value = TextToFloat(text, separator);
    if (value && !std::isfinite(*value))
        Fail("conversion gave a value that is not finite", text, separator);

    // Only the separator character tells the locales apart.
    const char other = separator == ',' ? '.' : ',';
    if (!SameResult(value, TextToFloat(SwapSeparators(text), other)))
        Fail("the other separator reads the swapped text differently", text, separator);

    const Expected expected = Reference(text, separator);
    if (value.has_value() != expected.valid)
        Fail(value ? "accepted a text that is no number" : "rejected a number", text, separator);
    // Both readings agree on the rejection, so no value is left to compare; below here `value` is
    // set and finite.
    if (!value)
        return;
    const bool matches = *value == expected.value || (expected.underflow && *value == 0);
    if (!matches)
        Fail("value differs from the correctly rounded one", text, separator);

    // 17 significant digits identify every finite double, so this round trip has to be exact,
    // unlike the fixed ones below.
    const std::string general = FormatGeneral(*value, 17, separator);
    const std::optional<double> back = TextToFloat(general, separator);
    if (!back || *back != *value)
        Fail("17 significant digits do not read back exactly", general, separator);
    for (const int decimals : {1, 2, 3})
        CheckFixedRoundTrip(*value, decimals, separator);
}

} // namespace

// The first byte picks the decimal separator, the rest is the typed text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The lowest bit decides, so a readable input works too: "11.5" starts with '1' (odd) and
    // tests "1.5" with '.', "01,5" tests "1,5" with ','.
    const char separator = (data[0] & 1) ? '.' : ',';
    CheckValue(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), separator);
    return 0;
}
