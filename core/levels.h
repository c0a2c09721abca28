// SPDX-License-Identifier: GPL-3.0-or-later
// Math helpers, decibel/linear level conversions and the S-meter scale.
#pragma once

#include "floaterror.h"

#include <cstdint>
#include <optional>

int Sgn(Real x);
int IMax(int a, int b);
double VectorAngleDeg(double x, double y);
Real Pow10(Real x);
Real Log10OrMinus99(Real x);
Real Log10OrZero(Real x);
// The smallest (largest) integer at or above (below) x; one that int cannot hold raises Invalid.
int CeilInt(Real x);
int FloorInt(Real x);
Real RadToDeg(Real x);
Real SinDeg(Real x);
Real CosDeg(Real x);
bool InRangeLowOpen(Real x, Real lo, Real hi);
bool InRangeClosed(Real x, Real lo, Real hi);

double PowerRatioToDb(double x);
double AmplitudeRatioToDb(double x);
double DbToAmplitudeRatio(double x);
double DbToAmplitude(double level, double reference);

// The S value of a list index; only the low 16 bits count, taken as signed.
// Indices outside 0..14 have no S value: the caller decides what to show then.
std::optional<double> SValueFromIndex(std::int32_t index);
double SValueToMicrovolts(double s);
