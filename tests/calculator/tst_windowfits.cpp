// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that the calculator window stays on the screen's free area (the screen and QT_SCALE_FACTOR set by
// ctest): its designed size wherever that fits, else as large as the area with its client scrolling, every
// field reachable at its designed size.
#include "stovrinu.h"
#include "editalign.h"
#include "windowplacement.h"
#include "windowstate.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Writes a rectangle as x,y widthxheight, so one at 10,20 that is 300 wide and 200 high reads
// "10,20 300x200" in the failure messages.
QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Every control the user reads or types in, with its caption.
QList<QWidget*> Controls(const TForm1& window, bool withLog)
{
    QList<QWidget*> controls{window.CBoxSvalue,   window.EditRXpeak, window.EditRXpeaklin, window.EditFreq,
                             window.EditGdBi,     window.EditLoss,   window.EditDist,      window.EditFSvictim,
                             window.EditPathLoss, window.EditFSDist, window.EditGW,        window.EditGWdiff};
    for (QLabel* const label : {window.Label1, window.Label2, window.Label3, window.Label4, window.Label5,
                                window.Label6, window.Label7, window.Label8, window.Label9, window.Label10,
                                window.Label11, window.Label12})
        controls << label;
    // The memo joins only when the log panel has been switched on: a hidden widget has an empty
    // visible region, so `WhollyShown` would reject it on any screen.
    if (withLog)
        controls << window.MLog;
    return controls;
}

// The whole of `widget` shows, within the screen's free area; a widget larger than the view (the log on the
// smallest screens) fills the view in that direction.
bool WhollyShown(const QWidget* widget, const QRect& area)
{
    // A window that fits its screen has no scroll area of this name. The cast then gives null and
    // the window's own size serves as the view.
    const auto* const scroll = qobject_cast<const QScrollArea*>(widget->window()->findChild<QScrollArea*>(
        QStringLiteral("ClientScroll")));
    const QSize view = scroll ? scroll->viewport()->size() : widget->window()->size();
    const QRegion visible = widget->visibleRegion();
    // The visible region is in the widget's own coordinates and already clipped by its parents. It
    // need not start at 0,0, so its own corner is the one mapped to the screen.
    const QRect shown = visible.boundingRect();
    const QRect global(widget->mapToGlobal(shown.topLeft()), shown.size());
    // A widget of 400x200 in a view of 300x250 does not fit, so it has to show 300x200, its size
    // cut to the view. For one that does fit, the region must also equal its bounding rectangle,
    // which rules out a covered patch in the middle. A widget of which nothing shows fails on the
    // size.
    const bool fitsView = widget->width() <= view.width() && widget->height() <= view.height();
    return (!fitsView || visible == QRegion(shown)) && shown.size() == widget->size().boundedTo(view)
        && area.contains(global);
}

} // namespace

// The window tests each reset the window state and build a window of their own, so no row depends
// on the one before. The expected sizes are computed from the client constants, the menu bar and
// the frame margins, not read back from the window under test.
class TestWindowFits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowStaysOnTheScreen_data();
    void windowStaysOnTheScreen();
    void focusedFieldScrollsIntoView_data();
    void focusedFieldScrollsIntoView();
    void windowFollowsTheScreenItMovesTo();
};

// Runs once before the first test. From then on a `QLocale` built without arguments is German,
// whatever locale the run was started in.
void TestWindowFits::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestWindowFits::windowStaysOnTheScreen_data()
{
    QTest::addColumn<bool>("withLog");

    QTest::newRow("without the log") << false;
    QTest::newRow("with the log") << true;
}

void TestWindowFits::windowStaysOnTheScreen()
{
    QFETCH(bool, withLog);

    // State, window, position, show: the window is centred before it is shown, so the checks begin
    // from a window that opened at its place.
    ResetWindowState();
    const auto window = std::make_unique<TForm1>();
    const QRect area = window->screen()->availableGeometry();
    CenterFrame(window.get(), area);
    window->show();
    // Frame geometry and visible regions mean something only once the window is on the screen,
    // hence the wait before anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (withLog)
        window->DebugLogToggle1->trigger();

    const int clientHeight = withLog ? ClientHeightWithLog : ClientHeightWithoutLog;
    // The frame is what the window system draws around the window. `grownBy` adds both sides:
    // margins of 4 left, right and below and 30 above would make the designed size 8 wider and 34
    // higher.
    const QMargins frame = KnownFrameMargins(window.get());
    const QSize designedFrame = QSize(ClientWidth, window->MM->height() + clientHeight).grownBy(frame);
    // Both directions have to fit; a window too large in just one of them is expected to scroll.
    const bool fits = designedFrame.width() <= area.width() && designedFrame.height() <= area.height();
    // Each scaled screen of these tests is too small for the window, and the unscaled one large enough.
    QCOMPARE(fits, window->devicePixelRatio() == 1);

    // Polled, because moving and resizing the window may take several rounds of the event loop
    // after the log has been switched.
    QTRY_VERIFY2(area.contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("window frame %1 not within the free area %2")
                                .arg(Describe(window->frameGeometry()), Describe(area))));
    // Equal limits mean that the user cannot resize the window, whether it scrolls or not.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QWidget* const client = window->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client);
    // The client keeps its designed size even inside a smaller window: it is scrolled, not
    // squeezed.
    QCOMPARE(client->size(), QSize(ClientWidth, clientHeight));
    // Where the window fits, the client itself is the central widget, directly below the menu bar,
    // and no scroll area may exist. The row ends here, as there is nothing to scroll.
    if (fits) {
        QCOMPARE(window->centralWidget(), client);
        QCOMPARE(client->geometry(), QRect(0, window->MM->height(), ClientWidth, clientHeight));
        QCOMPARE(window->size(), QSize(ClientWidth, window->MM->height() + clientHeight));
        QVERIFY(!window->findChild<QScrollArea*>(QStringLiteral("ClientScroll")));
        return;
    }
    auto* const scroll = qobject_cast<QScrollArea*>(window->centralWidget());
    QVERIFY2(scroll, "the window is too large for the screen and does not scroll");
    QCOMPARE(scroll->widget(), client);
    for (QWidget* const control : Controls(*window, withLog)) {
        // By its rectangle: Qt's own scrolling to a widget shows only the text cursor of an editor.
        const QRect rect(control->mapTo(client, QPoint(0, 0)), control->size());
        // Centre and margins together span the whole control: one that is 100 wide at 0 has its
        // centre at 49 and a margin of 51, which reaches from -2 to 100 and so covers its pixels 0
        // to 99.
        scroll->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
        QVERIFY2(WhollyShown(control, area),
                 qPrintable(QStringLiteral("%1 not wholly shown within %2 after scrolling to it: %3 of it shows, "
                                               "in %4 rectangles, in a view of %5x%6")
                                .arg(control->objectName(), Describe(area),
                                     Describe(control->visibleRegion().boundingRect()))
                                .arg(control->visibleRegion().rectCount())
                                .arg(scroll->viewport()->width())
                                .arg(scroll->viewport()->height())));
    }
}

// The rows give object names, by which the test looks the controls up in the window.
void TestWindowFits::focusedFieldScrollsIntoView_data()
{
    QTest::addColumn<QString>("field");

    QTest::newRow("S-Wert") << "CBoxSvalue";
    QTest::newRow("Frequenz") << "EditFreq";
    QTest::newRow("Abstand") << "EditDist";
    QTest::newRow("Kabeldämpfung") << "EditLoss";
    QTest::newRow("Grenzwertüberschreitung") << "EditGWdiff";
}

void TestWindowFits::focusedFieldScrollsIntoView()
{
    QFETCH(QString, field);

    ResetWindowState();
    const auto window = std::make_unique<TForm1>();
    const QRect area = window->screen()->availableGeometry();
    CenterFrame(window.get(), area);
    window->show();
    // Only an active window hands the keyboard focus to its controls, so waiting for exposure
    // alone would not do here.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* const control = window->findChild<QWidget*>(field);
    QVERIFY(control);
    // The fields at the far ends come into view from each other.
    auto* const far = field == QStringLiteral("EditGWdiff") ? static_cast<QWidget*>(window->CBoxSvalue)
                                                            : static_cast<QWidget*>(window->EditGWdiff);
    // The window may open with the tested control already focused and in view. Going to the far
    // one first makes the second `setFocus` a real change that has to scroll.
    far->setFocus(Qt::OtherFocusReason);
    // A value field hosts an editor that takes the focus in its place, so a focused child counts
    // as well.
    QTRY_VERIFY(far->hasFocus() || far->isAncestorOf(QApplication::focusWidget()));
    control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY2(WhollyShown(control, area),
                 qPrintable(QStringLiteral("%1 has the focus but does not wholly show").arg(field)));
}

// Needs two screens, the first large enough for the window and the second too small. The window
// goes to the small one and back, and the same client widget has to survive both moves.
void TestWindowFits::windowFollowsTheScreenItMovesTo()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen in this run; the run on two screens checks the move between them");
    QScreen* const large = screens.at(0);
    QScreen* const small = screens.at(1);

    ResetWindowState();
    const auto window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget* const client = window->findChild<QWidget*>(QStringLiteral("client"));
    QVERIFY(client);
    QCOMPARE(window->screen(), large);
    QCOMPARE(window->centralWidget(), client);
    // Kept for the end: back on the large screen, the window must have exactly this size again.
    const QSize designed = window->size();

    // The native window exists only after `show`, so this cannot come earlier. Setting the screen
    // does not choose the position there; the centring that follows does.
    window->windowHandle()->setScreen(small);
    CenterFrame(window.get(), small->availableGeometry());
    QTRY_VERIFY2(qobject_cast<QScrollArea*>(window->centralWidget()),
                 "moved to a screen too small for it, the window does not scroll");
    QCOMPARE(client->size(), QSize(ClientWidth, ClientHeightWithoutLog));
    QTRY_VERIFY2(small->availableGeometry().contains(window->frameGeometry()),
                 qPrintable(QStringLiteral("window frame %1 not within the small screen's free area %2")
                                .arg(Describe(window->frameGeometry()), Describe(small->availableGeometry()))));

    // On the way back the client becomes the central widget again. Comparing the pointer shows
    // that it was moved out of the scroll area and not built anew, and the last check that no
    // scroll area stays behind.
    window->windowHandle()->setScreen(large);
    CenterFrame(window.get(), large->availableGeometry());
    QTRY_COMPARE(window->centralWidget(), client);
    QCOMPARE(window->size(), designed);
    QVERIFY(!window->findChild<QScrollArea*>(QStringLiteral("ClientScroll")));
}

QTEST_MAIN(TestWindowFits)
#include "tst_windowfits.moc"
