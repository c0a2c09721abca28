// SPDX-License-Identifier: GPL-3.0-or-later
// The field-strength limit of the German SchuTSEV regulation.
#pragma once

// Limit in dB(µV/m) at frequency f (MHz) for measuring bandwidth B (kHz); −99 outside 9 kHz to 3 GHz.
double SchuTSEVLimit(double f, double B);

// Whether the regulation sets a limit at frequency f (MHz) at all: from 9 kHz to 3 GHz. Elsewhere the
// limit is only the marker −99 and nothing can be compared with it.
bool SchuTSEVLimitApplies(double f);
