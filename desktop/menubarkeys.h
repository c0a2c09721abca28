// SPDX-License-Identifier: GPL-3.0-or-later
// MenuBarKeys: F10 takes a window's menu bar into keyboard mode, as Alt pressed and released alone does.
#pragma once

#include <QObject>

class QMenuBar;

class MenuBarKeys : public QObject {
    Q_OBJECT

public:
    // Belongs to `bar`; the key works wherever the focus is in the bar's window.
    explicit MenuBarKeys(QMenuBar* bar);

private Q_SLOTS:
    void F10Pressed();

private:
    QMenuBar* m_bar;
};
