// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the keyboard way into a menu bar: F10 as Alt alone, moving, opening and leaving, the field left alone.
#include "menubarkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace {

using Keys = QList<int>;

// Notes every reason the watched field gave for losing or regaining the focus.
class FocusReasons : public QObject {
public:
    QList<Qt::FocusReason> out;
    QList<Qt::FocusReason> in;

protected:
    // Only notes the reason. The base class returns false, so the field still handles the event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            out << static_cast<QFocusEvent*>(event)->reason();
        else if (event->type() == QEvent::FocusIn)
            in << static_cast<QFocusEvent*>(event)->reason();
        return QObject::eventFilter(watched, event);
    }
};

// The pointers do not own anything: field and menus belong to the window through Qt's parent
// relation and go with it.
struct MenuWindow {
    QMainWindow window;
    QLineEdit* field = nullptr;
    QMenu* first = nullptr;
    QMenu* second = nullptr;
};

// Builds a window with one field and two menus, attaches MenuBarKeys to its menu bar, and returns
// it with the focus requested for the field. It lives on the heap because a QMainWindow can be
// neither copied nor moved.
std::unique_ptr<MenuWindow> NewMenuWindow()
{
    auto shown = std::make_unique<MenuWindow>();
    shown->field = new QLineEdit(QStringLiteral("10"), &shown->window);
    shown->window.setCentralWidget(shown->field);
    shown->first = shown->window.menuBar()->addMenu(QStringLiteral("Grenzwerte"));
    shown->first->addAction(QStringLiteral("Grafik"));
    shown->second = shown->window.menuBar()->addMenu(QStringLiteral("Info"));
    shown->second->addAction(QStringLiteral("Idee"));
    new MenuBarKeys(shown->window.menuBar());
    shown->window.show();
    shown->window.activateWindow();
    // Only warns, because QVERIFY returns without a value and cannot be used in a function that
    // returns one. The callers then poll for the field's focus, which a window that never became
    // active fails.
    if (!QTest::qWaitForWindowActive(&shown->window))
        qWarning("menu window not active");
    shown->field->setFocus(Qt::TabFocusReason);
    return shown;
}

// Gives an empty string when no menu is active, which the rows use for a bar that was left.
QString ActiveMenu(const QMenuBar& bar)
{
    return bar.activeAction() ? bar.activeAction()->text() : QString();
}

} // namespace

// Sends key clicks to a fresh window per data row and then looks at the focus, the active menu and
// the open popup. The second pair of methods watches the field itself, to see with which reasons
// it loses and regains the focus.
class TestMenuBarKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void keysIntoTheMenuBar_data();
    void keysIntoTheMenuBar();
    void leavingIsNoMoveBetweenFields_data();
    void leavingIsNoMoveBetweenFields();
};

void TestMenuBarKeys::cleanup()
{
    // Runs after each row, even a failed one, so that no popup is left to take the next row's
    // keys. Popups can stack, hence the loop.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void TestMenuBarKeys::keysIntoTheMenuBar_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("barFocused");
    QTest::addColumn<QString>("activeMenu");
    QTest::addColumn<QString>("openMenu");

    QTest::newRow("F10 enters at the first menu") << Keys{Qt::Key_F10} << true << "Grenzwerte" << "";
    QTest::newRow("Alt alone enters at the first menu") << Keys{Qt::Key_Alt} << true << "Grenzwerte" << "";
    QTest::newRow("F10 twice leaves") << Keys{Qt::Key_F10, Qt::Key_F10} << false << "" << "";
    QTest::newRow("Alt, then F10 leaves") << Keys{Qt::Key_Alt, Qt::Key_F10} << false << "" << "";
    QTest::newRow("F10, then Alt leaves") << Keys{Qt::Key_F10, Qt::Key_Alt} << false << "" << "";
    QTest::newRow("F10, Escape leaves") << Keys{Qt::Key_F10, Qt::Key_Escape} << false << "" << "";
    QTest::newRow("F10, Right moves to the next menu") << Keys{Qt::Key_F10, Qt::Key_Right} << true << "Info" << "";
    // With two menus, Left from the first wraps to "Info", the same menu that Right reaches.
    QTest::newRow("F10, Left wraps to the last menu") << Keys{Qt::Key_F10, Qt::Key_Left} << true << "Info" << "";
    QTest::newRow("F10, Return opens the menu")
        << Keys{Qt::Key_F10, Qt::Key_Return} << true << "Grenzwerte" << "Grenzwerte";
    QTest::newRow("F10, Down opens the menu") << Keys{Qt::Key_F10, Qt::Key_Down} << true << "Grenzwerte"
                                              << "Grenzwerte";
    QTest::newRow("F10, Right, Return opens the second menu")
        << Keys{Qt::Key_F10, Qt::Key_Right, Qt::Key_Return} << true << "Info" << "Info";
}

void TestMenuBarKeys::keysIntoTheMenuBar()
{
    QFETCH(Keys, keys);
    QFETCH(bool, barFocused);
    QFETCH(QString, openMenu);

    const auto shown = NewMenuWindow();
    QTRY_VERIFY(shown->field->hasFocus());
    QMenuBar* const bar = shown->window.menuBar();
    for (const int key : keys) {
        // Found anew for each key, because a key can move the focus. In F10, Right, Return the
        // first goes to the field and the other two to the menu bar. An open popup comes before
        // the focus widget, as it would take the keys.
        QWidget* const target =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        // A click is a press and a release, which is what makes Alt count as pressed alone.
        QTest::keyClick(target, Qt::Key(key));
    }

    // The bar is expected to keep the focus even while one of its menus is open.
    QCOMPARE(bar->hasFocus(), barFocused);
    QCOMPARE(shown->field->hasFocus(), !barFocused);
    QTEST(ActiveMenu(*bar), "activeMenu");
    // The cast gives null when there is no popup, so a closed menu compares as an empty title.
    const auto* const popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(popup ? popup->title() : QString(), openMenu);
}

void TestMenuBarKeys::leavingIsNoMoveBetweenFields_data()
{
    QTest::addColumn<int>("enter");
    QTest::addColumn<int>("leave");

    QTest::newRow("F10, Escape") << int(Qt::Key_F10) << int(Qt::Key_Escape);
    QTest::newRow("F10, F10") << int(Qt::Key_F10) << int(Qt::Key_F10);
    QTest::newRow("Alt, Escape") << int(Qt::Key_Alt) << int(Qt::Key_Escape);
}

void TestMenuBarKeys::leavingIsNoMoveBetweenFields()
{
    QFETCH(int, enter);
    QFETCH(int, leave);

    const auto shown = NewMenuWindow();
    QTRY_VERIFY(shown->field->hasFocus());
    // Puts the cursor between the digits of "10". Regaining the focus as if by Tab would select
    // all and move it to 2, which the last check would notice.
    shown->field->setCursorPosition(1);
    FocusReasons reasons;
    // Installed only now, so the focus the field got at the start is not noted. Declared after the
    // window, the filter is destroyed first and hears nothing of its closing.
    shown->field->installEventFilter(&reasons);

    QTest::keyClick(shown->field, Qt::Key(enter));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(leave));

    // The field hears that the menu bar took the focus and gave it back, so it knows it was not left.
    QCOMPARE(reasons.out, QList<Qt::FocusReason>{Qt::MenuBarFocusReason});
    // Each list must hold exactly one reason, so a second focus change on the way also fails.
    QCOMPARE(reasons.in, QList<Qt::FocusReason>{Qt::MenuBarFocusReason});
    QVERIFY(shown->field->hasFocus());
    QCOMPARE(shown->field->cursorPosition(), 1);
}

QTEST_MAIN(TestMenuBarKeys)
#include "tst_menubarkeys.moc"
