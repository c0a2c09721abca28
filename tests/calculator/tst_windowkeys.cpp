// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window: start-up, layout, focus path, manual entries, error report, log and messages,
// names for assistive technology and use by keyboard alone.
#include "stovrinu.h"
#include "schutsevgw.h"
#include "standins.h"
#include "textinputanswer.h"
#include "messageboxcounter.h"
#include "windowstate.h"
#include "editalign.h"
#include "textinput.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);
const QString StartUpAuthorLine = QStringLiteral("von den Stovrin-Entwicklern");

QStringList LogLines(const TForm1& window)
{
    return window.MLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs `action` on the first modal window that opens, from within its own event loop.
void WhenModalOpens(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        QWidget* const modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start();
}

// Types `text` into the manual-entry dialog and leaves it as `how` says.
void AnswerTextInput(const QString& text, Leave how)
{
    WhenModalOpens([text, how](QWidget* modal) {
        auto* dialog = qobject_cast<TFormTextInput*>(modal);
        QVERIFY(dialog);
        LeaveTextInput(*dialog, text, how);
    });
}

// Closes the next message box and hands back its title, text and buttons.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint center;
};

void CloseMessageBox(SeenBox& seen)
{
    WhenModalOpens([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.center = box->geometry().center();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        box->close();
    });
}

void Click(TEditAlign* edit)
{
    QTest::mouseClick(edit->editor(), Qt::LeftButton, {}, edit->editor()->rect().center());
}

void DoubleClick(TEditAlign* edit)
{
    QWidget* const surface = edit->editor();
    const QPoint at = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
}

// Focuses `edit` from the keyboard side, as Tab would, in the window that is active again after a dialog.
void Enter(TEditAlign* edit)
{
    edit->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(edit->window()));
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
}

// Presses `key` at the focused control of the next modal box and notes which button, if any, the key
// pressed. A key that leaves the box open does not hang the test: the box is closed after a while.
constexpr int StuckBoxMilliseconds = 3000;

struct KeyAnswer {
    QString focused;
    QString pressed;
};

void AnswerWithKey(Qt::Key key, KeyAnswer& answer)
{
    WhenModalOpens([key, &answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        QObject::connect(box, &QMessageBox::buttonClicked,
                         [&answer](const QAbstractButton* button) { answer.pressed = button->text(); });
        QTimer::singleShot(StuckBoxMilliseconds, box, [box] { box->close(); });
        QVERIFY(QTest::qWaitForWindowActive(box));
        QWidget* const focused = QApplication::focusWidget();
        QVERIFY(focused && focused->window() == box);
        if (const auto* button = qobject_cast<QAbstractButton*>(focused))
            answer.focused = button->text();
        QTest::keyClick(focused, key);
    });
}

// Types `text` over the whole text of a focused field, as a user who selects all first.
void Retype(const QString& text)
{
    QWidget* const field = QApplication::focusWidget();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// The texts of the seven result fields and the list, to see that nothing changed.
QStringList ShownTexts(const TForm1& window)
{
    QStringList texts{window.CBoxSvalue->currentText()};
    for (const TEditAlign* field : {window.EditRXpeak, window.EditRXpeaklin, window.EditGW, window.EditFSvictim,
                                    window.EditPathLoss, window.EditFSDist, window.EditGWdiff})
        texts << field->text();
    return texts;
}

QString AccessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(text) : QStringLiteral("<no interface>");
}

QString AccessibleName(QObject* object)
{
    return AccessibleText(object, QAccessible::Name);
}

QStringList AccessibleActions(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    QAccessibleActionInterface* const actions = face ? face->actionInterface() : nullptr;
    return actions ? actions->actionNames() : QStringList();
}

// Presses `field` as assistive technology does, through its accessible interface.
void PressAccessibly(TEditAlign* field)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The designed control that holds the keyboard focus: a value field's hosted editor stands for its box.
QString FocusedControl()
{
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    }
    return QString();
}

} // namespace

class TestCalculatorWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void designedControls_data();
    void designedControls();
    void fontsAndColors_data();
    void fontsAndColors();
    void valueFieldsBuildTheirEditorOnce();
    void sMeterListAsDesigned();
    void fixedWindowWithoutMinimizeOrMaximize();
    void menuHasNoShortcuts();
    void tabSkipsFieldsWithoutTabStop();
    void altKeyLeavesTheFieldAlone();
    void enterInEditLossMovesOnAndRecomputes();
    void manualEntry_data();
    void manualEntry();
    void manualLevelIsUsedForOneComputation();
    void zeroFrequencyShowsTheErrorReport();
    void doubleClickToggles();
    void doubleClickRestoresDefaults();
    void typedSMeterText_data();
    void typedSMeterText();
    void programmaticListChangesDoNotCompute();
    void logToggleHeights();
    void messages_data();
    void messages();
    void grafikShowsTheChartWindow();
    void fieldsAreNamedAfterTheirLabels_data();
    void fieldsAreNamedAfterTheirLabels();
    void sMeterListIsLabelled();
    void onlyReceiverFieldsOfferPress_data();
    void onlyReceiverFieldsOfferPress();
    void pressDoesWhatAClickDoes_data();
    void pressDoesWhatAClickDoes();
    void exceedanceVerdictInWords_data();
    void exceedanceVerdictInWords();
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
    void listChangeTakesTheLevelBack_data();
    void listChangeTakesTheLevelBack();
    void unusableManualLevelIsRefused_data();
    void unusableManualLevelIsRefused();
    void refusedLevelAfterAnOverflowingOne();
    void laterOverflowIsAnOrdinaryError();
    void logEntryStaysOneLine_data();
    void logEntryStaysOneLine();
};

void TestCalculatorWindow::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

void TestCalculatorWindow::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestCalculatorWindow::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestCalculatorWindow::startUp_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("sourceField");
    QTest::addColumn<QString>("exceedance");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("German comma") << German << "2,15" << "33,98 dB(µV)" << "31,20 dB(µV/m)" << "48,7 dB(µV/m)"
                                  << "17,5 dB"
                                  << QStringList{"     1 --> calc start", "     2 --> GdBi: 2,15",
                                                 "     3 --> LossdB: 0,0", "     4 --> Dist: 50,00",
                                                 "     5 --> calc end"};
    QTest::newRow("C locale point") << QLocale::c() << "2.15" << "33.98 dB(µV)" << "31.20 dB(µV/m)"
                                    << "48.7 dB(µV/m)" << "17.5 dB"
                                    << QStringList{"     1 --> calc start", "     2 --> GdBi: 2.15",
                                                   "     3 --> LossdB: 0.0", "     4 --> Dist: 50.00",
                                                   "     5 --> calc end"};
    QTest::newRow("English point") << QLocale(QLocale::English, QLocale::UnitedStates) << "2.15" << "33.98 dB(µV)"
                                   << "31.20 dB(µV/m)" << "48.7 dB(µV/m)" << "17.5 dB"
                                   << QStringList{"     1 --> calc start", "     2 --> GdBi: 2.15",
                                                  "     3 --> LossdB: 0.0", "     4 --> Dist: 50.00",
                                                  "     5 --> calc end"};
}

void TestCalculatorWindow::startUp()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    TForm1 window;

    // Before the window is ever shown the first computation is complete and logged.
    QCOMPARE(Form1, &window);
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QVERIFY(!window.isVisible());
    QTEST(LogLines(window), "log");
    QCOMPARE(LogLineCount, 5);

    QCOMPARE(window.windowTitle(), QStringLiteral("Stovrin v " STOVRIN_VERSION " ") + StartUpAuthorLine);
    QCOMPARE(ProgramTitle, QStringLiteral("Stovrin"));
    QCOMPARE(ProgramVersion, QStringLiteral("v " STOVRIN_VERSION));
    QCOMPARE(window.CBoxSvalue->currentIndex(), 9);
    QCOMPARE(window.CBoxSvalue->currentText(), QStringLiteral("S9"));
    QCOMPARE(window.CBoxSvalue->count(), 13);
    QVERIFY(window.GBLog->isHidden());
    QVERIFY(!window.DebugLogToggle1->isChecked());
    QCOMPARE(window.centralWidget()->size(), QSize(ClientWidth, ClientHeightWithoutLog));
    QCOMPARE(window.height(), window.MM->sizeHint().height() + ClientHeightWithoutLog);

    QTEST(window.EditGdBi->text(), "gain");
    QTEST(window.EditRXpeak->text(), "rxPeak");
    QTEST(window.EditGW->text(), "limit");
    QTEST(window.EditFSDist->text(), "sourceField");
    QTEST(window.EditGWdiff->text(), "exceedance");
    QCOMPARE(window.EditGWdiff->color(), QColor(255, 0, 0));
    QCOMPARE(InputSource, FromSMeter);
}

void TestCalculatorWindow::designedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("hint");

    const QString noHint;
    const QString manual = QStringLiteral("Doppelklick zur manuellen Eingabe");
    const QString toggle = QStringLiteral("Doppelklick zum Wechsel zwischen linearer und logarithmischer Darstellung");
    QTest::newRow("CBoxSvalue") << "CBoxSvalue" << "GBInput" << QRect(128, 15, 81, 21) << true << noHint;
    QTest::newRow("EditRXpeak") << "EditRXpeak" << "GBInput" << QRect(128, 40, 81, 21) << false << manual;
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << "GBInput" << QRect(128, 64, 81, 21) << false << manual;
    QTest::newRow("EditFreq") << "EditFreq" << "GBInput" << QRect(128, 90, 81, 21) << true << noHint;
    QTest::newRow("EditGdBi") << "EditGdBi" << "GBInput" << QRect(144, 116, 65, 21) << true
                              << "Doppelklick für Dipol (2,15 dBi)";
    QTest::newRow("EditLoss") << "EditLoss" << "GBInput" << QRect(144, 141, 65, 21) << false
                              << "Doppelklick für 0 dB";
    QTest::newRow("EditDist") << "EditDist" << "GBInput" << QRect(144, 165, 65, 21) << true << noHint;
    QTest::newRow("EditFSvictim") << "EditFSvictim" << "GBOutput" << QRect(184, 24, 145, 21) << false << toggle;
    QTest::newRow("EditPathLoss") << "EditPathLoss" << "GBOutput" << QRect(184, 48, 145, 21) << false << noHint;
    QTest::newRow("EditFSDist") << "EditFSDist" << "GBOutput" << QRect(184, 73, 145, 28) << false << toggle;
    QTest::newRow("EditGW") << "EditGW" << "GBOutput" << QRect(184, 111, 145, 21) << false << toggle;
    QTest::newRow("EditGWdiff") << "EditGWdiff" << "GBOutput" << QRect(184, 143, 145, 37) << false << noHint;
    QTest::newRow("Label4") << "Label4" << "GBInput" << QRect(8, 116, 129, 21) << false << noHint;
    QTest::newRow("Label9") << "Label9" << "GBOutput" << QRect(8, 70, 169, 33) << false << noHint;
    QTest::newRow("Label12") << "Label12" << "GBInput" << QRect(8, 64, 113, 21) << false << noHint;
    QTest::newRow("GBInput") << "GBInput" << "client" << QRect(8, 8, 217, 193) << false << noHint;
    QTest::newRow("GBOutput") << "GBOutput" << "client" << QRect(232, 8, 337, 193) << false << noHint;
    QTest::newRow("GBLog") << "GBLog" << "client" << QRect(8, 208, 561, 105) << false << noHint;
    QTest::newRow("MLog") << "MLog" << "GBLog" << QRect(8, 16, 545, 81) << true << noHint;
}

void TestCalculatorWindow::designedControls()
{
    QFETCH(QString, name);
    QFETCH(bool, tabStop);

    const TForm1 window;
    const auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QTEST(control->parentWidget()->objectName(), "parent");
    QTEST(control->geometry(), "geometry");
    QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
    QTEST(control->toolTip(), "hint");
}

void TestCalculatorWindow::fontsAndColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("arrowPointer");

    const int noBackground = -1;
    const int window = QPalette::Base;
    const int buttonFace = QPalette::Button;
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("EditRXpeak") << "EditRXpeak" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditFreq") << "EditFreq" << sans << 11 << false << window << false;
    QTest::newRow("EditLoss") << "EditLoss" << sans << 11 << false << window << false;
    QTest::newRow("EditFSvictim") << "EditFSvictim" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditPathLoss") << "EditPathLoss" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditFSDist") << "EditFSDist" << sans << 19 << true << buttonFace << true;
    QTest::newRow("EditGW") << "EditGW" << sans << 11 << true << buttonFace << true;
    QTest::newRow("EditGWdiff") << "EditGWdiff" << sans << 24 << true << noBackground << true;
    QTest::newRow("Label10") << "Label10" << sans << 11 << false << noBackground << false;
    QTest::newRow("Label11") << "Label11" << sans << 11 << true << noBackground << false;
    QTest::newRow("MLog") << "MLog" << "Terminal" << 11 << false << noBackground << false;
}

void TestCalculatorWindow::fontsAndColors()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, background);
    QFETCH(bool, arrowPointer);

    const TForm1 window;
    const auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    // The designed face is asked for by its stand-in's family.
    QCOMPARE(control->font().family(), ExpectedStandIn(face));
    QTEST(control->font().pixelSize(), "pixelSize");
    QTEST(control->font().bold(), "bold");
    if (const auto* edit = qobject_cast<const TEditAlign*>(control)) {
        if (background >= 0)
            QCOMPARE(edit->color(), window.palette().color(QPalette::ColorRole(background)));
        QCOMPARE(edit->editor()->cursor().shape() == Qt::ArrowCursor, arrowPointer);
    }
}

void TestCalculatorWindow::valueFieldsBuildTheirEditorOnce()
{
    // The fields are created centred, so none has built an editor only to replace it.
    const TForm1 window;
    const QList<TEditAlign*> fields = window.findChildren<TEditAlign*>();
    QCOMPARE(fields.size(), 11);
    for (const TEditAlign* field : fields) {
        QCOMPARE(field->alignment(), taCenter);
        QCOMPARE(field->recreateCount(), 0);
        QCOMPARE(field->editor()->parentWidget(), field);
        QCOMPARE(field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 1);
    }
}

void TestCalculatorWindow::sMeterListAsDesigned()
{
    const TForm1 window;
    const QStringList entries{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9",
                              "S9+10 dB", "S9+20 dB", "S9+30 dB"};
    QStringList seen;
    for (int i = 0; i < window.CBoxSvalue->count(); ++i)
        seen << window.CBoxSvalue->itemText(i);
    QCOMPARE(seen, entries);
    QVERIFY(window.CBoxSvalue->isEditable());
    QCOMPARE(window.CBoxSvalue->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(window.CBoxSvalue->view()->sizeHintForRow(0), 13);
    QCOMPARE(window.CBoxSvalue->view()->sizeHintForRow(12), 13);
}

void TestCalculatorWindow::fixedWindowWithoutMinimizeOrMaximize()
{
    const auto window = NewShownWindow();
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->size(), window->minimumSize());
    QCOMPARE(window->width(), ClientWidth);
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->font().family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(window->font().pixelSize(), 11);
}

void TestCalculatorWindow::menuHasNoShortcuts()
{
    const TForm1 window;
    QCOMPARE(window.MM->actions().size(), 2);
    QCOMPARE(window.MM->actions().at(0)->text(), QStringLiteral("Grenzwerte"));
    QCOMPARE(window.MM->actions().at(1)->text(), QStringLiteral("Info"));
    const QStringList infoItems{"Idee", "Kurzhilfe", "Goodies", "", "DebugLog Toggle"};
    QStringList seen;
    for (const QAction* item : window.Info1->actions())
        seen << item->text();
    QCOMPARE(seen, infoItems);
    QVERIFY(window.N1->isSeparator());
    QVERIFY(window.DebugLogToggle1->isCheckable());
    for (const QAction* item : window.findChildren<QAction*>()) {
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        QVERIFY2(!item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
    }
}

void TestCalculatorWindow::tabSkipsFieldsWithoutTabStop()
{
    const auto window = NewShownWindow();
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditFreq->hasFocus());

    Enter(window->EditGdBi);
    const qsizetype linesBefore = LogLines(*window).size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditDist->hasFocus());
    // Leaving the frequency and then the gain field ran one complete computation each.
    QCOMPARE(LogLines(*window).size(), linesBefore + 5);
    QCOMPARE(LogLines(*window).last(), QStringLiteral("    15 --> calc end"));
}

void TestCalculatorWindow::altKeyLeavesTheFieldAlone()
{
    // Alt puts the menu bar into keyboard mode and Escape leaves it: the field was never left, so nothing is
    // computed and the caret the user placed stays where it was.
    const auto window = NewShownWindow();
    Enter(window->EditFreq);
    auto* const editor = qobject_cast<QLineEdit*>(window->EditFreq->editor());
    QVERIFY(editor);
    editor->setCursorPosition(1);

    QTest::keyClick(editor, Qt::Key_Alt);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(window->EditFreq->hasFocus());
    QCOMPARE(LogLines(*window).size(), 5);
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 1);
}

void TestCalculatorWindow::enterInEditLossMovesOnAndRecomputes()
{
    const auto window = NewShownWindow();
    Click(window->EditLoss);
    QTRY_VERIFY(window->EditLoss->hasFocus());
    window->EditLoss->setText(QStringLiteral("3"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(window->EditDist->hasFocus());
    QCOMPARE(window->EditLoss->text(), QStringLiteral("3"));
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("25,3 dB(µV/m)"));
    QCOMPARE(LogLines(*window).at(7), QStringLiteral("     8 --> LossdB: 3,0"));
}

void TestCalculatorWindow::manualEntry_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::addColumn<QStringList>("newLines");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("rxPeakLin");
    QTest::addColumn<QString>("listText");

    const QString s9Peak = QStringLiteral("33,98 dB(µV)");
    const QString s9Lin = QStringLiteral("50,00 µV");
    const QStringList calcLines{"calc start", "GdBi: 2,15", "LossdB: 0,0", "Dist: 50,00", "calc end"};

    QTest::newRow("dB(uV) 40 with OK") << false << "40" << int(Leave::Ok)
                                       << QStringList{"EditRXpeakClick: 40"} + calcLines << "40,00 dB(µV)"
                                       << "100,00 µV" << "";
    QTest::newRow("uV 50 with OK") << true << "50" << int(Leave::Ok)
                                   << QStringList{"EditRXpeaklinClick: 50"} + calcLines << s9Peak << s9Lin << "";
    QTest::newRow("uV 0,5 with OK") << true << "0,5" << int(Leave::Ok)
                                    << QStringList{"EditRXpeaklinClick: 0,5"} + calcLines << "-6,02 dB(µV)"
                                    << "0,50 µV" << "";
    QTest::newRow("dB(uV) edited then Cancel") << false << "40" << int(Leave::Cancel) << QStringList{} << s9Peak
                                               << s9Lin << "S9";
    QTest::newRow("uV closed with the close box") << true << "7" << int(Leave::CloseBox) << QStringList{} << s9Peak
                                                  << s9Lin << "S9";
    QTest::newRow("dB(uV) abc with OK")
        << false << "abc" << int(Leave::Ok)
        << QStringList{"EditRXpeakClick: abc", "EditRXpeakClick: Floatumwandlung fehlgeschlagen!"} << s9Peak << s9Lin
        << "S9";
    QTest::newRow("uV empty with OK")
        << true << "" << int(Leave::Ok)
        << QStringList{"EditRXpeaklinClick: ", "EditRXpeaklinClick: Floatumwandlung fehlgeschlagen!"} << s9Peak
        << s9Lin << "S9";
    QTest::newRow("dB(uV) with a point under a comma locale")
        << false << "40.5" << int(Leave::Ok)
        << QStringList{"EditRXpeakClick: 40.5", "EditRXpeakClick: Floatumwandlung fehlgeschlagen!"} << s9Peak
        << s9Lin << "S9";
}

void TestCalculatorWindow::manualEntry()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QStringList, newLines);

    const auto window = NewShownWindow();
    const QStringList before = LogLines(*window);
    AnswerTextInput(typed, Leave(leave));
    Click(inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak);

    QStringList added = LogLines(*window).mid(before.size());
    for (QString& line : added)
        line = line.mid(QStringLiteral("     6 --> ").size());
    QCOMPARE(added, newLines);
    QTEST(window->EditRXpeak->text(), "rxPeak");
    QTEST(window->EditRXpeaklin->text(), "rxPeakLin");
    QFETCH(QString, listText);
    QCOMPARE(window->CBoxSvalue->currentText(), listText);
    QCOMPARE(window->CBoxSvalue->currentIndex(), 9);
    // A level taken stays the level source; one that is not leaves the S-meter list as it was.
    const InputSourceKind typedSource = inMicrovolts ? ManualMicrovolt : ManualDbMicrovolt;
    QCOMPARE(InputSource, listText.isEmpty() ? typedSource : FromSMeter);
}

void TestCalculatorWindow::manualLevelIsUsedForOneComputation()
{
    const auto window = NewShownWindow();
    AnswerTextInput(QStringLiteral("34"), Leave::Ok);
    Click(window->EditRXpeak);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("34,00 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,12 µV"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
    QCOMPARE(ManualDbMicrovolts, 34.0);

    // Leaving the distance unchanged computes again from the typed level, which stays in force.
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!window->EditDist->hasFocus());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("34,00 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,12 µV"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(LogLines(*window).last(), QStringLiteral("    16 --> calc end"));

    // A manual level that meets an unreadable field stays in force, and so it does once the field reads.
    AnswerTextInput(QStringLiteral("1"), Leave::Ok);
    window->EditDist->setText(QStringLiteral("x"));
    Click(window->EditRXpeaklin);
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("1,00 µV"));
    QCOMPARE(window->EditPathLoss->text(), QString());
    QCOMPARE(InputSource, ManualMicrovolt);
    window->EditDist->setText(QStringLiteral("50"));
    window->calc();
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("1,00 µV"));
    QCOMPARE(window->EditFSDist->text(), QStringLiteral("14,7 dB(µV/m)"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("-16,5 dB"));
    QCOMPARE(window->EditGWdiff->color(), QColor(0, 128, 0));
    QCOMPARE(InputSource, ManualMicrovolt);
}

void TestCalculatorWindow::zeroFrequencyShowsTheErrorReport()
{
    const auto window = NewShownWindow();
    Enter(window->EditFreq);
    window->EditFreq->setText(QStringLiteral("0"));
    const qsizetype linesBefore = LogLines(*window).size();

    SeenBox seen;
    CloseMessageBox(seen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(seen.text, QStringLiteral("Gleitkommadivision durch Null"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});

    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,00 µV"));
    for (const TEditAlign* output :
         {window->EditGW, window->EditFSvictim, window->EditPathLoss, window->EditFSDist, window->EditGWdiff})
        QCOMPARE(output->text(), QString());
    QCOMPARE(LogLines(*window).mid(linesBefore), QStringList{QStringLiteral("     6 --> calc start")});

    // The program goes on: a usable frequency computes again.
    window->EditFreq->setText(QStringLiteral("10"));
    window->calc();
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
}

void TestCalculatorWindow::doubleClickToggles()
{
    const auto window = NewShownWindow();
    DoubleClick(window->EditGW);
    QCOMPARE(window->EditGW->text(), QStringLiteral("36,31 µV/m"));
    QCOMPARE(LimitDisplay, LinearDisplay);
    DoubleClick(window->EditFSvictim);
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("13,0 µV/m"));
    DoubleClick(window->EditFSDist);
    QCOMPARE(window->EditFSDist->text(), QStringLiteral("272,9 µV/m"));
    QCOMPARE(window->EditGW->text(), QStringLiteral("36,31 µV/m"));
    DoubleClick(window->EditGW);
    QCOMPARE(window->EditGW->text(), QStringLiteral("31,20 dB(µV/m)"));
    QCOMPARE(LimitDisplay, LogarithmicDisplay);
    QCOMPARE(LogLines(*window).size(), 5 * 5);

    // A single click on a toggle field computes nothing.
    Click(window->EditPathLoss);
    Click(window->EditGW);
    QCOMPARE(LogLines(*window).size(), 5 * 5);
    QCOMPARE(window->EditGW->text(), QStringLiteral("31,20 dB(µV/m)"));
}

void TestCalculatorWindow::doubleClickRestoresDefaults()
{
    const auto window = NewShownWindow();
    window->EditLoss->setText(QStringLiteral("3,5"));
    DoubleClick(window->EditLoss);
    QCOMPARE(window->EditLoss->text(), QStringLiteral("0"));
    QCOMPARE(LogLines(*window).at(7), QStringLiteral("     8 --> LossdB: 0,0"));

    window->EditGdBi->setText(QStringLiteral("6"));
    DoubleClick(window->EditGdBi);
    QCOMPARE(window->EditGdBi->text(), QStringLiteral("2,15"));
    // Entering the gain field left the loss field (a computation with the gain 6), then the double-click computed.
    const QStringList lines = LogLines(*window);
    QCOMPARE(lines.size(), 20);
    QCOMPARE(lines.at(11), QStringLiteral("    12 --> GdBi: 6,00"));
    QCOMPARE(lines.at(16), QStringLiteral("    17 --> GdBi: 2,15"));
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("22,3 dB(µV/m)"));
}

void TestCalculatorWindow::typedSMeterText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("lastLine");

    QTest::newRow("s7 names S7") << "s7" << 7 << "21,98 dB(µV)" << "calc end";
    QTest::newRow("S9+20dB names S9+20 dB") << "S9+20dB" << 11 << "53,98 dB(µV)" << "calc end";
    QTest::newRow("S12 names nothing") << "S12" << -1 << "" << "calc start";
    QTest::newRow("emptied text names nothing") << "" << -1 << "" << "calc start";
}

void TestCalculatorWindow::typedSMeterText()
{
    QFETCH(QString, typed);
    QFETCH(QString, lastLine);

    const auto window = NewShownWindow();
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QLineEdit* const textField = window->CBoxSvalue->lineEdit();
    textField->selectAll();
    if (typed.isEmpty())
        QTest::keyClick(textField, Qt::Key_Backspace);
    else
        QTest::keyClicks(textField, typed);

    QCOMPARE(window->CBoxSvalue->currentText(), typed);
    QTEST(window->CBoxSvalue->currentIndex(), "index");
    QTEST(window->EditRXpeak->text(), "rxPeak");
    QCOMPARE(window->EditRXpeaklin->text().isEmpty(), window->EditRXpeak->text().isEmpty());
    QVERIFY(LogLines(*window).last().endsWith(lastLine));

    // Enter adds no entry, and a usable reading computes again.
    QTest::keyClick(textField, Qt::Key_Return);
    QCOMPARE(window->CBoxSvalue->count(), 13);
    textField->selectAll();
    QTest::keyClicks(textField, QStringLiteral("S9"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
}

void TestCalculatorWindow::programmaticListChangesDoNotCompute()
{
    const auto window = NewShownWindow();
    window->CBoxSvalue->setCurrentIndex(0);
    window->CBoxSvalue->setEditText(QStringLiteral("S3"));
    QCOMPARE(LogLines(*window).size(), 5);

    // Picking an entry is a user action and computes with it.
    QSignalSpy activated(window->CBoxSvalue, &QComboBox::activated);
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QTest::keyClick(window->CBoxSvalue, Qt::Key_Down);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(window->CBoxSvalue->currentIndex(), 1);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-14,02 dB(µV)"));
    QCOMPARE(LogLines(*window).size(), 10);
}

void TestCalculatorWindow::logToggleHeights()
{
    const auto window = NewShownWindow();
    const QPoint corner = window->pos();
    const int width = window->width();
    const int menuHeight = window->height() - ClientHeightWithoutLog;
    const QStringList lines = LogLines(*window);

    window->DebugLogToggle1->trigger();
    QVERIFY(window->DebugLogToggle1->isChecked());
    QVERIFY(window->GBLog->isVisible());
    QCOMPARE(window->centralWidget()->height(), ClientHeightWithLog);
    QCOMPARE(window->height(), menuHeight + ClientHeightWithLog);
    QVERIFY(window->GBLog->geometry().bottom() < window->centralWidget()->height());
    QCOMPARE(window->pos(), corner);
    QCOMPARE(window->width(), width);
    QCOMPARE(LogLines(*window), lines);

    window->DebugLogToggle1->trigger();
    QVERIFY(!window->DebugLogToggle1->isChecked());
    QVERIFY(!window->GBLog->isVisible());
    QCOMPARE(window->centralWidget()->height(), ClientHeightWithoutLog);
    QCOMPARE(window->height(), menuHeight + ClientHeightWithoutLog);
    QVERIFY(window->GBLog->geometry().top() >= window->centralWidget()->height());
    QCOMPARE(window->pos(), corner);
    QCOMPARE(window->width(), width);
    QCOMPARE(LogLines(*window), lines);
}

void TestCalculatorWindow::messages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");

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
               "Grenzwertunterschreitung unberühert.");
    QTest::newRow("Goodies")
        << "Goodies1"
        << QStringLiteral("Goodies:\n\n1. Mit einem klick auf die Felder, die Feldstärke oder Störspannungen\n"
                          " enthalten, kann man zwischen logarithmischer und linearer Darstellung\n umschalten.\n\n"
                          "2. Doppelklick auf Antennengewinn setzt diesen auf \"Dipol\".\n\n"
                          "3. Doppelklick auf Kabeldämpfung setzt diese auf Null.\n");
}

void TestCalculatorWindow::messages()
{
    QFETCH(QString, item);

    const auto window = NewShownWindow();
    auto* action = window->findChild<QAction*>(item);
    QVERIFY(action);
    for (int shown = 0; shown < 2; ++shown) {
        SeenBox seen;
        CloseMessageBox(seen);
        action->trigger();
        QCOMPARE(seen.title, QStringLiteral("Informationen"));
        QTEST(seen.text, "text");
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
        // Centred on the screen, not over the window, which sits elsewhere here.
        constexpr int CentringTolerance = 2;
        const QPoint offset = seen.center - window->screen()->availableGeometry().center();
        QVERIFY2(qAbs(offset.x()) <= CentringTolerance && qAbs(offset.y()) <= CentringTolerance,
                 qPrintable(QStringLiteral("box centre %1,%2").arg(seen.center.x()).arg(seen.center.y())));
    }
    // The messages neither compute nor log.
    QCOMPARE(LogLines(*window).size(), 5);
}

void TestCalculatorWindow::grafikShowsTheChartWindow()
{
    const auto window = NewShownWindow();
    auto chart = std::make_unique<TFormSchuTSEV>(window.get());
    FormSchuTSEV = chart.get();
    QVERIFY(!chart->isVisible());

    window->Grafik1->trigger();
    QTRY_VERIFY(chart->isVisible());
    QCOMPARE(LogLines(*window).size(), 5);

    FormSchuTSEV = nullptr;
}

void TestCalculatorWindow::fieldsAreNamedAfterTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    QTest::newRow("EditRXpeak") << "EditRXpeak" << "Label2" << "RX (Peak, log.):" << "RX (Peak, log.)";
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << "Label12" << "RX (Peak, lin.):" << "RX (Peak, lin.)";
    QTest::newRow("EditFreq") << "EditFreq" << "Label3" << "Frequenz [MHz]:" << "Frequenz [MHz]";
    QTest::newRow("EditGdBi") << "EditGdBi" << "Label4" << "Antennen-Gewinn [dBi]:" << "Antennen-Gewinn [dBi]";
    QTest::newRow("EditLoss") << "EditLoss" << "Label5" << "Kabeldämpfung [dB]:" << "Kabeldämpfung [dB]";
    QTest::newRow("EditDist") << "EditDist" << "Label6" << "Abstand Störquelle [m]:" << "Abstand Störquelle [m]";
    QTest::newRow("EditFSvictim") << "EditFSvictim" << "Label7" << "Feldstärke am Empfangsort:"
                                  << "Feldstärke am Empfangsort";
    QTest::newRow("EditPathLoss") << "EditPathLoss" << "Label8" << "Streckendämpfung:" << "Streckendämpfung";
    QTest::newRow("EditFSDist two-line caption on one line")
        << "EditFSDist" << "Label9" << "Feldstärke in 3 m Entfernung\n von der Störquelle:"
        << "Feldstärke in 3 m Entfernung von der Störquelle";
    QTest::newRow("EditGW") << "EditGW" << "Label10" << "Grenzwert nach SchuTSEV:" << "Grenzwert nach SchuTSEV";
    QTest::newRow("EditGWdiff") << "EditGWdiff" << "Label11" << "Grenzwertüberschreitung:"
                                << "Grenzwertüberschreitung";
}

void TestCalculatorWindow::fieldsAreNamedAfterTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);

    const auto window = NewShownWindow();
    auto* const box = window->findChild<TEditAlign*>(field);
    const auto* const caption = window->findChild<QLabel*>(label);
    QVERIFY(box && caption);
    // The caption on screen stays as designed; the link and the name come on top of it.
    QTEST(caption->text(), "caption");
    QCOMPARE(caption->buddy(), box);
    QCOMPARE(AccessibleName(box), name);
    // The hosted editor is what a screen reader meets when the field has the focus.
    QCOMPARE(AccessibleName(box->editor()), name);
}

void TestCalculatorWindow::sMeterListIsLabelled()
{
    const auto window = NewShownWindow();
    QCOMPARE(window->Label1->text(), QStringLiteral("S-Wert:"));
    QCOMPARE(window->Label1->buddy(), window->CBoxSvalue);
    QCOMPARE(window->CBoxSvalue->accessibleName(), QStringLiteral("S-Wert"));
    // Announced by its label, with the entry as its value, also where Qt would name it after its text; the
    // label relation tells the same.
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(window->CBoxSvalue);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("S-Wert"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("S9"));
    QStringList labelledBy;
    for (const auto& [other, relation] : list->relations(QAccessible::Label))
        labelledBy << other->text(QAccessible::Name);
    QVERIFY2(labelledBy.contains(QStringLiteral("S-Wert:")), qPrintable(labelledBy.join(QLatin1Char('|'))));
    // Its text field, which the screen reader meets with the focus, carries the name too.
    QLineEdit* const textField = window->CBoxSvalue->lineEdit();
    QCOMPARE(list->childCount(), 2);
    QCOMPARE(list->child(1)->object(), textField);
    QCOMPARE(list->focusChild()->object(), textField);
    QCOMPARE(AccessibleName(textField), QStringLiteral("S-Wert"));
    QCOMPARE(AccessibleText(textField, QAccessible::Value), QStringLiteral("S9"));
    QVERIFY(AccessibleActions(window->CBoxSvalue).contains(QAccessibleActionInterface::showMenuAction()));

    // Another reading changes the value, never the name.
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    textField->selectAll();
    QTest::keyClicks(textField, QStringLiteral("S7"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("21,98 dB(µV)"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("S-Wert"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("S7"));
    QCOMPARE(AccessibleName(textField), QStringLiteral("S-Wert"));

    QCOMPARE(AccessibleName(window->MLog), QStringLiteral("Log"));
}

void TestCalculatorWindow::onlyReceiverFieldsOfferPress_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("pressable");
    QTest::newRow("EditRXpeak opens the manual entry") << "EditRXpeak" << true;
    QTest::newRow("EditRXpeaklin opens the manual entry") << "EditRXpeaklin" << true;
    for (const char* field : { "EditFreq", "EditGdBi", "EditLoss", "EditDist", "EditFSvictim", "EditPathLoss",
                               "EditFSDist", "EditGW", "EditGWdiff" })
        QTest::newRow(field) << field << false;
}

void TestCalculatorWindow::onlyReceiverFieldsOfferPress()
{
    QFETCH(QString, field);
    QFETCH(bool, pressable);
    const auto window = NewShownWindow();
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    const QStringList actions = AccessibleActions(box);
    QCOMPARE(actions.contains(QAccessibleActionInterface::pressAction()), pressable);
    // Every field can still be given the focus, as before.
    QVERIFY(actions.contains(QAccessibleActionInterface::setFocusAction()));
}

void TestCalculatorWindow::pressDoesWhatAClickDoes_data()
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

void TestCalculatorWindow::pressDoesWhatAClickDoes()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(bool, byPress);
    QFETCH(QString, typed);

    const auto window = NewShownWindow();
    TEditAlign* const field = inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak;
    const QString handler = QLatin1String(inMicrovolts ? "EditRXpeaklinClick" : "EditRXpeakClick");
    // The focus is in the frequency field: the click leaves it, which computes, before the dialog opens.
    Enter(window->EditFreq);
    const qsizetype linesBefore = LogLines(*window).size();
    AnswerTextInput(typed, Leave::Ok);
    if (byPress)
        PressAccessibly(field);
    else
        Click(field);
    QFETCH(QString, rxField);
    QTRY_COMPARE(field->text(), rxField);

    const QStringList calcLines{"calc start", "GdBi: 2,15", "LossdB: 0,0", "Dist: 50,00", "calc end"};
    QStringList added = LogLines(*window).mid(linesBefore);
    for (QString& line : added)
        line = line.mid(QStringLiteral("     6 --> ").size());
    QCOMPARE(added, calcLines + QStringList{handler + QStringLiteral(": ") + typed} + calcLines);
    // The field has the window's focus, back from the dialog.
    QCOMPARE(window->focusWidget(), field->editor());
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(InputSource, inMicrovolts ? ManualMicrovolt : ManualDbMicrovolt);
}

void TestCalculatorWindow::exceedanceVerdictInWords_data()
{
    QTest::addColumn<int>("sMeterIndex");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<bool>("errorReport");
    QTest::addColumn<QString>("exceedance");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("start-up inputs exceed the limit") << 9 << "10" << false << "17,5 dB" << "Grenzwert überschritten";
    QTest::newRow("S0 keeps the limit") << 0 << "10" << false << "-36,5 dB" << "Grenzwert eingehalten";
    QTest::newRow("unreadable frequency leaves no result") << 9 << "abc" << false << "" << "Kein Ergebnis";
    QTest::newRow("frequency 0 ends in the error report") << 9 << "0" << true << "" << "Kein Ergebnis";
}

void TestCalculatorWindow::exceedanceVerdictInWords()
{
    QFETCH(int, sMeterIndex);
    QFETCH(QString, frequency);
    QFETCH(bool, errorReport);
    QFETCH(QString, verdict);

    const auto window = NewShownWindow();
    // A stop must not keep the verdict of the computation before it, so start from the other verdict.
    window->CBoxSvalue->setCurrentIndex(sMeterIndex == 9 ? 0 : 9);
    window->calc();
    QVERIFY(AccessibleText(window->EditGWdiff, QAccessible::Description) != verdict);

    window->CBoxSvalue->setCurrentIndex(sMeterIndex);
    window->EditFreq->setText(frequency);
    SeenBox seen;
    if (errorReport)
        CloseMessageBox(seen);
    window->calc();
    QCOMPARE(seen.text.isEmpty(), !errorReport);
    QTEST(window->EditGWdiff->text(), "exceedance");
    QCOMPARE(AccessibleText(window->EditGWdiff, QAccessible::Description), verdict);
    // The hosted editor, which a screen reader meets, tells the same.
    QCOMPARE(AccessibleText(window->EditGWdiff->editor(), QAccessible::Description), verdict);
}

void TestCalculatorWindow::tabOrderWalk_data()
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

void TestCalculatorWindow::tabOrderWalk()
{
    QFETCH(bool, logShown);
    QFETCH(int, key);
    QFETCH(QStringList, path);

    const auto window = NewShownWindow();
    if (logShown)
        window->DebugLogToggle1->trigger();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The window opens with the focus in the S-meter list.
    QTRY_COMPARE(FocusedControl(), path.first());
    const qsizetype linesBefore = LogLines(*window).size();

    QStringList walked{FocusedControl()};
    for (qsizetype step = 1; step < path.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        walked << FocusedControl();
    }
    QCOMPARE(walked, path);
    // Leaving each of the three typed inputs on the way ran one complete computation.
    const QStringList lines = LogLines(*window).mid(linesBefore);
    QCOMPARE(lines.size(), 3 * 5);
    QCOMPARE(lines.filter(QStringLiteral("--> calc end")).size(), 3);
}

void TestCalculatorWindow::messagesCloseWithTheKeyboard_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");

    QTest::newRow("Idee, Return") << "Idee1" << int(Qt::Key_Return);
    QTest::newRow("Idee, Space") << "Idee1" << int(Qt::Key_Space);
    QTest::newRow("Kurzhilfe, keypad Enter") << "Kurzhilfe1" << int(Qt::Key_Enter);
    QTest::newRow("Kurzhilfe, Space") << "Kurzhilfe1" << int(Qt::Key_Space);
    QTest::newRow("Goodies, Return") << "Goodies1" << int(Qt::Key_Return);
    QTest::newRow("Goodies, Escape") << "Goodies1" << int(Qt::Key_Escape);
}

void TestCalculatorWindow::messagesCloseWithTheKeyboard()
{
    QFETCH(QString, item);
    QFETCH(int, key);

    const auto window = NewShownWindow();
    auto* action = window->findChild<QAction*>(item);
    QVERIFY(action);
    KeyAnswer answer;
    AnswerWithKey(Qt::Key(key), answer);
    action->trigger();

    QCOMPARE(answer.focused, QStringLiteral("OK"));
    QCOMPARE(answer.pressed, QStringLiteral("OK"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCalculatorWindow::errorReportClosesWithTheKeyboard_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestCalculatorWindow::errorReportClosesWithTheKeyboard()
{
    QFETCH(int, key);

    const auto window = NewShownWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditFreq->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QCOMPARE(window->EditFreq->text(), QStringLiteral("0"));

    KeyAnswer answer;
    AnswerWithKey(Qt::Key(key), answer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(answer.pressed, QStringLiteral("OK"));
    QCOMPARE(answer.focused, QStringLiteral("OK"));
    QTRY_VERIFY(!QApplication::activeModalWidget());

    // The keyboard goes on where the Tab led, in the calculator window. The offscreen platform has no
    // window manager to hand the activation back as a desktop does.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_VERIFY(window->EditGdBi->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QCOMPARE(window->EditGdBi->text(), QStringLiteral("3"));
}

void TestCalculatorWindow::menuBarEnteredByKeys_data()
{
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("leave");

    QTest::newRow("Alt, Escape") << int(Qt::Key_Alt) << int(Qt::Key_Escape);
    QTest::newRow("F10, Escape") << int(Qt::Key_F10) << int(Qt::Key_Escape);
    QTest::newRow("F10, F10") << int(Qt::Key_F10) << int(Qt::Key_F10);
    QTest::newRow("Alt, Alt") << int(Qt::Key_Alt) << int(Qt::Key_Alt);
}

void TestCalculatorWindow::menuBarEnteredByKeys()
{
    QFETCH(int, enter);
    QFETCH(int, leave);

    const auto window = NewShownWindow();
    Enter(window->EditFreq);
    auto* const editor = qobject_cast<QLineEdit*>(window->EditFreq->editor());
    QVERIFY(editor);
    editor->setCursorPosition(1);

    QTest::keyClick(editor, Qt::Key(enter));
    QVERIFY(window->MM->hasFocus());
    QCOMPARE(window->MM->activeAction(), window->Grenzwerte1->menuAction());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(leave));

    // Back in the field as if it had never been left: no computation, the caret where it was.
    QTRY_VERIFY(window->EditFreq->hasFocus());
    QVERIFY(!window->MM->activeAction());
    QCOMPARE(LogLines(*window).size(), 5);
    QVERIFY(!editor->hasSelectedText());
    QCOMPARE(editor->cursorPosition(), 1);
}

void TestCalculatorWindow::everyMenuItemReachedByKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("message");

    QTest::newRow("Alt, Return, Return: Grafik")
        << QList<int>{Qt::Key_Alt, Qt::Key_Return, Qt::Key_Return} << "Grafik1" << false;
    QTest::newRow("F10, Down, Return: Grafik")
        << QList<int>{Qt::Key_F10, Qt::Key_Down, Qt::Key_Return} << "Grafik1" << false;
    QTest::newRow("F10, Right, Return, Return: Idee")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return, Qt::Key_Return} << "Idee1" << true;
    QTest::newRow("Alt, Right, Down, Down, Return: Kurzhilfe")
        << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "Kurzhilfe1"
        << true;
    QTest::newRow("F10, Right, Return, Down, Down, Return: Goodies")
        << QList<int>{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}
        << "Goodies1" << true;
    QTest::newRow("Alt, Right, Return, Up, Return: DebugLog Toggle")
        << QList<int>{Qt::Key_Alt, Qt::Key_Right, Qt::Key_Return, Qt::Key_Up, Qt::Key_Return} << "DebugLogToggle1"
        << false;
    QTest::newRow("F10, Left, Down, Up, Return: DebugLog Toggle")
        << QList<int>{Qt::Key_F10, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << "DebugLogToggle1"
        << false;
}

void TestCalculatorWindow::everyMenuItemReachedByKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, item);
    QFETCH(bool, message);

    const auto window = NewShownWindow();
    auto chart = std::make_unique<TFormSchuTSEV>(window.get());
    FormSchuTSEV = chart.get();
    Enter(window->EditFreq);
    QStringList triggered;
    for (QAction* action : window->findChildren<QAction*>()) {
        QObject::connect(action, &QAction::triggered, window.get(),
                         [&triggered, action] { triggered << action->objectName(); });
    }
    SeenBox seen;
    if (message)
        CloseMessageBox(seen);

    for (const int key : keys) {
        QWidget* const target =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, Qt::Key(key));
    }

    // The chosen item ran once, and no other.
    QCOMPARE(triggered, QStringList{item});
    QCOMPARE(seen.title, message ? QStringLiteral("Informationen") : QString());
    QCOMPARE(chart->isVisible(), item == QLatin1String("Grafik1"));
    QCOMPARE(window->GBLog->isVisible(), item == QLatin1String("DebugLogToggle1"));
    QVERIFY(!QApplication::activePopupWidget());
    // The way through the menus left the field alone: it keeps the focus within its window, and nothing ran.
    QCOMPARE(window->focusWidget(), window->EditFreq->editor());
    QCOMPARE(LogLines(*window).size(), 5);

    FormSchuTSEV = nullptr;
}

void TestCalculatorWindow::listChangeTakesTheLevelBack_data()
{
    QTest::addColumn<bool>("typed");

    QTest::newRow("S3 picked from the open list") << false;
    QTest::newRow("S3 typed into the list") << true;
}

void TestCalculatorWindow::listChangeTakesTheLevelBack()
{
    QFETCH(bool, typed);

    const auto window = NewShownWindow();
    // An unreadable frequency stops the computation, so the manual level stays in force.
    Enter(window->EditFreq);
    Retype(QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    AnswerTextInput(QStringLiteral("60"), Leave::Ok);
    Click(window->EditRXpeak);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("60,00 dB(µV)"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(InputSource, ManualDbMicrovolt);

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
        QTRY_VERIFY(list->isVisible());
        const QModelIndex s3 = list->model()->index(3, 0);
        list->scrollTo(s3);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(s3).center());
        QTRY_VERIFY(!list->isVisible());
    }
    // The list is the level source again at once; the computation still stops at the frequency.
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S3"));
    QCOMPARE(window->CBoxSvalue->currentIndex(), 3);
    QCOMPARE(InputSource, FromSMeter);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-2,02 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("0,79 µV"));
    QCOMPARE(window->EditGWdiff->text(), QString());

    Enter(window->EditFreq);
    Retype(QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("-2,02 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("0,79 µV"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("-18,5 dB"));
    QCOMPARE(window->EditGWdiff->color(), QColor(0, 128, 0));
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S3"));
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
}

void TestCalculatorWindow::unusableManualLevelIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("linear");
    QTest::addColumn<bool>("manualLevelBefore");

    QTest::newRow("6200 dB(uV) over the S-meter level") << "6200" << false << false;
    QTest::newRow("1e308 dB(uV) over the S-meter level") << "1e308" << false << false;
    QTest::newRow("6200 dB(uV) over a manual level in force") << "6200" << false << true;
    QTest::newRow("6160 dB(uV) overflows the computation") << "6160" << false << false;
    QTest::newRow("6150,9 dB(uV) overflows the computation") << "6150,9" << false << false;
    QTest::newRow("1e308 uV overflows the computation") << "1e308" << true << false;
}

void TestCalculatorWindow::unusableManualLevelIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(bool, linear);
    QFETCH(bool, manualLevelBefore);

    const auto window = NewShownWindow();
    MessageBoxCounter boxes;
    if (manualLevelBefore) {
        window->EditDist->setText(QStringLiteral("x"));
        AnswerTextInput(QStringLiteral("60"), Leave::Ok);
        Click(window->EditRXpeak);
        QCOMPARE(InputSource, ManualDbMicrovolt);
    }
    const InputSourceKind source = InputSource;
    const double storedDb = ManualDbMicrovolts;
    const double storedMicrovolts = ManualMicrovolts;
    const QStringList shown = ShownTexts(*window);
    const qsizetype lines = LogLines(*window).size();
    const QString handler = linear ? QStringLiteral("EditRXpeaklinClick") : QStringLiteral("EditRXpeakClick");

    AnswerTextInput(typed, Leave::Ok);
    Click(linear ? window->EditRXpeaklin : window->EditRXpeak);
    QCOMPARE(LogLines(*window).mid(lines),
             QStringList({QStringLiteral("%1 --> %2: %3").arg(lines + 1, 6).arg(handler, typed),
                          QStringLiteral("%1 --> %2: Pegelumrechnung fehlgeschlagen!").arg(lines + 2, 6).arg(handler)}));
    QCOMPARE(InputSource, source);
    QCOMPARE(ManualDbMicrovolts, storedDb);
    QCOMPARE(ManualMicrovolts, storedMicrovolts);
    QCOMPARE(ShownTexts(*window), shown);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // The computations that follow use the level in force and raise no error.
    window->EditDist->setText(QStringLiteral("50"));
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!window->EditDist->hasFocus());
    QCOMPARE(window->EditRXpeak->text(), manualLevelBefore ? QStringLiteral("60,00 dB(µV)")
                                                           : QStringLiteral("33,98 dB(µV)"));
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral(" --> calc end")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
}

void TestCalculatorWindow::refusedLevelAfterAnOverflowingOne()
{
    const auto window = NewShownWindow();
    MessageBoxCounter boxes;
    for (const QString& typed : {QStringLiteral("6160"), QStringLiteral("6200")}) {
        const qsizetype lines = LogLines(*window).size();
        AnswerTextInput(typed, Leave::Ok);
        Click(window->EditRXpeak);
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

void TestCalculatorWindow::laterOverflowIsAnOrdinaryError()
{
    const auto window = NewShownWindow();
    MessageBoxCounter boxes;
    AnswerTextInput(QStringLiteral("6120"), Leave::Ok);
    Click(window->EditRXpeak);
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("6120,00 dB(µV)"));
    QCOMPARE(InputSource, ManualDbMicrovolt);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // With an S-meter level 5000 m computes; a manual level that overflows there is refused at entry ...
    window->EditDist->setText(QStringLiteral("5000"));
    AnswerTextInput(QStringLiteral("6120"), Leave::Ok);
    Click(window->EditRXpeak);
    QVERIFY(LogLines(*window).last().endsWith(QStringLiteral("EditRXpeakClick: Pegelumrechnung fehlgeschlagen!")));
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());

    // ... while one taken at 50 m meets the overflow as an ordinary error of the computation when the distance
    // changes, reported once; the level is then given up for the S-meter level.
    window->EditDist->setText(QStringLiteral("x"));
    AnswerTextInput(QStringLiteral("6120"), Leave::Ok);
    Click(window->EditRXpeak);
    QCOMPARE(InputSource, ManualDbMicrovolt);
    window->EditDist->setText(QStringLiteral("5000"));
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Gleitkommaüberlauf")});
    QCOMPARE(InputSource, FromSMeter);
}

void TestCalculatorWindow::logEntryStaysOneLine_data()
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
    QTest::newRow("frame marks show as blanks") << QStringLiteral("40\uFDD0 a\uFDD1 b")
                                                << "EditRXpeakClick: 40  a  b" << failed;
    QTest::newRow("other noncharacters show as blanks") << QStringLiteral("4\uFDEF0\uFFFE\uFFFF")
                                                        << "EditRXpeakClick: 4 0  " << failed;
    QTest::newRow("next line, vertical tab and form feed show as blanks") << QStringLiteral("4\u00850\v\f")
                                                                          << "EditRXpeakClick: 4 0  "
                                                                          << failed;
    QTest::newRow("a lone CR shows as a blank") << "4\r0" << "EditRXpeakClick: 4 0" << failed;
}

void TestCalculatorWindow::logEntryStaysOneLine()
{
    QFETCH(QString, entered);

    const auto window = NewShownWindow();
    WhenModalOpens([entered](QWidget* modal) {
        auto* dialog = qobject_cast<TFormTextInput*>(modal);
        QVERIFY(dialog);
        // The text reaches the log as it stands, whatever the input field would let through.
        dialog->EditEingabe->setValidator(nullptr);
        dialog->EditEingabe->setText(entered);
        QTest::mouseClick(dialog->ButOK, Qt::LeftButton);
    });
    Click(window->EditRXpeak);

    const QTextDocument* const log = window->MLog->document();
    QCOMPARE(log->blockCount(), LogLineCount);
    for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next())
        QVERIFY2(block.text().startsWith(QStringLiteral("%1 --> ").arg(block.blockNumber() + 1, 6)),
                 qPrintable(block.text()));
    QTEST(log->findBlockByNumber(5).text().mid(11), "logged");
    QTEST(log->findBlockByNumber(6).text().mid(11), "next");
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_windowkeys.moc"
