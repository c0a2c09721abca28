// SPDX-License-Identifier: GPL-3.0-or-later
// The user's decimal separator, handed to the numeric core as a plain character.
#include "localeseparator.h"

#include <QLocale>
#include <QString>

char LocaleDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        return char(separator.at(0).unicode());
    return '.';
}
