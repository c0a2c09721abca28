// Stand-ins for the Windows font faces the windows and charts ask for, installed once per process.
#pragma once

class QFont;
class QString;

// Maps "MS Sans Serif" and "Arial" to Liberation Sans, "Courier New" and "Terminal" to Liberation Mono.
// Runs by itself when the application object is created; calling it again changes nothing.
void InstallFontSubstitutions();

// The installed family that stands in for a Windows face, found by the same table; any other face comes
// back as it is.
QString StandInFamily(const QString& designedFace);

// The font a control is designed with, asked for by its stand-in's family: Qt then finds the installed font
// at once, where a face the system lacks first goes through fontconfig's substitution and sort for each
// size and weight.
QFont StandInFont(const QString& designedFace, int pixelSize, bool bold = false);

// Referenced by the link options of stovrin_gui so that this unit, and with it the start-up hook, is
// linked into every program even when nothing else of it is used.
extern "C" const int stovrin_font_substitution_anchor;
