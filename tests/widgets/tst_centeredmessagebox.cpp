// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the centred message box: its frame stands centred on the screen's free area with the size it ends
// with, also when its size changes after it was shown.
#include "centeredmessagebox.h"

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
#ifdef Q_OS_WIN
    // Under Wine the box first stands 15 pixels above the centre of the free area; the real message boxes are
    // checked under Wine by the calculator's box tests. Left open.
    QSKIP("not yet centred at first under Wine");
#endif

    CenteredMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), QStringLiteral("Kurz"),
                           QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect area = box.screen()->availableGeometry();
    QTRY_VERIFY2(Centred(box.frameGeometry(), area),
                 qPrintable(QStringLiteral("shown at %1, not centred on %2")
                                .arg(Describe(box.frameGeometry()), Describe(area))));
    const QSize before = box.size();

    // The layout settles late: the box changes its size while it is shown.
    box.setText(later);
    QTRY_VERIFY2(box.size() != before, "the box kept its size, which proves nothing");
    QTRY_VERIFY2(Centred(box.frameGeometry(), area),
                 qPrintable(QStringLiteral("frame %1 after the change of size, not centred on %2")
                                .arg(Describe(box.frameGeometry()), Describe(area))));
}

QTEST_MAIN(TestCenteredMessageBox)
#include "tst_centeredmessagebox.moc"
