// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the S-meter list, and which entry a text typed into the list names.
#include "smeterlist.h"

#include <string>

namespace {

// Lower case without blanks: the S-meter texts are plain ASCII, so no locale is involved.
std::string Normalized(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        result += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return result;
}

} // namespace

int SMeterIndexFromText(std::string_view text)
{
    const std::string wanted = Normalized(text);
    for (std::size_t i = 0; i < SMeterEntries.size(); ++i) {
        if (Normalized(SMeterEntries[i]) == wanted)
            return int(i);
    }
    return -1;
}
