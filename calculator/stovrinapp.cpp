// SPDX-License-Identifier: GPL-3.0-or-later
// StovrinApp: the application object, which turns any error escaping an event handler into an error report.
#include "stovrinapp.h"

#include "accessibility.h"
#include "errorreport.h"
#include "fontsubstitution.h"
#include "stovrinstyle.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>

#include <exception>

StovrinApp::StovrinApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallFontSubstitutions();
    InstallAccessibility();
    setStyle(new StovrinStyle);
    // The windows that name no font of their own (message boxes, tooltips, menus) draw in the calculator
    // window's font too, where Windows would give each its own system font and Linux the desktop's. Set before
    // any widget exists, so that nothing is laid out twice, and after the style, whose setting brings back
    // Qt's per-class fonts of the platform that this drops.
    setFont(StandInFont(QStringLiteral("MS Sans Serif"), 11));
    LoadQtTranslations();
}

bool StovrinApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorReport(QString::fromUtf8(error.what()));
    }
    return false;
}

bool StovrinApp::LoadQtTranslations()
{
    // Installing again tells every widget that the language changed, so texts already shown follow.
    removeTranslator(&m_qtTranslator);
    // German whatever the user's locale, which still decides the decimal separator.
#ifdef STOVRIN_EMBEDDED_QT_TRANSLATIONS
    // A Windows machine has no Qt translations of its own: the program carries Qt's German texts.
    Q_INIT_RESOURCE(qttranslations);
    const QString directory = QStringLiteral(":/qttranslations");
#else
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    const bool found = m_qtTranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                           QStringLiteral("_"), directory);
    if (found)
        installTranslator(&m_qtTranslator);
    return found;
}
