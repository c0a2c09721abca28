// SPDX-License-Identifier: GPL-3.0-or-later
// Wavelength, field strength at the receiving antenna, free-space path loss and the field near the source.
#include "fieldstrength.h"

#include "levels.h"

#include <cmath>

namespace {

constexpr Real SpeedOfLight = 2.997925e8L; // m/s, the rounded value the program has always used
constexpr Real HertzPerMegahertz = 1e6L;
constexpr Real FourPi = 12.56637061436L; // shortened on purpose, like the speed of light

} // namespace

double Wavelength(double frequencyMHz)
{
    return ToDouble(CheckedDivide(SpeedOfLight, HertzPerMegahertz * CheckFinite(frequencyMHz)));
}

double ReceiverFieldStrength(double microvolts, double wavelength, double gainDbi, double lossDb)
{
    return FieldStrengthFromFactors(microvolts, wavelength, GainFactor(gainDbi), LossFactor(lossDb));
}

double GainFactor(double gainDbi)
{
    return ToDouble(Pow10(Real(gainDbi) / 10));
}

double LossFactor(double lossDb)
{
    return ToDouble(Pow10(-Real(lossDb) / 10));
}

double FieldStrengthFromFactors(double microvolts, double wavelength, double gainFactor, double lossFactor)
{
    const Real denominator = std::sqrt(Real(gainFactor) * lossFactor) * CheckFinite(wavelength);
    return ToDouble(CheckedDivide(10 * CheckFinite(microvolts), denominator));
}

double FreeSpacePathLoss(double distance, double wavelength)
{
    const Real a = CheckFinite(wavelength) * Real(wavelength);
    const Real fourPiD = FourPi * CheckFinite(distance);
    const Real b = fourPiD * fourPiD;
    return ToDouble(10 * Log10OrZero(CheckedDivide(a, b)));
}

double FieldStrengthLevel(double fieldStrength)
{
    return ToDouble(20 * Log10OrZero(fieldStrength));
}

double FieldLevelNearSource(double receiverFieldLevel, double pathLoss)
{
    return ToDouble(CheckFinite(receiverFieldLevel) - Real(CheckFinite(pathLoss)));
}

double FieldStrengthNearSource(double sourceFieldLevel)
{
    return DbToAmplitudeRatio(sourceFieldLevel);
}
