// SPDX-License-Identifier: GPL-3.0-or-later
// Math helpers, decibel/linear level conversions and the S-meter scale.
#include "levels.h"

#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr Real HalfPi = 1.57079632679489661923132169163975144L;
constexpr Real DegreesPerRadian = 57.2957795130823208767981548141051703L;
constexpr Real Ln10 = 2.30258509299404568401799145468436421L;
// The angle helpers deliberately use this shortened pi; their results depend on it in the last digits.
constexpr Real ShortPi = 3.14159265359L;
// Beyond this magnitude (in radians) the processor's sine and cosine give up; the helpers then give 0.
constexpr Real TrigArgumentLimit = 9223372036854775808.0L; // 2^63

// x truncated towards zero; values outside the integer range are an invalid operation, as for the
// processor's own integer conversion.
int TruncInt(Real x)
{
    const Real t = std::trunc(CheckFinite(x));
    if (t < INT_MIN || t > INT_MAX)
        throw FloatError(FloatErrorKind::Invalid);
    return static_cast<int>(t);
}

Real DegreesToRadians(Real degrees)
{
    return CheckFinite(CheckFinite(degrees) * ShortPi) / 180;
}

// The 16-bit S-meter scale: S0..S9, then 10 dB per index, i.e. 10/6 S units.
constexpr std::array<double, 15> SValues = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 32.0 / 3, 37.0 / 3, 14, 47.0 / 3, 52.0 / 3,
};

} // namespace

int Sgn(Real x)
{
    return CheckFinite(x) >= 0 ? 1 : -1;
}

int IMax(int a, int b)
{
    return b > a ? b : a;
}

double VectorAngleDeg(double x, double y)
{
    CheckFinite(x);
    CheckFinite(y);
    double angle = 0;
    if (x == 0)
        angle = ToDouble(Sgn(y) * HalfPi);
    else if (x > 0)
        angle = ToDouble(std::atan(Real(y) / x));
    else
        angle = ToDouble(std::atan(Real(y) / x) + Sgn(y) * ShortPi);
    return ToDouble(RadToDeg(angle));
}

Real Pow10(Real x)
{
    return CheckFinite(std::exp(CheckFinite(x) * Ln10));
}

Real Log10OrMinus99(Real x)
{
    return CheckFinite(x) > 0 ? std::log10(x) : -99;
}

Real Log10OrZero(Real x)
{
    return CheckFinite(x) > 0 ? std::log10(x) : 0;
}

// The step past the truncation is checked like the truncation itself: a ceiling or a floor that the
// integer range cannot hold is the same invalid operation, never a wrapped-around number.
int CeilInt(Real x)
{
    const int t = TruncInt(x);
    if (x - t <= 0)
        return t;
    if (t == INT_MAX)
        throw FloatError(FloatErrorKind::Invalid);
    return t + 1;
}

int FloorInt(Real x)
{
    const int t = TruncInt(x);
    if (x - t >= 0)
        return t;
    if (t == INT_MIN)
        throw FloatError(FloatErrorKind::Invalid);
    return t - 1;
}

Real RadToDeg(Real x)
{
    return CheckFinite(CheckFinite(x) * DegreesPerRadian);
}

Real SinDeg(Real x)
{
    const Real radians = DegreesToRadians(x);
    return std::fabs(radians) >= TrigArgumentLimit ? 0 : std::sin(radians);
}

Real CosDeg(Real x)
{
    const Real radians = DegreesToRadians(x);
    return std::fabs(radians) >= TrigArgumentLimit ? 0 : std::cos(radians);
}

bool InRangeLowOpen(Real x, Real lo, Real hi)
{
    return CheckFinite(lo) < CheckFinite(x) && x <= CheckFinite(hi);
}

bool InRangeClosed(Real x, Real lo, Real hi)
{
    return CheckFinite(lo) <= CheckFinite(x) && x <= CheckFinite(hi);
}

double PowerRatioToDb(double x)
{
    return CheckFinite(x) > 0 ? ToDouble(10 * Log10OrZero(x)) : 0;
}

double AmplitudeRatioToDb(double x)
{
    return CheckFinite(x) > 0 ? ToDouble(20 * Log10OrZero(x)) : 0;
}

double DbToAmplitudeRatio(double x)
{
    return ToDouble(Pow10(Real(x) / 20));
}

double DbToAmplitude(double level, double reference)
{
    return ToDouble(CheckFinite(reference) * Real(DbToAmplitudeRatio(level)));
}

std::optional<double> SValueFromIndex(std::int32_t index)
{
    const auto low16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(index));
    if (low16 < 0 || low16 >= static_cast<int>(SValues.size()))
        return std::nullopt;
    return SValues[static_cast<std::size_t>(low16)];
}

double SValueToMicrovolts(double s)
{
    const double dbRelativeToS9 = ToDouble((Real(s) - 9) * 6);
    return DbToAmplitude(dbRelativeToS9, 50);
}
