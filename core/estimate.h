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

// What the exceedance field tells.
enum class LimitVerdict {
    NoResult,  // the computation stopped before the exceedance: the field is empty
    NoLimit,   // the frequency lies outside the regulation's bands: nothing to exceed, the field stays empty
    Kept,      // green
    Exceeded   // red
};

struct EstimateResult {
    std::vector<EstimateEffect> effects;
    EstimateStop stop = EstimateStop::Complete;
    // The text of the error report to show once the effects are applied; empty when there is none.
    std::string errorMessage;
    LimitVerdict verdict = LimitVerdict::NoResult;
    // The typed level ended the computation in an error of its own and was given up for the S-meter level.
    bool manualLevelGivenUp = false;
    // The limit field shows the marker of a frequency for which the regulation sets no limit, not a limit.
    bool limitMarkerShown = false;
};

// Why a typed receiver level cannot be the level source.
enum class ManualLevelProblem {
    None,
    NoVoltage,           // no receiver voltage above 0 µV: 0 or less, or too small for a normal double
    BeyondRange,         // its value in the other unit lies beyond the double range
    OverflowsComputation // with the inputs as they are it ends the computation in a floating-point error
};

// Whether a typed receiver level can be the level source: its value in µV is a normal positive double and its
// value in dB(µV) a finite one. `source` is ManualMicrovolt or ManualDbMicrovolt.
bool ManualLevelUsable(InputSourceKind source, double level);

// Whether a typed receiver level can be taken with the other inputs as they are: it is usable, and a
// computation with it ends in no floating-point error that the same inputs with a level of 1 µV (0 dB(µV))
// do not end in too. An error that any level meets comes from the other inputs and is theirs to report.
bool ManualLevelComputes(const EstimateInput& input, InputSourceKind source, double level);

// The first reason, in the order of the enumeration, why `level` cannot be taken; None when it can.
ManualLevelProblem CheckManualLevel(const EstimateInput& input, InputSourceKind source, double level);

// Runs one computation. Pure: the window state is read from `input`, and its only change (the level source
// back to the S-meter list when a typed level is given up) is returned as an effect like everything else.
// A typed level stays the level source from one computation to the next; only when it ends a computation in
// a floating-point error that a level of 1 µV would not meet is it given up: the error is still reported
// once, and the computation runs again with the S-meter level, which the list then names again.
EstimateResult Estimate(const EstimateInput& input);
