// SPDX-License-Identifier: GPL-3.0-or-later
// Floating-point failures of the numeric core: the error type and the checked primitives.
#include "floaterror.h"

#include <cmath>

namespace {

const char* MessageOf(FloatErrorKind kind)
{
    switch (kind) {
    case FloatErrorKind::DivideByZero:
        return "Gleitkommadivision durch Null";
    case FloatErrorKind::Overflow:
        return "Gleitkommaüberlauf";
    case FloatErrorKind::Invalid:
        break;
    }
    return "Ungültige Gleitkommaoperation";
}

} // namespace

FloatError::FloatError(FloatErrorKind kind)
    : std::runtime_error(MessageOf(kind))
    , m_kind(kind)
{
}

Real CheckFinite(Real x)
{
    if (std::isnan(x))
        throw FloatError(FloatErrorKind::Invalid);
    if (std::isinf(x))
        throw FloatError(FloatErrorKind::Overflow);
    return x;
}

Real CheckedDivide(Real a, Real b)
{
    CheckFinite(a);
    CheckFinite(b);
    if (b == 0)
        throw FloatError(a == 0 ? FloatErrorKind::Invalid : FloatErrorKind::DivideByZero);
    return CheckFinite(a / b);
}

double ToDouble(Real x)
{
    CheckFinite(x);
    // Rounding to the narrower type either overflows to an infinity or underflows gradually to 0.
    return static_cast<double>(CheckFinite(static_cast<double>(x)));
}
