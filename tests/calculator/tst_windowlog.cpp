// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window's log: its panel, one line an entry, the error report that stops a computation.
#include "accessibility.h"
#include "stovrinu.h"
#include "windowstate.h"
#include "windowtest.h"
#include "nextmodal.h"
#include "editalign.h"
#include "textinput.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

// Tests the log of the calculator window through what a user does: leaving a field, toggling the
// log panel and entering a value in a dialog. Each test builds its own window, whose start-up
// computation has already written five lines, so new entries begin at number 6. Modal windows are
// answered by a NextModal that must be armed before the action that opens them. The line counter
// and the default locale are global, so init() and cleanup() reset them around every run.
class TestWindowLog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void zeroFrequencyShowsTheErrorReport();
    void logToggleHeights();
    void logEntryStaysOneLine_data();
    void logEntryStaysOneLine();
};

void TestWindowLog::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

// The expected texts use the decimal comma and line numbers counted from a fresh start, so both
// are set before a window is built.
void TestWindowLog::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestWindowLog::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestWindowLog::zeroFrequencyShowsTheErrorReport()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Enter(window->EditFreq);
    window->EditFreq->setText(QStringLiteral("0"));
    // Taken after the field is entered, so that the later comparison sees only what leaving it has
    // logged.
    const qsizetype linesBefore = LogLines(*window).size();

    SeenBox seen;
    const NextModal box(CloseMessageBox(seen));
    // Leaving the field with Tab starts the computation. The key goes to whichever widget has the
    // focus, since the TEditAlign is a panel and its hosted editor takes the typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(box.opened());
    QCOMPARE(seen.text, QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});

    // The two receiver values do not depend on the frequency and stay filled; the five results
    // that need it are empty, so no number from the previous computation remains beside the error.
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,00 µV"));
    for (const TEditAlign* output :
         {window->EditGW, window->EditFSvictim, window->EditPathLoss, window->EditFSDist, window->EditGWdiff})
        QCOMPARE(output->text(), QString());
    // The computation stops right after its first entry: neither the inputs nor "calc end" are
    // logged.
    QCOMPARE(LogLines(*window).mid(linesBefore), QStringList{QStringLiteral("     6 --> calc start")});

    // The program goes on: a usable frequency computes again.
    window->EditFreq->setText(QStringLiteral("10"));
    window->calc();
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
}

// Switches the panel on and off again. The window may change in height only: position, width and
// log content must be the same after both steps.
void TestWindowLog::logToggleHeights()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QPoint corner = window->pos();
    const int width = window->width();
    // The menu bar's height depends on the platform, so it is derived from the window instead of
    // being written down as a number.
    const int menuHeight = window->height() - ClientHeightWithoutLog;
    const QStringList lines = LogLines(*window);

    window->DebugLogToggle1->trigger();
    QVERIFY(window->DebugLogToggle1->isChecked());
    QVERIFY(window->GBLog->isVisible());
    QCOMPARE(window->centralWidget()->height(), ClientHeightWithLog);
    QCOMPARE(window->height(), menuHeight + ClientHeightWithLog);
    // QRect::bottom() is the last row inside the rectangle. With the designed top of 208 and
    // height of 105 that is 312, which must be less than the height of the client area for the
    // panel to fit.
    QVERIFY(window->GBLog->geometry().bottom() < window->centralWidget()->height());
    QCOMPARE(window->pos(), corner);
    QCOMPARE(window->width(), width);
    // Toggling must neither clear the log nor compute again, as a new computation would add lines.
    QCOMPARE(LogLines(*window), lines);

    window->DebugLogToggle1->trigger();
    QVERIFY(!window->DebugLogToggle1->isChecked());
    QVERIFY(!window->GBLog->isVisible());
    QCOMPARE(window->centralWidget()->height(), ClientHeightWithoutLog);
    QCOMPARE(window->height(), menuHeight + ClientHeightWithoutLog);
    // The hidden panel keeps its place, and the client area ends at or above its top edge.
    QVERIFY(window->GBLog->geometry().top() >= window->centralWidget()->height());
    QCOMPARE(window->pos(), corner);
    QCOMPARE(window->width(), width);
    QCOMPARE(LogLines(*window), lines);
}

// Each special character becomes exactly one blank, so the length of the text is kept: "4\r\n0"
// turns into a 4, two blanks and a 0. Blanks at the end stay as well. None of the texts can be
// read as a number, so the entry after it is always the failed conversion.
void TestWindowLog::logEntryStaysOneLine_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("next");

    const QString failed = QStringLiteral("EditRXpeakClick: Floatumwandlung fehlgeschlagen!");
    QTest::newRow("line breaks in the text show as blanks") << "4\r\n0" << "EditRXpeakClick: 4  0"
                                                            << failed;
    QTest::newRow("separators in the text show as blanks")
        << QStringLiteral("4\u20280\u2029") << "EditRXpeakClick: 4 0 " << failed;
    QTest::newRow("tab and escape show as blanks") << "4\t0\x1b" << "EditRXpeakClick: 4 0 " << failed;
    // QTextDocument uses these two code points internally to mark the start and end of a frame.
    // Each becomes a blank next to the one already in the text, which gives the double blanks in
    // the expected entry.
    QTest::newRow("frame marks show as blanks") << QStringLiteral("40\uFDD0 a\uFDD1 b")
                                                << "EditRXpeakClick: 40  a  b" << failed;
    QTest::newRow("other noncharacters show as blanks") << QStringLiteral("4\uFDEF0\uFFFE\uFFFF")
                                                        << "EditRXpeakClick: 4 0  " << failed;
    QTest::newRow("next line, vertical tab and form feed show as blanks") << QStringLiteral("4\u00850\v\f")
                                                                          << "EditRXpeakClick: 4 0  "
                                                                          << failed;
    QTest::newRow("a lone CR shows as a blank") << "4\r0" << "EditRXpeakClick: 4 0" << failed;
}

void TestWindowLog::logEntryStaysOneLine()
{
    QFETCH(QString, entered);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The handler is passed the modal window once the click below has opened it. A failing QVERIFY
    // in it leaves only the handler, not the test, so the checks after the click are needed too.
    const NextModal entry([entered](QWidget* modal) {
        auto* dialog = qobject_cast<TFormTextInput*>(modal);
        QVERIFY(dialog);
        // The text reaches the log as it stands, whatever the input field would let through.
        dialog->EditEingabe->setValidator(nullptr);
        dialog->EditEingabe->setText(entered);
        QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
    });
    Click(window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());

    const QTextDocument* const log = window->MLog->document();
    // The counter grows by one an entry, while a line break inside an entry would give the
    // document an extra block. Equal numbers mean that no entry was split.
    QCOMPARE(log->blockCount(), LogLineCount);
    // Blocks count from 0 and entries from 1. The number is padded to six places, so block 0 has
    // to start with five blanks, "1" and the arrow.
    for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next())
        QVERIFY2(block.text().startsWith(QStringLiteral("%1 --> ").arg(block.blockNumber() + 1, 6)),
                 qPrintable(block.text()));
    // Blocks 0 to 4 hold the start-up lines, so 5 and 6 are the entered text and the message after
    // it. The prefix cut off is 6 places for the number and 5 for the arrow with its blanks, 11 in
    // all.
    QTEST(log->findBlockByNumber(5).text().mid(11), "logged");
    QTEST(log->findBlockByNumber(6).text().mid(11), "next");
}

QTEST_MAIN(TestWindowLog)
#include "tst_windowlog.moc"
