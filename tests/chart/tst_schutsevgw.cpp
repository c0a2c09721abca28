// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the limit table and chart window: layout, the 33 table lines, rebuild on show only, the chart picture,
// names for assistive technology, Escape.
#include "schutsevgw.h"
#include "pixelprobe.h"
#include "standins.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

namespace {

// Splits the table's text at its line breaks. An empty text would still give one empty entry, and
// a line break after the last row would add one, so a count of 33 also rules out a trailing break.
QStringList MemoLines(const TFormSchuTSEV& form)
{
    return form.Memo1->toPlainText().split(QLatin1Char('\n'));
}

QImage ChartImage(const TFormSchuTSEV& form)
{
    // With Format_RGB32, pixel() returns opaque values that compare directly with qRgb()
    // constants, whatever format the pixmap had.
    return form.Img->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test builds its own window, so no table, picture or caret position carries over. Qt Test
// calls init() and cleanup() around each test function, and around each row of a data-driven one,
// so a locale changed by one row is gone before the next.
class TestSchuTSEVWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAsDesigned();
    void tableFontAsDesigned();
    void tableRows_data();
    void tableRows();
    void showCloseShowGivesSameTable();
    void showingVisibleWindowDoesNotRebuild();
    void chartPicture();
    void centeredOverOwner();
    void closingOnlyTheMainWindowEndsTheProgram();
    void tableAndPictureAreNamed();
    void escapeCloses_data();
    void escapeCloses();
    void windowIsAWindowWithReadableTable();
    void tableTakesTheFocusOnItsFirstLine_data();
    void tableTakesTheFocusOnItsFirstLine();
    void tableLinesLieOneBelowTheOther();
};

void TestSchuTSEVWindow::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(TFormSchuTSEV::CreateAccessible);
}

void TestSchuTSEVWindow::init()
{
    // The expected texts have decimal commas, so the locale is fixed here instead of being taken
    // from the machine. tableRows() replaces it for its own rows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSchuTSEVWindow::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

void TestSchuTSEVWindow::layoutAsDesigned()
{
    // This window is never shown, so the checks see what the constructor alone sets up.
    const TFormSchuTSEV form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Grenzwerte nach SchuTSEV"));
    QCOMPARE(form.size(), QSize(862, 509));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
    // child geometries below rely on.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(!form.testAttribute(Qt::WA_QuitOnClose));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(form.Memo1->objectName(), QStringLiteral("Memo1"));
    QCOMPARE(form.Memo1->geometry(), QRect(8, 8, 185, 497));
    QVERIFY(form.Memo1->isReadOnly());
    QCOMPARE(form.Memo1->lineWrapMode(), QTextEdit::NoWrap);
    // Tab must not be among the ways to reach the table. A click still gives it the focus, as
    // escapeCloses() uses.
    QVERIFY(!(form.Memo1->focusPolicy() & Qt::TabFocus));
    // 8 points at the 96 dpi the window was laid out for.
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.font().family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(QFontInfo(form.font()).family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    // The placeholder is still there because the rows are filled in on showing, not on
    // construction.
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("Memo1"));

    QCOMPARE(form.GBGrafik->objectName(), QStringLiteral("GBGrafik"));
    QCOMPARE(form.GBGrafik->geometry(), QRect(200, 8, 657, 497));
    QCOMPARE(form.GBGrafik->title(), QStringLiteral("Grafik"));
    QCOMPARE(form.Img->objectName(), QStringLiteral("Img"));
    QCOMPARE(form.Img->parentWidget(), form.GBGrafik);
    // Relative to the group box: 8 + 641 leaves 8 of its 657 pixels at the right, and 16 + 473
    // leaves 8 of its 497 at the bottom. chartPicture() expects the picture in this same size.
    QCOMPARE(form.Img->geometry(), QRect(8, 16, 641, 473));
}

void TestSchuTSEVWindow::tableFontAsDesigned()
{
    // The table takes its font when it is filled for showing, not while the window waits hidden.
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // 8 points at the 96 dpi the window was laid out for.
    QCOMPARE(form.Memo1->font().pixelSize(), 11);
    QCOMPARE(form.Memo1->font().family(), ExpectedStandIn(QStringLiteral("Courier New")));
    QCOMPARE(QFontInfo(form.Memo1->font()).family(), ExpectedStandIn(QStringLiteral("Courier New")));
    // The columns are lined up with spaces, so they only stand straight in a font whose characters
    // are equally wide.
    QVERIFY(QFontInfo(form.Memo1->font()).fixedPitch());
}

void TestSchuTSEVWindow::tableRows_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale point = QLocale::c();
    // Three heading lines come first, so a whole frequency f stands at index f + 2: 1 MHz at 3, 29
    // MHz at 31. The closing 29.99 MHz row follows at 32, which makes 33 lines.
    QTest::newRow("de first row 1 MHz") << german << 3 << QStringLiteral("   1,000 |  40,0");
    // Cutting off 37.351 after one decimal would give 37,3, so this row tells rounding from
    // truncation.
    QTest::newRow("de 2 MHz 37.351 rounds to 37,4") << german << 4 << QStringLiteral("   2,000 |  37,4");
    QTest::newRow("de 10 MHz") << german << 12 << QStringLiteral("  10,000 |  31,2");
    QTest::newRow("de 29 MHz") << german << 31 << QStringLiteral("  29,000 |  27,1");
    QTest::newRow("de last row 29.99 MHz") << german << 32 << QStringLiteral("  29,990 |  27,0");
    QTest::newRow("C 2 MHz") << point << 4 << QStringLiteral("   2.000 |  37.4");
    QTest::newRow("C last row 29.99 MHz") << point << 32 << QStringLiteral("  29.990 |  27.0");
}

void TestSchuTSEVWindow::tableRows()
{
    QFETCH(QLocale, locale);
    QFETCH(int, line);
    QFETCH(QString, text);
    // Must come before the window is shown, because the numbers are formatted when the table is
    // filled.
    QLocale::setDefault(locale);
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList lines = MemoLines(form);
    // QCOMPARE leaves the function when it fails, so the indexing below, up to 32, is reached only
    // with all the lines present.
    QCOMPARE(lines.size(), 33);
    QCOMPARE(lines[0], QStringLiteral("    f    |    E_gw    "));
    QCOMPARE(lines[1], QStringLiteral("  [MHz]  |  [dBuV/m]  "));
    QCOMPARE(lines[2], QStringLiteral("----------------------"));
    QCOMPARE(lines[line], text);
    // Limit rows are 16 characters wide, for example 8 for the frequency, 2 for the bar and 6 for
    // the limit. The headings, at 22, are wider, so the loop starts at 3.
    for (int i = 3; i < 33; ++i)
        QCOMPARE(lines[i].size(), 16);
}

void TestSchuTSEVWindow::showCloseShowGivesSameTable()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList first = MemoLines(form);
    // Makes sure the comparison at the end is between two filled tables and not two placeholders.
    QCOMPARE(first.size(), 33);
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A second filling has to replace the first. Rows appended to the old ones would make the
    // lists differ.
    QCOMPARE(MemoLines(form), first);
}

void TestSchuTSEVWindow::showingVisibleWindowDoesNotRebuild()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.Img->pixmap().isNull());
    // Both contents are replaced by something a rebuild would overwrite, so any refill shows up in
    // the checks below.
    form.Memo1->setPlainText(QStringLiteral("marker"));
    form.Img->setPixmap(QPixmap());
    form.show();
    form.raise();
    form.activateWindow();
    // Delivers events still queued by the three calls, so a rebuild triggered by one of them would
    // have happened before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("marker"));
    QVERIFY(form.Img->pixmap().isNull());
}

void TestSchuTSEVWindow::chartPicture()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage chart = ChartImage(form);
    QCOMPARE(chart.size(), QSize(641, 473));
    QCOMPARE(chart.pixel(0, 0), qRgb(255, 251, 240));

    // Red dots from 1 MHz (centre column 96) to 29.99 MHz (centre column 561), none further out.
    const QRect dots = BoundsOf(chart, qRgb(255, 0, 0));
    // A dot covers four columns, from two left of its centre to one right of it: 96 - 2 = 94 here
    // and 561 + 1 = 562 below.
    QCOMPARE(dots.left(), 94);
    QCOMPARE(dots.right(), 562);

    // Nine horizontal grid lines, the lowest one under the x axis.
    const QList<int> gridRows{ 59, 103, 148, 192, 236, 281, 325, 370 };
    // Column 120 lies between the y axis at 80 and the first vertical grid line at 160, so only
    // horizontal lines cross it. The rows are 44 or 45 apart, and the next step after 370 is 414,
    // where the black axis covers the ninth line.
    QCOMPARE(RowsOf(chart, 120, qRgb(220, 220, 220)), gridRows);
    QCOMPARE(chart.pixel(120, 414), qRgb(0, 0, 0));
    // The x axis runs on past the last vertical grid line at column 561, and the y axis, checked
    // next, past the top grid line at row 59.
    QCOMPARE(chart.pixel(576, 414), qRgb(0, 0, 0));
    QCOMPARE(chart.pixel(80, 44), qRgb(0, 0, 0));

    // Five y labels left of the axis: five separate runs of rows with text.
    int runs = 0;
    bool inRun = false;
    for (int y = 45; y < 420; ++y) {
        const bool text = !BoundsOf(chart, qRgb(0, 0, 0), QRect(0, y, 75, 1)).isEmpty();
        // Adds one only where text begins after a blank row, so a label many rows high counts
        // once. The strip searched is columns 0 to 74, which keeps the axis at column 80 out of
        // it.
        runs += text && !inRun;
        inRun = text;
    }
    QCOMPARE(runs, 5);
}

void TestSchuTSEVWindow::centeredOverOwner()
{
    // Far enough from the screen's edges for the wider chart to fit when centred over it.
    QWidget owner;
    // The owner's centre is at about (550, 450). A window of 862 × 509 centred there starts near
    // (119, 196), so it need not be moved to stay on the screen at the left or top.
    owner.setGeometry(300, 250, 500, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TFormSchuTSEV form(&owner);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
    const int tolerance = 1; // halving odd frame sizes
    // manhattanLength() adds both axes, so one pixel off in each direction, 2 in total, still
    // passes.
    QVERIFY2(offset.manhattanLength() <= 2 * tolerance, qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void TestSchuTSEVWindow::closingOnlyTheMainWindowEndsTheProgram()
{
    // The program ends through the event loop, so both closes happen inside a running one.
    const int stillRunning = 7;
    QWidget calculator;
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    TFormSchuTSEV form(&calculator);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Counts from here through both halves of the test: still 0 after the chart window closes, 1
    // after the main window does.
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);

    QTimer::singleShot(0, &form, &QWidget::close);
    // Reached only if closing the chart window did not end the loop. A quit would have made exec()
    // return 0 before this timer could return 7.
    QTimer::singleShot(200, qApp, [] { QCoreApplication::exit(stillRunning); });
    QCOMPARE(QCoreApplication::exec(), stillRunning);
    QVERIFY(!form.isVisible());
    QCOMPARE(lastClosed.count(), 0);

    // The chart window is open again while its owner closes, so this half shows that an open chart
    // does not keep the program alive.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTimer::singleShot(0, &calculator, &QWidget::close);
    // A limit for the failing case only: if the close does not end the loop, exec() returns 7
    // after 5 s instead of hanging.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(stillRunning); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(lastClosed.count(), 1);
}

void TestSchuTSEVWindow::tableAndPictureAreNamed()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // QAccessible owns the interfaces it returns, so the test must not delete them.
    QAccessibleInterface* const table = QAccessible::queryAccessibleInterface(form.Memo1);
    QAccessibleInterface* const picture = QAccessible::queryAccessibleInterface(form.Img);
    QVERIFY(table && picture);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Grenzwerttabelle"));
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Grenzwert nach SchuTSEV in dBuV/m für jedes MHz"));
    // The table reads out its rows, not a name made of them.
    QVERIFY(table->text(QAccessible::Value).startsWith(QStringLiteral("    f    |    E_gw    ")));
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Grenzwertkurve"));
    QCOMPARE(picture->text(QAccessible::Description),
             QStringLiteral("Grenzwert nach SchuTSEV in dBuV/m über der Frequenz in MHz"));
}

void TestSchuTSEVWindow::escapeCloses_data()
{
    QTest::addColumn<bool>("inTable");

    QTest::newRow("focus on the window") << false;
    QTest::newRow("focus in the table") << true;
}

void TestSchuTSEVWindow::escapeCloses()
{
    QFETCH(bool, inTable);

    QWidget calculator;
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    TFormSchuTSEV form(&calculator);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (inTable) {
        // The viewport is the child that receives a text edit's mouse events, so the click goes
        // there while the focus is expected on Memo1 itself.
        QTest::mouseClick(form.Memo1->viewport(), Qt::LeftButton);
        QTRY_VERIFY(form.Memo1->hasFocus());
    }
    const QStringList table = MemoLines(form);

    // Sent to the widget holding the focus, as a real key press would be. focusWidget() is null
    // when there is none, and then the window gets the key.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    QTRY_VERIFY(!form.isVisible());
    // Escape must close the chart window alone and not pass on to its owner.
    QVERIFY(calculator.isVisible());
    // Closed as by its close box: shown again, it is whole.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(MemoLines(form), table);
}

void TestSchuTSEVWindow::windowIsAWindowWithReadableTable()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QAccessibleInterface* const window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Grenzwerte nach SchuTSEV"));

    // The table is a child of the window and reads out as text, row by row.
    QAccessibleInterface* const table = QAccessible::queryAccessibleInterface(form.Memo1);
    QVERIFY(table);
    // indexOfChild() gives -1 for an interface that is not a child. The next check follows the
    // same link upwards, since both directions have to agree.
    QVERIFY(window->indexOfChild(table) >= 0);
    QCOMPARE(table->parent()->object(), &form);
    QVERIFY(table->state().readOnly);
    QAccessibleTextInterface* const text = table->textInterface();
    QVERIFY(text);
    // Fetches the whole text through the accessibility interface, to be compared line by line with
    // what the widget itself holds.
    const QString all = text->text(0, text->characterCount());
    QCOMPARE(all.split(QLatin1Char('\n')), MemoLines(form));
    QCOMPARE(all.split(QLatin1Char('\n')).size(), 33);
    QVERIFY(all.contains(QStringLiteral("   2,000 |  37,4")));
}

void TestSchuTSEVWindow::tableTakesTheFocusOnItsFirstLine_data()
{
    QTest::addColumn<int>("downs");
    QTest::addColumn<QString>("line");

    QTest::newRow("on opening") << 0 << "    f    |    E_gw    ";
    QTest::newRow("one line down") << 1 << "  [MHz]  |  [dBuV/m]  ";
    // Three steps down pass the three heading lines and end at index 3, the 1 MHz row.
    QTest::newRow("to the first limit") << 3 << "   1,000 |  40,0";
}

void TestSchuTSEVWindow::tableTakesTheFocusOnItsFirstLine()
{
    QFETCH(int, downs);
    QFETCH(QString, line);
    QWidget calculator;
    calculator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calculator));
    TFormSchuTSEV form(&calculator);
    // Shown a second time, after the caret was moved, it opens on the first line again.
    for (int shown = 0; shown < 2; ++shown) {
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTRY_VERIFY(form.Memo1->hasFocus());
        // Position 0 is the start of the text. Filling the table must not leave the caret behind
        // the last row, nor where the previous round moved it.
        QCOMPARE(form.Memo1->textCursor().position(), 0);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(form.Memo1, Qt::Key_Down);
        // Lines do not wrap, so one Down key moves one text block, and the block's text is the
        // table row.
        QCOMPARE(form.Memo1->textCursor().block().text(), line);
        // Tab does not take the focus out of the window's only control.
        QTest::keyClick(form.Memo1, Qt::Key_Tab);
        QVERIFY(form.Memo1->hasFocus());
        QCOMPARE(form.Memo1->toPlainText().split(QLatin1Char('\n')).size(), 33);
        // Closing makes the next show() a real showing again; on a visible window it would not
        // rebuild the table.
        form.close();
    }
}

void TestSchuTSEVWindow::tableLinesLieOneBelowTheOther()
{
    TFormSchuTSEV form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A screen reader's review groups what lies at one height into one line: each table line must be reported
    // at a height of its own, below the one before.
    QAccessibleTextInterface* const text = QAccessible::queryAccessibleInterface(form.Memo1)->textInterface();
    QVERIFY(text);
    // characterRect() reports screen coordinates, so the visible area is mapped to the screen as
    // well.
    const QRect view(form.Memo1->viewport()->mapToGlobal(QPoint(0, 0)), form.Memo1->viewport()->size());
    int offset = 0;
    // One above the visible area, so a first row lying exactly at its top still passes the strict
    // comparison.
    int lastTop = view.top() - 1;
    int linesInView = 0;
    for (const QString& row : MemoLines(form)) {
        const QRect place = text->characterRect(offset);
        // Moves to the first character of the next row; the 1 stands for the line break. After the
        // 22 characters of the first heading the next row starts at 23, and each limit row adds
        // 17.
        offset += int(row.size()) + 1;
        // Rows not fully visible end the loop, since only places inside the view are compared.
        if (!view.contains(place))
            break;
        QVERIFY2(place.top() > lastTop, qPrintable(row));
        lastTop = place.top();
        ++linesInView;
    }
    // Without this, a loop that stopped at its first row would pass without having compared
    // anything.
    QVERIFY(linesInView > 20);
}

QTEST_MAIN(TestSchuTSEVWindow)
#include "tst_schutsevgw.moc"
