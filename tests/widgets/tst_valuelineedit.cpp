// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the value line edit's one entry point: the rule for incoming text on every kind of text, each way a
// text comes into a field going through it, typed keys too, and a paste of megabytes refused at once.
#include "accessibleeditalign.h"
#include "accessiblelineedit.h"
#include "editalign.h"
#include "valuelineedit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <memory>

// Checks the text rule twice over: a table feeds strings straight to SingleLineText and compares
// both parts of its answer, and the other tests bring texts into live widgets by key, menu, drop,
// input method or accessibility. Those tests then compare the field's text and the refusal hint on
// show. Rows filled in by a _data function reach the test of the same name through column names,
// which have to match as strings. The tests share the system clipboard, emptied before each row,
// and need an active window with the focus before any key is sent.
Q_DECLARE_METATYPE(IncomingLine::Refusal)

namespace {

using Refusal = IncomingLine::Refusal;

// The resident memory of this process in KiB, or -1 where the system does not tell it.
long ResidentKiB()
{
    // This path exists on Linux; where it cannot be opened the answer is -1, and the memory check
    // is skipped instead of failed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Read in one go because files under /proc report a size of zero, so a loop that asks for the
    // end of the file first could stop before the first line.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // From "VmRSS:\t   51234 kB", mid(6) cuts the label, trimmed() the tab and blanks, and the
        // first part of the split is 51234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

QString Repeated(char c, qsizetype count)
{
    return QString(count, QLatin1Char(c));
}

// A shown, active window with one value field, as the calculator's fields are made.
struct FieldWindow {
    // Members are initialised in the order declared: the box needs the window's address and the
    // editor is asked of the box, so these three lines cannot change places.
    QWidget window;
    TEditAlign* box = new TEditAlign(&window, taCenter);
    QLineEdit* editor = qobject_cast<QLineEdit*>(box->editor());

    // False when the window does not become active within Qt's default wait or the editor does not
    // get the focus. The activation has to come first, as hasFocus() is true only within the
    // active window.
    bool show()
    {
        box->setGeometry(10, 10, 120, 21);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        editor->setFocus(Qt::TabFocusReason);
        return editor->hasFocus();
    }
};

} // namespace

// Qt Test runs the private slots in the order declared: initTestCase() once, then init() before
// each test and each of its data rows. A slot ending in _data is not a test itself but fills the
// table for its namesake.
class TestValueLineEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void singleLineText_data();
    void singleLineText();
    void everyWayGoesThroughTheRule_data();
    void everyWayGoesThroughTheRule();
    void typedCharactersFollowTheRule_data();
    void typedCharactersFollowTheRule();
    void comboBoxKeysGoThroughTheRule();
    void megabytesAreRefusedAtOnce();
};

void TestValueLineEdit::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(AccessibleEditAlign::Create);
    // Qt asks the factory installed last first. Both have to be in place before a test queries an
    // interface, since Qt keeps the interface it once made for an object.
    QAccessible::installFactory(AccessibleLineEdit::Create);
}

void TestValueLineEdit::init()
{

    // A text left on the clipboard by an earlier row could otherwise make a later paste seem to
    // work.
    QGuiApplication::clipboard()->clear();
}

void TestValueLineEdit::singleLineText_data()
{
    // Each row gives the text as it arrives, what the field may take of it, and the reason for
    // refusing it. In this table a refused row always expects an empty text, so no part of a
    // refused text gets through.
    QTest::addColumn<QString>("incoming");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<Refusal>("refusal");

    const Refusal none = Refusal::None;
    const Refusal direction = Refusal::DirectionControls;
    const Refusal tooLong = Refusal::TooLong;
    const Refusal nothing = Refusal::NothingVisible;

    // Where the line ends.
    QTest::newRow("one line stays whole") << "40,5" << "40,5" << none;
    QTest::newRow("LF ends the line") << "40\n50" << "40" << none;
    QTest::newRow("CR LF ends the line") << "40\r\n50\r\n" << "40" << none;
    QTest::newRow("lone CR ends the line") << "40\r50" << "40" << none;
    QTest::newRow("vertical tab ends the line") << "40\v50" << "40" << none;
    QTest::newRow("form feed ends the line") << "40\f50" << "40" << none;
    QTest::newRow("next line ends the line") << QStringLiteral("40\u008550") << "40" << none;
    QTest::newRow("line separator ends the line") << QStringLiteral("40\u202850") << "40" << none;
    QTest::newRow("paragraph separator ends the line") << QStringLiteral("40\u202950") << "40" << none;
    QTest::newRow("a leading line break is passed over") << "\n40" << "40" << none;
    QTest::newRow("a blank first line is passed over") << " \r\n40\r\n" << "40" << none;
    QTest::newRow("a first line of invisibles is passed over") << QStringLiteral("\u200B\t\n40") << "40" << none;
    QTest::newRow("only line breaks are refused") << "\n\n" << "" << nothing;
    QTest::newRow("only blanks are refused") << QStringLiteral(" \u00A0\t") << "" << nothing;
    QTest::newRow("only invisibles are refused") << QStringLiteral("\u200B\u2060") << "" << nothing;
    // An empty text is no refusal, unlike the rows above, where something arrived but none of it
    // can be seen. A caller can so tell "nothing came" from "nothing visible came".
    QTest::newRow("nothing gives nothing") << "" << "" << none;

    // Blanks around the line, as spreadsheets and web pages copy them.
    QTest::newRow("trailing tab of a spreadsheet cell") << "14\t" << "14" << none;
    QTest::newRow("no-break spaces around") << QStringLiteral("\u00A014\u00A0") << "14" << none;
    QTest::newRow("ideographic spaces around") << QStringLiteral("\u300014\u3000") << "14" << none;
    QTest::newRow("figure and narrow spaces around") << QStringLiteral("\u200714\u202F") << "14" << none;
    QTest::newRow("blanks before a line break") << "14 \t\r\n" << "14" << none;
    QTest::newRow("a blank inside stays") << "1 000" << "1 000" << none;
    // A tab separates cells even between digits: were it dropped like an invisible character, 4
    // and 0 would join into 40, a different number.
    QTest::newRow("a tab ends the cell") << "4\t0" << "4" << none;
    QTest::newRow("a spreadsheet row goes in as its first cell") << "3.6\tnext cell" << "3.6" << none;
    // The first cell is empty and the second holds one blank, so both are passed over; 14 is taken
    // and 15 dropped.
    QTest::newRow("empty cells before the first are passed over") << "\t \t14\t15" << "14" << none;
    QTest::newRow("a cell of invisibles is passed over") << QStringLiteral("\u200B\t14") << "14" << none;

    // Characters that show nothing, by code point.
    QTest::newRow("zero-width space left out") << QStringLiteral("\u200B40") << "40" << none;
    QTest::newRow("byte order mark left out") << QStringLiteral("\uFEFF40") << "40" << none;
    QTest::newRow("soft hyphen left out") << QStringLiteral("4\u00AD0") << "40" << none;
    // The literal is in two pieces because \x takes all hex digits that follow: "\x1b0" would be
    // read as one escape.
    QTest::newRow("escape left out") << "4\x1b" "0" << "40" << none;
    // In a QString this character is a surrogate pair, so a rule that looked at single UTF-16
    // units would not recognise it as invisible.
    QTest::newRow("tag digit one beyond the basic plane left out") << QStringLiteral("14\U000E0031") << "14"
                                                                   << none;
    QTest::newRow("tag characters between digits left out") << QStringLiteral("1\U000E0020\U000E007F4") << "14"
                                                            << none;
    QTest::newRow("emoji variation selector left out") << QStringLiteral("14\uFE0F") << "14" << none;
    QTest::newRow("supplementary variation selector left out") << QStringLiteral("1\U000E01004") << "14" << none;
    QTest::newRow("combining grapheme joiner left out") << QStringLiteral("1\u034F4") << "14" << none;
    QTest::newRow("Hangul filler left out") << QStringLiteral("\u316414") << "14" << none;
    // Trimming has to see past the joiner: taking blanks off first and invisibles afterwards has
    // to give 14 as well, with no blank left at either end.
    QTest::newRow("word joiner between blank and digits left out") << QStringLiteral(" \u206014 ") << "14"
                                                                   << none;

    // What shows stays as it is.
    QTest::newRow("full-width digits stay") << QStringLiteral("\uFF14\uFF10") << QStringLiteral("\uFF14\uFF10")
                                            << none;
    QTest::newRow("a character beyond the basic plane stays") << QStringLiteral("1\U0001D7DC")
                                                              << QStringLiteral("1\U0001D7DC") << none;
    // These code points are valid in a QString, and the row catches a rule that would use them as
    // internal markers and so swallow them from the text.
    QTest::newRow("noncharacters stay") << QStringLiteral("40\uFDD0 a\uFDD1 b") << QStringLiteral("40\uFDD0 a\uFDD1 b")
                                        << none;
    QTest::newRow("a lone surrogate stays") << QStringLiteral("14") + QChar(0xD800) << QStringLiteral("14") + QChar(0xD800)
                                            << none;

    // Direction controls and marks.
    QTest::newRow("right-to-left override 41 refused") << QStringLiteral("\u202E41\u202C") << "" << direction;
    QTest::newRow("left-to-right embedding refused") << QStringLiteral("\u202A14\u202C") << "" << direction;
    QTest::newRow("right-to-left isolate refused") << QStringLiteral("\u206741\u2069") << "" << direction;
    QTest::newRow("first strong isolate refused") << QStringLiteral("14\u2068") << "" << direction;
    // Direction controls are looked for in the whole text, even on a line that would be dropped;
    // length, by contrast, does not count after the line taken.
    QTest::newRow("override on a later line refused") << QStringLiteral("14\n\u202E5") << "" << direction;
    QTest::newRow("right-to-left mark between digits refused") << QStringLiteral("4\u200F0") << "" << direction;
    QTest::newRow("left-to-right mark between digits refused") << QStringLiteral("1,\u200E5") << "" << direction;
    QTest::newRow("Arabic letter mark between digits refused") << QStringLiteral("1\u061C4") << "" << direction;
    // A mark at the edge of the line is left out silently, while the same mark between digits, as
    // in the rows above, refuses the whole text.
    QTest::newRow("marks around the number left out") << QStringLiteral("\u200F14\u200E") << "14" << none;
    QTest::newRow("mark after the number and a blank left out") << QStringLiteral("14 \u200F") << "14" << none;
    QTest::newRow("mark on a line passed over left out") << QStringLiteral("\u200F\n14") << "14" << none;

    // Length.
    QTest::newRow("40,001 characters of a number stay whole")
        << QStringLiteral("4") + Repeated('0', 40000) + QStringLiteral("e-40000")
        << QStringLiteral("4") + Repeated('0', 40000) + QStringLiteral("e-40000") << none;
    QTest::newRow("100,000 characters stay whole") << Repeated('5', 100000) << Repeated('5', 100000) << none;
    // Together with the row above this fixes the limit as inclusive: 100,000 characters pass and
    // one more is refused, never cut short, since a shortened number would be a different number.
    QTest::newRow("100,001 characters refused") << Repeated('5', 100001) << "" << tooLong;
    // 1 + 99,998 + 1 makes exactly 100,000 as it arrives, so the text just passes with its blanks
    // counted.
    QTest::newRow("99,998 characters between blanks stay") << " " + Repeated('5', 99998) + "\t"
                                                           << Repeated('5', 99998) << none;
    // Only two characters would be left after trimming, but 150,002 arrive, and the count is taken
    // before anything is removed.
    QTest::newRow("blanks count as they arrive") << Repeated(' ', 150000) + "14" << "" << tooLong;
    QTest::newRow("a long second line does not matter") << "14\n" + Repeated('5', 200000) << "14" << none;
    QTest::newRow("invisibles count as they arrive") << Repeated('\x7f', 200000) + "14" << "" << tooLong;
    QTest::newRow("a long line passed over counts") << Repeated(' ', 150000) + "\n14" << "" << tooLong;
}

void TestValueLineEdit::singleLineText()
{
    QFETCH(QString, incoming);

    const IncomingLine line = SingleLineText(incoming);
    // QTEST compares with the current row's column of that name, which is why only the incoming
    // text is fetched above.
    QTEST(line.text, "kept");
    QTEST(line.refusal, "refusal");
}

void TestValueLineEdit::everyWayGoesThroughTheRule_data()
{
    QTest::addColumn<QString>("way");

    // These strings choose the branch in the test below. A name without a branch of its own ends
    // in the last one and is run as "accessible value", so a new way needs its branch too.
    for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu", "drop", "input method",
                            "accessible insert", "accessible replace", "accessible value"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// Each way brings "14" and a line break into the empty field, then a text with a direction override over it.
void TestValueLineEdit::everyWayGoesThroughTheRule()
{
    QFETCH(QString, way);

    FieldWindow w;
    QVERIFY(w.show());
    QLineEdit* const editor = w.editor;
    QVERIFY(editor);
    w.box->setText(QString());

    // Whether the way took the text in at all (the drop accepted, the menu's entry found).
    const auto bringIn = [&](const QString& text) {
        // With everything selected, an accepted text replaces the old one, and a refused text
        // shows whether the selection was wrongly deleted.
        editor->selectAll();
        QGuiApplication::clipboard()->setText(text);
        if (way == QStringLiteral("Ctrl+V")) {
            QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        } else if (way == QStringLiteral("Shift+Insert")) {
            QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == QStringLiteral("context menu")) {
            bool chosen = false;
            // Set before the menu is asked for, so that it fires whether the menu runs its own
            // event loop or returns at once and the wait below runs the loop.
            QTimer::singleShot(0, [&chosen] {
                auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                // As a click on the entry: the menu closes, then the entry acts.
                menu->close();
                for (QAction* const entry : menu->actions()) {
                    // Qt puts the shortcut after a tab in the entry's text, so this matches the
                    // untranslated label "&Paste" exactly and no longer label that begins the
                    // same.
                    if (entry->text().startsWith(QStringLiteral("&Paste\t"))) {
                        entry->trigger();
                        chosen = true;
                    }
                }
            });
            QContextMenuEvent event(QContextMenuEvent::Mouse, editor->rect().center(),
                                    editor->mapToGlobal(editor->rect().center()));
            QApplication::sendEvent(editor, &event);
            // Without a popup or a matching entry, chosen stays false, the wait runs out and the
            // caller's QVERIFY fails.
            return QTest::qWaitFor([&chosen] { return chosen; });
        } else if (way == QStringLiteral("drop")) {
            // A drag enters the field before it drops there.
            QMimeData dragged;
            // The events keep only a pointer to this data, so it has to live until both have been
            // sent.
            dragged.setText(text);
            const QPoint at = editor->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(editor, &drop);
            // All three texts have to be accepted here, the refused ones too: the refusal, with
            // its hint, falls at the drop and not as the drag enters.
            return enter.isAccepted();
        } else if (way == QStringLiteral("input method")) {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(editor, &event);
        } else {
            // The editable text of assistive technology, as voice control and dictation reach the field.
            QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(editor);
            if (!face || !face->editableTextInterface())
                return false;
            if (way == QStringLiteral("accessible insert")) {
                face->editableTextInterface()->insertText(0, text);
            } else if (way == QStringLiteral("accessible replace")) {
                // The end offset lies one past the last character, so 0 to the size covers the
                // whole text.
                face->editableTextInterface()->replaceText(0, int(editor->text().size()), text);
            } else {
                face->setText(QAccessible::Value, text);
            }
        }
        // Says only that the way was carried out; what the field made of the text is checked after
        // each call.
        return true;
    };

    QVERIFY(bringIn(QStringLiteral("14\n5")));
    QCOMPARE(editor->text(), QStringLiteral("14"));
    QCOMPARE(w.box->text(), QStringLiteral("14"));
    // Dropping the second line is not a refusal, so no hint may show.
    QCOMPARE(ShownRefusalHint(), QString());

    QVERIFY(bringIn(QStringLiteral("\u202E41\u202C")));
    QCOMPARE(w.box->text(), QStringLiteral("14"));
    QCOMPARE(ShownRefusalHint(), RefusalHint(Refusal::DirectionControls));

    // Over the selection, a text of nothing visible would leave the field empty without a word.
    QVERIFY(bringIn(QStringLiteral("\u200B\n")));
    QCOMPARE(w.box->text(), QStringLiteral("14"));
    QCOMPARE(ShownRefusalHint(), RefusalHint(Refusal::NothingVisible));
}

void TestValueLineEdit::typedCharactersFollowTheRule_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("kept");
    // The refusal whose hint still shows after the last key, not that of the last key alone.
    QTest::addColumn<Refusal>("refusal");

    QTest::newRow("override around 41 refused")
        << QStringList{QStringLiteral("\u202E"), "4", "1", QStringLiteral("\u202C")} << "41"
        << Refusal::DirectionControls;
    // The accepted 4 comes after the refused isolate, so the row also expects that a further key
    // does not take the hint away.
    QTest::newRow("isolate refused") << QStringList{"1", QStringLiteral("\u2067"), "4"} << "14"
                                     << Refusal::DirectionControls;
    QTest::newRow("zero-width space left out") << QStringList{"1", QStringLiteral("\u200B"), "4"} << "14"
                                               << Refusal::NothingVisible;
    QTest::newRow("right-to-left mark left out") << QStringList{"1", QStringLiteral("\u200F"), "4"} << "14"
                                                 << Refusal::NothingVisible;
    QTest::newRow("a key of a digit and a joiner keeps the digit") << QStringList{"1", QStringLiteral("4\u2060")}
                                                                  << "14" << Refusal::None;
    // Here typing differs from pasting: a text of blanks alone is refused by the rule, but a blank
    // typed between digits has to go in.
    QTest::newRow("blanks typed stay") << QStringList{"1", " ", "4"} << "1 4" << Refusal::None;
}

// A key that types an invisible or direction character is taken as a paste of it would be.
void TestValueLineEdit::typedCharactersFollowTheRule()
{
    QFETCH(QStringList, keys);
    QFETCH(Refusal, refusal);

    FieldWindow w;
    QVERIFY(w.show());
    w.box->setText(QString());
    for (const QString& key : keys) {
        // The key code is 0, so the field can go only by the text the event carries.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(w.editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QApplication::sendEvent(w.editor, &release);
    }
    QTEST(w.box->text(), "kept");
    // For rows without a refusal this requires RefusalHint(None) to equal what ShownRefusalHint()
    // gives when no hint shows.
    QCOMPARE(ShownRefusalHint(), RefusalHint(refusal));
}

void TestValueLineEdit::comboBoxKeysGoThroughTheRule()
{
    // An editable combo box hands the keys it has the focus for to its line edit by calling it directly.
    QWidget window;
    auto* const combo = new QComboBox(&window);
    // The combo box becomes editable by this call and takes ownership of the line edit.
    combo->setLineEdit(new ValueLineEdit);
    combo->setGeometry(10, 10, 120, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    combo->setFocus(Qt::TabFocusReason);
    QVERIFY(combo->hasFocus());
    combo->lineEdit()->selectAll();

    QGuiApplication::clipboard()->setText(QStringLiteral("S7\r\nS9"));
    // Sent to the combo box and not to its line edit, so that the key takes the direct call
    // described above.
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(combo->currentText(), QStringLiteral("S7"));

    combo->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("S\u200F9"));
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    // The old text was selected, so S7 still being there shows that the refusal came before
    // anything was deleted.
    QCOMPARE(combo->currentText(), QStringLiteral("S7"));
    QCOMPARE(ShownRefusalHint(), RefusalHint(Refusal::DirectionControls));
}

void TestValueLineEdit::megabytesAreRefusedAtOnce()
{
    FieldWindow w;
    QVERIFY(w.show());
    w.box->setText(QStringLiteral("14"));
    w.editor->selectAll();
    // Ten million characters on one line, as when a whole file is copied by mistake.
    QGuiApplication::clipboard()->setText(Repeated('5', 10000000));
    // Lets the work that follows the clipboard change finish, so that the clipboard's own copy is
    // in the first memory reading and not counted against the paste.
    QCoreApplication::processEvents();
    const long before = ResidentKiB();

    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(w.editor, Qt::Key_V, Qt::ControlModifier);
    // Within the measured time on purpose: layout or painting put off by the key press counts as
    // part of the paste.
    QCoreApplication::processEvents();
    const qint64 pasteMs = timer.elapsed();
    QVERIFY2(pasteMs < 2000, qPrintable(QStringLiteral("the paste took %1 ms").arg(pasteMs)));
    QCOMPARE(w.box->text(), QStringLiteral("14"));
    QCOMPARE(ShownRefusalHint(), RefusalHint(Refusal::TooLong));

    // The field answers the next key at once.
    timer.restart();
    QTest::keyClick(w.editor, Qt::Key_5);
    QCoreApplication::processEvents();
    QVERIFY2(timer.elapsed() < 500, qPrintable(QStringLiteral("a key took %1 ms").arg(timer.elapsed())));
    // The key replaces the 14, which shows that the selection outlived the refused paste;
    // otherwise the field would hold both.
    QCOMPARE(w.box->text(), QStringLiteral("5"));

    // Placed last so that the checks on time and text above run on every system.
    if (before < 0)
        QSKIP("the resident memory is not known on this system");
    const long grown = ResidentKiB() - before;
    // Ten million UTF-16 characters take about 19,531 KiB, so the bound of 32,768 KiB leaves room
    // for one plain copy but not for two.
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("the paste kept %1 KiB").arg(grown)));
}

// Makes main() with the application object that widgets and the clipboard need. The moc output is
// included after it because a class with Q_OBJECT declared in a .cpp file has to be visible to
// that code.
QTEST_MAIN(TestValueLineEdit)
#include "tst_valuelineedit.moc"
