// StovrinApp: the application object, which turns any error escaping an event handler into an error report.
#pragma once

#include <QApplication>
#include <QTranslator>

class QLocale;

class StovrinApp : public QApplication {
    Q_OBJECT

public:
    // Installs the font stand-ins before any window asks for a face; Qt's own texts follow the user's locale
    // from the start.
    StovrinApp(int& argc, char** argv);

    // The last safety net: no exception is let through to the event loop.
    bool notify(QObject* receiver, QEvent* event) override;

    // Puts the texts Qt itself provides (the fields' context menus, the standard buttons of message boxes) into
    // the language of `locale`, from the translations installed with Qt; where there is none for it they stay
    // English. The program's own texts are German whatever the locale. Tells whether a translation was found.
    bool LoadQtTranslations(const QLocale& locale);

private:
    QTranslator m_qtTranslator;
};
