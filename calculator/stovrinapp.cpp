// TStovrinApp: the application object, which turns any error escaping an event handler into an error report.
#include "stovrinapp.h"

#include "errorreport.h"
#include "fontsubstitution.h"
#include "stovrinstyle.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>

TStovrinApp::TStovrinApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    InstallFontSubstitutions();
    setStyle(new TStovrinStyle);
    LoadQtTranslations(QLocale::system());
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

bool TStovrinApp::LoadQtTranslations(const QLocale& locale)
{
    // Installing again tells every widget that the language changed, so texts already shown follow.
    removeTranslator(&qtTranslator_);
    const bool found = qtTranslator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        installTranslator(&qtTranslator_);
    return found;
}
