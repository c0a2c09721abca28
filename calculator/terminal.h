// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal the program was started from: its arguments as typed and its two output streams.
#pragma once

#include <QStringList>

#include <cstdio>

class QString;

// The arguments as the user typed them, the program's path first. On Windows they are read from the wide
// command line, which keeps every character that the ANSI code page of `argv` would turn into "?".
QStringList ProgramArguments(int argc, char* argv[]);

// Writes `text` completely to `stream` (stdout or stderr) and says whether it arrived; errno says why not.
// On Linux the text goes out in the locale's encoding. On Windows a console gets it as Unicode, a file or
// pipe as UTF-8 with the system's line ends; a program started from a console without its own (a Windows
// program) writes into the console of its caller, and where there is none at all, shows the text in a box.
bool WriteToTerminal(const QString& text, std::FILE* stream);
