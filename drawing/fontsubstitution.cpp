// SPDX-License-Identifier: GPL-3.0-or-later
// Font substitution: Linux stand-ins with the same metrics for the Windows faces named by the program.
#include "fontsubstitution.h"

#include <QFont>
#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace {

struct Substitution {
    QLatin1String face;
    QLatin1String standIn;
};

constexpr QLatin1String Sans("Liberation Sans");
constexpr QLatin1String Mono("Liberation Mono");

constexpr Substitution Substitutions[] = {
    { QLatin1String("MS Sans Serif"), Sans },
    { QLatin1String("Arial"), Sans },
    { QLatin1String("Courier New"), Mono },
    { QLatin1String("Terminal"), Mono },
};

} // namespace

void InstallFontSubstitutions()
{
    // Qt keeps each stand-in only once per face, so a second call adds nothing.
    for (const Substitution& substitution : Substitutions)
        QFont::insertSubstitution(substitution.face, substitution.standIn);
}

QString StandInFamily(const QString& designedFace)
{
    // Windows matches face names without regard to case.
    for (const Substitution& substitution : Substitutions) {
        if (designedFace.compare(substitution.face, Qt::CaseInsensitive) == 0)
            return substitution.standIn;
    }
    return designedFace;
}

QFont StandInFont(const QString& designedFace, int pixelSize, bool bold)
{
    QFont font(StandInFamily(designedFace));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
