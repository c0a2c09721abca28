// SPDX-License-Identifier: GPL-3.0-or-later
// Tests that every message box of the program and the chart window fit the free area of a small or strongly
// scaled screen (the screen and QT_SCALE_FACTOR set by ctest), with their buttons, table and chart reachable.
#include "accessibility.h"
#include "errorreport.h"
#include "nextmodal.h"
#include "schutsevgw.h"
#include "stovrinu.h"
#include "windowstate.h"

#include <QAbstractButton>
#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTextEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What the test saw of the box while it was open.
struct SeenBox {
    bool found = false;
    bool closedByForce = false;
    QString text;
    QRect frame;
    QRect button;
    bool buttonVisible = false;
    // How wide the text shows, and how wide its longest line is.
    int textWidth = 0;
    int longestLine = 0;
};

// Opens a box with `open` and looks at it once it is shown, then closes it with its button. A box that does not
// open within 10 s, or that its button leaves open for 10 s, is for the test to report.
SeenBox LookAtBox(const std::function<void()>& open)
{
    SeenBox seen;
    const NextModal modal(
        [&seen](QWidget* opened) {
            auto* const box = qobject_cast<QMessageBox*>(opened);
            if (!box)
                return;
            seen.found = true;
            seen.text = box->text();
            seen.frame = box->frameGeometry();
            // Qt's name of the text label: QMessageBox tells no other way to it.
            if (auto* const label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                seen.textWidth = label->visibleRegion().boundingRect().width();
                const QRect unwrapped(0, 0, 100000, 100000);
                seen.longestLine = QFontMetrics(label->font()).boundingRect(unwrapped, 0, box->text()).width();
            }
            if (QAbstractButton* const ok = box->button(QMessageBox::Ok)) {
                seen.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                seen.buttonVisible = ok->isVisible() && !ok->visibleRegion().isEmpty();
                QTest::mouseClick(ok, Qt::LeftButton);
            }
        },
        10000, 10000);
    open();
    seen.closedByForce = modal.closedByForce();
    return seen;
}

} // namespace

class TestBoxesFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void chartWindowFitsTheScreen();
};

void TestBoxesFit::initTestCase()
{
    InstallAccessibility();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Run on a screen too small for the boxes as Qt would size them; on a large one this test proves nothing.
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().height() < 450,
             "needs a small or strongly scaled screen");
}

void TestBoxesFit::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("box");

    QTest::newRow("Kurzhilfe") << "Kurzhilfe";
    QTest::newRow("Goodies") << "Goodies";
    QTest::newRow("Idee") << "Idee";
    QTest::newRow("error report with a long text") << "error";
}

void TestBoxesFit::boxFitsTheScreen()
{
    QFETCH(QString, box);

    ResetWindowState();
    const auto window = std::make_unique<TForm1>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString longError = QStringLiteral("Ein Fehler, der sich lang erklärt. ").repeated(60);

    const SeenBox seen = LookAtBox([&] {
        if (box == QStringLiteral("Kurzhilfe"))
            window->Kurzhilfe1->trigger();
        else if (box == QStringLiteral("Goodies"))
            window->Goodies1->trigger();
        else if (box == QStringLiteral("Idee"))
            window->Idee1->trigger();
        else
            ShowErrorReport(longError);
    });

    QVERIFY2(seen.found, "no message box opened within 10 s");
    QVERIFY2(!seen.closedByForce, "the box's OK button did not close it within 10 s");
    if (box == QStringLiteral("error"))
        QCOMPARE(seen.text, longError);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(area.contains(seen.frame),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 on %5x%6")
                            .arg(seen.frame.x()).arg(seen.frame.y()).arg(seen.frame.width())
                            .arg(seen.frame.height()).arg(area.width()).arg(area.height())));
    QVERIFY(area.contains(seen.button));
    QVERIFY(seen.buttonVisible);
    // Readable: lines of at least a quarter of the screen's width, unless the text's lines are shorter.
    QVERIFY2(seen.textWidth >= std::min(area.width() / 4, seen.longestLine),
             qPrintable(QStringLiteral("text %1 wide").arg(seen.textWidth)));
}

void TestBoxesFit::chartWindowFitsTheScreen()
{
    ResetWindowState();
    const auto window = std::make_unique<TForm1>();
    const auto chart = std::make_unique<TFormSchuTSEV>(window.get());
    FormSchuTSEV = chart.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->Grafik1->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(chart.get()));

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = chart->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("chart %1,%2 %3x%4 on %5x%6")
                                                  .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                  .arg(frame.height()).arg(area.width()).arg(area.height())));
    // The table and the chart keep their designed sizes and scroll into view.
    QCOMPARE(chart->Memo1->size(), QSize(185, 497));
    QCOMPARE(chart->Img->size(), QSize(641, 473));
    QVERIFY(!chart->Img->pixmap().isNull());
    QVERIFY(chart->Memo1->hasFocus());
    auto* const scroll = chart->findChild<QScrollArea*>();
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(chart->Img);
    QVERIFY(!chart->Img->visibleRegion().isEmpty());
}

QTEST_MAIN(TestBoxesFit)
#include "tst_boxesfit.moc"
