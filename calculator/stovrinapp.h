// TStovrinApp: the application object, which turns any error escaping an event handler into an error report.
#pragma once

#include <QApplication>

class TStovrinApp : public QApplication {
    Q_OBJECT

public:
    TStovrinApp(int& argc, char** argv);

    // The last safety net: no exception is let through to the event loop.
    bool notify(QObject* receiver, QEvent* event) override;
};
