// Wavelength, field strength at the receiving antenna, free-space path loss and the field near the source.
#pragma once

double Wavelength(double frequencyMHz);
double ReceiverFieldStrength(double microvolts, double wavelength, double gainDbi, double lossDb);
double FreeSpacePathLoss(double distance, double wavelength);

// E_dB = 20·log10 E, 0 for E <= 0.
double FieldStrengthLevel(double fieldStrength);
// Es_dB = E_dB − PL.
double FieldLevelNearSource(double receiverFieldLevel, double pathLoss);
// Es = 10^(Es_dB/20).
double FieldStrengthNearSource(double sourceFieldLevel);
