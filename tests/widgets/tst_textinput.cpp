// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the text input dialog: layout, what InputTextQuery returns for each way of leaving it, use by
// keyboard alone and the input field's name for assistive technology.
#include "accessiblelineedit.h"
#include "textinput.h"

#include "nextmodal.h"
#include "standins.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

// How long the dialog may take to open, and how long a dialog left open by a faulty test may block before
// it is closed by force.
constexpr int WatchdogMilliseconds = 5000;

// The query table carries this as an int column, because the rows cast with int(Leave::...) and
// query() casts back before its switch.
enum class Leave { OkButton, CancelButton, CloseBox, EnterKey };

// What the driver saw of the modal dialog while it was open.
struct Observed {
    // Turns null by itself once the dialog is destroyed, so a test can check after the call that
    // no dialog was left behind.
    QPointer<TFormTextInput> dialog;
    // Stays false when the window that opened is not a TFormTextInput. The tests check it first,
    // since the other fields then still hold their defaults.
    bool found = false;
    QString caption;
    QString prompt;
    // The text selected before the driver acts. When it equals the proposal, the whole proposal
    // was selected as the dialog opened.
    QString initialSelection;
    bool inputFocused = false;
    // Filled in by the driver of escapeLeavesDialogOpen alone; false everywhere else.
    bool openAfterEscape = false;
    // True when the watchdog had to end the dialog. The returned result then says nothing about
    // the way of leaving that the test meant to try.
    bool forcedClose = false;
};

// Runs InputTextQuery while `drive` acts on the dialog once it is open and active.
bool runQuery(const QString& caption, const QString& prompt, QString& value, Observed& observed,
              const std::function<void(TFormTextInput*)>& drive)
{
    // Has to exist before InputTextQuery is called: that call returns only when the dialog is
    // gone, so whatever acts on the dialog must already be waiting for it. The object also has to
    // outlive the call, because closedByForce() is read from it afterwards.
    const NextModal modal(
        [&observed, drive](QWidget* window) {
            auto* dialog = qobject_cast<TFormTextInput*>(window);
            if (!dialog)
                return;
            // Set before the wait for activation. A dialog that opens but never becomes active
            // therefore gives found == true with an empty caption, and `drive` does not run.
            observed.found = true;
            observed.dialog = dialog;
            if (!QTest::qWaitForWindowActive(dialog))
                return;
            // Everything is recorded before `drive` runs, because the driver types over the
            // selection, moves the focus and closes the dialog.
            observed.caption = dialog->windowTitle();
            observed.prompt = dialog->LaFrage->text();
            observed.inputFocused = dialog->EditEingabe->hasFocus();
            observed.initialSelection = dialog->EditEingabe->selectedText();
            drive(dialog);
        },
        WatchdogMilliseconds, WatchdogMilliseconds);
    // `value` goes in as the proposal and comes back as the field's text, also when the result is
    // false: the Cancel and close box rows of query_data rely on that.
    const bool confirmed = InputTextQuery(caption, prompt, value);
    observed.forcedClose = modal.closedByForce();
    return confirmed;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with a matching _data
// slot runs once for each row that the _data slot adds, and initTestCase runs once before all of
// them.
class TestTextInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void layout_data();
    void layout();
    void windowSettings();
    void tabOrder();
    void centeredOnScreen();
    void query_data();
    void query();
    void escapeLeavesDialogOpen();
    void pictureIsTransparentQuestionMark();
    void everyCallMakesNewDialog();
    void keyboardOnly_data();
    void keyboardOnly();
    void inputFieldIsNamedByThePrompt();
    void pasteKeepsTheFirstLine_data();
    void pasteKeepsTheFirstLine();
};

// Qt keeps the accessible interface it first creates for an object, so the factory must be
// installed before any test asks for one, as inputFieldIsNamedByThePrompt does.
void TestTextInput::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(AccessibleLineEdit::Create);
}

// Each row names a control by its object name and gives its place within its parent. The numbers
// depend on each other: the label ends at 80 + 297 = 377 and the input field at 16 + 361 = 377, so
// both share a right edge; Cancel ends at 128 + 75 = 203, five pixels before OK at 208.
void TestTextInput::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("prompt label") << QStringLiteral("LaFrage") << QRect(80, 16, 297, 41);
    QTest::newRow("picture") << QStringLiteral("Im") << QRect(8, 8, 57, 57);
    QTest::newRow("input field") << QStringLiteral("EditEingabe") << QRect(16, 72, 361, 21);
    QTest::newRow("OK button") << QStringLiteral("ButOK") << QRect(208, 104, 75, 25);
    QTest::newRow("Cancel button left of OK") << QStringLiteral("ButCancel") << QRect(128, 104, 75, 25);
}

void TestTextInput::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    TFormTextInput dialog;
    // The prompt is far longer than the 41 pixel high label can show. If the label or the dialog
    // grew with its content, the geometry and size checks below would fail; a short text would not
    // reveal that.
    dialog.LaFrage->setText(QStringLiteral("Eine sehr lange Frage, die weit mehr Text enthält, als das Feld in "
                                           "drei Zeilen fassen kann, und die deshalb unten abgeschnitten wird, "
                                           "ohne dass der Dialog oder das Feld dafür größer werden."));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // findChild gives null when no control has that object name, so the check after it stops the
    // row before the pointer is used.
    auto* control = dialog.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(dialog.size(), QSize(395, 141));
}

void TestTextInput::windowSettings()
{
    TFormTextInput dialog;

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Eingabe"));
    // Minimum and maximum size are equal, which is what keeps the user from resizing the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(395, 141));
    QCOMPARE(dialog.maximumSize(), QSize(395, 141));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // The font's own family is the one asked for, while QFontInfo reports the one Qt really found.
    // Checking both catches a font that is set correctly but silently replaced because it is not
    // installed.
    QCOMPARE(dialog.font().family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(QFontInfo(dialog.font()).family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    // pixelSize() is -1 for a font sized in points, so this also fails if the size is set in the
    // other unit.
    QCOMPARE(dialog.font().pixelSize(), 11);
    QCOMPARE(dialog.ButOK->text(), QStringLiteral("&OK"));
    QCOMPARE(dialog.ButCancel->text(), QStringLiteral("&Cancel"));
    QVERIFY(dialog.ButOK->isDefault());
    QVERIFY(!dialog.ButCancel->isDefault());
    QVERIFY(dialog.LaFrage->wordWrap());
    QCOMPARE(dialog.LaFrage->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // The label's text before anyone sets a prompt. InputTextQuery puts the caller's prompt in its
    // place, as query() checks.
    QCOMPARE(dialog.LaFrage->text(), QStringLiteral("LaFrage"));
}

void TestTextInput::tabOrder()
{
    TFormTextInput dialog;
    dialog.show();
    // Waits for the window to be active, not merely exposed, because hasFocus() is true only in
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QVERIFY(dialog.EditEingabe->hasFocus());
    QTest::keyClick(dialog.EditEingabe, Qt::Key_Tab);
    QVERIFY(dialog.ButOK->hasFocus());
    QTest::keyClick(dialog.ButOK, Qt::Key_Tab);
    QVERIFY(dialog.ButCancel->hasFocus());
    // The third Tab has to wrap round to the input field, which shows that the order is a closed
    // ring of exactly these three controls.
    QTest::keyClick(dialog.ButCancel, Qt::Key_Tab);
    QVERIFY(dialog.EditEingabe->hasFocus());
}

void TestTextInput::centeredOnScreen()
{
    // QRect::center() rounds to whole pixels, so a correctly centred window can be slightly off.
    // An offset of (2, -2) passes, (3, 0) fails.
    constexpr int tolerancePixels = 2;
    TFormTextInput dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The available geometry leaves out panels and docks, and frameGeometry() below includes the
    // title bar, so it is the whole framed window that must sit in the middle of the usable area.
    const QPoint screenCenter = dialog.screen()->availableGeometry().center();
    const QPoint offset = dialog.frameGeometry().center() - screenCenter;
    QVERIFY2(qAbs(offset.x()) <= tolerancePixels && qAbs(offset.y()) <= tolerancePixels,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestTextInput::query_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("clearField");
    QTest::addColumn<int>("leave");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");

    QTest::newRow("OK without editing") << QStringLiteral("37,5") << QString() << false << int(Leave::OkButton)
                                        << true << QStringLiteral("37,5");
    // Typing replaces the proposal only because it is selected on opening: without the selection,
    // "12" typed at the end would give "37,512".
    QTest::newRow("typing replaces proposal, OK") << QStringLiteral("37,5") << QStringLiteral("12") << false
                                                  << int(Leave::OkButton) << true << QStringLiteral("12");
    // The result is false, yet the edited "99" comes back. Callers must go by the result, not by
    // whether the value changed.
    QTest::newRow("edit then Cancel hands back edit") << QStringLiteral("37,5") << QStringLiteral("99") << false
                                                      << int(Leave::CancelButton) << false << QStringLiteral("99");
    QTest::newRow("edit then close box hands back edit") << QStringLiteral("0,5") << QStringLiteral("7") << false
                                                         << int(Leave::CloseBox) << false << QStringLiteral("7");
    QTest::newRow("close box without editing") << QStringLiteral("0,5") << QString() << false
                                               << int(Leave::CloseBox) << false << QStringLiteral("0,5");
    // An empty `typed` means that nothing is typed, so emptying the field needs its own column. OK
    // then returns true with an empty value.
    QTest::newRow("emptied field and OK") << QStringLiteral("37,5") << QString() << true << int(Leave::OkButton)
                                          << true << QString();
    QTest::newRow("Enter acts as OK") << QStringLiteral("1") << QStringLiteral("abc") << false
                                      << int(Leave::EnterKey) << true << QStringLiteral("abc");
}

void TestTextInput::query()
{
    QFETCH(QString, proposed);
    QFETCH(QString, typed);
    QFETCH(bool, clearField);
    QFETCH(int, leave);
    QFETCH(bool, result);
    QFETCH(QString, value);

    QString text = proposed;
    Observed observed;
    const bool confirmed = runQuery(QStringLiteral("Pegel"), QStringLiteral("Pegel in dB(µV):"), text, observed,
                                    [&](TFormTextInput* dialog) {
                                        if (clearField)
                                            dialog->EditEingabe->clear();
                                        if (!typed.isEmpty())
                                            QTest::keyClicks(dialog->EditEingabe, typed);
                                        switch (Leave(leave)) {
                                        case Leave::OkButton:
                                            QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
                                            break;
                                        case Leave::CancelButton:
                                            QTest::mouseClick(dialog->ButCancel, Qt::LeftButton);
                                            break;
                                        case Leave::CloseBox:
                                            // Closes the window itself, so the dialog gets a close
                                            // event as it would from the title bar's close box,
                                            // not a click on one of its buttons.
                                            dialog->windowHandle()->close();
                                            break;
                                        case Leave::EnterKey:
                                            QTest::keyClick(dialog->EditEingabe, Qt::Key_Return);
                                            break;
                                        }
                                    });

    QVERIFY(observed.found);
    // Checked before the result, since a close by force also ends the call and could pass for a
    // cancelled dialog.
    QVERIFY(!observed.forcedClose);
    QCOMPARE(observed.caption, QStringLiteral("Pegel"));
    QCOMPARE(observed.prompt, QStringLiteral("Pegel in dB(µV):"));
    QVERIFY(observed.inputFocused);
    QCOMPARE(observed.initialSelection, proposed);
    QCOMPARE(confirmed, result);
    QCOMPARE(text, value);
}

void TestTextInput::escapeLeavesDialogOpen()
{
    QString text = QStringLiteral("42");
    Observed observed;
    const bool confirmed = runQuery(QStringLiteral("Pegel"), QStringLiteral("Frage"), text, observed,
                                    [&observed](TFormTextInput* dialog) {
                                        QTest::keyClick(dialog->EditEingabe, Qt::Key_Escape);
                                        // Lets queued events run first, so that a close that
                                        // Escape had merely scheduled would show in the visibility
                                        // read next.
                                        QCoreApplication::processEvents();
                                        observed.openAfterEscape = dialog->isVisible();
                                        // The dialog still has to be left, or InputTextQuery would
                                        // block until the watchdog. Leaving by OK also lets the
                                        // test see true with "42", so Escape changed neither the
                                        // result nor the text.
                                        QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
                                    });

    QVERIFY(observed.found);
    QVERIFY(observed.openAfterEscape);
    QVERIFY(!observed.forcedClose);
    QVERIFY(confirmed);
    QCOMPARE(text, QStringLiteral("42"));
}

void TestTextInput::pictureIsTransparentQuestionMark()
{
    QString text;
    Observed observed;
    QImage picture;
    runQuery(QStringLiteral("Pegel"), QStringLiteral("Frage"), text, observed, [&picture](TFormTextInput* dialog) {
        // Copied out while the dialog still exists, and converted so that each pixel carries its
        // own alpha value whatever format the pixmap had.
        picture = dialog->Im->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QTest::mouseClick(dialog->ButCancel, Qt::LeftButton);
    });

    QVERIFY(observed.found);
    QCOMPARE(picture.size(), QSize(57, 57));
    // The bottom left corner, 56 being the last row of 57, must be fully transparent.
    QCOMPARE(qAlpha(picture.pixel(0, 56)), 0);
    // The corner alone would also pass for an empty picture, so at least one fully opaque pixel
    // must exist. Both loops stop at the first one found.
    bool drawn = false;
    for (int y = 0; y < picture.height() && !drawn; ++y)
        for (int x = 0; x < picture.width() && !drawn; ++x)
            drawn = qAlpha(picture.pixel(x, y)) == 255;
    QVERIFY(drawn);
}

void TestTextInput::everyCallMakesNewDialog()
{
    QString text = QStringLiteral("1");
    Observed first;
    runQuery(QStringLiteral("Erste"), QStringLiteral("Frage"), text, first, [](TFormTextInput* dialog) {
        dialog->EditEingabe->setText(QStringLiteral("2"));
        QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
    });
    QVERIFY(first.found);
    // The first dialog must already be destroyed when the call returns, so the second call cannot
    // be showing it again.
    QVERIFY(first.dialog.isNull());

    Observed second;
    const bool confirmed = runQuery(QStringLiteral("Zweite"), QStringLiteral("Frage"), text, second,
                                    [](TFormTextInput* dialog) { dialog->windowHandle()->close(); });
    QVERIFY(second.found);
    QVERIFY(second.dialog.isNull());
    QCOMPARE(second.caption, QStringLiteral("Zweite"));
    // The "2" reaches the second dialog through `text`, which the first call changed from "1".
    QCOMPARE(second.initialSelection, QStringLiteral("2"));
    QVERIFY(!confirmed);
}

void TestTextInput::keyboardOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    // One entry for each key: the object name of the control that had the focus just before that
    // key was sent. Tab, Tab, Space thus gives input field, OK, Cancel.
    QTest::addColumn<QStringList>("focusPath");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");

    const QString input = QStringLiteral("EditEingabe");
    const QString ok = QStringLiteral("ButOK");
    const QString cancel = QStringLiteral("ButCancel");
    const QKeyCombination tab(Qt::Key_Tab);
    const QKeyCombination space(Qt::Key_Space);
    const QKeyCombination enter(Qt::Key_Return);
    QTest::newRow("Enter in the input field confirms")
        << "40" << QList{enter} << QStringList{input} << true << "40";
    // The keypad's Enter is Key_Enter, a different key code from Key_Return, so it needs a row of
    // its own.
    QTest::newRow("keypad Enter in the input field confirms")
        << "40" << QList{QKeyCombination(Qt::Key_Enter)} << QStringList{input} << true << "40";
    QTest::newRow("Tab to OK, Space confirms") << "41" << QList{tab, space} << QStringList{input, ok} << true << "41";
    QTest::newRow("Tab twice to Cancel, Space cancels")
        << "42" << QList{tab, tab, space} << QStringList{input, ok, cancel} << false << "42";
    // As on the desktop, Enter on a focused button presses that button.
    QTest::newRow("Tab twice to Cancel, Enter cancels")
        << "43" << QList{tab, tab, enter} << QStringList{input, ok, cancel} << false << "43";
    QTest::newRow("Tab cycles back to the input field, Enter confirms")
        << "44" << QList{tab, tab, tab, enter} << QStringList{input, ok, cancel, input} << true << "44";
    // Going backwards from the first control wraps to the last one, so a single key reaches Cancel
    // without passing OK.
    QTest::newRow("Backtab from the input field reaches Cancel")
        << "45" << QList{QKeyCombination(Qt::Key_Backtab), space} << QStringList{input, cancel} << false << "45";
    // The input field appears twice in the path: Escape left both the dialog open and the focus
    // where it was.
    QTest::newRow("Escape does nothing, Enter then confirms")
        << "46" << QList{QKeyCombination(Qt::Key_Escape), enter} << QStringList{input, input} << true << "46";
    // The access keys come from the "&" in the captions "&OK" and "&Cancel", and they work while
    // the focus stays in the input field.
    QTest::newRow("access key Alt+O confirms")
        << "47" << QList{QKeyCombination(Qt::AltModifier, Qt::Key_O)} << QStringList{input} << true << "47";
    QTest::newRow("access key Alt+C cancels")
        << "48" << QList{QKeyCombination(Qt::AltModifier, Qt::Key_C)} << QStringList{input} << false << "48";
}

void TestTextInput::keyboardOnly()
{
    QFETCH(QString, typed);
    QFETCH(QList<QKeyCombination>, keys);

    // Differs from every typed value in the table, so a proposal handed back unchanged cannot pass
    // for typed text.
    QString text = QStringLiteral("34");
    Observed observed;
    QStringList focusPath;
    const bool confirmed = runQuery(QStringLiteral("Pegel"), QStringLiteral("Pegel in dB(µV):"), text, observed,
                                    [&](TFormTextInput*) {
                                        // Typed at whatever has the focus, not at a named field,
                                        // so the test depends on the dialog's own focus handling
                                        // as a keyboard user does.
                                        QTest::keyClicks(QApplication::focusWidget(), typed);
                                        for (const QKeyCombination key : keys) {
                                            // Asked anew for each key, because the key before may
                                            // have moved the focus.
                                            QWidget* const focused = QApplication::focusWidget();
                                            focusPath << (focused ? focused->objectName() : QString());
                                            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
                                        }
                                    });

    QVERIFY(observed.found);
    QVERIFY(observed.inputFocused);
    QVERIFY(!observed.forcedClose);
    // QTEST compares the variable with the column of that name in the current row, which is why
    // these three columns are not fetched above.
    QTEST(focusPath, "focusPath");
    QTEST(confirmed, "result");
    QTEST(text, "value");
}

void TestTextInput::inputFieldIsNamedByThePrompt()
{
    const QString prompt = QStringLiteral("Störspannung am Empfängereingang in µV:");
    QString text = QStringLiteral("50");
    Observed observed;
    QString name;
    runQuery(QStringLiteral("Eingabe einer Störspannung"), prompt, text, observed, [&name](TFormTextInput* dialog) {
        // The name has to be read while the dialog is open; the string is copied out and compared
        // after the dialog is gone.
        name = QAccessible::queryAccessibleInterface(dialog->EditEingabe)->text(QAccessible::Name);
        QTest::keyClick(dialog->EditEingabe, Qt::Key_Return);
    });

    QVERIFY(observed.found);
    QCOMPARE(observed.prompt, prompt);
    QCOMPARE(name, prompt);
}

void TestTextInput::pasteKeepsTheFirstLine_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<int>("cursor");  // -1: the whole proposal selected, as the dialog opens
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("value");

    // The rule itself is tested on its own; these rows show that the dialog's field follows it, where the
    // cursor stands.
    QTest::newRow("two lines replace the proposal") << "34" << -1 << "40\n50" << "40";
    // With the cursor after the "1", only the "3" is inserted: "1" + "3" + "2" gives "132".
    QTest::newRow("into the middle, text around stays") << "12" << 1 << "3\n4" << "132";
    // The pasted "1" equals its neighbours, so just the length shows what happened: one line
    // pasted gives "111", nothing pasted "11", both digits "1111".
    QTest::newRow("at the end, same digits as the text") << "11" << 2 << "1\n1" << "111";
    // The clipboard holds "04" between a right-to-left override and its closing mark. The paste is
    // refused as a whole: neither "04" goes in nor is the selected "34" removed.
    QTest::newRow("an override is refused, the proposal stays") << "34" << -1 << QStringLiteral("\u202E04\u202C")
                                                                << "34";
}

void TestTextInput::pasteKeepsTheFirstLine()
{
    QFETCH(QString, proposed);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);

    QGuiApplication::clipboard()->setText(clipboard);
    QString text = proposed;
    Observed observed;
    const bool confirmed = runQuery(QStringLiteral("Pegel"), QStringLiteral("Frage"), text, observed,
                                    [cursor](TFormTextInput* dialog) {
                                        // Setting the cursor drops the selection, so the paste
                                        // inserts there. With -1 the selection stays and the paste
                                        // replaces it.
                                        if (cursor >= 0)
                                            dialog->EditEingabe->setCursorPosition(cursor);
                                        // Pastes by the key, so the text takes the same way
                                        // through the field as a user's paste.
                                        QTest::keyClick(dialog->EditEingabe, Qt::Key_V, Qt::ControlModifier);
                                        QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
                                    });

    QVERIFY(observed.found);
    QVERIFY(!observed.forcedClose);
    QVERIFY(confirmed);
    QTEST(text, "value");
}

// Supplies main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTextInput)
#include "tst_textinput.moc"
