// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: runs a computation that must fail and tells which floating-point error it raised.
#pragma once

#include "floaterror.h"

#include <QMetaType>

#include <functional>
#include <optional>

using Computation = std::function<void()>;
Q_DECLARE_METATYPE(Computation)
Q_DECLARE_METATYPE(FloatErrorKind)

// The kind of the FloatError that `computation` raised; empty when it returned normally.
inline std::optional<FloatErrorKind> RaisedFloatError(const Computation& computation)
{
    try {
        computation();
    } catch (const FloatError& error) {
        return error.kind();
    }
    return std::nullopt;
}
