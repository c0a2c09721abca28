// SPDX-License-Identifier: GPL-3.0-or-later
// Growable value arrays for chart data, grid and label positions, legend texts and colours.
#include "doublearray.h"

#include "floaterror.h"
#include "levels.h"

#include <cmath>

namespace {

template <typename Array, typename Value>
int AppendTo(Array& array, const Value& value)
{
    array.push_back(value);
    return static_cast<int>(array.size()) - 1;
}

int CodePointCount(const std::string& text)
{
    int count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

} // namespace

void ClearArray(DoubleArray& array)
{
    array.clear();
}

void ClearArray(StringArray& array)
{
    array.clear();
}

void ClearArray(ColorArray& array)
{
    array.clear();
}

int AppendValue(DoubleArray& array, double value)
{
    return AppendTo(array, value);
}

int AppendValue(StringArray& array, const std::string& value)
{
    return AppendTo(array, value);
}

int AppendValue(ColorArray& array, ColorValue value)
{
    return AppendTo(array, value);
}

void AppendArray(DoubleArray& destination, const DoubleArray& source)
{
    destination.insert(destination.end(), source.begin(), source.end());
}

DoubleArray StepRange(double start, double end, double step)
{
    CheckFinite(start);
    CheckFinite(end);
    CheckFinite(step);
    DoubleArray result;
    double value = start;
    AppendValue(result, value);
    // Repeated addition on purpose: the accumulated rounding decides whether a value near the end gets in.
    // A step that is not positive, or too small to move the value any more, ends the list.
    while (step > 0) {
        const double next = value + step;
        if (next == value || next > end)
            break;
        value = next;
        AppendValue(result, value);
    }
    return result;
}

DoubleArray GridValues(double first, double end, double step)
{
    DoubleArray result;
    double beginning = first;
    if (std::fabs(first) < step) {
        AppendValue(result, first);
        beginning = step;
    }
    AppendArray(result, StepRange(beginning, end, step));
    return result;
}

DoubleArray LinearRange(int count, double from, double to)
{
    CheckFinite(from);
    CheckFinite(to);
    DoubleArray result;
    if (count == 1) {
        // A single sample has no spacing; it stands at the start of the range.
        AppendValue(result, from);
        return result;
    }
    for (int i = 0; i < count; ++i) {
        const Real fraction = Real(i) / (count - 1);
        AppendValue(result, ToDouble(from + fraction * (Real(to) - from)));
    }
    return result;
}

int MaxTextLength(const StringArray& texts)
{
    int longest = 0;
    for (const std::string& text : texts)
        longest = IMax(longest, CodePointCount(text));
    return longest;
}
