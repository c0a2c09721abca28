// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the application object, started under the user locale that ctest gives in TEST_LOCALE: the font
// stand-ins are in place, the windows that set no font of their own draw in the window font's stand-in, Qt's own
// texts are German whatever the locale, from the start and when loaded anew, while the decimal separator follows
// it.
#include "errorreport.h"
#include "stovrinapp.h"
#include "stovrinu.h"
#include "localeseparator.h"
#include "editalign.h"
#include "standins.h"
#include "nextmodal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// The entries of a context menu as shown, without separators and access-key marks.
QStringList MenuTexts(QMenu* menu)
{
    const std::unique_ptr<QMenu> owned(menu);
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().remove(QLatin1Char('&'));
    }
    return texts;
}

QStringList FieldMenu(const TForm1& window)
{
    auto* const editor = qobject_cast<QLineEdit*>(window.EditFreq->editor());
    return editor ? MenuTexts(editor->createStandardContextMenu()) : QStringList{QStringLiteral("<no editor>")};
}

QStringList ButtonTexts(QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), QString(), buttons);
    QStringList texts;
    for (QMessageBox::StandardButton button : {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes})
        texts << box.button(button)->text().remove(QLatin1Char('&'));
    return texts;
}

// Closes a message box and hands back the texts of its buttons.
std::function<void(QWidget*)> CloseBox(QStringList& buttons)
{
    return [&buttons](QWidget* modal) {
        auto* const box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->close();
    };
}

} // namespace

class TestStovrinApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void fontStandInsFromTheStart_data();
    void fontStandInsFromTheStart();
    void windowsWithoutFontInTheStandIn_data();
    void windowsWithoutFontInTheStandIn();
    void startedUnderTheGivenLocale();
    void qtTextsAreGerman();
    void qtTextsStayGermanWhenLoadedAgain();
    void decimalSeparatorFollowsTheLocale();
    void messagesHaveAGermanOk();

private:
    StovrinApp& App() { return *static_cast<StovrinApp*>(QCoreApplication::instance()); }
    void compareGermanTexts();
};

void TestStovrinApp::cleanup()
{
    App().LoadQtTranslations();
}

void TestStovrinApp::fontStandInsFromTheStart_data()
{
    QTest::addColumn<QString>("face");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif");
    QTest::newRow("Courier New") << QStringLiteral("Courier New");
}

void TestStovrinApp::fontStandInsFromTheStart()
{
    QFETCH(QString, face);
    // main() built the application object and installed nothing itself: the object has done it.
    CompareStandIn(face);
}

void TestStovrinApp::windowsWithoutFontInTheStandIn_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("application") << QApplication::font();
    QTest::newRow("message box") << QMessageBox().font();
    QTest::newRow("tooltip") << QToolTip::font();
    QTest::newRow("context menu") << QApplication::font("QMenu");
}

void TestStovrinApp::windowsWithoutFontInTheStandIn()
{
    QFETCH(QFont, font);
    // The message boxes, tooltips and menus draw in the calculator window's font, not in the platform's.
    const QFontInfo drawn(font);
    QCOMPARE(drawn.family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(drawn.pixelSize(), 11);
}

void TestStovrinApp::startedUnderTheGivenLocale()
{
    // Without this the other tests would prove nothing about the locale they are meant for.
    const QString given = qEnvironmentVariable("TEST_LOCALE", QStringLiteral("de_DE.UTF-8"));
    QCOMPARE(QLocale::system().name(), given.section(QLatin1Char('.'), 0, 0));
}

void TestStovrinApp::compareGermanTexts()
{
    const TForm1 window;
    QCOMPARE(FieldMenu(window), (QStringList{"Rückgängig\tStrg+Z", "Wiederherstellen\tStrg+Y", "Ausschneiden\tStrg+X",
                                             "Kopieren\tStrg+C", "Einfügen\tStrg+V", "Löschen",
                                             "Alles auswählen\tStrg+A"}));
    // The read-only log offers what makes sense there.
    window.MLog->selectAll();
    QCOMPARE(MenuTexts(window.MLog->createStandardContextMenu()),
             (QStringList{"Kopieren\tStrg+C", "Alles auswählen\tStrg+A"}));
    QCOMPARE(ButtonTexts(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes),
             (QStringList{"OK", "Abbrechen", "Ja"}));
    QCOMPARE(window.Label3->text(), QStringLiteral("Frequenz [MHz]:"));
}

void TestStovrinApp::qtTextsAreGerman()
{
    // main() started the application object and loaded nothing itself.
    compareGermanTexts();
}

void TestStovrinApp::qtTextsStayGermanWhenLoadedAgain()
{
    QVERIFY(App().LoadQtTranslations());
    compareGermanTexts();
}

void TestStovrinApp::decimalSeparatorFollowsTheLocale()
{
    const char expected = QLocale::system().name() == QStringLiteral("en_US") ? '.' : ',';
    QCOMPARE(LocaleDecimalSeparator(), expected);
    const TForm1 window;
    QCOMPARE(window.EditGdBi->text(), QStringLiteral("2") + QLatin1Char(expected) + QStringLiteral("15"));
}

void TestStovrinApp::messagesHaveAGermanOk()
{
    const TForm1 window;
    for (QAction* item : {window.Idee1, window.Kurzhilfe1, window.Goodies1}) {
        QStringList buttons;
        const NextModal box(CloseBox(buttons));
        item->trigger();
        QVERIFY(box.opened());
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }
    QStringList buttons;
    const NextModal box(CloseBox(buttons));
    ShowErrorReport(QStringLiteral("Gleitkommadivision durch Null"));
    QVERIFY(box.opened());
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
}

// The program's own application object, started as under a desktop session in the locale of TEST_LOCALE.
int main(int argc, char* argv[])
{
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", qEnvironmentVariable("TEST_LOCALE", QStringLiteral("de_DE.UTF-8")).toUtf8());
    StovrinApp app(argc, argv);
    StovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    TestStovrinApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stovrinapp.moc"
