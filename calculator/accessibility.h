// SPDX-License-Identifier: GPL-3.0-or-later
// InstallAccessibility: every accessible interface of the program, installed in one place at start.
#pragma once

// Installs the program's accessible interfaces: those of its own widgets and those it puts in place of Qt's.
// Called once as the application starts, before any window exists; calling it again changes nothing.
void InstallAccessibility();
