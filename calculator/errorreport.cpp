// The general error report: an error that no handler deals with is shown, and the program goes on.
#include "calculator/errorreport.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

void ShowErrorReport(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
