// SPDX-License-Identifier: GPL-3.0-or-later
// The user's decimal separator, handed to the numeric core as a plain character.
#pragma once

// The decimal separator of the default QLocale; '.' when the locale's separator is not one ASCII character.
char LocaleDecimalSeparator();
