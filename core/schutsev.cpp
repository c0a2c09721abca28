// SPDX-License-Identifier: GPL-3.0-or-later
// The field-strength limit of the German SchuTSEV regulation.
#include "schutsev.h"

#include "floaterror.h"
#include "levels.h"

namespace {

// Stands for "no limit" in both the base limit and the reference bandwidth.
constexpr double NoLimit = -99;

} // namespace

double SchuTSEVLimit(double f, double B)
{
    // The band edges are doubles, so a frequency typed as 0,009 or 0,15 lands on the closed side.
    double baseLimit = NoLimit;
    double referenceBandwidth = NoLimit;
    if (InRangeClosed(f, 0.009, 0.15)) {
        baseLimit = ToDouble(40 - 20 * Log10OrZero(f));
        referenceBandwidth = 0.2;
    }
    if (InRangeLowOpen(f, 0.15, 1)) {
        baseLimit = ToDouble(40 - 20 * Log10OrZero(f));
        referenceBandwidth = 9;
    }
    if (InRangeLowOpen(f, 1, 30)) {
        baseLimit = ToDouble(40 - 8.8L * Log10OrZero(f));
        referenceBandwidth = 9;
    }
    if (InRangeLowOpen(f, 30, 1000)) {
        baseLimit = 27;
        referenceBandwidth = 120;
    }
    if (InRangeLowOpen(f, 1000, 3000)) {
        baseLimit = 40;
        referenceBandwidth = 1000;
    }
    // Outside the bands the negative reference bandwidth makes the ratio negative: no correction.
    const double ratio = ToDouble(CheckedDivide(B, referenceBandwidth));
    return ToDouble(Real(baseLimit) + PowerRatioToDb(ratio));
}

bool SchuTSEVLimitApplies(double f)
{
    return InRangeClosed(f, 0.009, 3000);
}
