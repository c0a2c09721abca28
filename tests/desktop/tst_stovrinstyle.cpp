// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the program's style tweaks by their pixels: the menu title the keyboard is on is highlighted as the
// title of an open menu is, whatever the platform's style draws for that.
#include "menubarkeys.h"
#include "stovrinstyle.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <memory>

namespace {

using Keys = QList<int>;

// Drives a small window with two menus by simulated keys and judges the result by images of its
// menu bar. A row grabs the bar before the keys, after them and, if a title is expected to be lit,
// once more with that title's menu open. The rectangles of both titles are then cut out and
// compared between the grabs. Style and German locale must be in place before the window is built,
// which the QtTest hooks see to.
struct MenuWindow {
    QMainWindow window;
    QLineEdit* field = nullptr;
};

std::unique_ptr<MenuWindow> NewMenuWindow()
{
    auto shown = std::make_unique<MenuWindow>();
    shown->field = new QLineEdit(QStringLiteral("10"), &shown->window);
    shown->window.setCentralWidget(shown->field);
    shown->window.menuBar()->addMenu(QStringLiteral("Grenzwerte"))->addAction(QStringLiteral("Grafik"));
    shown->window.menuBar()->addMenu(QStringLiteral("Info"))->addAction(QStringLiteral("Idee"));
    new MenuBarKeys(shown->window.menuBar());
    shown->window.show();
    shown->window.activateWindow();
    return shown;
}

QAction* MenuAction(const QMenuBar& bar, const QString& title)
{
    for (QAction* action : bar.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

} // namespace

class TestStovrinStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void keyboardMenuTitleHighlighted_data();
    void keyboardMenuTitleHighlighted();

private:
    QLocale m_locale;
};

void TestStovrinStyle::initTestCase()
{
    // The application takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new StovrinStyle);
}

void TestStovrinStyle::init()
{
    // Runs before each data row, so the old default has to be read before it is replaced;
    // cleanup() puts it back.
    m_locale = QLocale();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestStovrinStyle::cleanup()
{
    // Also runs after a failed check has left the test early. Closing one popup can uncover
    // another, hence the loop.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QLocale::setDefault(m_locale);
}

void TestStovrinStyle::keyboardMenuTitleHighlighted_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("highlighted");

    QTest::newRow("F10: Grenzwerte") << Keys{Qt::Key_F10} << "Grenzwerte";
    QTest::newRow("Alt: Grenzwerte") << Keys{Qt::Key_Alt} << "Grenzwerte";
    QTest::newRow("Alt, Right: Info") << Keys{Qt::Key_Alt, Qt::Key_Right} << "Info";
    // Left from the first title wraps round to the last one.
    QTest::newRow("F10, Left: Info") << Keys{Qt::Key_F10, Qt::Key_Left} << "Info";
    QTest::newRow("F10, Escape: none") << Keys{Qt::Key_F10, Qt::Key_Escape} << "";
    QTest::newRow("F10, F10: none") << Keys{Qt::Key_F10, Qt::Key_F10} << "";
}

void TestStovrinStyle::keyboardMenuTitleHighlighted()
{
    QFETCH(Keys, keys);
    QFETCH(QString, highlighted);

    const auto shown = NewMenuWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown->window));
    shown->field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(shown->field->hasFocus());
    QMenuBar* const bar = shown->window.menuBar();
    const QImage before = bar->grab().toImage();
    // The focus widget is asked for again at each key, because F10 or Alt can move the focus away
    // from the field.
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(bar->activeAction() ? bar->activeAction()->text() : QString(), highlighted);
    const QImage after = bar->grab().toImage();
    QCOMPARE(after.size(), before.size());

    // The highlighted title's menu, opened from the keyboard, shows how the style draws an open menu's title.
    QImage open;
    // Rows without a title leave this image null; the loop below then takes its else branch for
    // both titles and does not read it.
    if (!highlighted.isEmpty()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(QApplication::activePopupWidget());
        open = bar->grab().toImage();
    }
    for (const QString& title : {QStringLiteral("Grenzwerte"), QStringLiteral("Info")}) {
        const QRect area = bar->actionGeometry(MenuAction(*bar, title));
        QVERIFY(!area.isEmpty());
        if (title == highlighted) {
            // Without this check, a style that draws no highlight in either state would pass the
            // comparison with the open menu.
            QVERIFY2(after.copy(area) != before.copy(area), qPrintable(title));
            QVERIFY2(after.copy(area) == open.copy(area), qPrintable(title));
        } else {
            QCOMPARE(after.copy(area), before.copy(area));
        }
    }
}

QTEST_MAIN(TestStovrinStyle)
#include "tst_stovrinstyle.moc"
