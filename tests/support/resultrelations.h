// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: what the shown results of one complete computation must say about each other, read from the
// texts alone; each printed number stands for the range of values that its decimals leave open.
#pragma once

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// The values a printed number may stand for.
struct ShownRange {
    long double low = 0;
    long double high = 0;
};

// Reading a printed number back and the program's own rounding leave relative errors far below this;
// a wrong formula or sign is off by far more.
constexpr long double RelativeSlack = 1e-12L;
constexpr long double AbsoluteSlack = 1e-9L;

// The printed value within half a unit of its last decimal, on the side of zero that its sign tells (the
// formats print a minus sign for every negative value, so "-0,0" is below zero and "0,0" is not).
inline std::optional<ShownRange> RangeOf(std::string_view text, std::string_view unit, int decimals, char separator)
{
    if (!text.ends_with(unit))
        return std::nullopt;
    const std::string_view number = text.substr(0, text.size() - unit.size());
    const std::optional<double> value = TextToFloat(number, separator);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    const long double margin = 0.5L * std::pow(10.0L, -decimals) + RelativeSlack * std::fabs(*value);
    ShownRange range{*value - margin, *value + margin};
    if (number.starts_with('-'))
        range.high = std::min(range.high, 0.0L);
    else
        range.low = std::max(range.low, 0.0L);
    return range;
}

// The level 20·log10 x of the values in a range; the program gives the level 0 to a value that is not positive.
inline ShownRange LevelOf(ShownRange linear)
{
    const auto level = [](long double x) { return 20 * std::log10(x); };
    if (linear.low > 0)
        return {level(linear.low), level(linear.high)};
    if (linear.high > 0)
        return {-std::numeric_limits<long double>::infinity(), std::max(0.0L, level(linear.high))};
    return {0, 0};
}

inline ShownRange Minus(ShownRange a, ShownRange b)
{
    return {a.low - b.high, a.high - b.low};
}

inline ShownRange Plus(ShownRange a, long double b)
{
    return {a.low + b, a.high + b};
}

inline bool Overlap(ShownRange a, ShownRange b)
{
    return a.low <= b.high + AbsoluteSlack && b.low <= a.high + AbsoluteSlack;
}

// A field level shown in dB(µV/m), or in µV/m and turned into its level.
inline std::optional<ShownRange> FieldLevelOf(std::string_view text, bool linear, int decimals, char separator)
{
    if (!linear)
        return RangeOf(text, " dB(µV/m)", decimals, separator);
    const std::optional<ShownRange> field = RangeOf(text, " µV/m", decimals, separator);
    if (!field)
        return std::nullopt;
    return LevelOf(*field);
}

// The texts of the seven result fields and the exceedance colour after a complete computation.
struct ShownResults {
    std::string receiverLevel;    // EditRXpeak
    std::string receiverVoltage;  // EditRXpeaklin
    std::string limit;            // EditGW
    std::string victimField;      // EditFSvictim
    std::string pathLoss;         // EditPathLoss
    std::string sourceField;      // EditFSDist
    std::string exceedance;       // EditGWdiff
    bool limitLinear = false;
    bool victimFieldLinear = false;
    bool sourceFieldLinear = false;
    bool red = false;  // green otherwise
    // The frequency lies outside the regulation's bands: the limit field holds its marker and the exceedance
    // stays empty, neither red nor green.
    bool noLimit = false;
    char separator = ',';
};

// Empty when the results agree with each other, else the first relation they break: the receiver level in
// dB(µV) and in µV, the field near the source as the receiver field level minus the path loss, the
// exceedance as the source level minus the limit, and red exactly when the exceedance is above 0; without a
// limit, no exceedance and no colour.
inline std::string ResultRelationFault(const ShownResults& shown)
{
    const char separator = shown.separator;
    const std::optional<ShownRange> receiverLevel = RangeOf(shown.receiverLevel, " dB(µV)", 2, separator);
    const std::optional<ShownRange> receiverVoltage = RangeOf(shown.receiverVoltage, " µV", 2, separator);
    const std::optional<ShownRange> limit = FieldLevelOf(shown.limit, shown.limitLinear, 2, separator);
    const std::optional<ShownRange> victimField =
        FieldLevelOf(shown.victimField, shown.victimFieldLinear, 1, separator);
    const std::optional<ShownRange> pathLoss = RangeOf(shown.pathLoss, " dB", 1, separator);
    const std::optional<ShownRange> sourceField =
        FieldLevelOf(shown.sourceField, shown.sourceFieldLinear, 1, separator);
    if (!receiverLevel || !receiverVoltage || !limit || !victimField || !pathLoss || !sourceField)
        return "a result is not a number with its unit";

    if (!Overlap(*receiverLevel, LevelOf(*receiverVoltage)))
        return "the receiver level in dB(µV) and in µV disagree";
    if (!Overlap(*sourceField, Minus(*victimField, *pathLoss)))
        return "the field near the source is not the receiver field level minus the path loss";
    if (shown.noLimit)
        return shown.exceedance.empty() && !shown.red ? std::string() : "an exceedance although there is no limit";

    const std::optional<ShownRange> exceedance = RangeOf(shown.exceedance, " dB", 1, separator);
    if (!exceedance)
        return "a result is not a number with its unit";
    const ShownRange aboveLimit = Minus(*sourceField, *limit);
    if (!Overlap(*exceedance, aboveLimit))
        return "the exceedance is not the source level minus the limit";
    if (shown.red && (exceedance->high <= 0 || aboveLimit.high <= 0))
        return "red although the limit is not exceeded";
    if (!shown.red && (exceedance->low > 0 || aboveLimit.low > 0))
        return "green although the limit is exceeded";
    return {};
}

// Empty when a field level shown in dB(µV/m) and the same field shown in µV/m agree.
inline std::string LevelPairFault(std::string_view level, std::string_view linear, int decimals, char separator)
{
    const std::optional<ShownRange> fromLevel = FieldLevelOf(level, false, decimals, separator);
    const std::optional<ShownRange> fromLinear = FieldLevelOf(linear, true, decimals, separator);
    if (!fromLevel || !fromLinear)
        return "a field is not a number with its unit";
    if (!Overlap(*fromLevel, *fromLinear))
        return "a field in dB(µV/m) and in µV/m disagree";
    return {};
}

// The level of the field at the receiving antenna that a receiver level gives with the inputs, from
// E = 10·U / (√(g·l)·λ): U_dB + 20 − G + L − 20·log10 λ, λ = 299.7925 m / f. Only where every factor is an
// ordinary positive double (the level of a field that is not positive is 0, and one that underflows is 0 too);
// elsewhere empty.
inline std::optional<long double> ReceiverFieldLevel(long double receiverLevel, double frequency, double gain,
                                                     double loss)
{
    constexpr long double Ordinary = 3000;  // dB: far inside the normal double range
    if (!(frequency > 0) || std::fabs(gain) > Ordinary || std::fabs(loss) > Ordinary
        || std::fabs(receiverLevel) > Ordinary)
        return std::nullopt;
    const long double wavelengthLevel = 20 * std::log10(2.997925e8L / (1e6L * frequency));
    const long double fieldLevel = receiverLevel + 20 - gain + loss - wavelengthLevel;
    if (std::fabs(wavelengthLevel) > Ordinary || std::fabs(fieldLevel) > Ordinary)
        return std::nullopt;
    return fieldLevel;
}

// Empty when the field at the receiving antenna follows from the shown receiver level and the inputs it
// was computed with (see ReceiverFieldLevel); nothing is claimed where that gives no level.
inline std::string ReceiverLevelFault(const ShownResults& shown, double frequency, double gain, double loss)
{
    const char separator = shown.separator;
    const std::optional<ShownRange> receiverLevel = RangeOf(shown.receiverLevel, " dB(µV)", 2, separator);
    const std::optional<ShownRange> receiverVoltage = RangeOf(shown.receiverVoltage, " µV", 2, separator);
    const std::optional<ShownRange> victimField =
        FieldLevelOf(shown.victimField, shown.victimFieldLinear, 1, separator);
    if (!receiverLevel || !receiverVoltage || !victimField)
        return "a result is not a number with its unit";
    if (receiverVoltage->low <= 0)
        return {};
    const std::optional<long double> low = ReceiverFieldLevel(receiverLevel->low, frequency, gain, loss);
    const std::optional<long double> high = ReceiverFieldLevel(receiverLevel->high, frequency, gain, loss);
    if (!low || !high)
        return {};
    const long double slack = RelativeSlack * (std::fabs(gain) + std::fabs(loss) + std::fabs(*low) + 100);
    if (!Overlap(*victimField, {*low - slack, *high + slack}))
        return "the field at the receiving antenna was not computed from the shown receiver level";
    return {};
}
