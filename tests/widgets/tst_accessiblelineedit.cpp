// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what assistive technology reads from the one-line fields: whole attribute runs, character places,
// selection and editing through the text interface, and an editor left alone when its text is written again.
#include "accessibleeditalign.h"
#include "accessiblelineedit.h"
#include "editalign.h"
#include "textinput.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtTest>

namespace {

// Null when the field has no accessible interface or that interface has no text part, so callers
// check the result with QVERIFY before using it. The pointer belongs to the interface Qt keeps for
// the widget: tests neither delete it nor use it after the field is gone.
QAccessibleTextInterface* TextOf(QWidget* field)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field);
    return face ? face->textInterface() : nullptr;
}

} // namespace

// Qt Test runs the private slots in order. A slot whose name ends in `_data` fills a table, and
// the slot of the same name without the ending runs once per row, fetching its columns by name; a
// renamed column must therefore change in both.
class TestAccessibleLineEdit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void valueFieldRunsSpanTheText_data();
    void valueFieldRunsSpanTheText();
    void dialogFieldRunSpansTheText();
    void characterPlacesFollowTheText_data();
    void characterPlacesFollowTheText();
    void selectionAndEditingThroughTheInterface();
    void offsetsBeyondTheTextPadNothing_data();
    void offsetsBeyondTheTextPadNothing();
    void readOnlyFieldOffersNoEditing();
    void emptyFieldReadsAsEmpty_data();
    void emptyFieldReadsAsEmpty();
    void emptiedInputTakesTextAtItsStart_data();
    void emptiedInputTakesTextAtItsStart();
    void emptyTextLiesWhereTheFieldShowsText_data();
    void emptyTextLiesWhereTheFieldShowsText();
    void textWrittenAgainLeavesTheEditorAlone_data();
    void textWrittenAgainLeavesTheEditorAlone();
};

void TestAccessibleLineEdit::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(AccessibleEditAlign::Create);
    // Both factories have to be in place before the first query for a field, because Qt keeps the
    // interface it once made for an object and would go on handing out the standard one.
    QAccessible::installFactory(AccessibleLineEdit::Create);
}

// Runs before every test function and every data row, so the default locale is already German when
// a test body constructs its field.
void TestAccessibleLineEdit::init()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

// Runs after failed rows too, so the German default does not carry over. It sets the C locale, not
// whatever was the default before `init`.
void TestAccessibleLineEdit::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestAccessibleLineEdit::valueFieldRunsSpanTheText_data()
{
    QTest::addColumn<QString>("text");

    // The rows mix digits with a comma, a space, brackets and a non-ASCII letter: places where a
    // run cut at word or character-class boundaries would end early. The one-digit row leaves just
    // the offsets 0 and 1 to ask for.
    QTest::newRow("decimal comma") << "3,65";
    QTest::newRow("two digits") << "25";
    QTest::newRow("one digit") << "0";
    QTest::newRow("level with unit") << "16,8 dB(µV/m)";
}

void TestAccessibleLineEdit::valueFieldRunsSpanTheText()
{
    QFETCH(QString, text);
    TEditAlign field(nullptr, taRightJustify);
    field.setText(text);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QAccessibleTextInterface* const face = TextOf(field.editor());
    QVERIFY(face);
    QCOMPARE(face->characterCount(), text.size());
    // Every offset, the end included, lies in the one run that covers the whole text.
    for (int offset = 0; offset <= text.size(); ++offset) {
        // Reset for each offset, so that a call which leaves its outputs unwritten fails instead
        // of passing on the previous answer. For "3,65" the offsets 0 to 4 must each give the run
        // 0 to 4.
        int start = -1;
        int end = -1;
        face->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
}

// The same rule for the dialog's input field, which is reached directly and not through a
// `TEditAlign`. Offset 1 lies between the two digits, and the run must still reach from 0 to 2.
void TestAccessibleLineEdit::dialogFieldRunSpansTheText()
{
    TFormTextInput dialog;
    dialog.EditEingabe->setText(QStringLiteral("34"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QAccessibleTextInterface* const face = TextOf(dialog.EditEingabe);
    QVERIFY(face);
    int start = -1;
    int end = -1;
    face->attributes(1, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 2);
    QCOMPARE(face->text(0, face->characterCount()), QStringLiteral("34"));
}

void TestAccessibleLineEdit::characterPlacesFollowTheText_data()
{
    QTest::addColumn<TAlignment>("alignment");

    QTest::newRow("left") << taLeftJustify;
    QTest::newRow("right") << taRightJustify;
    QTest::newRow("centred") << taCenter;
}

void TestAccessibleLineEdit::characterPlacesFollowTheText()
{
    QFETCH(TAlignment, alignment);
    TEditAlign field(nullptr, alignment);
    // The width must hold the whole text in the font in use, since the centre of each character is
    // required to lie inside the editor below.
    field.resize(160, 24);
    field.setText(QStringLiteral("48,7 dB(µV/m)"));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QAccessibleTextInterface* const face = TextOf(field.editor());
    QVERIFY(face);
    // Character rectangles come in screen coordinates, so the editor's own rectangle is mapped to
    // the screen before the two are compared.
    const QRect shown(field.editor()->mapToGlobal(QPoint(0, 0)), field.editor()->size());
    int lastRight = shown.left();
    for (int offset = 0; offset < face->characterCount(); ++offset) {
        const QRect place = face->characterRect(offset);
        QVERIFY2(!place.isEmpty(), qPrintable(QString::number(offset)));
        QVERIFY(shown.contains(place.center()));
        // Side by side from left to right, each where the field finds it again.
        QVERIFY(place.left() >= lastRight - 1);
        // `right()` is the last pixel inside the rectangle: after a character covering 10 to 17
        // the next normally starts at 18, and the check above accepts it from 16 on, which leaves
        // room for rounded glyph widths.
        lastRight = place.right();
        QCOMPARE(face->offsetAtPoint(place.center()), offset);
    }
    // The text has 13 characters, at offsets 0 to 12. Offset 13 is a valid caret place but has no
    // character, so its rectangle is the null one.
    QCOMPARE(face->characterRect(face->characterCount()), QRect());
}

// The steps build on each other: the text goes from "50" to "500", "200" and "00", and each
// expected value depends on the edit before it. A step added in between shifts those that follow.
void TestAccessibleLineEdit::selectionAndEditingThroughTheInterface()
{
    TEditAlign field;
    field.setText(QStringLiteral("50"));
    auto* const editor = qobject_cast<QLineEdit*>(field.editor());
    QVERIFY(editor);
    // The editor is the validator's parent and deletes it. The pattern lets through digits and
    // commas in any number, none included, so deletions pass and the letter tried further down
    // does not.
    editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), editor));
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(editor);
    QAccessibleTextInterface* const text = face->textInterface();
    QAccessibleEditableTextInterface* const editable = face->editableTextInterface();
    QVERIFY(text && editable);
    QCOMPARE(face->role(), QAccessible::EditableText);
    QVERIFY(face->state().editable);
    QVERIFY(face->state().selectableText);

    // The first argument is the index of the selection, of which a line edit has just one, number
    // 0. The end offset is exclusive: 0 to 2 takes in both digits.
    text->setSelection(0, 0, 2);
    QCOMPARE(editor->selectedText(), QStringLiteral("50"));
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 2);
    // Removing a selection drops the marking and leaves the text; the edits that follow still
    // start from "50".
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(1);
    QCOMPARE(editor->cursorPosition(), 1);

    // Offset 2 equals the length of "50", so this appends. The replacement then covers the range 0
    // to 1, which is the "5" alone, and the deletion takes the "2" put in its place.
    editable->insertText(2, QStringLiteral("0"));
    QCOMPARE(field.text(), QStringLiteral("500"));
    editable->replaceText(0, 1, QStringLiteral("2"));
    QCOMPARE(field.text(), QStringLiteral("200"));
    editable->deleteText(0, 1);
    QCOMPARE(field.text(), QStringLiteral("00"));
    // What the field refuses from the keyboard, it refuses from assistive technology too.
    editable->insertText(0, QStringLiteral("x"));
    QCOMPARE(field.text(), QStringLiteral("00"));
    // The state is read anew from the same interface, which must follow the switch to read-only.
    // Writing the value as a whole is a separate way in from the editable interface, so it is
    // tried on its own.
    field.setReadOnly(true);
    QVERIFY(face->state().readOnly);
    face->setText(QAccessible::Value, QStringLiteral("7"));
    QCOMPARE(field.text(), QStringLiteral("00"));
}

void TestAccessibleLineEdit::offsetsBeyondTheTextPadNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    // All rows start from "10", and offsets are brought into 0 to 2. An insert at 200000 lands at
    // 2 and gives "107", one at -5 lands at 0 and gives "710". Replacing 200000 to 200001 becomes
    // the empty range 2 to 2, so "7" is appended. The insert rows do not use `end`.
    QTest::newRow("insert far past the end") << "insert" << 200000 << 0 << "107";
    // Only 647 below the largest int, so arithmetic that adds to the offset before limiting it
    // could overflow.
    QTest::newRow("insert at the largest offset") << "insert" << 2147483000 << 0 << "107";
    QTest::newRow("insert before the start") << "insert" << -5 << 0 << "710";
    QTest::newRow("replace up to past the end") << "replace" << 1 << 200000 << "17";
    QTest::newRow("replace from past the end") << "replace" << 200000 << 200001 << "107";
    QTest::newRow("delete up to past the end") << "delete" << 1 << 200000 << "1";
}

// Assistive technology may name any offset; the text goes where the field's text ends, and nothing fills the gap.
void TestAccessibleLineEdit::offsetsBeyondTheTextPadNothing()
{
    QFETCH(QString, way);
    QFETCH(int, start);
    QFETCH(int, end);
    TEditAlign field;
    field.setText(QStringLiteral("10"));
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(face && face->editableTextInterface());

    // Any `way` other than "insert" or "replace" falls through to deletion, so a misspelt row
    // would delete without complaint.
    if (way == QStringLiteral("insert"))
        face->editableTextInterface()->insertText(start, QStringLiteral("7"));
    else if (way == QStringLiteral("replace"))
        face->editableTextInterface()->replaceText(start, end, QStringLiteral("7"));
    else
        face->editableTextInterface()->deleteText(start, end);
    QTEST(field.text(), "expected");
}

void TestAccessibleLineEdit::readOnlyFieldOffersNoEditing()
{
    // Qt's bridge answers every write with success; a field that takes none must not offer writing at all.
    TEditAlign field;
    field.setText(QStringLiteral("17,5 dB"));
    field.setReadOnly(true);
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(face);
    QVERIFY(face->state().readOnly);
    QVERIFY(!face->state().editable);
    QVERIFY(face->textInterface());
    QVERIFY(!face->editableTextInterface());
    face->setText(QAccessible::Value, QStringLiteral("5"));
    QCOMPARE(field.text(), QStringLiteral("17,5 dB"));

    // The editable interface is offered or withheld at the time of asking. Code that kept the
    // earlier null, or a pointer from before a switch to read-only, would act on an outdated
    // answer, so it has to be asked for again.
    field.setReadOnly(false);
    QVERIFY(face->editableTextInterface());
}

void TestAccessibleLineEdit::emptyFieldReadsAsEmpty_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");

    // `text` is what the field holds and `read` what the text interface gives out. They differ
    // only for an empty field, whether read-only or not.
    QTest::newRow("empty result") << true << "" << "leer";
    QTest::newRow("result with a value") << true << "31,20 dB(µV/m)" << "31,20 dB(µV/m)";
    QTest::newRow("empty input") << false << "" << "leer";
    QTest::newRow("input with a value") << false << "10" << "10";
}

// A screen reader's review reads an object without text by its name: an empty result, or an input the user has
// emptied, read as its caption.
void TestAccessibleLineEdit::emptyFieldReadsAsEmpty()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(QString, read);
    TEditAlign field(nullptr, taRightJustify);
    field.setReadOnly(readOnly);
    field.setText(text);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(face && face->textInterface());
    QAccessibleTextInterface* const textFace = face->textInterface();
    // An empty field counts the four characters of the word it reads as, not zero; count, text and
    // attribute run must agree on that, or a reader would cut the word short.
    QCOMPARE(textFace->characterCount(), read.size());
    QCOMPARE(textFace->text(0, textFace->characterCount()), read);
    int start = -1;
    int end = -1;
    textFace->attributes(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(read.size()));
    // What the field shows, holds as its value and gives to a copy stays its own text.
    QCOMPARE(face->text(QAccessible::Value), text);
    QCOMPARE(field.text(), text);
    auto* const editor = qobject_cast<QLineEdit*>(field.editor());
    QVERIFY(editor);
    QCOMPARE(editor->text(), text);
}

void TestAccessibleLineEdit::emptiedInputTakesTextAtItsStart_data()
{
    QTest::addColumn<int>("offset");

    // The offsets are those of the four-letter word "leer", which a reader believes it sees. The
    // field itself is empty, so its one real place is 0.
    QTest::newRow("at the word's start") << 0;
    QTest::newRow("inside the word") << 2;
    QTest::newRow("at the word's end") << 4;
}

// The word an emptied input reads as is no text of the field: what assistive technology writes goes in at the
// start, and the caret stays there.
void TestAccessibleLineEdit::emptiedInputTakesTextAtItsStart()
{
    QFETCH(int, offset);
    TEditAlign field(nullptr, taCenter);
    field.setText(QStringLiteral("14,2"));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    auto* const editor = qobject_cast<QLineEdit*>(field.editor());
    QVERIFY(editor);
    // Emptied by keyboard as a user would do it, not by `setText`, so this also shows that the
    // field's text follows what is typed into its editor.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(field.text(), QString());

    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(editor);
    QVERIFY(face && face->textInterface() && face->editableTextInterface());
    QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), QStringLiteral("leer"));
    QCOMPARE(face->textInterface()->cursorPosition(), 0);
    face->textInterface()->setCursorPosition(offset);
    QCOMPARE(editor->cursorPosition(), 0);
    // Deleting part or all of the word must neither fail nor change anything, as none of it is in
    // the editor.
    face->editableTextInterface()->deleteText(0, offset);
    QCOMPARE(field.text(), QString());
    face->editableTextInterface()->insertText(offset, QStringLiteral("7"));
    QCOMPARE(field.text(), QStringLiteral("7"));
    // With a real character present the word must be gone at once: "7", not "7leer".
    QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), QStringLiteral("7"));
}

void TestAccessibleLineEdit::emptyTextLiesWhereTheFieldShowsText_data()
{
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<int>("height");

    // The height must hold one line of the editor's font, since each character's rectangle has to
    // lie wholly inside the editor. The row of 37 leaves space above and below, which shows
    // whether the word is centred vertically at line height.
    QTest::newRow("left, one line high") << taLeftJustify << 21;
    QTest::newRow("right, one line high") << taRightJustify << 21;
    QTest::newRow("centred, one line high") << taCenter << 21;
    QTest::newRow("right, taller than a line") << taRightJustify << 37;
}

// Only where a text would show: a review takes the whole box of an empty field for its place, and a box taller
// than its neighbours split their lines.
void TestAccessibleLineEdit::emptyTextLiesWhereTheFieldShowsText()
{
    QFETCH(TAlignment, alignment);
    QFETCH(int, height);
    TEditAlign field(nullptr, alignment);
    field.setReadOnly(true);
    field.resize(145, height);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));

    QAccessibleTextInterface* const face = TextOf(field.editor());
    QVERIFY(face);
    // With a count of zero the loop would check nothing, and the last character's offset further
    // down would be -1.
    QVERIFY(face->characterCount() > 0);
    const QRect shown(field.editor()->mapToGlobal(QPoint(0, 0)), field.editor()->size());
    const int lineHeight = QFontMetrics(field.editor()->font()).height();
    int lastRight = shown.left();
    for (int offset = 0; offset < face->characterCount(); ++offset) {
        const QRect place = face->characterRect(offset);
        QVERIFY2(!place.isEmpty(), qPrintable(QString::number(offset)));
        QVERIFY(shown.contains(place));
        QCOMPARE(place.height(), lineHeight);
        // One pixel is allowed for rounding: a line of 16 in a height of 37 can start at 10 and
        // end at 25, with its centre at 17, while the centre of 0 to 36 is 18.
        QVERIFY(qAbs(place.center().y() - shown.center().y()) <= 1);
        QVERIFY(place.left() >= lastRight - 1);
        lastRight = place.right();
        QCOMPARE(face->offsetAtPoint(place.center()), offset);
    }
    QCOMPARE(face->characterRect(face->characterCount()), QRect());
    // Where the field's alignment puts a text: the word's left or right end near that side, or its middle in the
    // middle.
    const QRect word = face->characterRect(0).united(face->characterRect(face->characterCount() - 1));
    // Compares the free space on both sides of the word: one lying from 100 to 140 in an editor
    // from 0 to 144 leaves 100 on the left and 4 on the right, which counts as right-aligned.
    if (alignment == taLeftJustify)
        QVERIFY(word.left() - shown.left() < shown.right() - word.right());
    else if (alignment == taRightJustify)
        QVERIFY(word.left() - shown.left() > shown.right() - word.right());
    else
        QVERIFY(qAbs(word.center().x() - shown.center().x()) <= 2);
}

void TestAccessibleLineEdit::textWrittenAgainLeavesTheEditorAlone_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("same value") << "31,20 dB(µV/m)" << "31,20 dB(µV/m)" << false;
    QTest::newRow("same empty text") << "" << "" << false;
    QTest::newRow("new value") << "31,20 dB(µV/m)" << "29,90 dB(µV/m)" << true;
}

void TestAccessibleLineEdit::textWrittenAgainLeavesTheEditorAlone()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, rewritten);
    TEditAlign field;
    field.setText(first);
    auto* const editor = qobject_cast<QLineEdit*>(field.editor());
    QVERIFY(editor);
    // Where the user left the caret and selection: a text written anew starts over, the same text changes nothing
    // (and so tells assistive technology of no change either).
    editor->setSelection(int(first.size()), -int(first.size()) / 2);
    // The selection runs backwards from the end: the 14 characters of "31,20 dB(µV/m)" give a
    // length of -7, so the last seven are selected and the caret stands at 7. That is neither end
    // of the text, so a reset to either one shows. For the empty text both stay at nothing.
    const int cursor = editor->cursorPosition();
    const QString selected = editor->selectedText();

    field.setText(second);
    QCOMPARE(field.text(), second);
    QCOMPARE(editor->text(), second);
    // `QLineEdit::setText` by itself leaves the caret at the end, so a caret at 0 after a new
    // value is the field's own doing.
    if (rewritten) {
        QCOMPARE(editor->cursorPosition(), 0);
        QVERIFY(!editor->hasSelectedText());
    } else {
        QCOMPARE(editor->cursorPosition(), cursor);
        QCOMPARE(editor->selectedText(), selected);
    }
}

// Supplies `main` with the application object that widgets need. The moc output is included after
// it because the class with `Q_OBJECT` is defined in this source file and not in a header.
QTEST_MAIN(TestAccessibleLineEdit)
#include "tst_accessiblelineedit.moc"
