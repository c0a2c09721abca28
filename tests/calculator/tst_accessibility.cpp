// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the program's accessible interfaces as installed at start, and the canaries of its workarounds: each
// canary fails on the day Qt itself behaves as the workaround makes it behave, and the workaround can go.
#include "accessibility.h"
#include "accessiblecombobox.h"
#include "accessibleeditalign.h"
#include "accessiblelineedit.h"
#include "announcer.h"
#include "editalign.h"
#include "limittable.h"
#include "logmemo.h"
#include "schutsevgw.h"
#include "valuelineedit.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaEnum>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>

#include <algorithm>

namespace {

QAccessibleInterface* FaceOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Where two characters of a plain-text edit of three lines show, as assistive technology is told.
struct LinePlaces {
    QRect first;
    QRect third;
};

LinePlaces PlacesOfLines(QPlainTextEdit& memo)
{
    memo.setPlainText(QStringLiteral("a\nb\nc"));
    memo.resize(200, 120);
    memo.show();
    if (!QTest::qWaitForWindowExposed(&memo))
        return {};
    QAccessibleTextInterface* const text = FaceOf(&memo)->textInterface();
    if (!text)
        return {};
    return {text->characterRect(0), text->characterRect(4)};
}

// The kinds of event assistive technology is told, in order, about one object.
QObject* toldAbout = nullptr;
QList<QAccessible::Event> toldKinds;

void RecordTold(QAccessibleEvent* event)
{
    if (event->object() == toldAbout)
        toldKinds << event->type();
}

// Shows `window`, waits until it is active and gives `focused` the focus; whether all of that happened.
bool ShowActiveWithFocus(QWidget& window, QWidget* focused)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    focused->setFocus(Qt::MouseFocusReason);
    return focused->hasFocus();
}

// Two plain line edits in a shown, active window; the first has the focus.
struct TwoLineEdits {
    QWidget window;
    QLineEdit* first = new QLineEdit(QStringLiteral("14,2"), &window);
    QLineEdit* second = new QLineEdit(QStringLiteral("2,15"), &window);

    bool show()
    {
        second->move(0, 30);
        return ShowActiveWithFocus(window, first);
    }
};

// A line edit, then an editable combo box with the given text field, in a shown, active window; the line edit has
// the focus.
struct LineEditAndBox {
    QWidget window;
    QLineEdit* first = new QLineEdit(QStringLiteral("14,2"), &window);
    QComboBox* box = new QComboBox(&window);

    explicit LineEditAndBox(QLineEdit* field)
    {
        box->setEditable(true);
        box->setLineEdit(field);
        box->addItems({QStringLiteral("S9"), QStringLiteral("S9+10 dB")});
        box->setAccessibleName(QStringLiteral("S-Wert"));
        box->move(0, 30);
    }

    bool show() { return ShowActiveWithFocus(window, first); }
};

// The objects assistive technology is told of, in order, with the kind of event.
struct Told {
    QAccessible::Event kind;
    QObject* object;
};
QList<Told> toldAll;

void RecordAll(QAccessibleEvent* event)
{
    toldAll.append({event->type(), event->object()});
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt's own interfaces, before the program installs its own.
    void qtNamesTheComboBoxByItsText();
    void qtLineEditSplitsAttributeRuns();
    void qtLineEditPadsAnInsertionPastTheEnd();
    void qtLineEditOffersReadOnlyTextForWriting();
    void qtPlainTextEditPutsEveryLineOnOne();
    void qtLineEditSelectsBeforeItsFocusIsTold();
    void qtLineEditDropsItsSelectionWhenLeft();
    void qtTellsTheFocusOfAComboBoxFieldAsTheBoxs();
    void qtHasNoAnnouncement();
    void qtDescribesAPlainTopLevelWidgetAsAClientArea();
    void qtTextEditWarnsAtAnOffsetBeyondItsText();

    // Then the program's, installed as at start.
    void installedInterfacesAnswer();
    void limitTableAnswersBeyondItsText_data();
    void limitTableAnswersBeyondItsText();
    void comboBoxFieldSelectionIsTheBoxs();
    void comboBoxFieldTellsItsSelectionOnTheBox();
};

void TestAccessibility::qtNamesTheComboBoxByItsText()
{
#ifndef Q_OS_UNIX
    QSKIP("Qt names a combo box by its accessible name on this system; the workaround is for Linux");
#endif
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("S9"));
    box.setAccessibleName(QStringLiteral("S-Wert"));
    QVERIFY(FaceOf(&box));
    QVERIFY2(FaceOf(&box)->text(QAccessible::Name) != QStringLiteral("S-Wert"),
             "Qt names the combo box by its accessible name now: AccessibleComboBox can go");
}

void TestAccessibility::qtLineEditSplitsAttributeRuns()
{
    QLineEdit field(QStringLiteral("3,65"));
    QAccessibleTextInterface* const text = FaceOf(&field)->textInterface();
    QVERIFY(text);
    int start = -1;
    int end = -1;
    text->attributes(1, &start, &end);
    QVERIFY2(end - start < 4, "Qt's line edit gives its whole text as one run now: that part of "
                              "AccessibleLineEdit can go");
}

void TestAccessibility::qtLineEditPadsAnInsertionPastTheEnd()
{
    QLineEdit field(QStringLiteral("10"));
    QAccessibleEditableTextInterface* const editable = FaceOf(&field)->editableTextInterface();
    QVERIFY(editable);
    editable->insertText(20, QStringLiteral("7"));
    QVERIFY2(field.text().size() > 3, "Qt's line edit pads an insertion past the end no longer: the offsets "
                                      "AccessibleLineEdit keeps within the text are Qt's too");
}

void TestAccessibility::qtLineEditOffersReadOnlyTextForWriting()
{
    QLineEdit field(QStringLiteral("17,5 dB"));
    field.setReadOnly(true);
    QVERIFY2(FaceOf(&field)->editableTextInterface(), "Qt's read-only line edit offers no editable text now: "
                                                      "AccessibleLineEdit need not withhold it");
}

void TestAccessibility::qtPlainTextEditPutsEveryLineOnOne()
{
    QPlainTextEdit memo;
    const LinePlaces places = PlacesOfLines(memo);
    QVERIFY(places.first.isValid() && places.third.isValid());
    QVERIFY2(places.first.top() == places.third.top(), "Qt tells where each line of a plain-text edit shows now: "
                                                       "LogMemo's interface can go");
}

void TestAccessibility::qtLineEditSelectsBeforeItsFocusIsTold()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No accessibility bridge on this platform; accessibility_events_e2e runs this canary on X11");
    // The bridge comes up once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    TwoLineEdits edits;
    QVERIFY(edits.show());
    toldAbout = edits.second;
    toldKinds.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordTold);
    QTest::keyClick(edits.first, Qt::Key_Tab);
    QAccessible::installUpdateHandler(previous);
    QVERIFY(edits.second->hasFocus());
    const qsizetype focus = toldKinds.indexOf(QAccessible::Focus);
    const qsizetype selection = toldKinds.indexOf(QAccessible::TextSelectionChanged);
    QVERIFY(focus >= 0 && selection >= 0);
    QVERIFY2(selection < focus, "Qt tells a line edit's focus before the selection it is entered with now: "
                                "ValueLineEdit need not tell its focus first");
}

void TestAccessibility::qtLineEditDropsItsSelectionWhenLeft()
{
    TwoLineEdits edits;
    QVERIFY(edits.show());
    edits.first->selectAll();
    QTest::keyClick(edits.first, Qt::Key_Tab);
    QVERIFY(edits.second->hasFocus());
    QVERIFY2(!edits.first->hasSelectedText(), "Qt's line edit keeps its selection when the focus leaves now: "
                                              "ValueLineEdit need not keep it itself");
}

void TestAccessibility::qtTellsTheFocusOfAComboBoxFieldAsTheBoxs()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No accessibility bridge on this platform; accessibility_canaries_e2e runs this canary on X11");
    // The bridge comes up once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    LineEditAndBox widgets(new QLineEdit);
    QVERIFY(widgets.show());
    toldAll.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordAll);
    QTest::keyClick(widgets.first, Qt::Key_Tab);
    QAccessible::installUpdateHandler(previous);
    QVERIFY(widgets.box->lineEdit()->hasFocus());
    const auto told = [](QAccessible::Event kind, QObject* object) {
        return std::any_of(toldAll.cbegin(), toldAll.cend(),
                           [&](const Told& event) { return event.kind == kind && event.object == object; });
    };
    QVERIFY(told(QAccessible::TextSelectionChanged, widgets.box->lineEdit()));
    QVERIFY2(told(QAccessible::Focus, widgets.box) && !told(QAccessible::Focus, widgets.box->lineEdit()),
             "Qt tells the focus of a combo box's field as the field's own now: ValueLineEdit need not tell the "
             "field's selection on the box");
}

void TestAccessibility::qtHasNoAnnouncement()
{
    const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
    QVERIFY(events.isValid());
    QVERIFY2(events.keyToValue("Announcement") == -1, "Qt sends announcements of its own now: the announcer's "
                                                      "notification can give way to them");
}

void TestAccessibility::qtDescribesAPlainTopLevelWidgetAsAClientArea()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Grenzwerte nach SchuTSEV"));
    QVERIFY(FaceOf(&window));
    QVERIFY2(FaceOf(&window)->role() != QAccessible::Window,
             "Qt describes a top-level widget as a window now: the chart window's interface can go");
}

void TestAccessibility::qtTextEditWarnsAtAnOffsetBeyondItsText()
{
    QTextEdit table;
    table.setPlainText(QStringLiteral("a\nb"));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QAccessibleTextInterface* const text = FaceOf(&table)->textInterface();
    QVERIFY(text);
    // Fails, with the message missing, on the day Qt answers an offset beyond the text quietly: the chart's
    // table can go back to Qt's own interface.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QTextCursor::setPosition: Position '\\d+' "
                                                                         "out of range$")));
    int start = 0;
    int end = 0;
    text->textAtOffset(text->characterCount() + 10, QAccessible::WordBoundary, &start, &end);
}

void TestAccessibility::installedInterfacesAnswer()
{
    InstallAccessibility();
    // Installing again changes nothing.
    InstallAccessibility();

    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("S9"));
    box.setAccessibleName(QStringLiteral("S-Wert"));
    QCOMPARE(FaceOf(&box)->text(QAccessible::Name), QStringLiteral("S-Wert"));

    ValueLineEdit field;
    field.setText(QStringLiteral("3,65"));
    int start = -1;
    int end = -1;
    FaceOf(&field)->textInterface()->attributes(1, &start, &end);
    QCOMPARE(end - start, 4);

    TEditAlign edit;
    QVERIFY(dynamic_cast<AccessibleEditAlign*>(FaceOf(&edit)));
    QVERIFY(dynamic_cast<AccessibleLineEdit*>(FaceOf(edit.editor())));

    LogMemo memo;
    const LinePlaces places = PlacesOfLines(memo);
    QVERIFY(places.first.isValid() && places.third.isValid());
    QVERIFY(places.third.top() > places.first.top());

    QWidget window;
    Announcer announcer(&window);
    QCOMPARE(FaceOf(&announcer)->role(), QAccessible::Notification);

    TFormSchuTSEV chart;
    QCOMPARE(FaceOf(&chart)->role(), QAccessible::Window);
    QVERIFY(FaceOf(chart.Memo1)->textInterface());
}

void TestAccessibility::limitTableAnswersBeyondItsText_data()
{
    QTest::addColumn<int>("beyond");

    QTest::newRow("just past the end") << 1;
    QTest::newRow("far past the end") << 500;
    QTest::newRow("before the start") << -3;
}

void TestAccessibility::limitTableAnswersBeyondItsText()
{
    QFETCH(int, beyond);
    InstallAccessibility();
    TFormSchuTSEV chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QAccessibleTextInterface* const text = FaceOf(chart.Memo1)->textInterface();
    QVERIFY(text);
    const int count = text->characterCount();
    QVERIFY(count > 0);
    const int offset = beyond < 0 ? beyond : count + beyond;
    // Every question at the offset, as a screen reader's review asks them; none may put a text cursor outside the
    // text, which Qt reports on the error output.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QTextCursor::")));
    QVERIFY(text->characterRect(offset).isEmpty());
    int start = 0;
    int end = 0;
    for (const QAccessible::TextBoundaryType boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary}) {
        QCOMPARE(text->textAtOffset(offset, boundary, &start, &end), QString());
        text->textBeforeOffset(offset, boundary, &start, &end);
        QCOMPARE(text->textAfterOffset(offset, boundary, &start, &end), QString());
    }
    text->attributes(offset, &start, &end);
    QCOMPARE(text->text(offset, offset + 5), QString());
    text->scrollToSubstring(offset, offset + 5);
    text->setCursorPosition(offset);
    QVERIFY(text->cursorPosition() >= 0 && text->cursorPosition() <= count);
    text->setSelection(0, offset, offset + 5);
    text->selection(0, &start, &end);
    QVERIFY(start >= 0 && end <= count);
    // Inside the text the table answers as Qt's own text edit does: a row, without the break that ends it.
    const QString firstRow = chart.Memo1->document()->firstBlock().text();
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), firstRow);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(firstRow.size()));
    const QString secondRow = chart.Memo1->document()->firstBlock().next().text();
    QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), secondRow);
    QCOMPARE(start, int(firstRow.size()) + 1);
    QVERIFY(!text->characterRect(0).isEmpty());
}

// A screen reader follows the box, which holds the focus for its field: the box tells the field's selection, and
// the field tells none of its own, so that no selection is read as news of another object.
void TestAccessibility::comboBoxFieldSelectionIsTheBoxs()
{
#ifdef Q_OS_WIN
    QSKIP("UI Automation is told the field's selection as Qt tells it");
#endif
    InstallAccessibility();
    LineEditAndBox widgets(new ValueLineEdit);
    QVERIFY(widgets.show());
    QLineEdit* const field = widgets.box->lineEdit();
    field->selectAll();
    QVERIFY(field->hasSelectedText());

    QAccessibleTextInterface* const boxText = FaceOf(widgets.box)->textInterface();
    QAccessibleTextInterface* const fieldText = FaceOf(field)->textInterface();
    QVERIFY(boxText && fieldText);
    QCOMPARE(fieldText->selectionCount(), 0);
    int start = -1;
    int end = -1;
    fieldText->selection(0, &start, &end);
    QCOMPARE(end - start, 0);
    QCOMPARE(boxText->selectionCount(), 1);
    boxText->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(field->text().size()));

    // A field of its own tells its selection itself.
    ValueLineEdit alone;
    alone.setText(QStringLiteral("10"));
    alone.selectAll();
    QCOMPARE(FaceOf(&alone)->textInterface()->selectionCount(), 1);
}

// Entered with Tab, the box's field tells its selection on the box as well, the last time after the box's focus.
void TestAccessibility::comboBoxFieldTellsItsSelectionOnTheBox()
{
#ifdef Q_OS_WIN
    QSKIP("On Windows the selection is told once, by Qt, before the focus");
#endif
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("No accessibility bridge on this platform; accessibility_box_events_e2e runs this test on X11");
    // The bridge comes up once it has reached the accessibility bus.
    QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
    InstallAccessibility();
    LineEditAndBox widgets(new ValueLineEdit);
    QVERIFY(widgets.show());
    QLineEdit* const field = widgets.box->lineEdit();
    toldAll.clear();
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordAll);
    QTest::keyClick(widgets.first, Qt::Key_Tab);
    QVERIFY(field->hasFocus());
    QVERIFY(field->hasSelectedText());
    // The selection told after the focus comes with the next turn of the event loop.
    const auto selectionLast = [&widgets] {
        qsizetype focus = -1;
        qsizetype selection = -1;
        for (qsizetype i = 0; i < toldAll.size(); ++i) {
            if (toldAll[i].kind == QAccessible::Focus && toldAll[i].object == widgets.box)
                focus = i;
            if (toldAll[i].kind == QAccessible::TextSelectionChanged && toldAll[i].object == widgets.box)
                selection = i;
        }
        return focus >= 0 && selection > focus;
    };
    const bool toldAfter = QTest::qWaitFor(selectionLast, 1000);
    QAccessible::installUpdateHandler(previous);
    QVERIFY2(toldAfter, "the box's selection was not told after its focus");
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
