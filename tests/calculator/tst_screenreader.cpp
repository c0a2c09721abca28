// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window as a screen reader meets it: the chosen S-meter entry marked in the list, the
// verdict's description in place before its text, a new verdict announced once, fields that keep their text
// left alone, the log showing its newest line, the outcome of a typed level and where a computation stopped.
#include "accessibility.h"
#include "stovrinu.h"
#include "windowstate.h"
#include "windowtest.h"
#include "messageboxcounter.h"
#include "nextmodal.h"
#include "editalign.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Records what assistive technology is told each time a notification of the window appears: its name. (Qt
// sends a shown widget's accessibility event as it sends the show event; the offscreen platform has no
// accessibility bridge to watch.)
class NotificationWatch : public QObject {
public:
    explicit NotificationWatch(const TForm1& window)
    {
        for (QWidget* const widget : window.findChildren<QWidget*>()) {
            QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
            if (accessible && accessible->role() == QAccessible::Notification)
                widget->installEventFilter(this);
        }
    }

    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown << QAccessible::queryAccessibleInterface(watched)->text(QAccessible::Name);
        return false;
    }
};

// The entries of the S-meter list that assistive technology finds selected.
QStringList SelectedEntries(const TForm1& window)
{
    QStringList entries;
    for (const QModelIndex& index : window.CBoxSvalue->view()->selectionModel()->selectedIndexes())
        entries << index.data().toString();
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(window.CBoxSvalue->view());
    for (int i = 0; list && i < list->childCount(); ++i) {
        if (list->child(i)->state().selected && !entries.contains(list->child(i)->text(QAccessible::Name)))
            entries << QStringLiteral("accessible only: ") + list->child(i)->text(QAccessible::Name);
    }
    return entries;
}

bool LogShowsItsLastLine(const TForm1& window)
{
    const QScrollBar* const bar = window.MLog->verticalScrollBar();
    return bar->value() == bar->maximum();
}

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void chosenEntryIsSelected_data();
    void chosenEntryIsSelected();
    void sMeterTextWrittenByAssistiveTechnologyComputes_data();
    void sMeterTextWrittenByAssistiveTechnologyComputes();
    void verdictDescriptionComesFirst();
    void newVerdictIsAnnounced_data();
    void newVerdictIsAnnounced();
    void unchangedFieldsAreLeftAlone_data();
    void unchangedFieldsAreLeftAlone();
    void logShowsItsNewestLine_data();
    void logShowsItsNewestLine();
    void typedLevelOutcomeIsAnnounced_data();
    void typedLevelOutcomeIsAnnounced();
    void givenUpLevelIsAnnounced();
    void noResultNamesWhereItStopped_data();
    void noResultNamesWhereItStopped();
    void keysToHiddenInputsAreTold();
};

void TestScreenReader::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

void TestScreenReader::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestScreenReader::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestScreenReader::chosenEntryIsSelected_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("selected");

    QTest::newRow("at start") << QList<int>{} << QString() << QStringList{"S9"};
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << QString() << QStringList{"S9+10 dB"};
    QTest::newRow("Up twice") << QList<int>{Qt::Key_Up, Qt::Key_Up} << QString() << QStringList{"S7"};
    QTest::newRow("typed entry") << QList<int>{} << "s5" << QStringList{"S5"};
    QTest::newRow("typed text naming no entry") << QList<int>{} << "S12" << QStringList{};
}

void TestScreenReader::chosenEntryIsSelected()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(QStringList, selected);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    QLineEdit* const text = window->CBoxSvalue->lineEdit();
    text->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(text->hasFocus());

    for (const int key : keys)
        QTest::keyClick(text, Qt::Key(key));
    if (!typed.isEmpty()) {
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, typed);
    }
    QCOMPARE(SelectedEntries(*window), selected);
    // The list stays closed: marking the entry moves no focus into it.
    QVERIFY(!window->CBoxSvalue->view()->isVisible());
    QVERIFY(text->hasFocus());
}

void TestScreenReader::sMeterTextWrittenByAssistiveTechnologyComputes_data()
{
    QTest::addColumn<QString>("way");

    for (const char* way : {"value", "replace", "insert"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// Dictation and voice control write "S5" into the list's text: the results follow at once, as after a pick.
void TestScreenReader::sMeterTextWrittenByAssistiveTechnologyComputes()
{
    QFETCH(QString, way);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    QLineEdit* const text = window->CBoxSvalue->lineEdit();
    const QString levelAtS9 = window->EditRXpeak->text();
    const QString exceedanceAtS9 = window->EditGWdiff->text();
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(text);
    QVERIFY(face && face->editableTextInterface());

    if (way == QStringLiteral("value")) {
        face->setText(QAccessible::Value, QStringLiteral("S5"));
    } else if (way == QStringLiteral("replace")) {
        face->editableTextInterface()->replaceText(0, int(text->text().size()), QStringLiteral("S5"));
    } else {
        face->editableTextInterface()->deleteText(0, int(text->text().size()));
        face->editableTextInterface()->insertText(0, QStringLiteral("S5"));
    }
    QCOMPARE(text->text(), QStringLiteral("S5"));
    QCOMPARE(window->CBoxSvalue->currentIndex(), window->CBoxSvalue->findText(QStringLiteral("S5")));
    QVERIFY2(window->EditRXpeak->text() != levelAtS9, "the receiver level stayed that of S9");
    QVERIFY2(window->EditGWdiff->text() != exceedanceAtS9, "the exceedance stayed that of S9");
    QCOMPARE(SelectedEntries(*window), QStringList{QStringLiteral("S5")});
}

void TestScreenReader::verdictDescriptionComesFirst()
{
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const verdict = qobject_cast<QLineEdit*>(window->EditGWdiff->editor());
    QVERIFY(verdict);
    const QString verdictBefore = verdict->accessibleDescription();
    QCOMPARE(verdictBefore, QStringLiteral("Grenzwert überschritten"));
    // What the field's description says at the moment its text changes, which is when a screen reader reads both.
    QStringList descriptionsAtTextChange;
    connect(verdict, &QLineEdit::textChanged, this,
            [&descriptionsAtTextChange, verdict] { descriptionsAtTextChange << verdict->accessibleDescription(); });

    // From a metre away the source's field stays under the limit.
    window->EditDist->setText(QStringLiteral("1"));
    window->calc();

    const QString verdictAfter = verdict->accessibleDescription();
    QVERIFY(verdictAfter != verdictBefore);
    QCOMPARE(descriptionsAtTextChange, QStringList{verdictAfter});
}

void TestScreenReader::newVerdictIsAnnounced_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("start, nothing typed") << QString() << QString() << QStringList{};
    QTest::newRow("same distance again") << "EditDist" << "50" << QStringList{};
    QTest::newRow("one metre: kept") << "EditDist"
                                     << "1" << QStringList{"Grenzwert eingehalten, 16,5 dB darunter"};
    QTest::newRow("cable loss: more exceeded") << "EditLoss"
                                               << "3" << QStringList{"Grenzwert überschritten um 20,5 dB"};
    QTest::newRow("unreadable frequency")
        << "EditFreq" << "x" << QStringList{"Kein Ergebnis: Frequenz [MHz] nicht lesbar"};
    QTest::newRow("unreadable gain") << "EditGdBi" << "x" << QStringList{"Kein Ergebnis: Antennen-Gewinn [dBi] nicht lesbar"};
    QTest::newRow("unreadable cable loss, which Tab passes by")
        << "EditLoss" << "7.1" << QStringList{"Kein Ergebnis: Kabeldämpfung [dB] nicht lesbar"};
    QTest::newRow("empty distance") << "EditDist" << "" << QStringList{"Kein Ergebnis: Abstand Störquelle [m] nicht lesbar"};
    QTest::newRow("frequency above the bands: no limit")
        << "EditFreq" << "3001" << QStringList{"Kein Grenzwert für diese Frequenz"};
}

void TestScreenReader::newVerdictIsAnnounced()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, announced);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    NotificationWatch notifications(*window);
    QCOMPARE(window->EditGWdiff->accessibleDescription(), QStringLiteral("Grenzwert überschritten"));

    if (!field.isEmpty()) {
        auto* const box = window->findChild<TEditAlign*>(field);
        QVERIFY(box);
        box->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(box->editor()->hasFocus());
        auto* const editor = qobject_cast<QLineEdit*>(box->editor());
        editor->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, typed);
        // Enter leaves the field as Tab does, and the field's computation runs.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!box->editor()->hasFocus());
    }
    // The announcement follows the move of the focus: it is in by the time events have been handled.
    QTest::qWait(50);
    QCoreApplication::processEvents();

    QCOMPARE(notifications.shown, announced);
    // The field states the same verdict for whoever reads it; its text gives the amount.
    if (!announced.isEmpty())
        QVERIFY(announced.last().startsWith(window->EditGWdiff->accessibleDescription()));
}

void TestScreenReader::unchangedFieldsAreLeftAlone_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("field strength here") << "EditFSvictim";
    QTest::newRow("path loss") << "EditPathLoss";
    QTest::newRow("field strength at the source") << "EditFSDist";
    QTest::newRow("limit") << "EditGW";
    QTest::newRow("exceedance") << "EditGWdiff";
    QTest::newRow("frequency") << "EditFreq";
}

void TestScreenReader::unchangedFieldsAreLeftAlone()
{
    QFETCH(QString, field);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    auto* const editor = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(editor);
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(editor->hasFocus());
    // The user has moved the caret in the field; its text is written again with the same value.
    editor->setCursorPosition(2);
    QSignalSpy edits(editor, &QLineEdit::textChanged);
    window->calc();
    QCOMPARE(edits.count(), 0);
    // A field that is left alone keeps its caret where the user put it, and a screen reader hears nothing of it.
    QCOMPARE(editor->cursorPosition(), 2);
}

void TestScreenReader::logShowsItsNewestLine_data()
{
    QTest::addColumn<int>("hiddenComputations");
    QTest::addColumn<int>("shownComputations");

    QTest::newRow("lines written while hidden") << 8 << 0;
    QTest::newRow("lines written while shown") << 0 << 8;
    QTest::newRow("both") << 5 << 3;
}

void TestScreenReader::logShowsItsNewestLine()
{
    QFETCH(int, hiddenComputations);
    QFETCH(int, shownComputations);
    const auto window = NewActiveWindow();
    QVERIFY(window);

    for (int i = 0; i < hiddenComputations; ++i)
        window->calc();
    window->DebugLogToggle1->trigger();
    QVERIFY(window->GBLog->isVisible());
    QTRY_VERIFY(LogShowsItsLastLine(*window));
    for (int i = 0; i < shownComputations; ++i) {
        window->calc();
        QTRY_VERIFY(LogShowsItsLastLine(*window));
    }
    // After the user scrolls up, the next line still brings the view to the end.
    QVERIFY(window->MLog->verticalScrollBar()->maximum() > 0);
    window->MLog->verticalScrollBar()->setValue(0);
    window->calc();
    QTRY_VERIFY(LogShowsItsLastLine(*window));
}

void TestScreenReader::typedLevelOutcomeIsAnnounced_data()
{
    QTest::addColumn<bool>("inMicrovolts");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("leave");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("dB(uV) '40 dB': no number, refused")
        << false << "40 dB" << int(Leave::Ok)
        << QStringList{"Pegel nicht übernommen, Nicht lesbar: „40 dB“ ist keine Zahl"};
    QTest::newRow("uV 0: no voltage, refused")
        << true << "0" << int(Leave::Ok)
        << QStringList{"Pegel nicht übernommen, Nicht verwendbar: „0“ ergibt keine Spannung über 0 µV"};
    QTest::newRow("dB(uV) 34: taken, the verdict stays")
        << false << "34" << int(Leave::Ok) << QStringList{"Pegel übernommen, Grenzwert überschritten um 17,5 dB"};
    QTest::newRow("dB(uV) 40: taken, a new verdict told once")
        << false << "40" << int(Leave::Ok) << QStringList{"Pegel übernommen, Grenzwert überschritten um 23,5 dB"};
    QTest::newRow("uV 1: taken, kept") << true << "1" << int(Leave::Ok)
                                       << QStringList{"Pegel übernommen, Grenzwert eingehalten, 16,5 dB darunter"};
    QTest::newRow("cancelled: nothing to tell") << false << "40" << int(Leave::Cancel) << QStringList{};
}

void TestScreenReader::typedLevelOutcomeIsAnnounced()
{
    QFETCH(bool, inMicrovolts);
    QFETCH(QString, typed);
    QFETCH(int, leave);
    QFETCH(QStringList, announced);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    NotificationWatch notifications(*window);

    const NextModal entry(AnswerTextInput(typed, Leave(leave)));
    Click(inMicrovolts ? window->EditRXpeaklin : window->EditRXpeak);
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    // Told once the window manager has given the window the focus again, and only once.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::qWait(100);
    QCoreApplication::processEvents();
    QCOMPARE(notifications.shown, announced);
}

void TestScreenReader::givenUpLevelIsAnnounced()
{
    const auto window = NewActiveWindow();
    QVERIFY(window);
    NotificationWatch notifications(*window);
    MessageBoxCounter boxes;
    // A level taken while the distance cannot be read, which overflows the computation at 5000 m.
    window->EditDist->setText(QStringLiteral("x"));
    const NextModal taken(AnswerTextInput(QStringLiteral("6120"), Leave::Ok));
    Click(window->EditRXpeak);
    QVERIFY(taken.opened());
    QVERIFY(!taken.closedByForce());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(notifications.shown,
                 QStringList{"Pegel übernommen, Kein Ergebnis: Abstand Störquelle [m] nicht lesbar"});

    window->EditDist->setText(QStringLiteral("5000"));
    Enter(window->EditDist);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Gleitkommaüberlauf")});
    QCOMPARE(InputSource, FromSMeter);
    // After the error report, the given-up level is told once, with the verdict of the S-meter level.
    QTRY_COMPARE(notifications.shown.size(), 2);
    QTest::qWait(100);
    QCOMPARE(notifications.shown.size(), 2);
    const QString verdict = notifications.shown.last();
    QVERIFY2(verdict.startsWith(QStringLiteral("Verworfen: der eingegebene Pegel ergibt „Gleitkommaüberlauf“, es gilt "
                                               "wieder der S-Wert, ")
                                + window->EditGWdiff->accessibleDescription()),
             qPrintable(verdict));
    QVERIFY2(verdict.endsWith(window->EditGWdiff->text().remove(QLatin1Char('-'))), qPrintable(verdict));
}

void TestScreenReader::noResultNamesWhereItStopped_data()
{
    QTest::addColumn<QString>("firstField");
    QTest::addColumn<QString>("secondField");
    QTest::addColumn<QString>("sMeterText");
    QTest::addColumn<QStringList>("announced");

    QTest::newRow("two unreadable fields, the first one mended")
        << "EditFreq" << "EditDist" << QString()
        << QStringList{"Kein Ergebnis: Frequenz [MHz] nicht lesbar", "Kein Ergebnis: Abstand Störquelle [m] nicht lesbar"};
    QTest::newRow("unreadable cable loss behind the gain, the gain mended")
        << "EditGdBi" << "EditLoss" << QString()
        << QStringList{"Kein Ergebnis: Antennen-Gewinn [dBi] nicht lesbar",
                       "Kein Ergebnis: Kabeldämpfung [dB] nicht lesbar"};
    QTest::newRow("a reading that names none, then an unreadable frequency")
        << QString() << "EditFreq" << "S12"
        << QStringList{"Kein Ergebnis: S-Wert nicht lesbar", "Kein Ergebnis: Frequenz [MHz] nicht lesbar"};
}

void TestScreenReader::noResultNamesWhereItStopped()
{
    QFETCH(QString, firstField);
    QFETCH(QString, secondField);
    QFETCH(QString, sMeterText);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    NotificationWatch notifications(*window);
    auto* const second = window->findChild<TEditAlign*>(secondField);
    QVERIFY(second);
    second->setText(QStringLiteral("x"));

    if (!sMeterText.isEmpty()) {
        QLineEdit* const text = window->CBoxSvalue->lineEdit();
        text->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(text->hasFocus());
        text->selectAll();
        QTest::keyClicks(text, sMeterText);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        // The reading is mended: the computation now stops at the next unreadable input.
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("S9"));
    } else {
        auto* const first = window->findChild<TEditAlign*>(firstField);
        QVERIFY(first);
        first->setText(QStringLiteral("x"));
        window->calc();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        first->setText(QStringLiteral("1"));
        window->calc();
    }
    QTest::qWait(50);
    QCoreApplication::processEvents();
    QTEST(notifications.shown, "announced");
    // "Where am I" in the verdict field tells the same.
    QCOMPARE(window->EditGWdiff->accessibleDescription(), notifications.shown.last());
}

void TestScreenReader::keysToHiddenInputsAreTold()
{
    const auto window = NewActiveWindow();
    QVERIFY(window);
    // The inputs that Tab passes by have keys that no caption shows; the window tells them with its name.
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Tastatur: F6 führt zur Kabeldämpfung, F7 und F8 öffnen die Eingabe der Störspannung in "
                            "dB(µV) und in µV. F2, F4 und F9 wechseln die Feldstärke am Empfangsort, die in 3 m "
                            "Entfernung und den Grenzwert zwischen dB(µV/m) und µV/m; F12 setzt den Gewinn eines "
                            "Dipols, Shift+F6 die Kabeldämpfung 0 dB."));
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
