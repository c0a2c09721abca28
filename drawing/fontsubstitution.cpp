// SPDX-License-Identifier: GPL-3.0-or-later
// Font substitution: stand-ins with the same metrics for the Windows faces named by the program.
#include "fontsubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace {

struct Substitution {
    QLatin1String face;
    // The scalable Windows face with the designed face's metrics: the bitmap faces "MS Sans Serif" and
    // "Terminal" have TrueType successors that every Windows since 2000 installs.
    QLatin1String windowsFace;
    QLatin1String standIn;
};

constexpr QLatin1String Sans("Liberation Sans");
constexpr QLatin1String Mono("Liberation Mono");

constexpr Substitution Substitutions[] = {
    { QLatin1String("MS Sans Serif"), QLatin1String("Microsoft Sans Serif"), Sans },
    { QLatin1String("Arial"), QLatin1String("Arial"), Sans },
    { QLatin1String("Courier New"), QLatin1String("Courier New"), Mono },
    { QLatin1String("Terminal"), QLatin1String("Courier New"), Mono },
};

const Substitution* SubstitutionOf(const QString& designedFace)
{
    // Windows matches face names without regard to case.
    for (const Substitution& substitution : Substitutions) {
        if (designedFace.compare(substitution.face, Qt::CaseInsensitive) == 0)
            return &substitution;
    }
    return nullptr;
}

} // namespace

void InstallFontSubstitutions()
{
    // Qt keeps each stand-in only once per face, so a second call adds nothing.
    for (const Substitution& substitution : Substitutions) {
#ifdef Q_OS_WIN
        QFont::insertSubstitution(substitution.face, substitution.windowsFace);
#endif
        QFont::insertSubstitution(substitution.face, substitution.standIn);
    }
}

QString StandInFamily(const QString& designedFace)
{
    const Substitution* const substitution = SubstitutionOf(designedFace);
    if (!substitution)
        return designedFace;
#ifdef Q_OS_WIN
    // Where Windows has the designed metrics in its own faces, they are drawn as designed; a system without
    // them (Wine, a stripped-down Windows) takes the Liberation stand-in when it has one.
    if (QFontDatabase::hasFamily(substitution->windowsFace) || !QFontDatabase::hasFamily(substitution->standIn))
        return substitution->windowsFace;
#endif
    return substitution->standIn;
}

QFont StandInFont(const QString& designedFace, int pixelSize, bool bold)
{
    QFont font(StandInFamily(designedFace));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
