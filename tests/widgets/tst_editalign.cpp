// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of TEditAlign: Enter handling, line-break removal, re-creation, window style, selection and exit,
// the name and hint that assistive technology finds on the hosted editor and what it is told as the focus moves.
#define QTEST_QPA_MOUSE_HANDLING
#include "accessibleeditalign.h"
#include "accessiblelineedit.h"
#include "editalign.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// What assistive technology is told, in order: the object and the kind of each event.
std::vector<std::pair<const QObject*, QAccessible::Event>> told;

// Stands in for the platform's own handling while it is installed: Qt hands the event to this
// handler instead of the accessibility bridge, so the previous handler has to be put back after
// the measured step.
void RecordTold(QAccessibleEvent* event)
{
    // The event belongs to its sender, so its object and type are copied out. The stored pointer
    // is used for comparing in ToldAbout and is not dereferenced there, so an entry whose object
    // is gone does no harm.
    told.emplace_back(event->object(), event->type());
}

// The kinds of event told about `object`, in order.
std::vector<QAccessible::Event> ToldAbout(const QObject* object)
{
    std::vector<QAccessible::Event> kinds;
    for (const auto& [source, kind] : told)
        if (source == object)
            kinds.push_back(kind);
    return kinds;
}

// Whether the platform has an accessibility bridge to tell: the offscreen platform has none, X11 has AT-SPI.
bool HasAccessibilityBridge()
{
    // The comparison is with the platform plugin's name, so the tests that ask are skipped on
    // every platform other than xcb, Wayland and Windows included.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Gives the index of the first event of this kind, or -1 when there is none. For the kinds Focus,
// TextSelectionChanged, a search for TextSelectionChanged gives 1.
qsizetype FirstOf(const std::vector<QAccessible::Event>& kinds, QAccessible::Event kind)
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind)
            return qsizetype(i);
    return -1;
}

// Counts the key presses that reach a widget, however they come: of one key, or of any with Qt::Key_unknown.
class KeyCount : public QObject {
public:
    // Counts through an event filter on this one widget, so presses sent to an editor that the box
    // creates later are not counted. Qt calls the filter installed last first, so a press is
    // counted even if a filter installed earlier then swallows it.
    KeyCount(QWidget* watched, Qt::Key key)
        : m_key(key)
    {
        watched->installEventFilter(this);
    }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first because the cast to QKeyEvent is valid only for a key event.
        if (event->type() == QEvent::KeyPress
            && (m_key == Qt::Key_unknown || static_cast<QKeyEvent*>(event)->key() == m_key))
            ++count;
        // Returning false lets the event travel on, so counting does not change what the widget
        // does with it.
        return false;
    }

private:
    Qt::Key m_key;
};

// A window holding a row of edit boxes, shown and active, so focus and keys behave as for the user.
struct BoxWindow {
    // The window is the parent of the boxes and deletes them, so the pointers in `boxes` are good
    // for as long as this object lives.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::vector<TEditAlign*> boxes;

    // Box i stands at y = 10 + 40 * i and holds the text "Box i", which the tests compare against.
    // For three boxes the window is 140 high and the last box ends at 114. The order of creation
    // is also the order in which Tab visits them.
    explicit BoxWindow(int count)
    {
        window->resize(400, 40 * count + 20);
        for (int i = 0; i < count; ++i) {
            auto* box = new TEditAlign(window.get());
            box->setGeometry(10, 10 + 40 * i, 200, 24);
            box->setText(QStringLiteral("Box %1").arg(i));
            boxes.push_back(box);
        }
    }

    // Has to come before any check of the focus, since a widget reports hasFocus() only in the
    // active window. False means the window was not exposed or not activated within Qt's waiting
    // time, so callers wrap the call in QVERIFY.
    bool show()
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QApplication::setActiveWindow(window.get());
        return QTest::qWaitForWindowActive(window.get());
    }
};

// The characters the key-press hook was handed, as it received them.
void recordKeyPresses(TEditAlign* box, QObject* context, QString& seen)
{
    // The hook gets the character by reference and may change it; this one just appends it. The
    // lambda also keeps a reference to `seen`, so the string has to live until the last key has
    // been sent to the box.
    QObject::connect(box, &TEditAlign::keyPress, context, [&seen](QChar& key) { seen += key; });
}

// The fraction counts in tenths of the editor's width, at half its height. In an editor 200 wide
// and 24 high, 5 gives the point (100, 12) and 4 gives (80, 12).
QPoint textPoint(const TEditAlign* box, int fraction)
{
    return QPoint(box->editor()->width() * fraction / 10, box->editor()->height() / 2);
}

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. A slot named like a test
// with _data added is not a test itself: it fills the table, and its test then runs once for each
// row.
class TestEditAlign : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exitOnEnterMovesFocusLikeTab();
    void singleLineEnterKeepsFocus();
    void multiLineEnterInsertsLineBreak();
    void oldOSHandlesEnterAsSingleLine();
    void keyPressHookCanSuppressCharacter();
    void changedKeyIsTypedWithoutAKeyOfItsOwn();
    void enterMovesOnWithoutAKeyOfItsOwn();
    void removeLineBreaks_data();
    void removeLineBreaks();
    void exitOnEnterTurnsMultiLineOff();
    void multiLineTurnsExitOnEnterOff();
    void recreation_data();
    void recreation();
    void recreatedEditorKeepsFocusAndTabPlace();
    void editorFollowsTheProperties_data();
    void editorFollowsTheProperties();
    void alignmentGivenAtCreation_data();
    void alignmentGivenAtCreation();
    void tabEntrySelection_data();
    void tabEntrySelection();
    void assistiveTechnologyEntrySelection_data();
    void assistiveTechnologyEntrySelection();
    void leftFieldKeepsItsSelectionUnseen_data();
    void leftFieldKeepsItsSelectionUnseen();
    void selectionIsToldAfterTheFocus();
    void leavingTellsNoSelectionChange_data();
    void leavingTellsNoSelectionChange();
    void clickPlacesCaretByDefault();
    void mouseEntrySelectsAtRelease();
    void dragSelectionStaysUntilNextPlainClick();
    void noTabStopIsSkippedButClickable();
    void exitNotOnWindowDeactivation();
    void clickAndDoubleClickSignals();
    void colorAndCursorReachTheEditor();
    void nameAndHintReachTheEditor_data();
    void nameAndHintReachTheEditor();
    void programTextShowsItsFirstCharacter_data();
    void programTextShowsItsFirstCharacter();
    void typingKeepsTheCaretAfterTheTypedText();
    void descriptionReachesTheEditor_data();
    void descriptionReachesTheEditor();
    void pressIsOfferedWhereAClickActs();
    void pressStandsForAClick_data();
    void pressStandsForAClick();
    void unreadableMarkKeepsTheDescription_data();
    void unreadableMarkKeepsTheDescription();
    void unreadableMarkIsSeenInTheToolTip_data();
    void unreadableMarkIsSeenInTheToolTip();
    void editorKeyFollowsTheClick();
};

// Qt calls this once before the first test. The factories have to be in place before any interface
// is queried, because Qt keeps the interface it has once made for an object.
void TestEditAlign::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(AccessibleEditAlign::Create);
    // Qt asks the factory installed last first, so this one sees an object before the one
    // installed above.
    QAccessible::installFactory(AccessibleLineEdit::Create);
}

// With Enter set to leave the field, the focus has to take the path of Tab: past the middle box,
// which takes no focus, to the third. The hook still sees the key, and the text stays as it was.
void TestEditAlign::exitOnEnterMovesFocusLikeTab()
{
    BoxWindow w(3);
    TEditAlign* first = w.boxes[0];
    TEditAlign* skipped = w.boxes[1];
    TEditAlign* target = w.boxes[2];
    // A changed alignment replaces the hosted editor, which is why the tests ask for editor() at
    // each use rather than keep the pointer across such a call.
    first->setAlignment(taCenter);
    first->setExitOnEnterKey(true);
    skipped->setFocusPolicy(Qt::NoFocus);
    QVERIFY(w.show());
    // The box hands the focus on to its editor through its focus proxy, so it is the editor that
    // is asked for hasFocus().
    first->setFocus(Qt::MouseFocusReason);
    QVERIFY(first->editor()->hasFocus());

    QString seen;
    recordKeyPresses(first, this, seen);
    QSignalSpy exited(first, &TEditAlign::exited);
    QTest::keyClick(first->editor(), Qt::Key_Return);

    // The Tab is posted: the focus moves only once the Enter has been handled.
    QVERIFY(first->editor()->hasFocus());
    // Runs the event loop until the focus has moved, or fails after Qt's waiting time. The checks
    // below depend on it, because the exit happens with this move.
    QTRY_VERIFY(target->editor()->hasFocus());
    QCOMPARE(exited.count(), 1);
    // The expected string holds one null character and is not empty: the hook has to be called
    // exactly once, with the null character that stands for an Enter that types nothing.
    QCOMPARE(seen, QString(QChar()));
    QCOMPARE(first->text(), QStringLiteral("Box 0"));
    // Entered as by Tab: the whole text is selected.
    QCOMPARE(target->selectedText(), QStringLiteral("Box 2"));
}

// Without ExitOnEnterKey and MultiLine, Enter does nothing visible: the focus stays, the text
// stays, and the hook gets a null character for each press. Both the main key and the one on the
// number pad are tried.
void TestEditAlign::singleLineEnterKeepsFocus()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[0];
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);

    QString seen;
    recordKeyPresses(box, this, seen);
    QSignalSpy exited(box, &TEditAlign::exited);
    QTest::keyClick(box->editor(), Qt::Key_Return);
    QTest::keyClick(box->editor(), Qt::Key_Enter);
    // Gives a posted move of the focus the chance to happen, so that the check below would notice
    // one.
    QCoreApplication::processEvents();

    QVERIFY(box->editor()->hasFocus());
    QCOMPARE(exited.count(), 0);
    // Two presses, so two null characters.
    QCOMPARE(seen, QString(2, QChar()));
    QCOMPARE(box->text(), QStringLiteral("Box 0"));
}

// In a multi-line box the hook receives Enter as a carriage return, while text() reports the break
// as CR LF: "ab", Enter and C give "\rc" at the hook and "ab\r\nc" as the text.
void TestEditAlign::multiLineEnterInsertsLineBreak()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[0];
    box->setMultiLine(true);
    box->setText(QStringLiteral("ab"));
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);
    // Fetched after setMultiLine, which swaps the line editor for a QPlainTextEdit; a pointer
    // taken earlier would be to the replaced editor.
    auto* memo = qobject_cast<QPlainTextEdit*>(box->editor());
    QVERIFY(memo);
    // The caret has to stand behind "ab", as the expected text has the break and the c at its end.
    memo->moveCursor(QTextCursor::End);

    QString seen;
    recordKeyPresses(box, this, seen);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_C);
    QCoreApplication::processEvents();

    QCOMPARE(seen, QStringLiteral("\rc"));
    QCOMPARE(box->text(), QStringLiteral("ab\r\nc"));
    QVERIFY(memo->hasFocus());
}

// OldOS hosts a QPlainTextEdit although MultiLine is off. That widget would break the line at
// Enter by itself, so this checks that the box holds the key back and hands the hook a null
// character, as in a line editor.
void TestEditAlign::oldOSHandlesEnterAsSingleLine()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[0];
    box->setOldOS(true);
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);
    QVERIFY(qobject_cast<QPlainTextEdit*>(box->editor()));

    QString seen;
    recordKeyPresses(box, this, seen);
    QTest::keyClick(box->editor(), Qt::Key_Return);
    QCoreApplication::processEvents();

    QCOMPARE(seen, QString(QChar()));
    QCOMPARE(box->text(), QStringLiteral("Box 0"));
    QVERIFY(box->editor()->hasFocus());
}

// What the hook leaves in its argument is what gets typed. Of "1x2.5" the x becomes null and is
// dropped and the point becomes a comma, which leaves "12,5".
void TestEditAlign::keyPressHookCanSuppressCharacter()
{
    BoxWindow w(1);
    TEditAlign* box = w.boxes[0];
    // Empties the box of the "Box 0" that BoxWindow gave it, so the text holds nothing but what is
    // typed here.
    box->setText(QString());
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);
    connect(box, &TEditAlign::keyPress, this, [](QChar& key) {
        if (key == QLatin1Char('x'))
            key = QChar();
        else if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
    });

    QTest::keyClicks(box->editor(), QStringLiteral("1x2.5"));

    QCOMPARE(box->text(), QStringLiteral("12,5"));
}

// The hook's character goes in as the key's own: the key is not sent to the editor a second time.
void TestEditAlign::changedKeyIsTypedWithoutAKeyOfItsOwn()
{
    BoxWindow w(1);
    TEditAlign* box = w.boxes[0];
    box->setText(QString());
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);
    connect(box, &TEditAlign::keyPress, this, [](QChar& key) {
        if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
    });
    // Qt::Key_unknown makes it count every key press. It is declared after the window, so it is
    // destroyed before the editor it watches.
    KeyCount presses(box->editor(), Qt::Key_unknown);

    QTest::keyClicks(box->editor(), QStringLiteral("2.5"));

    QCOMPARE(box->text(), QStringLiteral("2,5"));
    // One press each for 2, the point and 5. A comma sent to the editor as a key of its own would
    // make it four.
    QCOMPARE(presses.count, 3);
}

// Enter moves on as Tab does, without a Tab key of its own reaching the editor.
void TestEditAlign::enterMovesOnWithoutAKeyOfItsOwn()
{
    BoxWindow w(2);
    TEditAlign* first = w.boxes[0];
    first->setExitOnEnterKey(true);
    QVERIFY(w.show());
    first->setFocus(Qt::MouseFocusReason);
    // Watches the editor that is left, as a Tab sent in place of the Enter would arrive there.
    KeyCount tabs(first->editor(), Qt::Key_Tab);

    QTest::keyClick(first->editor(), Qt::Key_Return);

    // Waiting for the focus comes before the count is read: the move is posted, so a count read at
    // once could be zero merely because nothing had happened yet.
    QTRY_VERIFY(w.boxes[1]->editor()->hasFocus());
    QCOMPARE(tabs.count, 0);
}

// The rule behind the rows: each CR is removed together with the one character after it, whatever
// that is. "12\r\n34\r\n56" loses two pairs and becomes "123456", while "a\rbc" loses its b and
// becomes "ac". A CR at the very end goes alone, and an LF without a CR before it is kept.
void TestEditAlign::removeLineBreaks_data()
{
    QTest::addColumn<QString>("multiLineText");
    QTest::addColumn<QString>("joined");

    QTest::newRow("CR LF pairs joined without separator") << QStringLiteral("12\r\n34\r\n56") << QStringLiteral("123456");
    QTest::newRow("CR takes the character after it") << QStringLiteral("a\rbc") << QStringLiteral("ac");
    QTest::newRow("trailing CR removed alone") << QStringLiteral("ab\r") << QStringLiteral("ab");
    QTest::newRow("CR LF then trailing CR") << QStringLiteral("1\r\n2\r") << QStringLiteral("12");
    QTest::newRow("lone LF stays") << QStringLiteral("a\nb") << QStringLiteral("a\nb");
    QTest::newRow("text without breaks unchanged") << QStringLiteral("abc") << QStringLiteral("abc");
}

// Turning MultiLine off is the step that joins the lines; the text read before it shows what the
// joining starts from.
void TestEditAlign::removeLineBreaks()
{
    QFETCH(QString, multiLineText);
    QFETCH(QString, joined);

    TEditAlign box;
    box.setMultiLine(true);
    box.setText(multiLineText);
    // The text has to come back unchanged while the box is multi-line, lone CR and lone LF
    // included. Otherwise a row could pass because the editor had already altered the breaks.
    QCOMPARE(box.text(), multiLineText);
    box.setMultiLine(false);

    QCOMPARE(box.text(), joined);
    QVERIFY(qobject_cast<QLineEdit*>(box.editor()));
}

// The two properties exclude each other, and the one set last wins. ExitOnEnterKey takes the box
// out of multi-line mode, and the line breaks go as they do when MultiLine is turned off directly.
void TestEditAlign::exitOnEnterTurnsMultiLineOff()
{
    TEditAlign box;
    box.setMultiLine(true);
    box.setText(QStringLiteral("12\r\n34"));

    box.setExitOnEnterKey(true);

    QVERIFY(box.exitOnEnterKey());
    QVERIFY(!box.multiLine());
    QCOMPARE(box.text(), QStringLiteral("1234"));
}

// The opposite direction leaves the text alone: breaks are removed when the box leaves multi-line
// mode, not when it enters it, so the CR in "a\rb" and the b after it survive.
void TestEditAlign::multiLineTurnsExitOnEnterOff()
{
    TEditAlign box;
    box.setExitOnEnterKey(true);
    box.setText(QStringLiteral("a\rb"));

    box.setMultiLine(true);

    QVERIFY(box.multiLine());
    QVERIFY(!box.exitOnEnterKey());
    QCOMPARE(box.text(), QStringLiteral("a\rb"));
}

// Each row names a property and a value that differs from its default, since setting the value
// already held re-creates nothing. WordWrap re-creates the editor too, yet by itself it still
// gives a line editor.
void TestEditAlign::recreation_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("multiLineEditor");

    QTest::newRow("Alignment centred") << QByteArray("Alignment") << QVariant::fromValue(taCenter) << false;
    QTest::newRow("Alignment right") << QByteArray("Alignment") << QVariant::fromValue(taRightJustify) << false;
    QTest::newRow("OldOS on") << QByteArray("OldOS") << QVariant(true) << true;
    QTest::newRow("WordWrap on") << QByteArray("WordWrap") << QVariant(true) << false;
}

// Sets up text, colour, read-only state and hint, then changes one property and checks that the
// new editor has taken over what it is asked for. Setting the same value is tried before and after
// the change, and neither may re-create the editor.
void TestEditAlign::recreation()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);
    QFETCH(bool, multiLineEditor);

    TEditAlign box;
    box.setText(QStringLiteral("4,25"));
    box.setColor(QColor(255, 0, 0));
    box.setReadOnly(true);
    box.setToolTip(QStringLiteral("Hinweis"));
    // A QPointer becomes null once the editor is deleted, so a new editor that happens to get the
    // old one's address is not mistaken for the old one.
    const QPointer<QWidget> original = box.editor();

    // Writes back the value just read. setProperty returns false for a name that is not a declared
    // property, so a misspelt row fails here instead of passing unnoticed.
    QVERIFY(box.setProperty(property, box.property(property)));
    QCOMPARE(box.recreateCount(), 0);
    QCOMPARE(box.editor(), original.data());

    QVERIFY(box.setProperty(property, changed));
    QCOMPARE(box.property(property), changed);
    QCOMPARE(box.recreateCount(), 1);
    QVERIFY(box.editor() != original.data());
    QCOMPARE(qobject_cast<QPlainTextEdit*>(box.editor()) != nullptr, multiLineEditor);
    QCOMPARE(box.text(), QStringLiteral("4,25"));
    QCOMPARE(box.color(), QColor(255, 0, 0));
    QCOMPARE(box.editor()->palette().color(QPalette::Base), QColor(255, 0, 0));
    QVERIFY(box.isReadOnly());
    // Read by name because QLineEdit and QPlainTextEdit both have a readOnly property but share no
    // class that declares it.
    QVERIFY(box.editor()->property("readOnly").toBool());
    // The proxy has to be moved to each new editor, or setFocus on the box would no longer reach
    // the place where the user types.
    QCOMPARE(box.focusProxy(), box.editor());
    QCOMPARE(box.editor()->geometry(), box.rect());

    QVERIFY(box.setProperty(property, changed));
    QCOMPARE(box.recreateCount(), 1);
}

// Re-creating the editor under the user's hands must look like nothing happened: the focus passes
// to the new editor without a signal of leaving, clicks still arrive, and Tab and Backtab find the
// box between its neighbours.
void TestEditAlign::recreatedEditorKeepsFocusAndTabPlace()
{
    BoxWindow w(3);
    TEditAlign* middle = w.boxes[1];
    QVERIFY(w.show());
    middle->setFocus(Qt::MouseFocusReason);
    QSignalSpy exited(middle, &TEditAlign::exited);
    QSignalSpy clicked(middle, &TEditAlign::clicked);

    middle->setAlignment(taCenter);

    QVERIFY(middle->editor()->hasFocus());
    QCOMPARE(exited.count(), 0);
    // The mask leaves out the vertical part, since the editor's alignment also carries
    // Qt::AlignVCenter.
    QCOMPARE(qobject_cast<QLineEdit*>(middle->editor())->alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QTest::mouseClick(middle->editor(), Qt::LeftButton, {}, textPoint(middle, 5));
    // The click went to the new editor, so the box has to have hooked itself up to it as it did to
    // the first one.
    QCOMPARE(clicked.count(), 1);

    QTest::keyClick(middle->editor(), Qt::Key_Tab);
    QVERIFY(w.boxes[2]->editor()->hasFocus());
    // The first real departure, and the one exit counted: replacing the editor above added none.
    QCOMPARE(exited.count(), 1);
    QTest::keyClick(w.boxes[2]->editor(), Qt::Key_Backtab);
    QVERIFY(middle->editor()->hasFocus());
    QTest::keyClick(middle->editor(), Qt::Key_Backtab);
    QVERIFY(w.boxes[0]->editor()->hasFocus());
}

// The last two columns are the expected result. The editor has several lines when MultiLine or
// OldOS is on, whatever the alignment, and wrapping shows only in such an editor: WordWrap alone
// leaves a line editor, which has nothing to wrap.
void TestEditAlign::editorFollowsTheProperties_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("oldOS");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<bool>("severalLines");
    QTest::addColumn<bool>("wrapsLines");

    QTest::newRow("defaults: one line") << int(taLeftJustify) << false << false << false << false << false;
    QTest::newRow("centred: one line") << int(taCenter) << false << false << false << false << false;
    QTest::newRow("multi-line, not wrapped") << int(taLeftJustify) << true << false << false << true << false;
    QTest::newRow("old system: several lines") << int(taRightJustify) << false << true << false << true << false;
    QTest::newRow("word wrap alone: one line") << int(taLeftJustify) << false << false << true << false << false;
    QTest::newRow("multi-line centred wrapped") << int(taCenter) << true << false << true << true << true;
}

void TestEditAlign::editorFollowsTheProperties()
{
    QFETCH(int, alignment);
    QFETCH(bool, multiLine);
    QFETCH(bool, oldOS);
    QFETCH(bool, wordWrap);
    QFETCH(bool, severalLines);
    QFETCH(bool, wrapsLines);

    TEditAlign box;
    box.setAlignment(TAlignment(alignment));
    box.setMultiLine(multiLine);
    box.setOldOS(oldOS);
    box.setWordWrap(wordWrap);

    // Taken after the last setter, because each of them can replace the editor.
    auto* const memo = qobject_cast<QPlainTextEdit*>(box.editor());
    QCOMPARE(memo != nullptr, severalLines);
    if (memo)
        QCOMPARE(memo->lineWrapMode() == QPlainTextEdit::WidgetWidth, wrapsLines);
}

// The editor's value joins the horizontal alignment with Qt::AlignVCenter, so a check of the whole
// number also covers the vertical placing.
void TestEditAlign::alignmentGivenAtCreation_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("editorAlignment");

    QTest::newRow("left") << int(taLeftJustify) << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("centred") << int(taCenter) << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("right") << int(taRightJustify) << int(Qt::AlignRight | Qt::AlignVCenter);
}

// An alignment passed to the constructor is built into the first editor, so the count of
// re-creations stays 0, whereas the setter would add one for a new value.
void TestEditAlign::alignmentGivenAtCreation()
{
    QFETCH(int, alignment);
    QFETCH(int, editorAlignment);

    TEditAlign box(nullptr, TAlignment(alignment));
    QCOMPARE(int(box.alignment()), alignment);
    QCOMPARE(box.recreateCount(), 0);
    const auto* lineEdit = qobject_cast<QLineEdit*>(box.editor());
    QVERIFY(lineEdit);
    QCOMPARE(int(lineEdit->alignment()), editorAlignment);

    // Set again, the same alignment changes nothing; another one re-creates the editor as always.
    box.setAlignment(TAlignment(alignment));
    QCOMPARE(box.recreateCount(), 0);
    // Picks a value that differs from the row's own: right for the centred row, centred for the
    // left and right ones.
    box.setAlignment(alignment == taCenter ? taRightJustify : taCenter);
    QCOMPARE(box.recreateCount(), 1);
}

// Selecting on entry takes both conditions: AutoSelect on and OldOS off. The second row leaves
// AutoSelect on to show that OldOS alone prevents it.
void TestEditAlign::tabEntrySelection_data()
{
    QTest::addColumn<bool>("oldOS");
    QTest::addColumn<bool>("autoSelect");
    QTest::addColumn<QString>("selected");

    QTest::newRow("default selects all") << false << true << QStringLiteral("Box 1");
    QTest::newRow("OldOS does not select") << true << true << QString();
    QTest::newRow("AutoSelect off does not select") << false << false << QString();
}

void TestEditAlign::tabEntrySelection()
{
    QFETCH(bool, oldOS);
    QFETCH(bool, autoSelect);
    QFETCH(QString, selected);

    BoxWindow w(2);
    TEditAlign* box = w.boxes[1];
    box->setOldOS(oldOS);
    box->setAutoSelect(autoSelect);
    QVERIFY(w.show());
    // The Tab has to come from the neighbour, so that the box under test is entered by the key and
    // not by a call.
    w.boxes[0]->setFocus(Qt::MouseFocusReason);

    QTest::keyClick(w.boxes[0]->editor(), Qt::Key_Tab);

    QVERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), selected);
}

void TestEditAlign::assistiveTechnologyEntrySelection_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("selected");

    QTest::newRow("an input is selected") << false << QStringLiteral("Box 1");
    QTest::newRow("a result is not") << true << QString();
}

// Entered through assistive technology's focus action, as a screen reader focuses a field, an input selects its
// text as Tab would, and a result does not: leaving it then drops no selection, which a screen reader would tell.
void TestEditAlign::assistiveTechnologyEntrySelection()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, selected);
    BoxWindow w(2);
    TEditAlign* const box = w.boxes[1];
    box->setReadOnly(readOnly);
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::MouseFocusReason);
    // Fetched after setReadOnly and used to the end of the test. Qt deletes an interface with its
    // object, so nothing in between may re-create the editor.
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(box->editor());
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));

    face->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), selected);

    QTest::keyClick(box->editor(), Qt::Key_Backtab);
    QTRY_VERIFY(w.boxes[0]->editor()->hasFocus());
    // Leaving changes the selection in neither case: an input keeps its text selected, and a
    // result still has none.
    QCOMPARE(box->selectedText(), selected);

    // The value is still selected for a copy with the keys.
    face->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QTRY_VERIFY(box->editor()->hasFocus());
    // Ctrl+A has to work in the read-only field as well, since entering it selected nothing.
    QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("Box 1"));
}

// The reasons are stored as int and cast back where they are used. leavingTellsNoSelectionChange
// runs over the same rows, so a row added here is tried there too.
void TestEditAlign::leftFieldKeepsItsSelectionUnseen_data()
{
    QTest::addColumn<int>("reason");

    QTest::newRow("Tab to the next field") << int(Qt::TabFocusReason);
    QTest::newRow("a click elsewhere") << int(Qt::MouseFocusReason);
    QTest::newRow("the menu bar's keyboard mode") << int(Qt::MenuBarFocusReason);
}

// As the system's edit box: the field the user leaves keeps its selection without showing it, and Tab finds it
// selected again.
void TestEditAlign::leftFieldKeepsItsSelectionUnseen()
{
    QFETCH(int, reason);
    BoxWindow w(3);
    TEditAlign* const box = w.boxes[1];
    QVERIFY(w.show());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Box 1"));

    // The focus is set on the editor itself, with the row's reason, so that the field being left
    // loses it for just that reason.
    w.boxes[2]->editor()->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(!box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Box 1"));
    // A picture of the field without the focus but with its selection. It is compared with one
    // taken after the selection is dropped: equal pictures mean that the selection was not
    // painted.
    const QImage kept = box->editor()->grab().toImage();
    auto* const editor = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(editor);
    editor->deselect();
    QCOMPARE(kept, box->editor()->grab().toImage());

    // Shown again as the focus comes back.
    editor->selectAll();
    QTest::keyClick(w.boxes[2]->editor(), Qt::Key_Backtab);
    QTRY_VERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Box 1"));
    QVERIFY(box->editor()->grab().toImage() != kept);
}

// Assistive technology hears of the text selected in the field the focus reaches once more after it has heard of
// the focus, so the selection is what it reads with the field, not news before it.
void TestEditAlign::selectionIsToldAfterTheFocus()
{
#ifdef Q_OS_WIN
    // QSKIP returns from the test, so on Windows nothing below runs.
    QSKIP("On Windows the selection is told once, by Qt, before the focus");
#endif
    if (!HasAccessibilityBridge())
        QSKIP("No accessibility bridge on this platform; accessibility_events_e2e runs this test on X11");
    // The bridge comes up once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    BoxWindow w(2);
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::MouseFocusReason);
    // The old handler is kept so that it can be put back; the record is then emptied, because
    // `told` is shared by all tests of this file.
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordTold);
    told.clear();

    QTest::keyClick(w.boxes[0]->editor(), Qt::Key_Tab);
    QVERIFY(w.boxes[1]->editor()->hasFocus());
    QCOMPARE(w.boxes[1]->selectedText(), QStringLiteral("Box 1"));
    // Both searches run from the end, so a smaller iterator means a later event. For selection,
    // focus, selection the last selection is at 0 and the last focus at 1, which passes. For
    // selection, focus it is 1 against 0, which does not. Without any selection the iterator is
    // rend(), which is not less than the focus either.
    const auto selectionLast = [&w] {
        const std::vector<QAccessible::Event> kinds = ToldAbout(w.boxes[1]->editor());
        const auto focus = std::find(kinds.rbegin(), kinds.rend(), QAccessible::Focus);
        const auto selection = std::find(kinds.rbegin(), kinds.rend(), QAccessible::TextSelectionChanged);
        return focus != kinds.rend() && selection < focus;
    };
    // The second telling may arrive after the key has been handled, so up to a second is allowed.
    // The result is kept in a variable so that the handler is put back before the check can end
    // the test.
    const bool toldAfter = QTest::qWaitFor(selectionLast, 1000);
    QAccessible::installUpdateHandler(previous);
    QVERIFY2(toldAfter, "the selection was not told after the focus");
}

void TestEditAlign::leavingTellsNoSelectionChange_data()
{
    leftFieldKeepsItsSelectionUnseen_data();
}

// The selection a field keeps unseen is no change that assistive technology is told of as the user leaves.
void TestEditAlign::leavingTellsNoSelectionChange()
{
    QFETCH(int, reason);
    if (!HasAccessibilityBridge())
        QSKIP("No accessibility bridge on this platform; accessibility_events_e2e runs this test on X11");
    // The bridge comes up once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    BoxWindow w(2);
    TEditAlign* const box = w.boxes[1];
    QVERIFY(w.show());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QStringLiteral("Box 1"));
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordTold);
    // Empties the record after the entry, as selecting the text on the way in is a change that may
    // be told.
    told.clear();

    // setFocus moves the focus before it returns, so the handler can be removed at once. What is
    // recorded is just what was told during this call.
    w.boxes[0]->editor()->setFocus(Qt::FocusReason(reason));
    QAccessible::installUpdateHandler(previous);

    QVERIFY(!box->editor()->hasFocus());
    const std::vector<QAccessible::Event> kinds = ToldAbout(box->editor());
    // Here -1 is the wanted result: among the events about the field left there is no change of
    // selection.
    QCOMPARE(FirstOf(kinds, QAccessible::TextSelectionChanged), -1);
}

// Without AutoSelectOnMouseEnter a click into the box behaves as in a plain edit field, even
// though entering by Tab would select everything.
void TestEditAlign::clickPlacesCaretByDefault()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[1];
    box->setText(QStringLiteral("Hallo Welt"));
    QVERIFY(w.show());
    // Puts the focus elsewhere first, so that the click is one that enters the box.
    w.boxes[0]->setFocus(Qt::MouseFocusReason);

    QTest::mouseClick(box->editor(), Qt::LeftButton, {}, textPoint(box, 5));

    QVERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QString());
}

// With AutoSelectOnMouseEnter the press brings the focus, and the selection waits for the release.
// Between the two the user can still drag to mark a part, which
// dragSelectionStaysUntilNextPlainClick relies on.
void TestEditAlign::mouseEntrySelectsAtRelease()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[1];
    box->AutoSelectOnMouseEnter = true;
    box->setText(QStringLiteral("Hallo Welt"));
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::MouseFocusReason);

    QTest::mousePress(box->editor(), Qt::LeftButton, {}, textPoint(box, 5));
    QVERIFY(box->editor()->hasFocus());
    QCOMPARE(box->selectedText(), QString());
    QTest::mouseRelease(box->editor(), Qt::LeftButton, {}, textPoint(box, 5));
    QCOMPARE(box->selectedText(), QStringLiteral("Hallo Welt"));

    // Once inside, a click places the caret again.
    QTest::mouseClick(box->editor(), Qt::LeftButton, {}, textPoint(box, 4));
    QCOMPARE(box->selectedText(), QString());
}

// A drag on entry keeps the part the user marked instead of selecting all. The selection of the
// whole text is not lost by that but still due: the next click without a drag brings it.
void TestEditAlign::dragSelectionStaysUntilNextPlainClick()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[1];
    box->AutoSelectOnMouseEnter = true;
    box->setAlignment(taLeftJustify);
    box->setText(QStringLiteral("Hallo Welt und mehr Text"));
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::MouseFocusReason);
    auto* line = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(line);
    // Left-aligned, the text runs far past both points, so the drag covers only part of it.
    const QPoint from(6, line->height() / 2);
    const QPoint to(40, line->height() / 2);

    QTest::mousePress(line, Qt::LeftButton, {}, from);
    QTest::mouseMove(line, to);
    QTest::mouseRelease(line, Qt::LeftButton, {}, to);
    const QString dragged = box->selectedText();
    QVERIFY(!dragged.isEmpty());
    // Makes sure the drag marked a part, since a full selection here would make the last check say
    // nothing.
    QVERIFY(dragged != box->text());

    QTest::mouseClick(line, Qt::LeftButton, {}, to);
    // Differs from mouseEntrySelectsAtRelease, where the entering click had already selected the
    // text and the click after it placed the caret.
    QCOMPARE(box->selectedText(), box->text());
}

// Qt::NoFocus on the box takes its editor out of the Tab order but does not stop the mouse: Tab
// goes from the first box to the third, and a click still gives the middle one the focus.
void TestEditAlign::noTabStopIsSkippedButClickable()
{
    BoxWindow w(3);
    TEditAlign* noStop = w.boxes[1];
    noStop->setFocusPolicy(Qt::NoFocus);
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::MouseFocusReason);

    QTest::keyClick(w.boxes[0]->editor(), Qt::Key_Tab);
    QVERIFY(w.boxes[2]->editor()->hasFocus());

    QTest::mouseClick(noStop->editor(), Qt::LeftButton, {}, textPoint(noStop, 5));
    QVERIFY(noStop->editor()->hasFocus());
}

// The signal means leaving for another field of the same window. Switching to another window and
// back takes the focus from the editor and returns it, and both have to stay silent.
void TestEditAlign::exitNotOnWindowDeactivation()
{
    BoxWindow w(2);
    TEditAlign* box = w.boxes[0];
    QVERIFY(w.show());
    box->setFocus(Qt::MouseFocusReason);
    QSignalSpy exited(box, &TEditAlign::exited);

    // Has no parent, so it is a window of its own and activating it deactivates the one with the
    // boxes.
    QWidget other;
    other.resize(100, 50);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(exited.count(), 0);

    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QVERIFY(box->editor()->hasFocus());
    QCOMPARE(exited.count(), 0);

    QTest::mouseClick(w.boxes[1]->editor(), Qt::LeftButton, {}, textPoint(w.boxes[1], 5));
    // The click on the neighbour is the first real exit, so the count goes from 0 to 1 here.
    QCOMPARE(exited.count(), 1);
}

void TestEditAlign::clickAndDoubleClickSignals()
{
    BoxWindow w(1);
    TEditAlign* box = w.boxes[0];
    QVERIFY(w.show());
    QSignalSpy clicked(box, &TEditAlign::clicked);
    QSignalSpy doubleClicked(box, &TEditAlign::doubleClicked);

    QTest::mouseClick(box->editor(), Qt::LeftButton, {}, textPoint(box, 5));
    QCOMPARE(clicked.count(), 1);

    // A double click is one click followed by the double click, as the first release is a click.
    QTest::mouseDClick(box->editor(), Qt::LeftButton, {}, textPoint(box, 6));
    QCOMPARE(doubleClicked.count(), 1);
    // One from the single click and one from the first half of the double click; the release that
    // ends the double click adds none.
    QCOMPARE(clicked.count(), 2);
}

void TestEditAlign::colorAndCursorReachTheEditor()
{
    TEditAlign box;
    // Read before the colour is set, to compare with afterwards: setColor changes the background
    // (Base) and has to leave the text colour alone.
    const QColor windowText = box.editor()->palette().color(QPalette::Text);
    box.setColor(QColor(0, 255, 0));
    box.setCursor(Qt::PointingHandCursor);

    QCOMPARE(box.color(), QColor(0, 255, 0));
    QCOMPARE(box.editor()->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(box.editor()->palette().color(QPalette::Text), windowText);
    QCOMPARE(box.editor()->cursor().shape(), Qt::PointingHandCursor);

    // Replaces the line editor with a QPlainTextEdit, so the checks below show that colour and
    // cursor are handed to a new editor as well.
    box.setOldOS(true);
    auto* memo = qobject_cast<QPlainTextEdit*>(box.editor());
    QVERIFY(memo);
    // In a QPlainTextEdit the mouse is over the viewport, a child widget with a cursor of its own,
    // so that is where the box's cursor has to be set.
    QCOMPARE(memo->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(0, 255, 0));
}

// Four ways to get a new editor, each with a value that differs from the default.
// descriptionReachesTheEditor runs over the same rows.
void TestEditAlign::nameAndHintReachTheEditor_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");

    QTest::newRow("Alignment re-creates a line editor") << QByteArray("Alignment") << QVariant::fromValue(taCenter);
    QTest::newRow("OldOS re-creates a multi-line editor") << QByteArray("OldOS") << QVariant(true);
    QTest::newRow("MultiLine swaps the editor") << QByteArray("MultiLine") << QVariant(true);
    QTest::newRow("WordWrap re-creates a line editor") << QByteArray("WordWrap") << QVariant(true);
}

void TestEditAlign::nameAndHintReachTheEditor()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);

    // Asks the interface rather than the widget's property, so the test sees what a screen reader
    // would be given by the factories installed in initTestCase.
    const auto name = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    const auto hint = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
    };
    TEditAlign box;
    box.setAccessibleName(QStringLiteral("Frequenz [MHz]"));
    box.setToolTip(QStringLiteral("Doppelklick für 0 dB"));
#ifndef Q_OS_WIN
    // On Windows the box is a pane without name or description; its editor carries them.
    QCOMPARE(name(&box), QStringLiteral("Frequenz [MHz]"));
#endif
    QCOMPARE(name(box.editor()), QStringLiteral("Frequenz [MHz]"));
    // No accessible description is set in this test, so the tool tip is what the editor gives as
    // its description.
    QCOMPARE(hint(box.editor()), QStringLiteral("Doppelklick für 0 dB"));

    const QPointer<QWidget> original = box.editor();
    QVERIFY(box.setProperty(property, changed));
    // Confirms that the row really brought a new editor; without that, the two checks after it
    // would repeat the earlier ones.
    QVERIFY(box.editor() != original.data());
    QCOMPARE(name(box.editor()), QStringLiteral("Frequenz [MHz]"));
    QCOMPARE(hint(box.editor()), QStringLiteral("Doppelklick für 0 dB"));

    // Renaming and a new hint after the re-creation reach the editor now in place.
    box.setAccessibleName(QStringLiteral("Abstand Störquelle [m]"));
    box.setToolTip(QStringLiteral("Doppelklick für Dipol (2,15 dBi)"));
#ifndef Q_OS_WIN
    // On Windows the box is a pane without name or description; its editor carries them.
    QCOMPARE(name(&box), QStringLiteral("Abstand Störquelle [m]"));
#endif
    QCOMPARE(name(box.editor()), QStringLiteral("Abstand Störquelle [m]"));
    QCOMPARE(hint(box.editor()), QStringLiteral("Doppelklick für Dipol (2,15 dBi)"));
}

void TestEditAlign::programTextShowsItsFirstCharacter_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("focused");

    QTest::newRow("centred") << int(taCenter) << false;
    QTest::newRow("centred with the focus") << int(taCenter) << true;
    QTest::newRow("left") << int(taLeftJustify) << false;
    QTest::newRow("right") << int(taRightJustify) << false;
}

// Text set by the program has to be shown from its beginning, whatever the alignment and with or
// without the focus, even when it is too wide. The caret at position 0 serves as the probe for
// where the first character is drawn.
void TestEditAlign::programTextShowsItsFirstCharacter()
{
    QFETCH(int, alignment);
    QFETCH(bool, focused);

    BoxWindow window(2);
    TEditAlign* const box = window.boxes[0];
    box->setAlignment(TAlignment(alignment));
    // Narrows the box from 200 to 60, so that the long text below cannot fit.
    box->resize(60, 24);
    QVERIFY(window.show());
    if (focused) {
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->editor()->hasFocus());
    }

    const QString wide = QStringLiteral("35790134,0 µV/m and more digits than the box can hold");
    box->setText(wide);
    auto* editor = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(editor);
    // A precondition of the test: a text that fits would show its first character in any case.
    QVERIFY(editor->fontMetrics().horizontalAdvance(wide) > editor->width());
    // Painting settles the scroll position; the caret before the first character then stands at the box's
    // left text margin.
    editor->grab();
    QCOMPARE(editor->cursorPosition(), 0);
    // The rectangle is in the editor's own coordinates. A negative x would mean that the text is
    // scrolled off to the left; in an editor 60 wide the accepted range is from 0 to below 15.
    const QRect firstCharacter = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY2(firstCharacter.center().x() >= 0 && firstCharacter.center().x() < editor->width() / 4,
             qPrintable(QStringLiteral("first character at x %1").arg(firstCharacter.center().x())));
    QCOMPARE(box->text(), wide);
}

// The counterpart of programTextShowsItsFirstCharacter: moving the caret to the front is for text
// set by the program. While the user types in a box that is too narrow, the caret has to stay
// behind the last character.
void TestEditAlign::typingKeepsTheCaretAfterTheTypedText()
{
    BoxWindow window(2);
    TEditAlign* const box = window.boxes[0];
    box->resize(60, 24);
    QVERIFY(window.show());
    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->editor()->hasFocus());
    auto* editor = qobject_cast<QLineEdit*>(box->editor());
    QVERIFY(editor);
    // Entering by Tab selected "Box 0", and the first digit would replace it. End drops the
    // selection and puts the caret behind the text.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("123456789012345678901234567890"));
    QCOMPARE(box->text(), QStringLiteral("Box 0123456789012345678901234567890"));
    // Five characters of "Box 0" and thirty typed ones put the caret at 35.
    QCOMPARE(editor->cursorPosition(), box->text().size());
}

void TestEditAlign::descriptionReachesTheEditor_data()
{
    nameAndHintReachTheEditor_data();
}

// Does for an accessible description what nameAndHintReachTheEditor does for the name and the tool
// tip: it is there at once, survives a new editor, and a later change reaches the editor then in
// place.
void TestEditAlign::descriptionReachesTheEditor()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);

    const auto description = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
    };
    TEditAlign box;
    box.setAccessibleDescription(QStringLiteral("Grenzwert eingehalten"));
#ifndef Q_OS_WIN
    // On Windows the box is a pane without name or description; its editor carries them.
    QCOMPARE(description(&box), QStringLiteral("Grenzwert eingehalten"));
#endif
    QCOMPARE(description(box.editor()), QStringLiteral("Grenzwert eingehalten"));

    QVERIFY(box.setProperty(property, changed));
    QCOMPARE(description(box.editor()), QStringLiteral("Grenzwert eingehalten"));
    box.setAccessibleDescription(QStringLiteral("Kein Ergebnis"));
#ifndef Q_OS_WIN
    // On Windows the box is a pane without name or description; its editor carries them.
    QCOMPARE(description(&box), QStringLiteral("Kein Ergebnis"));
#endif
    QCOMPARE(description(box.editor()), QStringLiteral("Kein Ergebnis"));
}

// The press action is listed while a click would have an effect: something is connected to clicked
// and the box is enabled. The list is asked anew each time, as connecting or disabling changes it.
void TestEditAlign::pressIsOfferedWhereAClickActs()
{
    const auto actions = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->actionInterface()->actionNames();
    };
    const QString press = QAccessibleActionInterface::pressAction();
    TEditAlign box;
    QVERIFY(!actions(&box).contains(press));
    QObject receiver;
    // The empty lambda is enough, because what counts is that a receiver is connected and not what
    // it does.
    QObject::connect(&box, &TEditAlign::clicked, &receiver, [] {});
    QVERIFY(actions(&box).contains(press));
    box.setEnabled(false);
    QVERIFY(!actions(&box).contains(press));
}

void TestEditAlign::pressStandsForAClick_data()
{
    QTest::addColumn<bool>("autoSelectOnMouseEnter");
    QTest::addColumn<QString>("selected");
    QTest::newRow("caret placed as by a plain click") << false << "";
    QTest::newRow("whole text selected as by an entering click") << true << "Box 1";
}

// Pressing through assistive technology has to do what the mouse does: move the focus, make the
// other box report its exit, place the caret or select according to AutoSelectOnMouseEnter, and
// emit clicked once.
void TestEditAlign::pressStandsForAClick()
{
    QFETCH(bool, autoSelectOnMouseEnter);
    BoxWindow w(2);
    TEditAlign* const pressed = w.boxes[1];
    // Like the receiver-level fields: no tab stop, reached by a click.
    pressed->setFocusPolicy(Qt::ClickFocus);
    pressed->AutoSelectOnMouseEnter = autoSelectOnMouseEnter;
    QVERIFY(w.show());
    w.boxes[0]->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.boxes[0]->editor()->hasFocus());
    QSignalSpy exited(w.boxes[0], &TEditAlign::exited);
    QSignalSpy clicked(pressed, &TEditAlign::clicked);

    // The interface is that of the box and not of its editor, as the box is what offers the press
    // action.
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(pressed);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Posted, so that a dialog the click opens does not hold up the caller.
    QCOMPARE(clicked.count(), 0);
    QTRY_COMPARE(clicked.count(), 1);
    // The focus moved from the first box within the window, which counts as leaving it, just as
    // with a click of the mouse.
    QCOMPARE(exited.count(), 1);
    QVERIFY(pressed->editor()->hasFocus());
    QTEST(pressed->selectedText(), "selected");

    // Pressed again while it has the focus: one more click, nothing left.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 2);
    QCOMPARE(exited.count(), 1);
}

void TestEditAlign::unreadableMarkKeepsTheDescription_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("changed");

    QTest::newRow("Alignment re-creates the editor") << QByteArray("Alignment") << QVariant::fromValue(taCenter);
    QTest::newRow("OldOS re-creates it as a memo") << QByteArray("OldOS") << QVariant(true);
}

// While the mark is set, the reason takes the place of the description on both box and editor. The
// box remembers the description meanwhile and gives it back when the mark is cleared.
void TestEditAlign::unreadableMarkKeepsTheDescription()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, changed);

    TEditAlign box;
    box.resize(81, 21);
    box.setAccessibleDescription(QStringLiteral("Hinweis"));
    box.markUnreadable(QStringLiteral("Nicht lesbar: „7.1“"));
    QVERIFY(box.isMarkedUnreadable());
    // The presence of a graphics effect is how the test recognises the visible part of the mark on
    // an editor.
    QVERIFY(box.editor()->graphicsEffect());
    QCOMPARE(box.editor()->accessibleDescription(), QStringLiteral("Nicht lesbar: „7.1“"));
    // A description set while marked waits behind the reason.
    box.setAccessibleDescription(QStringLiteral("Neuer Hinweis"));
    QCOMPARE(box.accessibleDescription(), QStringLiteral("Nicht lesbar: „7.1“"));

    // A new editor carries the mark too.
    QVERIFY(box.setProperty(property, changed));
    QCOMPARE(box.recreateCount(), 1);
    QVERIFY(box.editor()->graphicsEffect());
    QCOMPARE(box.editor()->accessibleDescription(), QStringLiteral("Nicht lesbar: „7.1“"));

    box.clearUnreadableMark();
    QVERIFY(!box.isMarkedUnreadable());
    QVERIFY(!box.editor()->graphicsEffect());
    // What comes back is the description set last, during the marking, and not the "Hinweis" from
    // before it.
    QCOMPARE(box.accessibleDescription(), QStringLiteral("Neuer Hinweis"));
    QCOMPARE(box.editor()->accessibleDescription(), QStringLiteral("Neuer Hinweis"));
}

// The expected tool tip is the reason alone or, where the box has a hint, the reason, a line break
// and the hint.
void TestEditAlign::unreadableMarkIsSeenInTheToolTip_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("marked");

    QTest::newRow("without a hint") << "" << "Nicht lesbar: „7.1“, das Dezimaltrennzeichen ist hier „,“";
    QTest::newRow("before the hint") << "Doppelklick für 0 dB"
                                     << "Nicht lesbar: „7.1“, das Dezimaltrennzeichen ist hier „,“\n"
                                        "Doppelklick für 0 dB";
}

// The reason a screen reader hears in the description is what the mouse shows over the field.
void TestEditAlign::unreadableMarkIsSeenInTheToolTip()
{
    QFETCH(QString, hint);
    TEditAlign box;
    box.resize(81, 21);
    box.setToolTip(hint);
    box.markUnreadable(QStringLiteral("Nicht lesbar: „7.1“, das Dezimaltrennzeichen ist hier „,“"));
    // Compares with the column "marked" of the current row and names the column if it fails.
    QTEST(box.editor()->toolTip(), "marked");

    // A new editor shows it too, and a hint set while marked waits behind the reason.
    QVERIFY(box.setProperty("Alignment", QVariant::fromValue(taRightJustify)));
    QTEST(box.editor()->toolTip(), "marked");

    box.clearUnreadableMark();
    // Clearing the mark has to leave the hint alone, without the reason or the line break, on the
    // editor created while the mark was set.
    QCOMPARE(box.editor()->toolTip(), hint);
}

// The editor's focus action carries the box's key only while the key enters the box rather than clicking it.
void TestEditAlign::editorKeyFollowsTheClick()
{
    // Looks up the editor and its interface at each call, because changing the alignment below
    // replaces both.
    const auto binding = [](const TEditAlign& box) {
        QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(box.editor());
        return face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::setFocusAction());
    };
    TEditAlign box;
    box.setShortcut(QKeySequence(Qt::Key_F6));
    QCOMPARE(binding(box), QStringList{QStringLiteral("F6")});

    QObject receiver;
    // The connection is kept so that it can be cut again below; with a receiver for clicked the
    // key stands for a click, and the editor stops claiming it.
    const QMetaObject::Connection click = connect(&box, &TEditAlign::clicked, &receiver, [] {});
    QCOMPARE(binding(box), QStringList{});
    // A new editor knows it too.
    QVERIFY(box.setProperty("Alignment", QVariant::fromValue(taRightJustify)));
    QCOMPARE(binding(box), QStringList{});

    disconnect(click);
    // Cutting the connection gives the key back to the editor, so the box has to follow
    // disconnecting as well as connecting.
    QCOMPARE(binding(box), QStringList{QStringLiteral("F6")});
    box.setShortcut(QKeySequence());
    // Without a shortcut the list is empty; it does not hold an empty entry.
    QCOMPARE(binding(box), QStringList{});
}

// Supplies main(), which creates the application object and runs the tests. The include after it
// brings in the moc output, needed here because a class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(TestEditAlign)
#include "tst_editalign.moc"
