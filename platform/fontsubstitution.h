// Stand-ins for the Windows font faces the windows and charts ask for, installed once per process.
#pragma once

// Maps "MS Sans Serif" and "Arial" to Liberation Sans, "Courier New" and "Terminal" to Liberation Mono.
// Runs by itself when the application object is created; calling it again changes nothing.
void InstallFontSubstitutions();

// Referenced by the link options of stovrin_gui so that this unit, and with it the start-up hook, is
// linked into every program even when nothing else of it is used.
extern "C" const int stovrin_font_substitution_anchor;
