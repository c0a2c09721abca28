// SPDX-License-Identifier: GPL-3.0-or-later
// Pasting through the real X clipboard on a real X display (run under xvfb-run on the xcb platform): another
// program (xclip) owns the clipboard, and Ctrl+V comes from the X server (xdotool), as when a user copies a
// number from a terminal or a spreadsheet and pastes it into the manual-entry dialog or a value field.
#include "stovrinu.h"
#include "messageboxcounter.h"
#include "nextmodal.h"
#include "windowstate.h"
#include "editalign.h"
#include "textinput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

// Hands `text` to xclip, which keeps the clipboard until another program takes it; the test program then
// reads it through the X server like any other program's clipboard.
bool PutOnClipboard(const QString& text, QClipboard::Mode mode = QClipboard::Clipboard)
{
    const QString selection = mode == QClipboard::Selection ? QStringLiteral("primary") : QStringLiteral("clipboard");
    QProcess xclip;
    xclip.setStandardOutputFile(QProcess::nullDevice());
    xclip.setStandardErrorFile(QProcess::nullDevice());
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), selection, QStringLiteral("-i")});
    if (!xclip.waitForStarted())
        return false;
    xclip.write(text.toUtf8());
    xclip.closeWriteChannel();
    if (!xclip.waitForFinished() || xclip.exitCode() != 0)
        return false;
    // Once xclip owns the clipboard the program sees its text.
    return QTest::qWaitFor([&text, mode] { return QGuiApplication::clipboard()->text(mode) == text; }, 5000);
}

// Presses keys through the X server, into the window that has the keyboard.
bool PressKeys(const QStringList& keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                                    QStringLiteral("50")} + keys) == 0;
}

QStringList LogLines(const TForm1& window)
{
    return window.MLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The results the window shows, with the verdict that is read out for the exceedance.
QStringList Results(const TForm1& window)
{
    return {window.EditRXpeak->text(),   window.EditRXpeaklin->text(), window.EditGW->text(),
            window.EditFSvictim->text(), window.EditPathLoss->text(),  window.EditFSDist->text(),
            window.EditGWdiff->text(),   window.EditGWdiff->accessibleDescription()};
}

QString LongNumber(char first, int zeros)
{
    return QLatin1Char(first) + QString(zeros, QLatin1Char('0')) + QStringLiteral("e-%1").arg(zeros);
}

} // namespace

class TestRealClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pasteIntoTheDialog_data();
    void pasteIntoTheDialog();
    void pasteIntoAValueField_data();
    void pasteIntoAValueField();
    void middleButtonPastesTheFirstLine_data();
    void middleButtonPastesTheFirstLine();
};

void TestRealClipboard::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(), "xclip is needed");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(), "xdotool is needed");
}

void TestRealClipboard::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestRealClipboard::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestRealClipboard::pasteIntoTheDialog_data()
{
    QTest::addColumn<bool>("linear");    // the entry in µV, whose proposal is 50, or in dB(µV) with 34
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("taken");  // what the log shows as typed
    QTest::addColumn<QString>("level");  // the level field afterwards

    // What the rule takes of a text is tested on the rule itself; these rows show that a text from another
    // program goes through it, long ones too, and that a refused one leaves the proposal.
    QTest::newRow("50: 120, 100 takes 120") << true << "120\n100" << "120" << "120,00 µV";
    QTest::newRow("34: 40,001 characters for 4 stay whole") << false << LongNumber('4', 40000)
                                                            << LongNumber('4', 40000) << "4,00 dB(µV)";
    QTest::newRow("34: an override shown as 14 is refused, 34 stays") << false << QStringLiteral("\u202E41\u202C")
                                                                      << "34" << "34,00 dB(µV)";
}

void TestRealClipboard::pasteIntoTheDialog()
{
    QFETCH(bool, linear);
    QFETCH(QString, pasted);
    QFETCH(QString, taken);
    QFETCH(QString, level);

    const auto window = NewActiveWindow();
    QVERIFY2(window, "the calculator window was not shown and active within 5 s");
    MessageBoxCounter boxes;
    QVERIFY(PutOnClipboard(pasted));
    const qsizetype lines = LogLines(*window).size();

    bool answered = false;
    QString notAnswered = QStringLiteral("no dialog opened within 10 s");
    // A dialog the keys do not close does not hang the test.
    constexpr int KeysMilliseconds = 10000;
    const NextModal modal(
        [&answered, &notAnswered](QWidget* opened) {
            auto* dialog = qobject_cast<TFormTextInput*>(opened);
            if (!dialog) {
                notAnswered = QStringLiteral("a modal window other than the manual entry opened: ")
                              + opened->windowTitle();
                return;
            }
            dialog->activateWindow();
            if (!QTest::qWaitForWindowActive(dialog)) {
                notAnswered = QStringLiteral("the manual entry dialog did not become active within 5 s");
                return;
            }
            answered = dialog->EditEingabe->hasSelectedText();
            if (!answered)
                notAnswered = QStringLiteral("the dialog's proposal was not selected on opening");
            // Over the selected proposal, then Enter for OK.
            PressKeys({QStringLiteral("ctrl+v"), QStringLiteral("Return")});
        },
        KeysMilliseconds, KeysMilliseconds);
    (linear ? window->EditRXpeaklin : window->EditRXpeak)->click();
    QVERIFY2(answered, qPrintable(notAnswered));
    QVERIFY2(!modal.closedByForce(), "Ctrl+V and Return left the manual entry dialog open for 10 s");

    const QString handler = linear ? QStringLiteral("EditRXpeaklinClick") : QStringLiteral("EditRXpeakClick");
    const QStringList logged = LogLines(*window).mid(lines);
    QVERIFY(!logged.isEmpty());
    QCOMPARE(logged.first(), QStringLiteral("%1 --> %2: %3").arg(lines + 1, 6).arg(handler, taken));
    QCOMPARE((linear ? window->EditRXpeaklin : window->EditRXpeak)->text(), level);
    QVERIFY(logged.last().endsWith(QStringLiteral(" --> calc end")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
}

void TestRealClipboard::pasteIntoAValueField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    QTest::newRow("Frequenz: 14 LF computes 14 MHz") << "EditFreq" << "14\n" << "14";
    QTest::newRow("Frequenz: an override shown as 14 is refused, 10 stays") << "EditFreq"
                                                                           << QStringLiteral("\u202E41\u202C")
                                                                           << "10";
    QTest::newRow("Abstand: 40,001 characters for 5 stay whole") << "EditDist" << LongNumber('5', 40000)
                                                                 << LongNumber('5', 40000);
    QTest::newRow("S-Wert: S7 and a break keeps S7") << "CBoxSvalue" << "S7\r\n" << "S7";
}

void TestRealClipboard::pasteIntoAValueField()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    const auto window = NewActiveWindow();
    QVERIFY2(window, "the calculator window was not shown and active within 5 s");
    MessageBoxCounter boxes;
    QVERIFY(PutOnClipboard(pasted));
    QLineEdit* editor = nullptr;
    if (field == QStringLiteral("CBoxSvalue")) {
        editor = window->CBoxSvalue->lineEdit();
    } else {
        auto* const edit = window->findChild<TEditAlign*>(field);
        QVERIFY(edit);
        editor = qobject_cast<QLineEdit*>(edit->editor());
    }
    QVERIFY(editor);
    editor->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(editor->hasFocus());

    // Select all, paste, and leave the field, which computes.
    QVERIFY(PressKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v"), QStringLiteral("Tab")}));
    QTRY_VERIFY(!editor->hasFocus());
    QCOMPARE(editor->text(), kept);
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
    const QStringList pastedResults = Results(*window);
    QVERIFY(!pastedResults.last().startsWith(QStringLiteral("Kein Ergebnis")));

    // The same results as from the kept text typed in.
    editor->setText(kept);
    window->calc();
    QCOMPARE(Results(*window), pastedResults);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
}

void TestRealClipboard::middleButtonPastesTheFirstLine_data()
{
    QTest::addColumn<QString>("selected");

    QTest::newRow("14 CR LF 15") << "14\r\n15";
}

void TestRealClipboard::middleButtonPastesTheFirstLine()
{
    QFETCH(QString, selected);

    const auto window = NewActiveWindow();
    QVERIFY2(window, "the calculator window was not shown and active within 5 s");
    MessageBoxCounter boxes;
    // Text selected in another program: X's middle button pastes it.
    QVERIFY(PutOnClipboard(selected, QClipboard::Selection));
    auto* const editor = qobject_cast<QLineEdit*>(window->EditFreq->editor());
    QVERIFY(editor);
    editor->setFocus(Qt::TabFocusReason);
    editor->clear();
    const QPoint at = editor->mapToGlobal(editor->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("click"), QStringLiteral("2")}),
             0);
    QTRY_COMPARE(editor->text(), QStringLiteral("14"));
    QVERIFY(PressKeys({QStringLiteral("Tab")}));
    QTRY_VERIFY(!editor->hasFocus());
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
    QCOMPARE(boxes.texts, QStringList());
}

QTEST_MAIN(TestRealClipboard)
#include "tst_realclipboard.moc"
