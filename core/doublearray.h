// SPDX-License-Identifier: GPL-3.0-or-later
// Growable value arrays for chart data, grid and label positions, legend texts and colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using DoubleArray = std::vector<double>;
using StringArray = std::vector<std::string>; // UTF-8
using ColorValue = std::uint32_t;             // 0x00RRGGBB
using ColorArray = std::vector<ColorValue>;

constexpr ColorValue MakeColor(int red, int green, int blue)
{
    return (ColorValue(red & 0xff) << 16) | (ColorValue(green & 0xff) << 8) | ColorValue(blue & 0xff);
}

void ClearArray(DoubleArray& array);
void ClearArray(StringArray& array);
void ClearArray(ColorArray& array);
int AppendValue(DoubleArray& array, double value);
int AppendValue(StringArray& array, const std::string& value);
int AppendValue(ColorArray& array, ColorValue value);
void AppendArray(DoubleArray& destination, const DoubleArray& source);
DoubleArray StepRange(double start, double end, double step);
DoubleArray GridValues(double first, double end, double step);
DoubleArray LinearRange(int count, double from, double to);
// Length in characters (UTF-8 code points) of the longest text; 0 for an empty array.
int MaxTextLength(const StringArray& texts);
