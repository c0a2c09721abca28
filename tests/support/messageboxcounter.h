// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: closes and counts every message box that opens while it lives.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class MessageBoxCounter {
public:
    MessageBoxCounter()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->close();
            }
        });
        m_poll.start();
    }

    QStringList texts;

private:
    QTimer m_poll;
};
