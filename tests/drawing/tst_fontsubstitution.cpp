// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the font stand-ins: once installed, the Windows faces resolve to installed Liberation faces, and the
// fonts asked for by the stand-in's family are the same fonts.
#include "fontsubstitution.h"
#include "standins.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

class TestFontSubstitution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowsFacesResolveToStandIns_data();
    void windowsFacesResolveToStandIns();
    void installingAgainAddsNothing();
    void standInFamilies_data();
    void standInFamilies();
    void standInFontsMatchTheDesignedFaces_data();
    void standInFontsMatchTheDesignedFaces();
};

void TestFontSubstitution::initTestCase()
{
    // As the program's application object does when it is built.
    InstallFontSubstitutions();
}

void TestFontSubstitution::windowsFacesResolveToStandIns_data()
{
    QTest::addColumn<QString>("face");
    for (const char* face : {"MS Sans Serif", "Arial", "Courier New", "Terminal"})
        QTest::newRow(face) << QString::fromLatin1(face);
}

void TestFontSubstitution::windowsFacesResolveToStandIns()
{
    QFETCH(QString, face);
    CompareStandIn(face);
}

void TestFontSubstitution::installingAgainAddsNothing()
{
    const QStringList before = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    InstallFontSubstitutions();
    QCOMPARE(QFont::substitutes(QStringLiteral("MS Sans Serif")), before);
}

void TestFontSubstitution::standInFamilies_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
    QTest::newRow("Terminal") << QStringLiteral("Terminal") << QStringLiteral("Liberation Mono");
    QTest::newRow("face in other case") << QStringLiteral("courier new") << QStringLiteral("Liberation Mono");
    QTest::newRow("installed face kept") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("unknown face kept") << QStringLiteral("Nowhere Grotesk") << QStringLiteral("Nowhere Grotesk");
}

void TestFontSubstitution::standInFamilies()
{
    QFETCH(QString, face);
    QTEST(StandInFamily(face), "family");
}

void TestFontSubstitution::standInFontsMatchTheDesignedFaces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("MS Sans Serif 11") << QStringLiteral("MS Sans Serif") << 11 << false;
    QTest::newRow("MS Sans Serif 11 bold") << QStringLiteral("MS Sans Serif") << 11 << true;
    QTest::newRow("MS Sans Serif 19 bold") << QStringLiteral("MS Sans Serif") << 19 << true;
    QTest::newRow("MS Sans Serif 24 bold") << QStringLiteral("MS Sans Serif") << 24 << true;
    QTest::newRow("Terminal 11") << QStringLiteral("Terminal") << 11 << false;
    QTest::newRow("Courier New 11") << QStringLiteral("Courier New") << 11 << false;
    QTest::newRow("Arial 20 bold") << QStringLiteral("Arial") << 20 << true;
}

void TestFontSubstitution::standInFontsMatchTheDesignedFaces()
{
    QFETCH(QString, face);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    const QFont standIn = StandInFont(face, pixelSize, bold);
    QCOMPARE(standIn.family(), StandInFamily(face));
    QCOMPARE(standIn.pixelSize(), pixelSize);
    QCOMPARE(standIn.bold(), bold);

    // What the system's substitution makes of the designed face is the very same font. Where the designed face
    // itself is installed (Windows, Wine), Qt draws a font asked for by it in that face (see CompareStandIn):
    // there the stand-in the tests name is the font to match.
    QFont designed(face);
#ifdef Q_OS_WIN
    if (QFontDatabase::hasFamily(face))
        designed.setFamily(ExpectedStandIn(face));
#endif
    designed.setPixelSize(pixelSize);
    designed.setBold(bold);
    const QFontInfo expected(designed);
    const QFontInfo resolved(standIn);
    QCOMPARE(resolved.family(), expected.family());
    QCOMPARE(resolved.styleName(), expected.styleName());
    QCOMPARE(resolved.pixelSize(), expected.pixelSize());
    QCOMPARE(resolved.bold(), expected.bold());
    QCOMPARE(resolved.fixedPitch(), expected.fixedPitch());
}

QTEST_MAIN(TestFontSubstitution)
#include "tst_fontsubstitution.moc"
