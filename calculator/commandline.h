// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: its own two options, Qt's options passed on, and what to do about them.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineOutcome {
    // Start the program; otherwise end at once with `exitCode` after printing the two texts.
    bool run = false;
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
    // The one line to print when the graphical display cannot be reached at start.
    QString displayFailure;
};

// Reads the arguments as the program was called (the program's path first) before any application object
// exists, so that help, version and errors need no display. `platformEnvironment` and `displayEnvironment` are
// the values of QT_QPA_PLATFORM and DISPLAY.
CommandLineOutcome ReadCommandLine(const QStringList& arguments, const QString& version,
                                   const QString& platformEnvironment, const QString& displayEnvironment);

// Prints the texts of an outcome that ends the program to standard output and standard error and returns the
// exit status. Output that cannot be written (a full disk, a closed pipe or descriptor) is reported in German
// on standard error and ends with status 1 instead of 0.
int PrintCommandLineOutcome(const CommandLineOutcome& outcome);
