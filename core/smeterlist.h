// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of the S-meter list, and which entry a text typed into the list names.
#pragma once

#include <array>
#include <string_view>

// Index i of the list stands for the S value of index i of the S-meter scale.
inline constexpr std::array<std::string_view, 13> SMeterEntries{
    "S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S9+10 dB", "S9+20 dB", "S9+30 dB"};

// The index of the entry that `text` names when case and blanks are ignored ("s7", "S9+20dB"), else -1.
int SMeterIndexFromText(std::string_view text);
