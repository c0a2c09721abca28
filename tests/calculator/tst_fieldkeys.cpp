// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the keys that reach the inputs Tab passes by: the cable loss and the two manual level entries, the
// key announced to assistive technology with the action it does, and no clash with the menus or Qt's keys.
#include "accessibility.h"
#include "accessibleeditalign.h"
#include "stovrinu.h"
#include "windowstate.h"
#include "editalign.h"
#include "textinput.h"
#include "nextmodal.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QLocale German(QLocale::German, QLocale::Germany);

// The key binding that assistive technology reads for the action of `object` named `actionName`.
QStringList KeyBindings(QObject* object, const QString& actionName)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible || !accessible->actionInterface())
        return {QStringLiteral("no action interface")};
    return accessible->actionInterface()->keyBindingsForAction(actionName);
}

QString Description(QObject* object)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("no interface");
}

// For a `NextModal`: notes the prompt of the manual-entry dialog in `prompt`, which outlives the watch, and
// cancels the dialog.
std::function<void(QWidget*)> ReadPromptAndCancel(QString& prompt)
{
    return [&prompt](QWidget* modal) {
        auto* const dialog = qobject_cast<TFormTextInput*>(modal);
        QVERIFY(dialog);
        prompt = dialog->LaFrage->text();
        dialog->reject();
    };
}

} // namespace

class TestFieldKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keyEntersCableLoss();
    void keyOpensManualEntry_data();
    void keyOpensManualEntry();
    void keyIsTheAccessibleKeyBinding_data();
    void keyIsTheAccessibleKeyBinding();
    void doubleClickKeyDoesWhatTheDoubleClickDoes_data();
    void doubleClickKeyDoesWhatTheDoubleClickDoes();
    void doubleClickKeyIsTheAccessibleKeyBinding_data();
    void doubleClickKeyIsTheAccessibleKeyBinding();
    void keysClashWithNothing_data();
    void keysClashWithNothing();

};

void TestFieldKeys::initTestCase()
{
    InstallAccessibility();
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

void TestFieldKeys::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

void TestFieldKeys::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestFieldKeys::keyEntersCableLoss()
{
    const auto window = NewActiveWindow();
    QVERIFY(window);
    window->EditLoss->setText(QStringLiteral("1,5"));
    window->EditDist->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->EditDist->editor()->hasFocus());

    QTest::keySequence(window.get(), window->EditLoss->shortcut());
    QTRY_VERIFY(window->EditLoss->editor()->hasFocus());
    // Entered from the keyboard, the field's text is selected, so typing replaces it.
    QCOMPARE(window->EditLoss->selectedText(), QStringLiteral("1,5"));
    // The designed Tab order holds: Tab from the cable loss goes on to the distance.
    QTest::keyClick(window->EditLoss->editor(), Qt::Key_Tab);
    QTRY_VERIFY(window->EditDist->editor()->hasFocus());
}

void TestFieldKeys::keyOpensManualEntry_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("level in dB(µV)") << "EditRXpeak" << "Störspannung am Empfängereingang in dB(µV):";
    QTest::newRow("level in µV") << "EditRXpeaklin" << "Störspannung am Empfängereingang in µV:";
}

void TestFieldKeys::keyOpensManualEntry()
{
    QFETCH(QString, field);
    QFETCH(QString, prompt);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    QVERIFY(!box->shortcut().isEmpty());
    window->EditFreq->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->EditFreq->editor()->hasFocus());

    QString shownPrompt;
    const NextModal entry(ReadPromptAndCancel(shownPrompt));
    // The dialog is modal: it opens and is answered within the key's handling.
    QTest::keySequence(window.get(), box->shortcut());
    QVERIFY(entry.opened());
    QVERIFY(!entry.closedByForce());
    QCOMPARE(shownPrompt, prompt);
    // The user goes on where the key was pressed: the focus of the window stays there.
    QCOMPARE(window->focusWidget(), window->EditFreq->editor());
}

void TestFieldKeys::keyIsTheAccessibleKeyBinding_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");

    QTest::newRow("cable loss") << "EditLoss" << QAccessibleActionInterface::setFocusAction() << "F6";
    QTest::newRow("level in dB(µV)") << "EditRXpeak" << QAccessibleActionInterface::pressAction() << "F7";
    QTest::newRow("level in µV") << "EditRXpeaklin" << QAccessibleActionInterface::pressAction() << "F8";
}

void TestFieldKeys::keyIsTheAccessibleKeyBinding()
{
    QFETCH(QString, field);
    QFETCH(QString, action);
    QFETCH(QString, key);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);

    QCOMPARE(box->shortcut().toString(QKeySequence::NativeText), key);
    QCOMPARE(KeyBindings(box, action), QStringList{key});
    // The field that holds the focus tells the key with its focus action where the key brings the focus there.
    const QStringList editorBinding =
        KeyBindings(box->editor(), QAccessibleActionInterface::setFocusAction());
    QCOMPARE(editorBinding, action == QAccessibleActionInterface::setFocusAction() ? QStringList{key} : QStringList{});
}

void TestFieldKeys::doubleClickKeyDoesWhatTheDoubleClickDoes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("key");
    // Typed into the field first; empty: the field is left as the computation wrote it.
    QTest::addColumn<QString>("typed");
    // The end of the field's text after the key, and after the key once more.
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("twice");

    QTest::newRow("field strength at the receiver") << "EditFSvictim" << "F2" << "" << " µV/m" << " dB(µV/m)";
    QTest::newRow("field strength near the source") << "EditFSDist" << "F4" << "" << " µV/m" << " dB(µV/m)";
    QTest::newRow("limit") << "EditGW" << "F9" << "" << " µV/m" << " dB(µV/m)";
    QTest::newRow("dipole gain") << "EditGdBi" << "F12" << "5" << "2,15" << "2,15";
    QTest::newRow("no cable loss") << "EditLoss" << "Shift+F6" << "3" << "0" << "0";
}

void TestFieldKeys::doubleClickKeyDoesWhatTheDoubleClickDoes()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, once);
    QFETCH(QString, twice);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    if (!typed.isEmpty()) {
        box->setText(typed);
        window->calc();
    }
    const QString victimBefore = window->EditFSvictim->text();
    window->EditFreq->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window->EditFreq->editor()->hasFocus());

    QTest::keySequence(window.get(), QKeySequence(key));
    QVERIFY2(box->text().endsWith(once), qPrintable(box->text()));
    // An input restored to its usual value is computed with at once.
    if (!typed.isEmpty())
        QVERIFY(window->EditFSvictim->text() != victimBefore);
    // The user goes on where the key was pressed.
    QCOMPARE(window->focusWidget(), window->EditFreq->editor());
    QTest::keySequence(window.get(), QKeySequence(key));
    QVERIFY2(box->text().endsWith(twice), qPrintable(box->text()));
    // The key names the action in the field's description, heard instead of the hint that speaks of the mouse;
    // the hint is still seen.
    QVERIFY2(Description(box->editor()).startsWith(key + QLatin1Char(' ')), qPrintable(Description(box->editor())));
    QVERIFY(!Description(box->editor()).contains(QStringLiteral("Doppelklick für")));
    QVERIFY(!Description(box->editor()).contains(QStringLiteral("Doppelklick zum")));
    QVERIFY(box->editor()->toolTip().startsWith(QStringLiteral("Doppelklick")));
}

void TestFieldKeys::doubleClickKeyIsTheAccessibleKeyBinding_data()
{
    doubleClickKeyDoesWhatTheDoubleClickDoes_data();
}

void TestFieldKeys::doubleClickKeyIsTheAccessibleKeyBinding()
{
    QFETCH(QString, field);
    QFETCH(QString, key);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);

    QCOMPARE(box->doubleClickShortcut().toString(QKeySequence::NativeText), key);
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible && accessible->actionInterface());
    QVERIFY(accessible->actionInterface()->actionNames().contains(AccessibleEditAlign::doubleClickAction()));
    QCOMPARE(KeyBindings(box, AccessibleEditAlign::doubleClickAction()), QStringList{key});
}

void TestFieldKeys::keysClashWithNothing_data()
{
    QTest::addColumn<QString>("field");
    // The key of the field's double click, not the key that reaches the field.
    QTest::addColumn<bool>("doubleClick");

    QTest::newRow("cable loss") << "EditLoss" << false;
    QTest::newRow("level in dB(µV)") << "EditRXpeak" << false;
    QTest::newRow("level in µV") << "EditRXpeaklin" << false;
    QTest::newRow("field strength at the receiver") << "EditFSvictim" << true;
    QTest::newRow("field strength near the source") << "EditFSDist" << true;
    QTest::newRow("limit") << "EditGW" << true;
    QTest::newRow("dipole gain") << "EditGdBi" << true;
    QTest::newRow("no cable loss") << "EditLoss" << true;
}

void TestFieldKeys::keysClashWithNothing()
{
    QFETCH(QString, field);
    QFETCH(bool, doubleClick);
    const auto window = NewActiveWindow();
    QVERIFY(window);
    auto* const box = window->findChild<TEditAlign*>(field);
    QVERIFY(box);
    const QKeySequence key = doubleClick ? box->doubleClickShortcut() : box->shortcut();
    QVERIFY(!key.isEmpty());

    // None of Qt's standard keys on this platform.
    for (int standard = QKeySequence::UnknownKey + 1; standard <= QKeySequence::Cancel; ++standard) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(standard));
        QVERIFY2(!bindings.contains(key), qPrintable(QStringLiteral("standard key %1").arg(standard)));
    }
    // F11 is the full screen's key on some desktops, though not on this platform's list.
    QVERIFY(key != QKeySequence(Qt::Key_F11));
    // No menu's key: F10 and Alt into the menu bar, a title's or item's access key or shortcut.
    QVERIFY(key != QKeySequence(Qt::Key_F10));
    QVERIFY(key != QKeySequence(Qt::Key_Alt));
    for (QAction* const title : window->MM->actions()) {
        QVERIFY2(QKeySequence::mnemonic(title->text()) != key, qPrintable(title->text()));
        for (QAction* const item : title->menu()->actions()) {
            QVERIFY2(QKeySequence::mnemonic(item->text()) != key, qPrintable(item->text()));
            QVERIFY2(!item->shortcuts().contains(key), qPrintable(item->text()));
        }
    }
    // No other key of a field, and no label's access key.
    for (const TEditAlign* const other : window->findChildren<TEditAlign*>()) {
        if (other != box || doubleClick)
            QVERIFY2(other->shortcut() != key, qPrintable(other->objectName()));
        if (other != box || !doubleClick)
            QVERIFY2(other->doubleClickShortcut() != key, qPrintable(other->objectName()));
    }
    for (const QLabel* const label : window->findChildren<QLabel*>())
        QVERIFY2(QKeySequence::mnemonic(label->text()) != key, qPrintable(label->text()));
}

QTEST_MAIN(TestFieldKeys)
#include "tst_fieldkeys.moc"
