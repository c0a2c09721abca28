// SPDX-License-Identifier: GPL-3.0-or-later
// Wavelength, field strength at the receiving antenna, free-space path loss and the field near the source.
#pragma once

double Wavelength(double frequencyMHz);
double ReceiverFieldStrength(double microvolts, double wavelength, double gainDbi, double lossDb);
// The two power ratios and the quotient that ReceiverFieldStrength is made of, for callers that need
// them one at a time: g = 10^(G/10), l = 10^(−L/10), E = 10·U / (√(g·l)·λ).
double GainFactor(double gainDbi);
double LossFactor(double lossDb);
double FieldStrengthFromFactors(double microvolts, double wavelength, double gainFactor, double lossFactor);
double FreeSpacePathLoss(double distance, double wavelength);

// E_dB = 20·log10 E, 0 for E <= 0.
double FieldStrengthLevel(double fieldStrength);
// Es_dB = E_dB − PL.
double FieldLevelNearSource(double receiverFieldLevel, double pathLoss);
// Es = 10^(Es_dB/20).
double FieldStrengthNearSource(double sourceFieldLevel);
