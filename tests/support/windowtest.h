// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: what the calculator window tests share: the locale, the log, clicks, focus and dialog answers.
#pragma once

#include "stovrinu.h"
#include "editalign.h"
#include "textinput.h"
#include "textinputanswer.h"
#include "nextmodal.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <functional>

inline const QLocale German(QLocale::German, QLocale::Germany);

inline const QString StartUpAuthorLine = QStringLiteral("von den Stovrin-Entwicklern");

inline QStringList LogLines(const TForm1& window)
{
    return window.MLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// For a `NextModal`: types `text` into the manual-entry dialog and leaves it as `how` says.
inline std::function<void(QWidget*)> AnswerTextInput(const QString& text, Leave how)
{
    return [text, how](QWidget* modal) {
        auto* dialog = qobject_cast<TFormTextInput*>(modal);
        QVERIFY(dialog);
        LeaveTextInput(*dialog, text, how);
    };
}

// What a message box showed: its title, text, icon, buttons and the centre of its frame.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint center;
};

// For a `NextModal`: notes what the message box shows in `seen`, which outlives the watch, and closes it.
inline std::function<void(QWidget*)> CloseMessageBox(SeenBox& seen)
{
    return [&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.center = box->frameGeometry().center();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        box->close();
    };
}

inline void Click(TEditAlign* edit)
{
    QTest::mouseClick(edit->editor(), Qt::LeftButton, {}, edit->editor()->rect().center());
}

// Focuses `edit` from the keyboard side, as Tab would, in the window that is active again after a dialog.
inline void Enter(TEditAlign* edit)
{
    edit->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
}

inline QStringList AccessibleActions(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    QAccessibleActionInterface* const actions = face ? face->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}
