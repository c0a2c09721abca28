// SPDX-License-Identifier: GPL-3.0-or-later
// The estimate computation: from the inputs to the ordered effects on the calculator window.
#pragma once

#include "estimateeffect.h"
#include "estimateinput.h"

#include <string>
#include <vector>

// Where a computation ended.
enum class EstimateStop {
    Complete,
    UnreadableSMeter,     // no level: the list's text names no entry
    UnreadableFrequency,
    UnreadableGain,
    UnreadableLoss,
    UnreadableDistance,
    FloatError            // `errorMessage` holds the text for the user
};

struct EstimateResult {
    std::vector<EstimateEffect> effects;
    EstimateStop stop = EstimateStop::Complete;
    std::string errorMessage;
    // A complete computation found the field near the source above the limit (the exceedance shows red).
    bool limitExceeded = false;
};

// Whether a typed receiver level can be the level source: its value in the other unit (µV of a level in
// dB(µV), dB(µV) of a voltage in µV) is a finite number. `source` is ManualMicrovolt or ManualDbMicrovolt.
bool ManualLevelUsable(InputSourceKind source, double level);

// Whether a typed receiver level can be taken with the other inputs as they are: it is usable, and a
// computation with it ends in no floating-point error that the same inputs with a level of 1 µV (0 dB(µV))
// do not end in too. An error that any level meets comes from the other inputs and is theirs to report.
bool ManualLevelComputes(const EstimateInput& input, InputSourceKind source, double level);

// Runs one computation. Pure: the window state is read from `input`, and its only change (the reset of
// the level source) is returned as an effect like everything else.
EstimateResult Estimate(const EstimateInput& input);
