// Tests of the application object: the font stand-ins are in place, Qt's own texts follow the user's locale, from
// the start and when loaded anew; the program's own German messages keep their "OK".
#include "stovrinapp.h"
#include "stovrinu.h"
#include "editalign.h"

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
#include <QTimer>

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

// Closes the next message box and hands back the texts of its buttons.
void CloseNextMessageBox(QStringList& buttons)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, &buttons] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        for (const QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->close();
    });
    poll->start();
}

} // namespace

class TestStovrinApp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void fontStandInsFromTheStart_data();
    void fontStandInsFromTheStart();
    void germanFromTheStart();
    void qtTextsFollowTheLocale_data();
    void qtTextsFollowTheLocale();
    void informationMessagesKeepTheirOk_data();
    void informationMessagesKeepTheirOk();

private:
    StovrinApp& App() { return *static_cast<StovrinApp*>(QCoreApplication::instance()); }
};

void TestStovrinApp::cleanup()
{
    App().LoadQtTranslations(QLocale::system());
}

void TestStovrinApp::fontStandInsFromTheStart_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("standIn");
    QTest::newRow("MS Sans Serif") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
    QTest::newRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
}

void TestStovrinApp::fontStandInsFromTheStart()
{
    QFETCH(QString, face);
    QFETCH(QString, standIn);
    // main() built the application object and installed nothing itself: the object has done it.
    QVERIFY(QFont::substitutes(face).contains(standIn, Qt::CaseInsensitive));
    QFont font(face);
    font.setPixelSize(11);
    QCOMPARE(QFontInfo(font).family(), standIn);
}

void TestStovrinApp::germanFromTheStart()
{
    // main() started the application object under a German user locale and loaded nothing itself.
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
    const TForm1 window;
    QCOMPARE(FieldMenu(window).first(), QStringLiteral("Rückgängig\tStrg+Z"));
}

void TestStovrinApp::qtTextsFollowTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("fieldMenu");
    QTest::addColumn<QStringList>("logMenu");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << true
                           << QStringList{"Rückgängig\tStrg+Z", "Wiederherstellen\tStrg+Y", "Ausschneiden\tStrg+X",
                                          "Kopieren\tStrg+C", "Einfügen\tStrg+V", "Löschen",
                                          "Alles auswählen\tStrg+A"}
                           << QStringList{"Kopieren\tStrg+C", "Alles auswählen\tStrg+A"}
                           << QStringList{"OK", "Abbrechen", "Ja"};
    QTest::newRow("de_AT takes the German of Germany")
        << QLocale(QLocale::German, QLocale::Austria) << true
        << QStringList{"Rückgängig\tStrg+Z", "Wiederherstellen\tStrg+Y", "Ausschneiden\tStrg+X", "Kopieren\tStrg+C",
                       "Einfügen\tStrg+V", "Löschen", "Alles auswählen\tStrg+A"}
        << QStringList{"Kopieren\tStrg+C", "Alles auswählen\tStrg+A"} << QStringList{"OK", "Abbrechen", "Ja"};
    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France) << true
                           << QStringList{"Annuler\tCtrl+Z", "Rétablir\tCtrl+Y", "Couper\tCtrl+X",
                                          "Copier\tCtrl+C", "Coller\tCtrl+V", "Supprimer",
                                          "Tout sélectionner\tCtrl+A"}
                           << QStringList{"Copier\tCtrl+C", "Tout sélectionner\tCtrl+A"}
                           << QStringList{"OK", "Annuler", "Oui"};
    QTest::newRow("C has none") << QLocale::c() << false
                                << QStringList{"Undo\tCtrl+Z", "Redo\tCtrl+Y", "Cut\tCtrl+X", "Copy\tCtrl+C",
                                               "Paste\tCtrl+V", "Delete", "Select All\tCtrl+A"}
                                << QStringList{"Copy\tCtrl+C", "Select All\tCtrl+A"}
                                << QStringList{"OK", "Cancel", "Yes"};
}

void TestStovrinApp::qtTextsFollowTheLocale()
{
    QFETCH(QLocale, locale);

    // Each row replaces what the one before loaded.
    QTEST(App().LoadQtTranslations(locale), "found");
    const TForm1 window;
    QTEST(FieldMenu(window), "fieldMenu");
    // The read-only log offers what makes sense there.
    window.MLog->selectAll();
    QTEST(MenuTexts(window.MLog->createStandardContextMenu()), "logMenu");
    QTEST(ButtonTexts(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes), "buttons");
    // The program's own texts stay German whatever the locale.
    QCOMPARE(window.Label3->text(), QStringLiteral("Frequenz [MHz]:"));
    QCOMPARE(window.Info1->title(), QStringLiteral("Info"));
}

void TestStovrinApp::informationMessagesKeepTheirOk_data()
{
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    QTest::newRow("es_ES, where Qt says Aceptar") << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("tr_TR, where Qt says Tamam") << QLocale(QLocale::Turkish, QLocale::Turkey);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
}

void TestStovrinApp::informationMessagesKeepTheirOk()
{
    QFETCH(QLocale, locale);

    QVERIFY(App().LoadQtTranslations(locale));
    const TForm1 window;
    for (QAction* item : {window.Idee1, window.Kurzhilfe1, window.Goodies1}) {
        QStringList buttons;
        CloseNextMessageBox(buttons);
        item->trigger();
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    }
}

// The program's own application object, started as under a German desktop session.
int main(int argc, char* argv[])
{
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "de_DE.UTF-8");
    StovrinApp app(argc, argv);
    StovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    TestStovrinApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stovrinapp.moc"
