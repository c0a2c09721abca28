// SPDX-License-Identifier: GPL-3.0-or-later
// One visible effect of an estimate computation, in the order the window has to apply them.
#pragma once

#include <string>

// The fields an estimate writes.
enum class EstimateField { EditRXpeak, EditRXpeaklin, EditGW, EditFSvictim, EditPathLoss, EditFSDist, EditGWdiff };

enum class EffectKind {
    SetText,          // `text` into `field`
    SetColor,         // background `red`, `green`, `blue` of `field`
    SetWindowColor,   // the window colour as the background of `field`: neither red nor green
    ClearSMeterText,  // empty the S-meter list's text, keeping its selection
    ShowSMeterEntry,  // the S-meter list's text names its selected entry again
    Log,              // `text` as a new debug log line
    ResetInputSource  // the level comes from the S-meter list again
};

struct EstimateEffect {
    EffectKind kind = EffectKind::Log;
    EstimateField field = EstimateField::EditRXpeak;
    std::string text;
    int red = 0;
    int green = 0;
    int blue = 0;
};
