// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the centred message box: its frame stands centred on the screen's free area with the size and frame it
// ends with, also when its size changes after it was shown, on Linux and under Wine alike.
#include "centeredmessagebox.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <cstdlib>

namespace {

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The frame's centre is the area's, within the pixel that an odd difference of sizes leaves.
bool Centred(const QRect& frame, const QRect& area)
{
    const QPoint offset = frame.center() - area.center();
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
}

// Waits until the frame of `box` has stood centred on `area`, unmoved, for half a second: the placement it ends
// with, after whatever the window system does once the box is shown. False if that has not come within 10 s.
bool StaysCentred(const QWidget& box, const QRect& area)
{
    constexpr int Settle = 500;
    QDeadlineTimer deadline(10000);
    QElapsedTimer unmoved;
    unmoved.start();
    QRect last = box.frameGeometry();
    while (!deadline.hasExpired()) {
        QTest::qWait(20);
        const QRect frame = box.frameGeometry();
        if (frame != last || !Centred(frame, area)) {
            last = frame;
            unmoved.restart();
        } else if (unmoved.elapsed() >= Settle) {
            return true;
        }
    }
    return false;
}

} // namespace

class TestCenteredMessageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centredOnTheSizeItEndsWith_data();
    void centredOnTheSizeItEndsWith();
};

void TestCenteredMessageBox::centredOnTheSizeItEndsWith_data()
{
    QTest::addColumn<QString>("later");

    QTest::newRow("taller") << QStringLiteral("Zeile\n").repeated(12);
    QTest::newRow("wider") << QStringLiteral("Eine lange Zeile ").repeated(8);
}

void TestCenteredMessageBox::centredOnTheSizeItEndsWith()
{
    QFETCH(QString, later);
    CenteredMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), QStringLiteral("Kurz"),
                           QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect area = box.screen()->availableGeometry();
    QVERIFY2(StaysCentred(box, area), qPrintable(QStringLiteral("shown at %1, not centred on %2")
                                                      .arg(Describe(box.frameGeometry()), Describe(area))));
#ifdef Q_OS_WIN
    // Windows frames the box as it is made: centred is said of that frame, not of the client area alone.
    QVERIFY(box.frameGeometry() != box.geometry());
#endif
    const QSize before = box.size();

    // The layout settles late: the box changes its size while it is shown.
    box.setText(later);
    QTRY_VERIFY2(box.size() != before, "the box kept its size, which proves nothing");
    QVERIFY2(StaysCentred(box, area), qPrintable(QStringLiteral("frame %1 after the change of size, not centred on %2")
                                                      .arg(Describe(box.frameGeometry()), Describe(area))));
}

QTEST_MAIN(TestCenteredMessageBox)
#include "tst_centeredmessagebox.moc"
