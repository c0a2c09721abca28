// SPDX-License-Identifier: GPL-3.0-or-later
// The installed family each designed Windows face must be asked for by, for the tests of the windows' fonts.
#pragma once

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

// The designed face is substituted by its stand-in, and a font asked for by the face is drawn in it.
inline void CompareStandIn(const QString& designedFace)
{
    const QString standIn = ExpectedStandIn(designedFace);
    QVERIFY(QFont::substitutes(designedFace).contains(standIn, Qt::CaseInsensitive));
    QFont font(designedFace);
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), standIn);
}
