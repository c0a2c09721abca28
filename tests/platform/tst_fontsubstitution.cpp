// Tests of the font stand-ins: the Windows faces resolve to installed Liberation faces without any set-up call.
#include "platform/fontsubstitution.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

class TestFontSubstitution : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowsFacesResolveToStandIns_data();
    void windowsFacesResolveToStandIns();
    void installingAgainAddsNothing();
};

void TestFontSubstitution::windowsFacesResolveToStandIns_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
    QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
    QTest::newRow("Terminal") << QStringLiteral("Terminal") << QStringLiteral("Liberation Mono");
}

void TestFontSubstitution::windowsFacesResolveToStandIns()
{
    QFETCH(QString, face);
    QFETCH(QString, standIn);
    // Nothing here installs the substitutions: the start-up hook of the library must have done it.
    QVERIFY(QFont::substitutes(face).contains(standIn, Qt::CaseInsensitive));
    QFont font(face);
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), standIn);
}

void TestFontSubstitution::installingAgainAddsNothing()
{
    const QStringList before = QFont::substitutes(QStringLiteral("MS Sans Serif"));
    InstallFontSubstitutions();
    QCOMPARE(QFont::substitutes(QStringLiteral("MS Sans Serif")), before);
}

QTEST_MAIN(TestFontSubstitution)
#include "tst_fontsubstitution.moc"
