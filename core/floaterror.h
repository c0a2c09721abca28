// SPDX-License-Identifier: GPL-3.0-or-later
// Floating-point failures of the numeric core, raised as errors with the message the user sees.
#pragma once

#include <stdexcept>

using Real = long double;

enum class FloatErrorKind { DivideByZero, Overflow, Invalid };

// Thrown instead of ever handing an infinity or a NaN to a caller; what() is German user text (UTF-8).
class FloatError : public std::runtime_error {
public:
    explicit FloatError(FloatErrorKind kind);
    FloatErrorKind kind() const noexcept { return m_kind; }

private:
    FloatErrorKind m_kind;
};

// a / b in extended precision; a zero divisor raises DivideByZero (0/0 raises Invalid).
Real CheckedDivide(Real a, Real b);

// Rounds an extended value to a double; a value beyond the double range raises Overflow,
// a NaN raises Invalid, a value below the smallest double quietly becomes 0.
double ToDouble(Real x);

// Passes a finite value through; a NaN raises Invalid, an infinity raises Overflow.
Real CheckFinite(Real x);
