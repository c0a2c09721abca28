// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the manual receiver level: typed, kept, refused or taken back by the S-meter list; the double-clicks.
#include "accessibility.h"
#include "stovrinu.h"
#include "messageboxcounter.h"
#include "windowstate.h"
#include "windowtest.h"
#include "nextmodal.h"
#include "editalign.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Sends a first click and then the double-click event, the order in which a user's double-click
// arrives. The first press can also move the focus, and leaving the previous field may compute;
// doubleClickRestoresDefaults counts on that.
void DoubleClick(TEditAlign* edit)
{
    // The events go to the inner editor, the widget under the user's mouse, and not to the
    // TEditAlign around it.
    QWidget* const surface = edit->editor();
    const QPoint at = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
}

// Types `text` over the whole text of a focused field, as a user who selects all first.
void Retype(const QString& text)
{
    // Some field must hold the focus, otherwise there is no widget to type into. An empty `text`
    // types nothing and so leaves the old text in place, merely selected.
    QWidget* const field = QApplication::focusWidget();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// The texts of the seven result fields and the list, to see that nothing changed.
QStringList ShownTexts(const TForm1& window)
{
    // The list's text comes first, then the fields in a fixed order, so that two snapshots can be
    // compared as a whole. Colours are not part of it.
    QStringList texts{window.CBoxSvalue->currentText()};
    for (const TEditAlign* field : {window.EditRXpeak, window.EditRXpeaklin, window.EditGW, window.EditFSvictim,
                                    window.EditPathLoss, window.EditFSDist, window.EditGWdiff})
        texts << field->text();
    return texts;
}

} // namespace

// Each test opens a fresh window, answers the modal level dialog and checks three things against
// each other: the fields, the numbered log lines, and the variables outside the window such as
// InputSource, which tell where the level comes from.
class TestManualLevel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void manualEntry_data();
    void manualEntry();
    void manualLevelStaysInForce();
    void doubleClickToggles();
    void doubleClickRestoresDefaults();
    void typedSMeterText_data();
    void typedSMeterText();
    void programmaticListChangesDoNotCompute();
    void listChangeTakesTheLevelBack_data();
    void listChangeTakesTheLevelBack();
    void unusableManualLevelIsRefused_data();
    void unusableManualLevelIsRefused();
    void refusedLevelAfterAnOverflowingOne();
    void laterOverflowIsAnOrdinaryError();
};

// Runs once before the first test and holds what applies to the whole application; the locale and
// the window state are set anew before each test.
void TestManualLevel::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

// Runs before each test and each data row. The locale has to be in place before the window is
// created, since the window computes at once and the expected texts have a decimal comma.
void TestManualLevel::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

// Runs after a failed test as well, so the German locale does not leak out of it.
void TestManualLevel::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestManualLevel::manualEntry_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");
    // A value of Leave carried as an int; manualEntry casts it back.
    QTest::addColumn<int>("leave");
    QTest::addColumn<QStringList>("newLines");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("rxPeakLin");
    QTest::addColumn<QString>("listText");

    // The level of S9, which a new window starts with: 20·log10(50) = 33.98, so both texts name
    // the same level.
    const QString s9Peak = QStringLiteral("33,98 dB(µV)");
    const QString s9Lin = QStringLiteral("50,00 µV");
    // A complete computation writes these five lines. The line counts in the other tests build on
    // that number.
    const QStringList calcLines{"calc start", "GdBi: 2,15", "LossdB: 0,0", "Dist: 50,00", "calc end"};

    // 40 dB(µV) is 10^(40/20) = 100 µV. The list's text is emptied, because the level no longer
    // comes from it.
    QTest::newRow("dB(uV) 40 with OK") << false << "40" << int(Leave::Ok)
                                       << QStringList{"EditRXpeakClick: 40"} + calcLines << "40,00 dB(µV)"
                                       << "100,00 µV" << "";
    // 50 µV equals the S9 level, so both level fields keep their texts; the log, the emptied list
    // and InputSource show that the entry was taken.
    QTest::newRow("uV 50 with OK") << true << "50" << int(Leave::Ok)
                                   << QStringList{"EditRXpeaklinClick: 50"} + calcLines << s9Peak << s9Lin << "";
    // Below 1 µV the logarithmic level turns negative: 20·log10(0.5) = -6.02.
    QTest::newRow("uV 0,5 with OK") << true << "0,5" << int(Leave::Ok)
                                    << QStringList{"EditRXpeaklinClick: 0,5"} + calcLines << "-6,02 dB(µV)"
                                    << "0,50 µV" << "";
    // Leaving with Cancel or the close box writes no line at all, not even the typed text.
    QTest::newRow("dB(uV) edited then Cancel") << false << "40" << int(Leave::Cancel) << QStringList{} << s9Peak
                                               << s9Lin << "S9";
    QTest::newRow("uV closed with the close box") << true << "7" << int(Leave::CloseBox) << QStringList{} << s9Peak
                                                  << s9Lin << "S9";
    // The typed text is logged before it is converted, so a refused entry leaves two lines and no
    // computation follows.
    QTest::newRow("dB(uV) abc with OK")
        << false << "abc" << int(Leave::Ok)
        << QStringList{"EditRXpeakClick: abc", "EditRXpeakClick: Floatumwandlung fehlgeschlagen!"} << s9Peak << s9Lin
        << "S9";
    QTest::newRow("uV empty with OK")
        << true << "" << int(Leave::Ok)
        << QStringList{"EditRXpeaklinClick: ", "EditRXpeaklinClick: Floatumwandlung fehlgeschlagen!"} << s9Peak
        << s9Lin << "S9";
    // With the German locale the point is not a decimal sign. The text is refused rather than read
    // as 40.5 or, with the point as a group separator, as 405.
    QTest::newRow("dB(uV) with a point under a comma locale")
        << false << "40.5" << int(Leave::Ok)
        << QStringList{"EditRXpeakClick: 40.5", "EditRXpeakClick: Floatumwandlung fehlgeschlagen!"} << s9Peak
        << s9Lin << "S9";
}

void TestManualLevel::manualEntry()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QStringList, newLines);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList before = LogLines(*window);
    // Must exist before the click: the dialog is modal, so Click returns only after it has been
    // answered.
    const NextModal entry(AnswerTextInput(typed, Leave(leave)));
    Click(inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());

    // Drops the lines the new window wrote when it first computed.
    QStringList added = LogLines(*window).mid(before.size());
    // Only the length of the prefix matters: six places for the number and five for the arrow with
    // its spaces. Any number of up to six digits is cut off correctly.
    for (QString& line : added)
        line = line.mid(QStringLiteral("     6 --> ").size());
    QCOMPARE(added, newLines);
    QTEST(window->EditRXpeak->text(), "rxPeak");
    QTEST(window->EditRXpeaklin->text(), "rxPeakLin");
    QFETCH(QString, listText);
    QCOMPARE(window->CBoxSvalue->currentText(), listText);
    // A manual level empties the list's text but leaves its index on S9, so the index alone does
    // not tell whether the list is in force.
    QCOMPARE(window->CBoxSvalue->currentIndex(), 9);
    // A level taken stays the level source; one that is not leaves the S-meter list as it was.
    const InputSourceKind typedSource = inMicrovolts ? ManualMicrovolt : ManualDbMicrovolt;
    QCOMPARE(InputSource, listText.isEmpty() ? typedSource : FromSMeter);
}

void TestManualLevel::manualLevelStaysInForce()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const NextModal levelEntry(AnswerTextInput(QStringLiteral("34"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(levelEntry.opened());
    QVERIFY(!levelEntry.closedByForce());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("34,00 dB(µV)"));
    // 10^(34/20) = 50.12, which differs from the 50,00 of S9 and so shows which level was used.
    // The 17,5 dB below would be the same for both.
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,12 µV"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
    // The stored value is the typed number itself, not one converted back from the rounded text,
    // so an exact comparison holds.
    QCOMPARE(ManualDbMicrovolts, 34.0);

    // Leaving the distance unchanged computes again from the typed level, which stays in force.
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!window->EditDist->hasFocus());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("34,00 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,12 µV"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    // 16 lines: five from opening the window, one for the typed text, five for its computation and
    // five for leaving the distance.
    QCOMPARE(LogLines(*window).last(), QStringLiteral("    16 --> calc end"));

    // A manual level that meets an unreadable field stays in force, and so it does once the field reads.
    const NextModal microvoltEntry(AnswerTextInput(QStringLiteral("1"), Leave::Ok));
    // Setting the text from code does not compute; the unreadable distance is first met when the
    // level is entered.
    window->EditDist->setText(QStringLiteral("x"));
    Click(window->EditRXpeaklin);
    QVERIFY(microvoltEntry.opened());
    QVERIFY(!microvoltEntry.closedByForce());
    // The level fields are filled even though the computation stops at the distance; the path
    // loss, which depends on it, stays empty.
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("1,00 µV"));
    QCOMPARE(window->EditPathLoss->text(), QString());
    QCOMPARE(InputSource, ManualMicrovolt);
    window->EditDist->setText(QStringLiteral("50"));
    // Called directly, because setText alone leaves the results as they were.
    window->calc();
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("1,00 µV"));
    QCOMPARE(window->EditFSDist->text(), QStringLiteral("14,7 dB(µV/m)"));
    // 1 µV is 0 dB(µV), 34 dB below the level typed at the start of this test: 17.5 - 34 = -16.5.
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("-16,5 dB"));
    // The green of a negative difference; listChangeTakesTheLevelBack expects it for -18,5 dB as
    // well.
    QCOMPARE(window->EditGWdiff->color(), QColor(0, 128, 0));
    QCOMPARE(InputSource, ManualMicrovolt);
}

void TestManualLevel::doubleClickToggles()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    DoubleClick(window->EditGW);
    // The same limit in the other unit: 10^(31.20/20) = 36.31.
    QCOMPARE(window->EditGW->text(), QStringLiteral("36,31 µV/m"));
    QCOMPARE(LimitDisplay, LinearDisplay);
    DoubleClick(window->EditFSvictim);
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("13,0 µV/m"));
    DoubleClick(window->EditFSDist);
    QCOMPARE(window->EditFSDist->text(), QStringLiteral("272,9 µV/m"));
    // Each field has a unit of its own: toggling the two field strengths leaves the limit linear.
    QCOMPARE(window->EditGW->text(), QStringLiteral("36,31 µV/m"));
    DoubleClick(window->EditGW);
    QCOMPARE(window->EditGW->text(), QStringLiteral("31,20 dB(µV/m)"));
    QCOMPARE(LimitDisplay, LogarithmicDisplay);
    // Five lines from opening the window and five for each of the four double-clicks, so each one
    // computed exactly once.
    QCOMPARE(LogLines(*window).size(), 5 * 5);

    // A single click on a toggle field computes nothing.
    Click(window->EditPathLoss);
    Click(window->EditGW);
    QCOMPARE(LogLines(*window).size(), 5 * 5);
    QCOMPARE(window->EditGW->text(), QStringLiteral("31,20 dB(µV/m)"));
}

void TestManualLevel::doubleClickRestoresDefaults()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->EditLoss->setText(QStringLiteral("3,5"));
    DoubleClick(window->EditLoss);
    QCOMPARE(window->EditLoss->text(), QStringLiteral("0"));
    QCOMPARE(LogLines(*window).at(7), QStringLiteral("     8 --> LossdB: 0,0"));

    window->EditGdBi->setText(QStringLiteral("6"));
    DoubleClick(window->EditGdBi);
    QCOMPARE(window->EditGdBi->text(), QStringLiteral("2,15"));
    // Entering the gain field left the loss field (a computation with the gain 6), then the double-click computed.
    const QStringList lines = LogLines(*window);
    // Four computations of five lines each: opening the window, the double-click on the loss,
    // leaving the loss field, and the double-click on the gain.
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.at(11), QStringLiteral("    12 --> GdBi: 6,00"));
    QCOMPARE(lines.at(16), QStringLiteral("    17 --> GdBi: 2,15"));
    // With both defaults back, the field strength is that of a new window again; it is the 13,0
    // µV/m of doubleClickToggles, as 20·log10(13.0) = 22.3.
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("22,3 dB(µV/m)"));
}

void TestManualLevel::typedSMeterText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("lastLine");

    // Case does not matter. S7 lies two steps of 6 dB below S9: 33.98 - 12 = 21.98.
    QTest::newRow("s7 names S7") << "s7" << 7 << "21,98 dB(µV)" << "calc end";
    // Nor do spaces: the text without its space finds the entry with one. 33.98 + 20 = 53.98.
    QTest::newRow("S9+20dB names S9+20 dB") << "S9+20dB" << 11 << "53,98 dB(µV)" << "calc end";
    // Index -1 means that no entry matches. The computation starts, finds no level and stops, so
    // "calc start" stays the last line.
    QTest::newRow("S12 names nothing") << "S12" << -1 << "" << "calc start";
    QTest::newRow("emptied text names nothing") << "" << -1 << "" << "calc start";
}

void TestManualLevel::typedSMeterText()
{
    QFETCH(QString, typed);
    QFETCH(QString, lastLine);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QLineEdit* const textField = window->CBoxSvalue->lineEdit();
    textField->selectAll();
    // Typing an empty text would send no key at all, so the selected text is deleted with
    // Backspace.
    if (typed.isEmpty())
        QTest::keyClick(textField, Qt::Key_Backspace);
    else
        QTest::keyClicks(textField, typed);

    // The list keeps the user's spelling: "s7" selects the entry S7 but is not rewritten to it.
    QCOMPARE(window->CBoxSvalue->currentText(), typed);
    QTEST(window->CBoxSvalue->currentIndex(), "index");
    QTEST(window->EditRXpeak->text(), "rxPeak");
    // The two level fields are filled or emptied together, so a stale value in one of them would
    // show here.
    QCOMPARE(window->EditRXpeaklin->text().isEmpty(), window->EditRXpeak->text().isEmpty());
    QVERIFY(LogLines(*window).last().endsWith(lastLine));

    // Enter adds no entry, and a usable reading computes again.
    QTest::keyClick(textField, Qt::Key_Return);
    // An editable QComboBox by default adds a typed text as a new entry on Return; the list has to
    // keep its 13.
    QCOMPARE(window->CBoxSvalue->count(), 13);
    textField->selectAll();
    QTest::keyClicks(textField, QStringLiteral("S9"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
}

void TestManualLevel::programmaticListChangesDoNotCompute()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Neither call counts as a choice by the user, since QComboBox emits `activated` only for user
    // actions. The five lines below are those of opening the window.
    window->CBoxSvalue->setCurrentIndex(0);
    window->CBoxSvalue->setEditText(QStringLiteral("S3"));
    QCOMPARE(LogLines(*window).size(), 5);

    // Picking an entry is a user action and computes with it.
    QSignalSpy activated(window->CBoxSvalue, &QComboBox::activated);
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    // setEditText changed the text but left the index at 0, so Down goes to entry 1 and not to the
    // one after S3.
    QTest::keyClick(window->CBoxSvalue, Qt::Key_Down);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(window->CBoxSvalue->currentIndex(), 1);
    // S1 lies eight steps of 6 dB below S9: 33.98 - 48 = -14.02.
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-14,02 dB(µV)"));
    QCOMPARE(LogLines(*window).size(), 10);
}

void TestManualLevel::listChangeTakesTheLevelBack_data()
{
    QTest::addColumn<bool>("typed");

    QTest::newRow("S3 picked from the open list") << false;
    QTest::newRow("S3 typed into the list") << true;
}

void TestManualLevel::listChangeTakesTheLevelBack()
{
    QFETCH(bool, typed);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // An unreadable frequency stops the computation, so the manual level stays in force.
    Enter(window->EditFreq);
    // Tab then leaves the field and starts a computation that stops at the "x", so later results
    // stay empty until the frequency can be read.
    Retype(QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const NextModal entry(AnswerTextInput(QStringLiteral("60"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("60,00 dB(µV)"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(InputSource, ManualDbMicrovolt);

    // The dialog took the activation from the window. It must be active again before setFocus can
    // give the list the keyboard focus.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    if (typed) {
        QLineEdit* const textField = window->CBoxSvalue->lineEdit();
        textField->selectAll();
        QTest::keyClicks(textField, QStringLiteral("S3"));
    } else {
        window->CBoxSvalue->showPopup();
        QAbstractItemView* const list = window->CBoxSvalue->view();
        // The popup may appear only after some event handling, and its rows have a usable place
        // only once it is shown.
        QTRY_VERIFY(list->isVisible());
        const QModelIndex s3 = list->model()->index(3, 0);
        // Brings the row into view, because visualRect could otherwise give a point outside the
        // viewport, where the click would miss it.
        list->scrollTo(s3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(s3).center());
        // Waits until the choice has closed the popup, so that the checks below see the list after
        // the choice.
        QTRY_VERIFY(!list->isVisible());
    }
    // The list is the level source again at once; the computation still stops at the frequency.
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S3"));
    QCOMPARE(window->CBoxSvalue->currentIndex(), 3);
    QCOMPARE(InputSource, FromSMeter);
    // S3 lies six steps of 6 dB below S9: 33.98 - 36 = -2.02, and 10^(-2.02/20) = 0.79 µV.
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-2,02 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("0,79 µV"));
    // Empty, as the frequency is still unreadable: changing the level source does not depend on a
    // computation that succeeds.
    QCOMPARE(window->EditGWdiff->text(), QString());

    Enter(window->EditFreq);
    Retype(QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-2,02 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("0,79 µV"));
    // 36 dB below the 17,5 dB of S9. The 60 dB(µV) typed earlier no longer has any part in it.
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("-18,5 dB"));
    QCOMPARE(window->EditGWdiff->color(), QColor(0, 128, 0));
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S3"));
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
}

void TestManualLevel::unusableManualLevelIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("linear");
    // True: a manual level of 60 dB(µV) is in force first, and the refusal has to bring back that
    // level instead of the list's.
    QTest::addColumn<bool>("manualLevelBefore");

    // Fails in the conversion itself: 10^(6200/20) = 10^310 exceeds the largest double, about
    // 1.8·10^308.
    QTest::newRow("6200 dB(uV) over the S-meter level") << "6200" << false << false;
    QTest::newRow("1e308 dB(uV) over the S-meter level") << "1e308" << false << false;
    QTest::newRow("6200 dB(uV) over a manual level in force") << "6200" << false << true;
    // 10^(6160/20) = 10^308 still fits into a double, so the overflow comes only in the
    // computation that follows. The refusal has to cover both places.
    QTest::newRow("6160 dB(uV) overflows the computation") << "6160" << false << false;
    // Further from the edge, about 3.5·10^307 µV, yet the computation still overflows.
    QTest::newRow("6150,9 dB(uV) overflows the computation") << "6150,9" << false << false;
    QTest::newRow("1e308 uV overflows the computation") << "1e308" << true << false;
}

void TestManualLevel::unusableManualLevelIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, linear);
    QFETCH(bool, manualLevelBefore);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Must exist before the first entry, so that it notices a message box raised at any point of
    // the test.
    MessageBoxCounter boxes;
    if (manualLevelBefore) {
        // The unreadable distance stops each computation, so 6200 has to be refused by the
        // conversion alone.
        window->EditDist->setText(QStringLiteral("x"));
        const NextModal earlierEntry(AnswerTextInput(QStringLiteral("60"), Leave::Ok));
        Click(window->EditRXpeak);
        QVERIFY(earlierEntry.opened());
        QVERIFY(!earlierEntry.closedByForce());
        QCOMPARE(InputSource, ManualDbMicrovolt);
    }
    // Everything a refused entry could have changed is noted here and compared afterwards: the
    // source, both stored levels, the shown texts and the log.
    const InputSourceKind source = InputSource;
    const double storedDb = ManualDbMicrovolts;
    const double storedMicrovolts = ManualMicrovolts;
    const QStringList shown = ShownTexts(*window);
    const qsizetype lines = LogLines(*window).size();
    const QString handler = linear ? QStringLiteral("EditRXpeaklinClick") : QStringLiteral("EditRXpeakClick");

    const NextModal entry(AnswerTextInput(typed, Leave::Ok));
    Click(linear ? window->EditRXpeaklin : window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    // Exactly two lines, the typed text and the refusal. Even where the overflow comes in the
    // computation, no "calc start" remains in the log.
    QCOMPARE(LogLines(*window).mid(lines),
             QStringList({QStringLiteral("%1 --> %2: %3").arg(lines + 1, 6).arg(handler, typed),
                          QStringLiteral("%1 --> %2: Pegelumrechnung fehlgeschlagen!").arg(lines + 2, 6).arg(handler)}));
    QCOMPARE(InputSource, source);
    QCOMPARE(ManualDbMicrovolts, storedDb);
    QCOMPARE(ManualMicrovolts, storedMicrovolts);
    QCOMPARE(ShownTexts(*window), shown);
    // A message box may be raised only once events are handled, so they are processed before the
    // boxes are counted.
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // The computations that follow use the level in force and raise no error.
    window->EditDist->setText(QStringLiteral("50"));
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!window->EditDist->hasFocus());
    // The level noted before the refusal is the one computed with: 60 dB(µV) where it was typed
    // earlier, S9 otherwise.
    QCOMPARE(window->EditRXpeak->text(), manualLevelBefore ? QStringLiteral("60,00 dB(µV)")
                                                           : QStringLiteral("33,98 dB(µV)"));
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
}

void TestManualLevel::refusedLevelAfterAnOverflowingOne()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MessageBoxCounter boxes;
    // The first value overflows in the computation, the second already in the conversion. One
    // refusal after the other must leave nothing behind that changes the second or the computation
    // after it.
    for (const QString& typed : {QStringLiteral("6160"), QStringLiteral("6200")}) {
        const qsizetype lines = LogLines(*window).size();
        const NextModal entry(AnswerTextInput(typed, Leave::Ok));
        Click(window->EditRXpeak);
        QVERIFY(entry.opened());
        QVERIFY(!entry.closedByForce());
        // The number shows that the second entry too wrote just two lines.
        QCOMPARE(LogLines(*window).mid(lines).last(),
                 QStringLiteral("%1 --> EditRXpeakClick: Pegelumrechnung fehlgeschlagen!").arg(lines + 2, 6));
        QCOMPARE(InputSource, FromSMeter);
    }
    // Leaving a field computes with the S-meter level, without an error.
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!window->EditDist->hasFocus());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
}

void TestManualLevel::laterOverflowIsAnOrdinaryError()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MessageBoxCounter boxes;
    // 10^(6120/20) = 10^306 leaves room for the computation at 50 m, so this extreme level is
    // accepted.
    const NextModal taken(AnswerTextInput(QStringLiteral("6120"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(taken.opened());
    QVERIFY(!taken.closedByForce());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("6120,00 dB(µV)"));
    QCOMPARE(InputSource, ManualDbMicrovolt);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // With an S-meter level 5000 m computes; a manual level that overflows there is refused at entry ...
    window->EditDist->setText(QStringLiteral("5000"));
    const NextModal refused(AnswerTextInput(QStringLiteral("6120"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(refused.opened());
    QVERIFY(!refused.closedByForce());
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral("EditRXpeakClick: Pegelumrechnung fehlgeschlagen!")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // ... while one taken at 50 m meets the overflow as an ordinary error of the computation when the distance
    // changes, reported once; the level is then given up for the S-meter level.
    window->EditDist->setText(QStringLiteral("x"));
    const NextModal takenAtFiftyMetres(AnswerTextInput(QStringLiteral("6120"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(takenAtFiftyMetres.opened());
    QVERIFY(!takenAtFiftyMetres.closedByForce());
    QCOMPARE(InputSource, ManualDbMicrovolt);
    // The distance becomes readable only now, and leaving the field computes with the level
    // already in force.
    window->EditDist->setText(QStringLiteral("5000"));
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The comparison is retried because the box may appear after the key has been handled. The
    // list must hold this one text, so a second report would fail.
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Gleitkommaüberlauf")});
    // With the level given up, the next computation uses the list and does not meet the same
    // overflow again.
    QCOMPARE(InputSource, FromSMeter);
}

// These tests need real windows, focus and popups, hence a full QApplication.
QTEST_MAIN(TestManualLevel)
#include "tst_manuallevel.moc"
