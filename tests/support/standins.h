// SPDX-License-Identifier: GPL-3.0-or-later
// The installed family each designed Windows face must be asked for by, for the tests of the windows' fonts.
#pragma once

#include "fontsubstitution.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <QTest>

// Written out here rather than taken from the program's own table, so that a wrong stand-in there fails the
// window tests; a face without an entry yields an empty family, which no font has.
inline QString ExpectedStandIn(const QString& designedFace)
{
    const struct {
        const char* face;
        const char* windowsFace;
        const char* family;
    } standIns[] = {
        { "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans" },
        { "Arial", "Arial", "Liberation Sans" },
        { "Courier New", "Courier New", "Liberation Mono" },
        { "Terminal", "Courier New", "Liberation Mono" },
    };
    for (const auto& standIn : standIns) {
        if (designedFace != QLatin1String(standIn.face))
            continue;
#ifdef Q_OS_WIN
        // Windows draws its own faces with the designed metrics where it has them.
        const QString windowsFace = QString::fromLatin1(standIn.windowsFace);
        if (QFontDatabase::hasFamily(windowsFace) || !QFontDatabase::hasFamily(QString::fromLatin1(standIn.family)))
            return windowsFace;
#endif
        return QString::fromLatin1(standIn.family);
    }
    return {};
}

// The designed face is drawn in its stand-in as the program asks for it, by the stand-in's family; on Linux, which
// has none of the designed faces, also when asked for by the designed face itself.
inline void CompareStandIn(const QString& designedFace)
{
    const QString standIn = ExpectedStandIn(designedFace);
    QCOMPARE(QFontInfo(StandInFont(designedFace, 11)).family(), standIn);
    QCOMPARE(QFontInfo(StandInFont(designedFace, 11, true)).family(), standIn);
    QVERIFY(QFont::substitutes(designedFace).contains(standIn, Qt::CaseInsensitive));
#ifdef Q_OS_WIN
    // Qt takes an installed face by its own name before any substitute: where Windows or Wine has the designed
    // face itself (Windows' bitmap "MS Sans Serif", Wine's own of that name), only a font asked for by the
    // stand-in's family is drawn in it, which is why the program asks so.
    if (QFontDatabase::hasFamily(designedFace))
        return;
#endif
    QFont font(designedFace);
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), standIn);
}
