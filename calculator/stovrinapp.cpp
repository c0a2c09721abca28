// TStovrinApp: the application object, which turns any error escaping an event handler into an error report.
#include "calculator/stovrinapp.h"

#include "calculator/errorreport.h"
#include "platform/stovrinstyle.h"

#include <exception>

TStovrinApp::TStovrinApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new TStovrinStyle);
}

bool TStovrinApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorReport(QString::fromUtf8(error.what()));
    }
    return false;
}
