// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the calculator's module-level state back to how the program starts, so one test does not see the last.
#pragma once

#include "stovrinu.h"

inline void ResetWindowState()
{
    InputSource = FromSMeter;
    ManualMicrovolts = 0;
    ManualDbMicrovolts = 0;
    VictimFieldDisplay = LogarithmicDisplay;
    SourceFieldDisplay = LogarithmicDisplay;
    LimitDisplay = LogarithmicDisplay;
}
