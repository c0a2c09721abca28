// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the calculator window shows as results: no verdict without a limit or a result, no typed level
// refused silently or lost, no number in a result field that was never computed, and the mark of the field
// that could not be read.
#include "accessibility.h"
#include "stovrinu.h"
#include "messageboxcounter.h"
#include "textinputanswer.h"
#include "windowstate.h"
#include "windowtest.h"
#include "editalign.h"
#include "textinput.h"
#include "unreadablemark.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QColor Red(255, 0, 0);
const QColor Green(0, 128, 0);

// The texts of the log lines from `from` on, without their numbers.
QStringList LogTextsFrom(const TForm1& window, qsizetype from)
{
    QStringList texts = LogLines(window).mid(from);
    for (QString& line : texts)
        line = line.mid(line.indexOf(QStringLiteral(" --> ")) + 5);
    return texts;
}

void DoubleClick(TEditAlign* edit)
{
    QWidget* const surface = edit->editor();
    const QPoint at = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
}

// Gives `field` the keyboard focus in the active window, as Tab does.
bool Focus(TEditAlign* field)
{
    field->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(field->window()))
        return false;
    field->editor()->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([field] { return field->editor()->hasFocus(); });
}

// Types `text` over the whole text of an input field and leaves it with Tab, as a user does.
bool TypeAndLeave(TEditAlign* field, const QString& text)
{
    if (!Focus(field))
        return false;
    QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field->editor(), Qt::Key_Delete);
    else
        QTest::keyClicks(field->editor(), text);
    QTest::keyClick(field->editor(), Qt::Key_Tab);
    return QTest::qWaitFor([field] { return !field->editor()->hasFocus(); });
}

// Pastes `text` over the whole text of an input field through the clipboard and leaves it with Tab.
bool PasteAndLeave(TEditAlign* field, const QString& text)
{
    if (!Focus(field))
        return false;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field->editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field->editor(), Qt::Key_Tab);
    return QTest::qWaitFor([field] { return !field->editor()->hasFocus(); });
}

QString Description(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

bool AccessiblyReadOnly(QObject* object)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    return face && face->state().readOnly && !face->state().editable;
}

// The texts of the result fields and the receiver-level fields.
QStringList Results(const TForm1& window)
{
    QStringList texts;
    for (const TEditAlign* field : {window.EditRXpeak, window.EditRXpeaklin, window.EditGW, window.EditFSvictim,
                                    window.EditPathLoss, window.EditFSDist, window.EditGWdiff})
        texts << field->text();
    return texts;
}

// Whether the field as drawn on screen carries the mark: its frame at the left edge and its sign at the right.
bool ShowsMark(TEditAlign* field)
{
    const QImage picture = field->editor()->grab().toImage();
    const QRgb mark = UnreadableMark::MarkColor().rgb();
    const int middle = picture.height() / 2;
    const int signWidth = UnreadableMark::SignWidth(picture.height());
    int signPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() - signWidth; x < picture.width() - 2; ++x)
            signPixels += picture.pixel(x, y) == mark;
    return picture.pixel(0, middle) == mark && picture.pixel(1, middle) == mark && signPixels > signWidth * 2;
}

} // namespace

class TestResults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noLimitNoExceedance_data();
    void noLimitNoExceedance();
    void sMeterTextToldWhyUnread_data();
    void sMeterTextToldWhyUnread();
    void limitFieldToldAsLimit_data();
    void limitFieldToldAsLimit();
    void emptyExceedanceHasTheWindowColour_data();
    void emptyExceedanceHasTheWindowColour();
    void impossibleLevelIsRefused_data();
    void impossibleLevelIsRefused();
    void levelThatCannotComputeIsGivenUpAfterOneBox_data();
    void levelThatCannotComputeIsGivenUpAfterOneBox();
    void typedLevelStaysTheLevel();
    void resultFieldsTakeNoInput_data();
    void resultFieldsTakeNoInput();
    void unreadableInputIsMarked_data();
    void unreadableInputIsMarked();
    void separatorIsNamedInWords_data();
    void separatorIsNamedInWords();
    void refusedEntryMarksItsField_data();
    void refusedEntryMarksItsField();
};

void TestResults::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

void TestResults::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestResults::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestResults::sMeterTextToldWhyUnread_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    QTest::newRow("a slash") << "/" << "Nicht lesbar: „/“ ist kein S-Wert der Liste";
    QTest::newRow("S10") << "S10" << "Nicht lesbar: „S10“ ist kein S-Wert der Liste";
    QTest::newRow("nothing") << "" << "Nicht lesbar: das Feld ist leer";
    QTest::newRow("a reading") << "S5" << "";
}

void TestResults::sMeterTextToldWhyUnread()
{
    QFETCH(QString, typed);
    QFETCH(QString, why);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QLineEdit* const text = window->CBoxSvalue->lineEdit();
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(text->hasFocus());
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClicks(text, typed);
    QCOMPARE(text->text(), typed);
    // Heard as the list's description, where the focus is and on the list itself, and seen as its tooltip.
    QCOMPARE(Description(text), why);
    QCOMPARE(Description(window->CBoxSvalue), why);
    QCOMPARE(window->CBoxSvalue->toolTip(), why);
    // A reading typed then takes the reason away.
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("S7"));
    QCOMPARE(Description(text), QString());
    QCOMPARE(window->CBoxSvalue->toolTip(), QString());
}

void TestResults::limitFieldToldAsLimit_data()
{
    // The frequencies typed one after the other; "gain " types the rest into the gain instead.
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("noLimit");

    QTest::newRow("3000 MHz, the top of the bands") << QStringList{"3000"} << false;
    QTest::newRow("0,009 MHz, the bottom of the bands") << QStringList{"0,009"} << false;
    QTest::newRow("3500 MHz") << QStringList{"3500"} << true;
    QTest::newRow("3500 MHz, then 10 MHz") << QStringList{"3500", "10"} << false;
    // An input after the frequency that stops the computation leaves the marker in place, and its words.
    QTest::newRow("3500 MHz, then a gain of x") << QStringList{"3500", "gain x"} << true;
}

void TestResults::limitFieldToldAsLimit()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, noLimit);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    for (const QString& step : typed) {
        if (step.startsWith(QStringLiteral("gain ")))
            QVERIFY(TypeAndLeave(window->EditGdBi, step.mid(5)));
        else
            QVERIFY(TypeAndLeave(window->EditFreq, step));
    }
    QCOMPARE(window->EditGW->text() == QStringLiteral("-99,00 dB(µV/m)"), noLimit);
    const QString told = Description(window->EditGW->editor());
    QCOMPARE(told.startsWith(QStringLiteral("Kein Grenzwert für diese Frequenz. ")), noLimit);
    QVERIFY2(told.endsWith(QStringLiteral("F9 wechselt zwischen dB(µV/m) und µV/m, wie ein Doppelklick")),
             qPrintable(told));
}

void TestResults::noLimitNoExceedance_data()
{
    QTest::addColumn<QString>("frequency");

    QTest::newRow("3001 MHz, above the bands") << "3001";
    QTest::newRow("7100 MHz, kHz typed as MHz") << "7100";
    QTest::newRow("0,0089 MHz, below the bands") << "0,0089";
    QTest::newRow("-10 MHz") << "-10";
}

void TestResults::noLimitNoExceedance()
{
    QFETCH(QString, frequency);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->EditGWdiff->color(), Red);
    const qsizetype lines = LogLines(*window).size();
    QVERIFY(TypeAndLeave(window->EditFreq, frequency));

    // The limit field keeps its marker and the computation completes, but nothing is compared with a marker.
    QCOMPARE(window->EditGW->text(), QStringLiteral("-99,00 dB(µV/m)"));
    QVERIFY(!window->EditFSDist->text().isEmpty());
    QCOMPARE(window->EditGWdiff->text(), QString());
    QCOMPARE(window->EditGWdiff->color(), window->palette().color(QPalette::Base));
#ifndef Q_OS_WIN
    // On Windows the box is a pane without description; its editor carries it.
    QCOMPARE(Description(window->EditGWdiff), QStringLiteral("Kein Grenzwert für diese Frequenz"));
#endif
    QCOMPARE(Description(window->EditGWdiff->editor()), QStringLiteral("Kein Grenzwert für diese Frequenz"));
    // The marker in the limit field is heard as what it is, not as a limit.
    QVERIFY2(Description(window->EditGW->editor()).startsWith(QStringLiteral("Kein Grenzwert für diese Frequenz. ")),
             qPrintable(Description(window->EditGW->editor())));
    QCOMPARE(LogTextsFrom(*window, lines).size(), 5);
    QCOMPARE(LogTextsFrom(*window, lines).last(), QStringLiteral("calc end"));

    // Back in a band, the verdict is there again.
    QVERIFY(TypeAndLeave(window->EditFreq, QStringLiteral("10")));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
    QCOMPARE(window->EditGWdiff->color(), Red);
#ifndef Q_OS_WIN
    // On Windows the box is a pane without description; its editor carries it.
    QCOMPARE(Description(window->EditGWdiff), QStringLiteral("Grenzwert überschritten"));
#endif
}

void TestResults::emptyExceedanceHasTheWindowColour_data()
{
    QTest::addColumn<int>("sMeterIndex");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colourBefore");

    QTest::newRow("unreadable frequency after red") << 9 << "EditFreq" << "abc" << Red;
    QTest::newRow("empty gain after red") << 9 << "EditGdBi" << "" << Red;
    QTest::newRow("unreadable distance after red") << 9 << "EditDist" << "x" << Red;
    QTest::newRow("unreadable distance after green") << 0 << "EditDist" << "x" << Green;
}

void TestResults::emptyExceedanceHasTheWindowColour()
{
    QFETCH(int, sMeterIndex);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QColor, colourBefore);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->CBoxSvalue->setCurrentIndex(sMeterIndex);
    window->calc();
    QCOMPARE(window->EditGWdiff->color(), colourBefore);

    auto* const input = window->findChild<TEditAlign*>(field);
    QVERIFY(input);
    QVERIFY(TypeAndLeave(input, text));
    QCOMPARE(window->EditGWdiff->text(), QString());
    QCOMPARE(window->EditGWdiff->color(), window->palette().color(QPalette::Base));
#ifndef Q_OS_WIN
    // The verdict in words names the input that stopped the computation; on Windows the box is a pane without
    // description, its editor carries it.
    QCOMPARE(Description(window->EditGWdiff),
             QStringLiteral("Kein Ergebnis: %1 nicht lesbar").arg(input->accessibleName()));
#endif
}

void TestResults::impossibleLevelIsRefused_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");

    QTest::newRow("0 uV") << true << "0";
    QTest::newRow("-5 uV") << true << "-5";
    QTest::newRow("4e-324 uV underflows") << true << "4e-324";
    QTest::newRow("-6500 dB(uV) has no voltage") << false << "-6500";
}

void TestResults::impossibleLevelIsRefused()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MessageBoxCounter boxes;
    const QStringList shown = Results(*window);
    const qsizetype lines = LogLines(*window).size();
    const QString handler = inMicrovolts ? QStringLiteral("EditRXpeaklinClick") : QStringLiteral("EditRXpeakClick");
    TEditAlign* const field = inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak;

    NextModal entry(AnswerTextInput(typed, Leave::Ok));
    Click(field);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    QCOMPARE(LogTextsFrom(*window, lines),
             QStringList({handler + QStringLiteral(": ") + typed,
                          handler + QStringLiteral(": Pegelumrechnung fehlgeschlagen!")}));
    QCOMPARE(Results(*window), shown);
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S9"));
    QCOMPARE(InputSource, FromSMeter);
    QCOMPARE(ManualMicrovolts, 0.0);
    QCOMPARE(ManualDbMicrovolts, 0.0);
    QCoreApplication::processEvents();
    QCOMPARE(boxes.texts, QStringList());
    // The field tells where the level was refused, and why.
    QVERIFY(field->isMarkedUnreadable());
    QVERIFY2(Description(field->editor()).startsWith(QStringLiteral("Nicht verwendbar: „") + typed),
             qPrintable(Description(field->editor())));
}

void TestResults::levelThatCannotComputeIsGivenUpAfterOneBox_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("incomplete");  // the input left unusable while the level is typed
    QTest::addColumn<QString>("completed");

    QTest::newRow("1e308 uV with the distance empty") << true << "1e308" << "EditDist" << "50";
    QTest::newRow("6160 dB(uV) with the distance empty") << false << "6160" << "EditDist" << "50";
    QTest::newRow("1e308 uV with the frequency 0") << true << "1e308" << "EditFreq" << "10";
}

void TestResults::levelThatCannotComputeIsGivenUpAfterOneBox()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);
    QFETCH(QString, incomplete);
    QFETCH(QString, completed);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* const input = window->findChild<TEditAlign*>(incomplete);
    QVERIFY(input);
    TEditAlign* const field = inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak;
    {
        MessageBoxCounter startBoxes;
        input->setText(incomplete == QLatin1String("EditFreq") ? QStringLiteral("0") : QString());
        // No computation can judge the level yet, so it is taken.
        NextModal entry(AnswerTextInput(typed, Leave::Ok));
        Click(field);
        QVERIFY(entry.opened());
        QVERIFY(!entry.closedByForce());
        QCOMPARE(InputSource, inMicrovolts ? ManualMicrovolt : ManualDbMicrovolt);
        QCoreApplication::processEvents();
    }

    MessageBoxCounter boxes;
    const qsizetype lines = LogLines(*window).size();
    QVERIFY(TypeAndLeave(input, completed));
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Gleitkommaüberlauf")});
    QVERIFY(LogTextsFrom(*window, lines).contains(QStringLiteral("calc: manueller Pegel verworfen")));

    // The level is given up: the S-meter reading is the level again, shown as such, with complete results.
    QCOMPARE(InputSource, FromSMeter);
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S9"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("33,98 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("50,00 µV"));
    QCOMPARE(window->EditGWdiff->text(), QStringLiteral("17,5 dB"));
    QCOMPARE(LogLines(*window).last().mid(11), QStringLiteral("calc end"));
    QVERIFY(field->isMarkedUnreadable());
    QVERIFY2(Description(field->editor()).startsWith(QStringLiteral("Verworfen: ")),
             qPrintable(Description(field->editor())));

    // Every further computation goes through without a box.
    for (TEditAlign* next : {window->EditFreq, window->EditGdBi, window->EditDist})
        QVERIFY(TypeAndLeave(next, next->text()));
    window->EditLoss->setText(QStringLiteral("1"));
    window->calc();
    QTest::qWait(50);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Gleitkommaüberlauf")});
    QCOMPARE(LogLines(*window).last().mid(11), QStringLiteral("calc end"));
}

void TestResults::typedLevelStaysTheLevel()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    NextModal entry(AnswerTextInput(QStringLiteral("40"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("40,00 dB(µV)"));
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("28,3 dB(µV/m)"));

    // Another distance computes with the typed level.
    QVERIFY(TypeAndLeave(window->EditDist, QStringLiteral("100")));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("40,00 dB(µV)"));
    QCOMPARE(window->EditRXpeaklin->text(), QStringLiteral("100,00 µV"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());
    QCOMPARE(InputSource, ManualDbMicrovolt);

    // A unit switch shows the same quantity in the other unit: the field of 40 dB(µV), not that of S9.
    DoubleClick(window->EditFSvictim);
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("26,0 µV/m"));
    DoubleClick(window->EditFSvictim);
    QCOMPARE(window->EditFSvictim->text(), QStringLiteral("28,3 dB(µV/m)"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("40,00 dB(µV)"));
    QCOMPARE(window->CBoxSvalue->currentText(), QString());

    // A reading picked in the list is the level from then on.
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    QTest::keyClick(window->CBoxSvalue, Qt::Key_Up);
    QCOMPARE(window->CBoxSvalue->currentText(), QStringLiteral("S8"));
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("27,98 dB(µV)"));
    QCOMPARE(InputSource, FromSMeter);
}

void TestResults::resultFieldsTakeNoInput_data()
{
    QTest::addColumn<QString>("field");

    for (const char* field : {"EditRXpeak", "EditRXpeaklin", "EditFSvictim", "EditPathLoss", "EditFSDist",
                              "EditGW", "EditGWdiff"})
        QTest::newRow(field) << field;
}

void TestResults::resultFieldsTakeNoInput()
{
    QFETCH(QString, field);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    auto* const editor = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(editor);
    const QString computed = box->text();
    const QColor colour = box->color();
    // Reached as the mouse reaches it, without the click that opens the manual entry.
    QVERIFY(Focus(box));

    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("777"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(box->text(), computed);
    QGuiApplication::clipboard()->setText(QStringLiteral("17,5-3,0 dB"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), computed);
    QMimeData dropped;
    dropped.setText(QStringLiteral("17,5-3,0 dB"));
    const QPointF at = QPointF(editor->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor, &drop);
    QCOMPARE(box->text(), computed);
    QCOMPARE(editor->text(), computed);
    QCOMPARE(box->color(), colour);

    // The computed text can still be selected and copied.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), computed);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), computed);
    // A screen reader hears the field, and the panel that holds it, as read-only.
    QVERIFY(AccessiblyReadOnly(editor));
    QVERIFY(AccessiblyReadOnly(box));
}

void TestResults::unreadableInputIsMarked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("mended");

    QTest::newRow("7.1 under a German locale") << "EditFreq" << "7.1" << false
                                               << "Nicht lesbar: „7.1“, das Dezimaltrennzeichen ist hier das Komma"
                                               << "7,1";
    QTest::newRow("21,074 MHz pasted") << "EditFreq" << "21,074 MHz" << true
                                       << "Nicht lesbar: „21,074 MHz“ ist keine Zahl" << "21,074";
    QTest::newRow("gain emptied") << "EditGdBi" << "" << false << "Nicht lesbar: das Feld ist leer" << "2,15";
    QTest::newRow("loss beyond the range") << "EditLoss" << "1e999" << false
                                           << "Nicht lesbar: „1e999“ liegt außerhalb des Zahlenbereichs" << "0";
    QTest::newRow("distance with its unit") << "EditDist" << "50 m" << false
                                            << "Nicht lesbar: „50 m“ ist keine Zahl" << "50";
}

void TestResults::unreadableInputIsMarked()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, why);
    QFETCH(QString, mended);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* const input = window->findChild<TEditAlign*>(field);
    QVERIFY(input);
    const QString descriptionBefore = Description(input->editor());
    const QRect geometry = input->geometry();
    QVERIFY(!input->isMarkedUnreadable());
    QVERIFY(!ShowsMark(input));

    if (field == QLatin1String("EditLoss")) {
        // No tab stop: reached with the mouse, left with Enter.
        Click(input);
        QTRY_VERIFY(input->editor()->hasFocus());
        QTest::keyClick(input->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input->editor(), text);
        QTest::keyClick(input->editor(), Qt::Key_Return);
        QTRY_VERIFY(!input->editor()->hasFocus());
    } else {
        QVERIFY(pasted ? PasteAndLeave(input, text) : TypeAndLeave(input, text));
    }
    QCOMPARE(input->text(), text);
    QCOMPARE(window->EditGWdiff->text(), QString());

    // Marked for the eye, without the focus and with it, in the designed place and size ...
    QVERIFY(input->isMarkedUnreadable());
    QVERIFY(ShowsMark(input));
    QVERIFY(Focus(input));
    QVERIFY(ShowsMark(input));
    QCOMPARE(input->geometry(), geometry);
    // ... and for a screen reader, on the panel and on the text field it meets.
    QCOMPARE(Description(input->editor()), why);
#ifndef Q_OS_WIN
    // On Windows the box is a pane without description; its editor carries it.
    QCOMPARE(Description(input), why);
#endif
    // Only the field that stopped the computation carries the mark.
    for (TEditAlign* other : {window->EditFreq, window->EditGdBi, window->EditLoss, window->EditDist,
                              window->EditRXpeak, window->EditRXpeaklin})
        QCOMPARE(other->isMarkedUnreadable(), other == input);

    // Once the field reads again, the mark is gone.
    if (field == QLatin1String("EditLoss")) {
        input->setText(mended);
        window->calc();
    } else {
        QVERIFY(TypeAndLeave(input, mended));
    }
    QVERIFY(!window->EditGWdiff->text().isEmpty());
    QVERIFY(!input->isMarkedUnreadable());
    QVERIFY(!ShowsMark(input));
    QCOMPARE(Description(input->editor()), descriptionBefore);
}

void TestResults::separatorIsNamedInWords_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");

    // A screen reader at its usual punctuation level says no lone "," or ".": the separator is named in words.
    QTest::newRow("7.1 where the separator is a comma")
        << German << "7.1" << "Nicht lesbar: „7.1“, das Dezimaltrennzeichen ist hier das Komma";
    QTest::newRow("7,1 where the separator is a point")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "7,1"
        << "Nicht lesbar: „7,1“, das Dezimaltrennzeichen ist hier der Punkt";
}

void TestResults::separatorIsNamedInWords()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(TypeAndLeave(window->EditFreq, text));
    QVERIFY(window->EditFreq->isMarkedUnreadable());
    QTEST(Description(window->EditFreq->editor()), "why");
}

void TestResults::refusedEntryMarksItsField_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    QTest::newRow("40 dB") << false << "40 dB" << "Nicht lesbar: „40 dB“ ist keine Zahl";
    QTest::newRow("40.5 under a German locale") << false << "40.5"
                                                << "Nicht lesbar: „40.5“, das Dezimaltrennzeichen ist hier das Komma";
    QTest::newRow("0 uV") << true << "0" << "Nicht verwendbar: „0“ ergibt keine Spannung über 0 µV";
}

void TestResults::refusedEntryMarksItsField()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);
    QFETCH(QString, why);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TEditAlign* const field = inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak;
    TEditAlign* const other = inMicrovolts ? window->EditRXpeak : window->EditRXpeaklin;
    const QString hint = Description(field->editor());
    QCOMPARE(hint, QStringLiteral("%1 öffnet die manuelle Eingabe, wie ein Klick").arg(inMicrovolts ? "F8" : "F7"));

    NextModal entry(AnswerTextInput(typed, Leave::Ok));
    Click(field);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    QVERIFY(field->isMarkedUnreadable());
    QVERIFY(!other->isMarkedUnreadable());
    QVERIFY(ShowsMark(field));
    QCOMPARE(Description(field->editor()), why);
#ifndef Q_OS_WIN
    // On Windows the box is a pane without description; its editor carries it.
    QCOMPARE(Description(field), why);
#endif
    QCOMPARE(field->text(), inMicrovolts ? QStringLiteral("50,00 µV") : QStringLiteral("33,98 dB(µV)"));

    // A computation in between leaves the mark: the typed level has still not been read.
    QVERIFY(TypeAndLeave(window->EditDist, QStringLiteral("60")));
    QVERIFY(field->isMarkedUnreadable());

    // An entry that reads takes the mark away.
    NextModal readable(AnswerTextInput(QStringLiteral("45"), Leave::Ok));
    Click(field);
    QVERIFY(readable.opened());
    QVERIFY(!readable.closedByForce());
    QVERIFY(!field->isMarkedUnreadable());
    QVERIFY(!ShowsMark(field));
    QCOMPARE(Description(field->editor()), hint);
    QCOMPARE(field->text(), inMicrovolts ? QStringLiteral("45,00 µV") : QStringLiteral("45,00 dB(µV)"));
}

QTEST_MAIN(TestResults)
#include "tst_results.moc"
