// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the combo box as assistive technology sees it: named by its accessible name, its text as value.
#include "accessiblecombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// Queries the accessible interface of real QComboBox objects and compares what it reports with the
// state of the widget. initTestCase installs the factory first, and each test then builds its own
// box and asks QAccessible for its interface. The tests cover name, value and children, the
// actions that open and close the list, and the text interface. Tests that need screen positions
// or a popup show the box and wait until it is exposed.
class TestAccessibleComboBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nameAndValue_data();
    void nameAndValue();
    void nameSetAfterTheInterfaceCounts();
    void pressOpensAndClosesTheList();
    void textIsWhatTheFieldShows_data();
    void textIsWhatTheFieldShows();
};

void TestAccessibleComboBox::initTestCase()
{
    // Runs once before the test functions, so the boxes they query are offered to this factory.
    // Without it the tests would examine Qt's own combo box interface.
    QAccessible::installFactory(AccessibleComboBox::Create);
}

void TestAccessibleComboBox::nameAndValue_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("children");
    // The child count follows from the kind of box: the list view is always child 0, and an
    // editable box adds its line edit as child 1.
    QTest::newRow("editable, named") << true << "S-Wert" << "S-Wert" << 2;
    QTest::newRow("fixed list, named") << false << "S-Wert" << "S-Wert" << 1;
    // An empty accessible name counts as none, so the name falls back to the current text.
    QTest::newRow("editable, unnamed: named after its text") << true << "" << "S9" << 2;
    QTest::newRow("fixed list, unnamed: named after its text") << false << "" << "S9" << 1;
}

void TestAccessibleComboBox::nameAndValue()
{
    QFETCH(bool, editable);
    QFETCH(QString, accessibleName);
    QComboBox box;
    box.setEditable(editable);
    box.addItems({ QStringLiteral("S8"), QStringLiteral("S9") });
    box.setCurrentIndex(1);
    box.setAccessibleName(accessibleName);
    box.show();
    // The hit test below works in screen coordinates, which need a window that is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::ComboBox);
    // QTEST compares with the named column of the current row, which is why "name" and "children"
    // are not fetched above.
    QTEST(face->text(QAccessible::Name), "name");
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("S9"));
    QTEST(face->childCount(), "children");
    QCOMPARE(face->child(0)->object(), box.view());
    QCOMPARE(face->indexOfChild(face->child(0)), 0);
    if (editable) {
        QCOMPARE(face->child(1)->object(), box.lineEdit());
        QCOMPARE(face->indexOfChild(face->child(1)), 1);
        QCOMPARE(face->focusChild()->object(), box.lineEdit());
        const QPoint inField = box.lineEdit()->mapToGlobal(box.lineEdit()->rect().center());
        QCOMPARE(face->childAt(inField.x(), inField.y())->object(), box.lineEdit());
    }
}

void TestAccessibleComboBox::nameSetAfterTheInterfaceCounts()
{
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("S9"));
    // The interface is queried once and kept while the box changes, so the checks below fail if
    // name or value were stored when it was created.
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("S9"));
    box.setAccessibleName(QStringLiteral("S-Wert"));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("S-Wert"));
    // "S7" is not in the list and the current item remains "S9", so the value must come from the
    // field and not from the current index.
    box.lineEdit()->setText(QStringLiteral("S7"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("S7"));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("S-Wert"));
}

void TestAccessibleComboBox::pressOpensAndClosesTheList()
{
    QComboBox box;
    box.addItems({ QStringLiteral("S8"), QStringLiteral("S9") });
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleActionInterface* const actions = QAccessible::queryAccessibleInterface(&box)->actionInterface();
    QVERIFY(actions);
    // The order of the actions counts in this comparison. The parentheses keep the commas of the
    // braced list from splitting the macro's arguments.
    QCOMPARE(actions->actionNames(),
             (QStringList{ QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction() }));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Showing and hiding the popup may need the event loop, so both checks poll instead of looking
    // once.
    QTRY_VERIFY(box.view()->isVisible());
    // The other action closes the list that press opened, so both work on the same open or closed
    // state.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!box.view()->isVisible());
}

void TestAccessibleComboBox::textIsWhatTheFieldShows_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("shown");
    // The text the box tells; none: the box has no text of its own.
    QTest::addColumn<QString>("told");

    QTest::newRow("a reading") << true << "S7" << "S7";
    QTest::newRow("a longer reading") << true << "S9+20 dB" << "S9+20 dB";
    // An empty field still has a text interface with zero characters, unlike the fixed list, which
    // has no text interface at all. The word "none" marks that case and cannot serve as an
    // ordinary text here.
    QTest::newRow("empty") << true << "" << "";
    QTest::newRow("fixed list") << false << "S7" << "none";
}

void TestAccessibleComboBox::textIsWhatTheFieldShows()
{
    QFETCH(bool, editable);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    QComboBox box;
    box.setEditable(editable);
    box.addItems({QStringLiteral("S7"), QStringLiteral("S9+20 dB")});
    box.setAccessibleName(QStringLiteral("S-Wert"));
    // A fixed list has no line edit, so lineEdit() is null there. Its row shows "S7" because the
    // first item added becomes the current one.
    if (editable)
        box.lineEdit()->setText(shown);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QAccessibleTextInterface* const text = accessible->textInterface();
    if (told == QStringLiteral("none")) {
        QVERIFY(!text);
        return;
    }
    QVERIFY(text);
    // A screen reader's review reads the box by its text, which is the field's, not by its name.
    QCOMPARE(text->text(0, text->characterCount()), told);
    QCOMPARE(text->characterCount(), int(told.size()));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("S-Wert"));
    // An empty text has no character 0, so there is no rectangle or line to ask for.
    if (!told.isEmpty()) {
        QVERIFY(!text->characterRect(0).isEmpty());
        // characterRect gives screen coordinates, so the field's rectangle is moved there too.
        // Testing only the centre allows a character box that reaches past the field's edge.
        QVERIFY(box.lineEdit()->rect().translated(box.lineEdit()->mapToGlobal(QPoint(0, 0)))
                    .contains(text->characterRect(0).center()));
        int start = -1;
        int end = -1;
        // The field has a single line, so the line at offset 0 is the whole text, "S9+20 dB"
        // included.
        QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), told);
    }
}

QTEST_MAIN(TestAccessibleComboBox)
#include "tst_accessiblecombobox.moc"
