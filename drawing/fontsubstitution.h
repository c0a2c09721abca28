// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the Windows font faces the windows and charts ask for, installed once per process.
#pragma once

class QFont;
class QString;

// Maps "MS Sans Serif" and "Arial" to Liberation Sans, "Courier New" and "Terminal" to Liberation Mono; on
// Windows first to the Windows faces with the same metrics ("Microsoft Sans Serif", "Arial", "Courier New").
// Called where the application object is built, before any window asks for a font; calling it again changes
// nothing.
void InstallFontSubstitutions();

// The installed family that stands in for a Windows face, found by the same table (on Windows the Windows face
// when it is installed); any other face comes back as it is.
QString StandInFamily(const QString& designedFace);

// The font a control is designed with, asked for by its stand-in's family: Qt then finds the installed font
// at once, where a face the system lacks first goes through fontconfig's substitution and sort for each
// size and weight.
QFont StandInFont(const QString& designedFace, int pixelSize, bool bold = false);
