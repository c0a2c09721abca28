// TStovrinApp: the application object, which turns any error escaping an event handler into an error report.
#include "calculator/stovrinapp.h"

#include "calculator/errorreport.h"
#include "platform/stovrinstyle.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>

TStovrinApp::TStovrinApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setStyle(new TStovrinStyle);
    LoadQtTranslations();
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

bool TStovrinApp::LoadQtTranslations()
{
    // Installing again tells every widget that the language changed, so texts already shown follow.
    removeTranslator(&qtTranslator_);
    // German whatever the user's locale, which still decides the decimal separator.
    const bool found = qtTranslator_.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (found)
        installTranslator(&qtTranslator_);
    return found;
}
