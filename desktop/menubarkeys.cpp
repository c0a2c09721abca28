// SPDX-License-Identifier: GPL-3.0-or-later
// MenuBarKeys: F10 takes a window's menu bar into keyboard mode, as Alt pressed and released alone does.
#include "menubarkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QShortcut>

MenuBarKeys::MenuBarKeys(QMenuBar* bar)
    : QObject(bar)
    , m_bar(bar)
{
    setObjectName(QStringLiteral("MenuBarKeys"));
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar->window());
    f10->setObjectName(QStringLiteral("MenuBarF10"));
    // Held down, the key would flicker the menu bar in and out.
    f10->setAutoRepeat(false);
    connect(f10, &QShortcut::activated, this, &MenuBarKeys::F10Pressed);
}

void MenuBarKeys::F10Pressed()
{
    // Qt's menu bar enters its keyboard mode on an Alt press and release that its window sees with nothing in
    // between (where the style asks for that), and leaves it on the next one. F10 plays that pair, so both keys
    // behave alike and share one state: arrows move, Enter or Down opens, Escape leaves and gives the focus back
    // to where it was, without the field there counting as left. A key event reports the Alt key's own press and
    // release with the Alt modifier toggled, so the press carries none and the release carries it.
    // QMenuBar has no public call for this mode: setActiveAction() opens the menu at once, and giving the bar the
    // focus neither selects a title nor brings the focus back on Escape. The Alt key is the way in that QMenuBar
    // documents, so the key events it documents are what F10 sends.
    QWidget* const window = m_bar->window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &release);
}
