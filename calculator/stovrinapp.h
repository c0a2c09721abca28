// SPDX-License-Identifier: GPL-3.0-or-later
// StovrinApp: the application object, which turns any error escaping an event handler into an error report.
#pragma once

#include <QApplication>
#include <QTranslator>

class StovrinApp : public QApplication {
    Q_OBJECT

public:
    // Installs the font stand-ins before any window asks for a face; Qt's own texts are German from the start,
    // like the program's.
    StovrinApp(int& argc, char** argv);

    // The last safety net: no exception is let through to the event loop.
    bool notify(QObject* receiver, QEvent* event) override;

    // Puts the texts Qt itself provides (the fields' context menus, the standard buttons of message boxes) into
    // German, the program's language, from the translations installed with Qt, whatever the user's locale: the
    // window speaks one language. Without the translation they stay English. Tells whether it was found.
    bool LoadQtTranslations();

private:
    QTranslator m_qtTranslator;
};
