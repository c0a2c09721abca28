// SPDX-License-Identifier: GPL-3.0-or-later
// Locale-aware number text: parsing input fields and printf-like formatting with a given decimal separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text to double with the given decimal separator only: blanks around, optional sign, digits with at
// most one separator, optional exponent; nothing else. Empty or blank text fails, a lone separator is 0,
// a value beyond the double range fails, one below the smallest double gives 0.
std::optional<double> TextToFloat(std::string_view text, char decimalSeparator);

// Why a text does not convert with TextToFloat.
enum class NumberTextProblem {
    None,            // it converts
    Empty,           // nothing but blanks
    OtherSeparator,  // a number written with the other decimal separator (point for comma or comma for point)
    OutOfRange,      // written as a number, but beyond the double range
    NotANumber       // anything else: letters, a unit, two separators, ...
};
NumberTextProblem ReadProblem(std::string_view text, char decimalSeparator);

// "%W.Df": correctly rounded, exact decimal ties away from zero, right-aligned in width (0: no padding).
std::string FormatFixed(double value, int decimals, char decimalSeparator, int width = 0);

// General format with at most `precision` significant digits: no trailing zeros, no separator for whole
// numbers, exponent form when the integer part needs more than `precision` digits or the value is tiny.
std::string FormatGeneral(double value, int precision, char decimalSeparator);

// Fixed format with `decimals` places, exponent form when the integer part needs more than `precision` digits.
std::string FormatFixedPrecision(double value, int precision, int decimals, char decimalSeparator);

// "%6d --> ": the number right-aligned in six columns (wider numbers in full), then " --> ".
std::string FormatLogPrefix(int number);
