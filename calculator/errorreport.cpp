// SPDX-License-Identifier: GPL-3.0-or-later
// The general error report: an error that no handler deals with is shown, and the program goes on.
#include "errorreport.h"

#include "centeredmessagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>

void ShowErrorReport(const QString& message)
{
    QWidget* const window = QApplication::activeWindow();
    // Centred on the screen, not over the window, as every message of the program.
    CenteredMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message,
                           QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // The field that has the focus afterwards is entered anew, as from the keyboard: its whole text is
    // selected, so what the user types next replaces it.
    if (!window)
        return;
    if (auto* field = qobject_cast<QLineEdit*>(window->focusWidget()))
        field->selectAll();
}
