// SPDX-License-Identifier: GPL-3.0-or-later
// What one estimate computation reads: the input texts, the S-meter selection and the window state.
#pragma once

#include <cstdint>
#include <string>

// Where the next computation takes the receiver level from.
enum InputSourceKind : std::int32_t { FromSMeter = 0, ManualMicrovolt = 1, ManualDbMicrovolt = 2 };

// How a field with a display toggle shows its value.
using LevelDisplay = std::int32_t;
constexpr LevelDisplay LogarithmicDisplay = 0;
constexpr LevelDisplay LinearDisplay = 1;

struct EstimateInput {
    std::int32_t sMeterIndex = -1;  // -1: the list has no selected entry
    std::string frequencyText;      // UTF-8, as typed
    std::string gainText;
    std::string lossText;
    std::string distanceText;
    char decimalSeparator = ',';
    InputSourceKind inputSource = FromSMeter;
    double manualMicrovolts = 0;
    double manualDbMicrovolts = 0;
    LevelDisplay victimFieldDisplay = LogarithmicDisplay;
    LevelDisplay sourceFieldDisplay = LogarithmicDisplay;
    LevelDisplay limitDisplay = LogarithmicDisplay;
};
