// Font substitution: Linux stand-ins with the same metrics for the Windows faces named by the program.
#include "platform/fontsubstitution.h"

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QStringList>

extern "C" const int stovrin_font_substitution_anchor = 1;

void InstallFontSubstitutions()
{
    const QString sans = QStringLiteral("Liberation Sans");
    const QString mono = QStringLiteral("Liberation Mono");
    const struct {
        QString face;
        QString standIn;
    } substitutions[] = {
        { QStringLiteral("MS Sans Serif"), sans },
        { QStringLiteral("Arial"), sans },
        { QStringLiteral("Courier New"), mono },
        { QStringLiteral("Terminal"), mono },
    };
    // Qt keeps each stand-in only once per face, so a second call adds nothing.
    for (const auto& substitution : substitutions)
        QFont::insertSubstitution(substitution.face, substitution.standIn);
}

Q_COREAPP_STARTUP_FUNCTION(InstallFontSubstitutions)
