// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: answers the manual-entry dialog as a user would, with a text and a way to leave it.
#pragma once

#include "textinput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

enum class Leave { Ok, Cancel, CloseBox };

inline void LeaveTextInput(TFormTextInput& dialog, const QString& text, Leave how)
{
    dialog.EditEingabe->setText(text);
    switch (how) {
    case Leave::Ok:
        QTest::mouseClick(dialog.ButOK, Qt::LeftButton);
        break;
    case Leave::Cancel:
        QTest::mouseClick(dialog.ButCancel, Qt::LeftButton);
        break;
    case Leave::CloseBox:
        dialog.close();
        break;
    }
}
