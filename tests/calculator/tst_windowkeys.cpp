// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window by keyboard and menus: Tab order, menu keys, messages, accessible press, chart.
#include "accessibility.h"
#include "stovrinu.h"
#include "schutsevgw.h"
#include "windowstate.h"
#include "windowtest.h"
#include "nextmodal.h"
#include "editalign.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The button that had the focus in a message box, and the one a key pressed.
struct KeyAnswer {
    // Stays empty when the focus was on something other than a button.
    QString focused;
    // Stays empty when the box closed without any button being clicked.
    QString pressed;
};

// For a `NextModal`: presses `key` at the focused control of the message box and notes in `answer`, which
// outlives the watch, which button the key pressed. A key that leaves the box open does not hang the test: the
// watch closes it by force.
std::function<void(QWidget*)> AnswerWithKey(Qt::Key key, KeyAnswer& answer)
{
    // The key is copied, but the answer is held by reference, because the lambda runs later, when
    // the box is open. A failed check in here leaves only the lambda, so callers still have to
    // look at the answer and at the watch.
    return [key, &answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // Connected before the key is sent, since the click is reported while `keyClick` is still
        // running.
        QObject::connect(box, &QMessageBox::buttonClicked,
                         [&answer](const QAbstractButton* button) { answer.pressed = button->text(); });
        // Qt counts a box active as soon as the window it belongs to is, before the box itself has taken over
        // the keyboard: the wait is for the focus to arrive in the box.
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == box);
        QWidget* const focused = QApplication::focusWidget();
        if (const auto* button = qobject_cast<QAbstractButton*>(focused))
            answer.focused = button->text();
        // Sent to the focused control and not to the box, as a real key press would arrive.
        QTest::keyClick(focused, key);
    };
}

// Presses `field` as assistive technology does, through its accessible interface.
void PressAccessibly(TEditAlign* field)
{
    // Both pointers can be null: an object may have no accessible interface, and an interface may
    // offer no actions. A failure here ends only this helper, not the test that called it.
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The designed control that holds the keyboard focus: a value field's hosted editor stands for its box.
QString FocusedControl()
{
    // Climbs from the focused widget to the first one with a name. With the frequency field in
    // use, the focus is in its unnamed editor, and the climb ends at "EditFreq".
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    // Without any focus the name is empty, so a comparison with an expected control fails plainly.
    return QString();
}

} // namespace

// Each test drives a window of its own with simulated keys or clicks and then reads the outcome
// from the focus, the fields and the log. The log is the proof of whether something was computed:
// a new window has five lines, and one complete computation adds five more. A test that expects no
// computation therefore still finds five lines, and the others count from the number they noted
// before acting.
class TestWindowKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tabSkipsFieldsWithoutTabStop();
    void altKeyLeavesTheFieldAlone();
    void enterInEditLossMovesOnAndRecomputes();
    void messages_data();
    void messages();
    void grafikShowsTheChartWindow();
    void onlyReceiverFieldsOfferPress_data();
    void onlyReceiverFieldsOfferPress();
    void pressDoesWhatAClickDoes_data();
    void pressDoesWhatAClickDoes();
    void tabOrderWalk_data();
    void tabOrderWalk();
    void messagesCloseWithTheKeyboard_data();
    void messagesCloseWithTheKeyboard();
    void errorReportClosesWithTheKeyboard_data();
    void errorReportClosesWithTheKeyboard();
    void menuBarEnteredByKeys_data();
    void menuBarEnteredByKeys();
    void everyMenuItemReachedByKeys_data();
    void everyMenuItemReachedByKeys();
};

// Runs once, before any window exists, so that the accessible interfaces are in place for the
// first field a test asks about.
void TestWindowKeys::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

// Qt Test runs this before each test function and again before each data row. The locale has to be
// German before the window is built, since the expected texts have a decimal comma.
void TestWindowKeys::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

// Puts the default locale back to C after each test or row; `init` sets the German one again for
// the next.
void TestWindowKeys::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestWindowKeys::tabSkipsFieldsWithoutTabStop()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());

    // The key goes to whatever holds the focus, because a value field is typed into through its
    // hosted editor and not through the field itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditFreq->hasFocus());

    Enter(window->EditGdBi);
    // Counted after entering the gain field, so the computation for leaving the frequency is
    // already included: five lines at the start and five for the frequency make ten. The Tab below
    // brings the next five, and the last line bears the number 15.
    const qsizetype linesBefore = LogLines(*window).size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From the gain the Tab goes straight to the distance; the cable loss in between is no tab
    // stop and is reached by a click or a function key.
    QTRY_VERIFY(window->EditDist->hasFocus());
    // Leaving the frequency and then the gain field ran one complete computation each.
    QCOMPARE(LogLines(*window).size(), linesBefore + 5);
    QCOMPARE(LogLines(*window).last(), QStringLiteral("    15 --> calc end"));
}

void TestWindowKeys::altKeyLeavesTheFieldAlone()
{
    // Alt puts the menu bar into keyboard mode and Escape leaves it: the field was never left, so nothing is
    // computed and the caret the user placed stays where it was.
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Enter(window->EditFreq);
    auto* const editor = qobject_cast<QLineEdit*>(window->EditFreq->editor());
    QVERIFY(editor);
    // A re-entry that selected the text or moved the caret would show in the last two checks,
    // since the caret is set to 1 with nothing selected.
    editor->setCursorPosition(1);

    QTest::keyClick(editor, Qt::Key_Alt);
    // Alt has moved the focus to the menu bar, so Escape is sent to the widget that holds it now
    // and not to the editor.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(window->EditFreq->hasFocus());
    QCOMPARE(LogLines(*window).size(), 5);
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 1);
}

void TestWindowKeys::enterInEditLossMovesOnAndRecomputes()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Clicked, because the Tab key does not lead into this field.
    Click(window->EditLoss);
    QTRY_VERIFY(window->EditLoss->hasFocus());
    window->EditLoss->setText(QStringLiteral("3"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(window->EditDist->hasFocus());
    // The entry stays as typed; only the log line shows the value with a decimal, as 3,0.
    QCOMPARE(window->EditLoss->text(), QStringLiteral("3"));
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("25,3 dB(µV/m)"));
    // Index 7 is the eighth line. The first five were there from the start, then come the start of
    // the computation at 5, the gain at 6 and the loss at 7; the number within the line counts
    // from one.
    QCOMPARE(LogLines(*window).at(7), QStringLiteral("     8 --> LossdB: 3,0"));
}

// The texts are compared character for character, so a change of wording, spacing or line breaks
// in a message has to be repeated here.
void TestWindowKeys::messages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");

    // Version and author line come from the same constants as in the program, so a new version
    // needs no change here. `STOVRIN_VERSION` has to be a string literal, as it is joined to its
    // neighbours at compile time.
    QTest::newRow("Idee") << "Idee1"
                          << QStringLiteral("Stovrin v " STOVRIN_VERSION "\n") + StartUpAuthorLine
                                 + QStringLiteral("\n\nNachgebildet nach der Idee und der ersten Version eines "
                                                  "älteren Programms eines anderen Autors.\n\n");
    QTest::newRow("Kurzhilfe")
        << "Kurzhilfe1"
        << QStringLiteral(
               "Dieses Program erlaubt die Berechnung der lokalen Störfeldstärke am Empfangsort, wenn man die "
               "Antennenspannung (z.B. S-Wert) und den Antennengewinn kennt. Ist weiterhin die Entfernung zum "
               "mutmaßlichen elektromagnetischen Störer bekannt, wird auch die Störfeldstärke in der Nähe der "
               "Störquelle ermittelt. Dabei wird jedoch nur Freiraum-Streckendämpfung angenommen, so dass "
               "tatsächliche Störfeldstärken in der Regel höher liegen. \nDie Störfeldstärke an der Quelle kann "
               "dann mit den Grenzwerten der SchuTSEV verglichen werden und danach entschieden werden, ob eine "
               "Störungsbearbeitung nach SchuTSEV angezeigt ist.\n\nBemerkung:\nAuch wenn KEINE "
               "Grenzwertüberschreitung vorliegt, handelt es sich bei JEDER den Funkempfang einschränkende "
               "elektromagnetische Störung um selbige im Sinne des EMVG. Die Anwendug des §4 EMVG bleibt auch bei "
               "Grenzwertunterschreitung unberühert.\n\nTastatur: F6 führt zur Kabeldämpfung, F7 und F8 öffnen die "
               "Eingabe der Störspannung in dB(µV) und in µV. F2, F4 und F9 wechseln die Feldstärke am Empfangsort, "
               "die in 3 m Entfernung und den Grenzwert zwischen dB(µV/m) und µV/m; F12 setzt den Gewinn eines Dipols, "
               "Shift+F6 die Kabeldämpfung 0 dB.");
    QTest::newRow("Goodies")
        << "Goodies1"
        << QStringLiteral("Goodies:\n\n1. Mit einem klick auf die Felder, die Feldstärke oder Störspannungen\n"
                          " enthalten, kann man zwischen logarithmischer und linearer Darstellung\n umschalten.\n\n"
                          "2. Doppelklick auf Antennengewinn setzt diesen auf \"Dipol\".\n\n"
                          "3. Doppelklick auf Kabeldämpfung setzt diese auf Null.\n");
}

void TestWindowKeys::messages()
{
    QFETCH(QString, item);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* action = window->findChild<QAction*>(item);
    QVERIFY(action);
    // Shown twice, to prove that a closed message can be opened again. The record is new in each
    // pass, so the second cannot pass on what the first one saw.
    for (int shown = 0; shown < 2; ++shown) {
        SeenBox seen;
        // The watch is armed before the trigger: the message box is modal and holds `trigger`
        // until it is closed, so nothing after that call could close it.
        const NextModal box(CloseMessageBox(seen));
        action->trigger();
        QVERIFY(box.opened());
        QCOMPARE(seen.title, QStringLiteral("Informationen"));
        // `QTEST` compares with the "text" column of the current row, which is why that column is
        // not fetched above.
        QTEST(seen.text, "text");
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        // Centred on the screen, not over the window, which sits elsewhere here.
        constexpr int CentringTolerance = 2;
        // Centres are whole pixels, so boxes of odd and even size round differently; the tolerance
        // takes that up.
        const QPoint offset = seen.center - window->screen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= CentringTolerance && qAbs(offset.y()) <= CentringTolerance,
                 qPrintable(QStringLiteral("box centre %1,%2").arg(seen.center.x()).arg(seen.center.y())));
    }
    // The messages neither compute nor log.
    QCOMPARE(LogLines(*window).size(), 5);
}

void TestWindowKeys::grafikShowsTheChartWindow()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto chart = std::make_unique<TFormSchuTSEV>(window.get());
    // The menu item finds the chart through this global pointer, so it has to be set before the
    // trigger.
    FormSchuTSEV = chart.get();
    QVERIFY(!chart->isVisible());

    window->Grafik1->trigger();
    // The chart is an ordinary window and not a modal one: the trigger returns at once, and the
    // test waits for the chart to appear.
    QTRY_VERIFY(chart->isVisible());
    QCOMPARE(LogLines(*window).size(), 5);

    // Cleared before the chart is destroyed at the end of the scope, so that no later test finds a
    // pointer to a dead window. The chart was declared after the calculator window and is
    // therefore destroyed before it.
    FormSchuTSEV = nullptr;
}

void TestWindowKeys::onlyReceiverFieldsOfferPress_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("pressable");
    QTest::newRow("EditRXpeak opens the manual entry") << "EditRXpeak" << true;
    QTest::newRow("EditRXpeaklin opens the manual entry") << "EditRXpeaklin" << true;
    // The remaining value fields must not offer a press, because assistive technology would then
    // announce an action that opens nothing.
    for (const char* field : { "EditFreq", "EditGdBi", "EditLoss", "EditDist", "EditFSvictim", "EditPathLoss",
                               "EditFSDist", "EditGW", "EditGWdiff" })
        QTest::newRow(field) << field << false;
}

void TestWindowKeys::onlyReceiverFieldsOfferPress()
{
    QFETCH(QString, field);
    QFETCH(bool, pressable);
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    const QStringList actions = AccessibleActions(box);
    // Compared with the expected value instead of merely verified, so a field that offers a press
    // without being meant to fails as well.
    QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), pressable);
    // Every field can still be given the focus, as before.
    QVERIFY(actions.contains(QAccessibleActionInterface::setFocusAction()));
}

// Both fields by both ways: the two rows of a field expect the same text, which is what makes a
// press equal to a click. The typed number comes back with two decimals and its unit, 40 as "40,00
// dB(µV)".
void TestWindowKeys::pressDoesWhatAClickDoes_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<bool>("byPress");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rxField");

    QTest::newRow("EditRXpeak clicked") << false << false << "40" << "40,00 dB(µV)";
    QTest::newRow("EditRXpeak pressed") << false << true << "40" << "40,00 dB(µV)";
    QTest::newRow("EditRXpeaklin clicked") << true << false << "100" << "100,00 µV";
    QTest::newRow("EditRXpeaklin pressed") << true << true << "100" << "100,00 µV";
}

void TestWindowKeys::pressDoesWhatAClickDoes()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(bool, byPress);
    QFETCH(QString, typed);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TEditAlign* const field = inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak;
    // The log line of a manual entry begins with the name of its handler, so the line also tells
    // which of the two dialogs was answered.
    const QString handler = QLatin1String(inMicrovolts ? "EditRXpeaklinClick" : "EditRXpeakClick");
    // The focus is in the frequency field: the click leaves it, which computes, before the dialog opens.
    Enter(window->EditFreq);
    const qsizetype linesBefore = LogLines(*window).size();
    // Armed before the field is pressed, as the entry dialog is modal. It types the text and
    // leaves with OK.
    const NextModal entry(AnswerTextInput(typed, Leave::Ok));
    if (byPress)
        PressAccessibly(field);
    else
        Click(field);
    QFETCH(QString, rxField);
    QTRY_COMPARE(field->text(), rxField);
    QVERIFY(entry.opened());
    // Tells a dialog that was answered from one that the watch had to close because the answer did
    // not work.
    QVERIFY(!entry.closedByForce());

    const QStringList calcLines{"calc start", "GdBi: 2,15", "LossdB: 0,0", "Dist: 50,00", "calc end"};
    // Only the lines written since the field was left are compared, stripped of their numbers. The
    // number is right-aligned, so the prefix has one length for 6 and for 15: "    15 --> calc
    // end" becomes "calc end".
    QStringList added = LogLines(*window).mid(linesBefore);
    for (QString& line : added)
        line = line.mid(QStringLiteral("     6 --> ").size());
    // Eleven lines in this order: five for leaving the frequency field, one for the entry with the
    // text as typed, and five for the computation with the new voltage.
    QCOMPARE(added, calcLines + QStringList{handler + QStringLiteral(": ") + typed} + calcLines);
    // The field has the window's focus, back from the dialog.
    QCOMPARE(window->focusWidget(), field->editor());
    // A voltage entered by hand leaves no S value selected, and the input source remembers the
    // unit it was given in.
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(InputSource, inMicrovolts ? ManualMicrovolt : ManualDbMicrovolt);
}

// Each path begins and ends with the S-meter list, so the walk proves a closed cycle and not just
// an order. The Backtab rows are the Tab rows read backwards.
void TestWindowKeys::tabOrderWalk_data()
{
    QTest::addColumn<bool>("logShown");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("path");

    const QString list = QStringLiteral("CBoxSvalue");
    QTest::newRow("log hidden, Tab") << false << int(Qt::Key_Tab)
                                     << QStringList{list, "EditFreq", "EditGdBi", "EditDist", list};
    QTest::newRow("log hidden, Backtab") << false << int(Qt::Key_Backtab)
                                         << QStringList{list, "EditDist", "EditGdBi", "EditFreq", list};
    // The memo is a tab stop of the log box: with the panel shown it joins the cycle after the inputs.
    QTest::newRow("log shown, Tab") << true << int(Qt::Key_Tab)
                                    << QStringList{list, "EditFreq", "EditGdBi", "EditDist", "MLog", list};
    QTest::newRow("log shown, Backtab") << true << int(Qt::Key_Backtab)
                                        << QStringList{list, "MLog", "EditDist", "EditGdBi", "EditFreq", list};
}

void TestWindowKeys::tabOrderWalk()
{
    QFETCH(bool, logShown);
    QFETCH(int, key);
    QFETCH(QStringList, path);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (logShown)
        window->DebugLogToggle1->trigger();
    // The window has to be active before the walk, or the keys would find no focused widget to go
    // to.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The window opens with the focus in the S-meter list.
    QTRY_COMPARE(FocusedControl(), path.first());
    const qsizetype linesBefore = LogLines(*window).size();

    QStringList walked{FocusedControl()};
    // Starts at 1 because the first name is the place where the walk begins: a path of five names
    // takes four key presses, one of six takes five.
    for (qsizetype step = 1; step < path.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        walked << FocusedControl();
    }
    QCOMPARE(walked, path);
    // Leaving each of the three typed inputs on the way ran one complete computation.
    const QStringList lines = LogLines(*window).mid(linesBefore);
    // Frequency, gain and distance are left once each in either direction, which gives 15 lines.
    // Leaving the list or the memo adds none, so the number also holds with the log shown.
    QCOMPARE(lines.size(), 3 * 5);
    // Fifteen lines alone could come from something else; three closing lines show that the three
    // computations ran to their end.
    QCOMPARE(lines.filter(QStringLiteral("--> calc end")).size(), 3);
}

void TestWindowKeys::messagesCloseWithTheKeyboard_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");

    QTest::newRow("Idee, Return") << "Idee1" << int(Qt::Key_Return);
    QTest::newRow("Idee, Space") << "Idee1" << int(Qt::Key_Space);
    QTest::newRow("Kurzhilfe, keypad Enter") << "Kurzhilfe1" << int(Qt::Key_Enter);
    QTest::newRow("Kurzhilfe, Space") << "Kurzhilfe1" << int(Qt::Key_Space);
    QTest::newRow("Goodies, Return") << "Goodies1" << int(Qt::Key_Return);
    // Escape too has to count as a press of OK: a message box with a single button takes that
    // button as its escape button.
    QTest::newRow("Goodies, Escape") << "Goodies1" << int(Qt::Key_Escape);
}

void TestWindowKeys::messagesCloseWithTheKeyboard()
{
    QFETCH(QString, item);
    QFETCH(int, key);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* action = window->findChild<QAction*>(item);
    QVERIFY(action);
    KeyAnswer answer;
    const NextModal box(AnswerWithKey(Qt::Key(key), answer));
    // Returns only after the box has closed, so the answer is complete when the checks below read
    // it.
    action->trigger();

    QVERIFY(box.opened());
    // A key that had no effect would leave the box to the watch, which closes it by force;
    // `opened` alone would not show the difference.
    QVERIFY(!box.closedByForce());
    QCOMPARE(answer.focused, QStringLiteral("OK"));
    QCOMPARE(answer.pressed, QStringLiteral("OK"));
    // No modal window may be left, as it would block the keyboard of the calculator window.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWindowKeys::errorReportClosesWithTheKeyboard_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Provokes an error by a frequency of zero, which is computed with when the Tab leaves the field.
// The report has to close by the given key, and typing has to go on in the field that the Tab was
// leading to.
void TestWindowKeys::errorReportClosesWithTheKeyboard()
{
    QFETCH(int, key);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditFreq->hasFocus());
    // Entering by Tab selects the old value, so the typed zero replaces it. The check that follows
    // makes sure that the field holds nothing but the zero.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QCOMPARE(window->EditFreq->text(), QStringLiteral("0"));

    KeyAnswer answer;
    const NextModal box(AnswerWithKey(Qt::Key(key), answer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Unlike a menu message, the report may come up after the key press has returned, so both the
    // opening and the pressed button are waited for.
    QTRY_VERIFY(box.opened());
    QTRY_COMPARE(answer.pressed, QStringLiteral("OK"));
    QVERIFY(!box.closedByForce());
    QCOMPARE(answer.focused, QStringLiteral("OK"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The keyboard goes on where the Tab led, in the calculator window. The offscreen platform has no
    // window manager to hand the activation back as a desktop does.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->EditGdBi->hasFocus());
    // Selecting all and typing replaces the gain, which proves that the keys really reach the
    // field and that it does more than show the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QCOMPARE(window->EditGdBi->text(), QStringLiteral("3"));
}

// Each row pairs a key that enters the menu bar with one that leaves it; Alt and F10 do both.
void TestWindowKeys::menuBarEnteredByKeys_data()
{
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("leave");

    QTest::newRow("Alt, Escape") << int(Qt::Key_Alt) << int(Qt::Key_Escape);
    QTest::newRow("F10, Escape") << int(Qt::Key_F10) << int(Qt::Key_Escape);
    QTest::newRow("F10, F10") << int(Qt::Key_F10) << int(Qt::Key_F10);
    QTest::newRow("Alt, Alt") << int(Qt::Key_Alt) << int(Qt::Key_Alt);
}

void TestWindowKeys::menuBarEnteredByKeys()
{
    QFETCH(int, enter);
    QFETCH(int, leave);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Enter(window->EditFreq);
    auto* const editor = qobject_cast<QLineEdit*>(window->EditFreq->editor());
    QVERIFY(editor);
    editor->setCursorPosition(1);

    QTest::keyClick(editor, Qt::Key(enter));
    QVERIFY(window->MM->hasFocus());
    // The first menu is highlighted but not opened, so a single key is enough to leave again.
    QCOMPARE(window->MM->activeAction(), window->Grenzwerte1->menuAction());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(leave));

    // Back in the field as if it had never been left: no computation, the caret where it was.
    QTRY_VERIFY(window->EditFreq->hasFocus());
    // A menu still highlighted would mean that the menu bar has not left its keyboard mode, even
    // with the focus back in the field.
    QVERIFY(!window->MM->activeAction());
    QCOMPARE(LogLines(*window).size(), 5);
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 1);
}

// Each row is a full key sequence from the frequency field to one item. The last column tells
// whether the item shows a message box.
void TestWindowKeys::everyMenuItemReachedByKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("message");

    // Alt highlights the first menu, Return opens it with its first item active, and the second
    // Return chooses that item.
    QTest::newRow("Alt, Return, Return: Grafik")
        << QList<int>{Qt::Key_Alt, Qt::Key_Return, Qt::Key_Return} << "Grafik1" << false;
    QTest::newRow("F10, Down, Return: Grafik")
        << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Return} << "Grafik1" << false;
    QTest::newRow("F10, Right, Return, Return: Idee")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return, Qt::Key_Return} << "Idee1" << true;
    // Down opens a highlighted menu with its first item active, just as Return does. Of the two
    // Downs here the first only opens the menu, and the second moves on to Kurzhilfe, its second
    // item.
    QTest::newRow("Alt, Right, Down, Down, Return: Kurzhilfe")
        << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "Kurzhilfe1"
        << true;
    QTest::newRow("F10, Right, Return, Down, Down, Return: Goodies")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
        << "Goodies1" << true;
    // Up from the first item wraps round to the last one, which is the log toggle.
    QTest::newRow("Alt, Right, Return, Up, Return: DebugLog Toggle")
        << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return, Qt::Key_Up, Qt::Key_Return} << "DebugLogToggle1"
        << false;
    // Left from the first menu wraps round to the last, the same one that Right reaches in the row
    // above.
    QTest::newRow("F10, Left, Down, Up, Return: DebugLog Toggle")
        << QList<int>{Qt::Key_F10, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << "DebugLogToggle1"
        << false;
}

void TestWindowKeys::everyMenuItemReachedByKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, item);
    QFETCH(bool, message);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The chart has to exist in each row, since the rows for Grafik show it and the others check
    // that it stays hidden.
    auto chart = std::make_unique<TFormSchuTSEV>(window.get());
    FormSchuTSEV = chart.get();
    Enter(window->EditFreq);
    QStringList triggered;
    // Listens to all actions of the window and not just the expected one, so a wrong or a second
    // item shows up in the list. The window as context ends the connections along with it.
    for (QAction* action : window->findChildren<QAction*>()) {
        QObject::connect(action, &QAction::triggered, window.get(),
                         [&triggered, action] { triggered << action->objectName(); });
    }
    // Armed for every item: one without a message opens no modal window either.
    SeenBox seen;
    const NextModal box(CloseMessageBox(seen));

    for (const int key : keys) {
        // An open menu takes the keys as a popup while the focus widget stays what it was, so the
        // popup comes first. Asked anew for each key, because the key before may have opened or
        // closed a menu.
        QWidget* const target =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
    }

    // The chosen item ran once, and no other.
    QCOMPARE(triggered, QStringList{item});
    QCOMPARE(box.opened(), message);
    // Without a message the record was never filled, and its title is still the empty string it
    // began with.
    QCOMPARE(seen.title, message ? QStringLiteral("Informationen") : QString());
    // This check and the next one run in every row: they confirm the effect of the chosen item and
    // also that the chart and the log stayed hidden for the others.
    QCOMPARE(chart->isVisible(), item == QLatin1String("Grafik1"));
    QCOMPARE(window->GBLog->isVisible(), item == QLatin1String("DebugLogToggle1"));
    QVERIFY(!QApplication::activePopupWidget());
    // The way through the menus left the field alone: it keeps the focus within its window, and nothing ran.
    QCOMPARE(window->focusWidget(), window->EditFreq->editor());
    QCOMPARE(LogLines(*window).size(), 5);

    // Cleared before the chart goes out of scope, so that the next row starts without a pointer to
    // a destroyed window.
    FormSchuTSEV = nullptr;
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
