// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: closes and counts every message box that opens while it lives.
#pragma once

#include "everymodal.h"

#include <QMessageBox>
#include <QStringList>
#include <QTest>

class MessageBoxCounter {
public:
    MessageBoxCounter()
        : m_boxes([this](QWidget* modal) {
            auto* const box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            texts << box->text();
            box->close();
            return true;
        })
    {
    }

    // A box that its close left open has held the test up until it was closed by force: the test fails on it.
    ~MessageBoxCounter()
    {
        const QStringList forced = m_boxes.closedByForce();
        if (!forced.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("message boxes that did not close: ") + forced.join(u", ")),
                         __FILE__, __LINE__);
    }

    MessageBoxCounter(const MessageBoxCounter&) = delete;
    MessageBoxCounter& operator=(const MessageBoxCounter&) = delete;

    QStringList texts;

private:
    EveryModal m_boxes;
};
