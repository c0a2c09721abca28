// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window placement: frame arithmetic, frame margins borrowed from a shown window, and the
// second placement once the window has its frame.
#include "windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// Checks where a window's frame lands when it is centred over a rectangle, first as plain
// arithmetic and then with real windows. CenteredFrame() is fed fixed numbers, while
// KnownFrameMargins() and CenterFrame() need a desktop that decorates windows. The last test joins
// the three: it places a hidden window, shows it and expects the position to be corrected.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centeredFrame_data();
    void centeredFrame();
    void marginsComeFromAShownWindow();
    void placedAgainOnceDecorated();
};

void TestWindowPlacement::centeredFrame_data()
{
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1280, 1024);
    const QMargins titleBar(1, 20, 1, 1);
    // The frame is 200+1+1 by 100+20+1, so x = 100 + (400-202)/2 = 199 and y = 100 + 179/2 = 189,
    // the half dropped.
    QTest::newRow("centred with its frame") << QRect(100, 100, 400, 300) << QSize(200, 100) << titleBar << screen
                                            << QRect(199, 189, 202, 121);
    QTest::newRow("no frame known") << QRect(100, 100, 400, 300) << QSize(200, 100) << QMargins() << screen
                                    << QRect(200, 200, 200, 100);
    QTest::newRow("over the top left corner") << QRect(0, 0, 300, 200) << QSize(862, 509) << titleBar << screen
                                              << QRect(0, 0, 864, 530);
    // Pushed back inside: 1280-864 = 416 and 1024-530 = 494.
    QTest::newRow("over the bottom right corner") << QRect(1000, 900, 280, 124) << QSize(862, 509) << titleBar
                                                  << screen << QRect(416, 494, 864, 530);
    QTest::newRow("below a panel") << QRect(0, 0, 300, 200) << QSize(200, 300) << titleBar
                                   << QRect(0, 30, 1280, 994) << QRect(49, 30, 202, 321);
    // 864 does not fit into 800, so the left edge wins and the frame sticks out on the right.
    QTest::newRow("wider than the area") << QRect(0, 0, 300, 200) << QSize(862, 509) << titleBar
                                         << QRect(0, 0, 800, 600) << QRect(0, 0, 864, 530);
    QTest::newRow("area right of another screen") << QRect(1280, 0, 1280, 1024) << QSize(862, 509) << titleBar
                                                  << QRect(1280, 0, 1280, 1024) << QRect(1488, 247, 864, 530);
}

void TestWindowPlacement::centeredFrame()
{
    QFETCH(QRect, over);
    QFETCH(QSize, clientSize);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QTEST(CenteredFrame(over, clientSize, frame, area), "expected");
}

void TestWindowPlacement::marginsComeFromAShownWindow()
{
    QWidget shown;
    shown.resize(200, 100);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    const QRect frame = shown.frameGeometry();
    const QRect client = shown.geometry();
    // right() and bottom() name the last pixel inside, but in both rectangles alike, so the
    // differences are the true margins.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // Null margins are also the answer for an unknown frame, so on an undecorated window the next
    // comparison would prove nothing.
    QVERIFY(!margins.isNull());
    QCOMPARE(KnownFrameMargins(&shown), margins);

    QWidget notYetShown;
    notYetShown.resize(300, 150);
    QCOMPARE(KnownFrameMargins(&notYetShown), margins);
    // Once hidden, the window no longer serves as a source of margins.
    shown.hide();
    QCOMPARE(KnownFrameMargins(&notYetShown), QMargins());
}

void TestWindowPlacement::placedAgainOnceDecorated()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect over(area.left() + 100, area.top() + 80, 400, 300);
    QWidget window;
    // Odd sizes bring in the rounding: (400-201)/2 and (300-101)/2 both give 99.
    window.resize(201, 101);
    CenterFrame(&window, over);
    // No window is shown, so the frame is not known yet: the client area alone is centred for now.
    QCOMPARE(window.frameGeometry(), QRect(over.left() + 99, over.top() + 99, 201, 101));

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.frameGeometry() != window.geometry());
    // Both sides are evaluated anew at each try, so a move that comes after the exposure is waited
    // for.
    QTRY_COMPARE(window.frameGeometry(),
                 CenteredFrame(over, window.size(), KnownFrameMargins(&window), area));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
