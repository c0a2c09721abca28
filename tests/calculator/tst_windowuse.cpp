// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window as a new user meets it: results shown from their first digit, where the
// focus and the selection go, the mouse wheel, windows kept on the screen, and group box frames that
// pass above their controls. Runs under the program's own application object and style.
#include "stovrinapp.h"
#include "stovrinu.h"
#include "schutsevgw.h"
#include "windowstate.h"
#include "windowsystemwait.h"
#include "editalign.h"
#include "nextmodal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// The expected texts in the tests carry this locale's decimal comma, as in "2,15" and "35790134,0
// µV/m". init() makes it the default before a test builds its windows.
const QLocale German(QLocale::German, QLocale::Germany);

// The calculator window and its chart window, as start-up makes them.
struct Program {
    // Declared before the chart, because members are initialised in the order of their declaration
    // and the chart's constructor takes this pointer.
    std::unique_ptr<TForm1> calculator = std::make_unique<TForm1>();
    std::unique_ptr<TFormSchuTSEV> chart = std::make_unique<TFormSchuTSEV>(calculator.get());

    Program() { FormSchuTSEV = chart.get(); }
    ~Program()
    {
        // The global pointer is cleared first, so that it never points at a destroyed chart. The
        // chart then goes before the calculator, whose address it was given when it was built.
        FormSchuTSEV = nullptr;
        chart.reset();
        calculator.reset();
    }

    // Shows the calculator alone and waits until it is the active window; the chart stays unshown
    // until a test calls Grafik1Click(). A false result means that the wait failed, so the tests
    // wrap the call in QVERIFY.
    bool show()
    {
        calculator->show();
        return WaitActive(calculator.get());
    }
};

// Counts the lines of the log that hold text. Skipping empty parts makes an empty log count 0
// instead of 1, and a trailing line break adds nothing.
int LogLineTotal(const TForm1& window)
{
    return int(window.MLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

// Presses OK on a message box and hands back its text.
std::function<void(QWidget*)> PressOk(QString& text)
{
    // The text is captured by reference, so the caller's string has to outlive the returned
    // function.
    return [&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A failed check here leaves the lambda, not the test function: the failure is recorded,
        // the box stays as it is and the text is not set.
        QVERIFY(box);
        // Read before the click, because OK closes the box.
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// Sends a wheel event straight to the widget, whatever lies under the real mouse pointer. Delivery
// is synchronous, so the effect can be checked as soon as the call returns.
void TurnWheel(QWidget* target, int steps)
{
    const QPointF at = QPointF(target->rect().center());
    // Qt counts 120 units for one notch of a common wheel. The minus sign makes positive steps
    // turn towards the user, which moves a combo box to a higher index: one step takes the list
    // from 9 to 10.
    QWheelEvent wheel(at, QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

// Two opposite corners are enough for upright rectangles. bottomRight() is the last pixel inside a
// QRect, so a frame that fills the area exactly still counts as inside.
bool Inside(const QRect& area, const QRect& frame)
{
    return area.contains(frame.topLeft()) && area.contains(frame.bottomRight());
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each data row.
// Every test builds a Program of its own, so windows do not pass from one test to the next; what
// lies outside them, such as the default locale, is set in init().
class TestWindowUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void longResultShowsItsFirstDigits();
    void firstFocusSelectsTheSMeterText();
    void errorReportLeavesTheFocusedFieldSelected();
    void wheelOverTheSMeterList_data();
    void wheelOverTheSMeterList();
    void chartFrameStaysOnScreen_data();
    void chartFrameStaysOnScreen();
    void grafikRestoresMinimizedChart();
    void groupBoxFramePassesAboveItsControls_data();
    void groupBoxFramePassesAboveItsControls();
};

void TestWindowUse::init()
{
    QLocale::setDefault(German);
    // Has to come before the test body, since that is where the windows are built.
    ResetWindowState();
}

void TestWindowUse::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestWindowUse::longResultShowsItsFirstDigits()
{
    Program program;
    QVERIFY(program.show());
    TForm1& window = *program.calculator;
    window.CBoxSvalue->setCurrentIndex(12);
    window.EditFreq->setText(QStringLiteral("144"));
    window.EditDist->setText(QStringLiteral("1000"));
    SourceFieldDisplay = LinearDisplay;
    window.calc();
    QCOMPARE(window.EditFSDist->text(), QStringLiteral("35790134,0 µV/m"));

    auto* editor = qobject_cast<QLineEdit*>(window.EditFSDist->editor());
    QVERIFY(editor);
    // Makes sure that the result is really too long for the field. If it fitted, its first digit
    // would show wherever the cursor stood.
    QVERIFY(editor->fontMetrics().horizontalAdvance(editor->text()) > editor->width());
    // QLineEdit works out its horizontal scrolling while it paints, so the picture is taken for
    // that effect and thrown away. Without it the cursor rectangle below could belong to an older
    // layout.
    editor->grab();
    QCOMPARE(editor->cursorPosition(), 0);
    // With the cursor at position 0, its rectangle marks the place where the first digit starts. A
    // negative x would mean that the text is scrolled off to the left.
    const int firstCharacter = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QVERIFY2(firstCharacter >= 0 && firstCharacter < editor->width() / 4,
             qPrintable(QStringLiteral("the leading 3 lies at x %1").arg(firstCharacter)));
}

void TestWindowUse::firstFocusSelectsTheSMeterText()
{
    Program program;
    // As at start-up: the focus is put into the list before the window is first shown.
    program.calculator->CBoxSvalue->setFocus();
    QVERIFY(program.show());
    QComboBox* const list = program.calculator->CBoxSvalue;
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->lineEdit()->selectedText(), QStringLiteral("S9"));

    // The key replaces the selected text. Had the selection been lost, the 7 would have joined
    // "S9" instead of standing alone.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(list->currentText(), QStringLiteral("7"));
}

void TestWindowUse::errorReportLeavesTheFocusedFieldSelected()
{
    Program program;
    QVERIFY(program.show());
    TForm1& window = *program.calculator;
    window.EditFreq->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window.EditFreq->editor()->hasFocus());
    // A frequency of 0 is what provokes the report once the Tab key leaves the field.
    window.EditFreq->setText(QStringLiteral("0"));

    QString reported;
    // Set up before the key press, because the message box can open while the key is still being
    // handled. The string is declared earlier and so outlives the function that writes to it.
    const NextModal box(PressOk(reported));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(box.opened());
    QCOMPARE(reported, QStringLiteral("Gleitkommadivision durch Null"));
    window.activateWindow();
    QVERIFY2(WaitActive(&window), "the calculator did not become active again after the error report");
    QTRY_VERIFY(window.EditGdBi->editor()->hasFocus());
    // The whole preset value has to be selected, not merely the field focused. The key press below
    // relies on it to leave "7" and nothing of "2,15".
    QCOMPARE(window.EditGdBi->selectedText(), QStringLiteral("2,15"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    QCOMPARE(window.EditGdBi->text(), QStringLiteral("7"));
}

void TestWindowUse::wheelOverTheSMeterList_data()
{
    QTest::addColumn<bool>("listFocused");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("newLogLines");

    // The list starts at index 9. Without the focus one wheel step changes neither index nor log;
    // with it the index becomes 10 and the calculation adds five lines.
    QTest::newRow("list without the focus") << false << 9 << 0;
    QTest::newRow("list with the focus") << true << 10 << 5;
}

void TestWindowUse::wheelOverTheSMeterList()
{
    QFETCH(bool, listFocused);

    Program program;
    QVERIFY(program.show());
    TForm1& window = *program.calculator;
    QWidget* const focused = listFocused ? static_cast<QWidget*>(window.CBoxSvalue) : window.EditFreq;
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(focused->hasFocus());
    // Counted after the focus has settled, so that lines written while the window started or the
    // focus moved are not put down to the wheel.
    const int linesBefore = LogLineTotal(window);

    // The list's text field passes the wheel on to the list, where it arrives here.
    TurnWheel(window.CBoxSvalue, 1);
    QTEST(window.CBoxSvalue->currentIndex(), "index");
    QTEST(LogLineTotal(window) - linesBefore, "newLogLines");
    // The wheel must not pull the focus into the list either, which the row without the focus
    // checks.
    QCOMPARE(window.CBoxSvalue->hasFocus(), listFocused);
}

void TestWindowUse::chartFrameStaysOnScreen_data()
{
    QTest::addColumn<int>("corner");

    QTest::newRow("calculator in the top left corner") << int(Qt::TopLeftCorner);
    QTest::newRow("calculator in the bottom right corner") << int(Qt::BottomRightCorner);
    // No Qt::Corner value is negative, so -1 can stand for the middle and falls to the default
    // branch below.
    QTest::newRow("calculator in the middle") << -1;
}

void TestWindowUse::chartFrameStaysOnScreen()
{
    QFETCH(int, corner);

    Program program;
    TForm1& window = *program.calculator;
    QVERIFY(program.show());
    const QRect area = window.screen()->availableGeometry();
    // Taken after the window is shown, because the size of the frame around it is known only once
    // the window system has added it.
    const QSize frameSize = window.frameGeometry().size();
    switch (corner) {
    case Qt::TopLeftCorner:
        window.move(area.topLeft());
        break;
    case Qt::BottomRightCorner:
        // bottomRight() is the last pixel inside, hence the added 1. In an area of 1920 x 1040 at
        // 0, 0 a frame 400 wide goes to x 1919 - 400 + 1 = 1520 and covers columns 1520 to 1919.
        window.move(area.bottomRight() - QPoint(frameSize.width(), frameSize.height()) + QPoint(1, 1));
        break;
    default:
        window.move(area.center() - QPoint(frameSize.width() / 2, frameSize.height() / 2));
        break;
    }
    // The window system may carry out the move later, and the chart must not be opened before the
    // calculator has arrived.
    QTRY_VERIFY(Inside(area, window.frameGeometry()));

    window.Grafik1Click();
    QVERIFY2(WaitExposed(program.chart.get()), "Grafik showed no chart");
    const QRect chart = program.chart->frameGeometry();
    QVERIFY2(Inside(area, chart), qPrintable(QStringLiteral("chart frame at %1, %2, %3 x %4")
                                                 .arg(chart.x()).arg(chart.y()).arg(chart.width()).arg(chart.height())));
    // Centring is checked for the middle position alone; in the corners the chart only has to stay
    // inside the area. The two pixels allow for whole-number halving of odd sizes in x and y.
    if (corner < 0) {
        const QPoint offset = chart.center() - window.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
    }
}

void TestWindowUse::grafikRestoresMinimizedChart()
{
    Program program;
    QVERIFY(program.show());
    program.calculator->Grafik1Click();
    QVERIFY2(WaitExposed(program.chart.get()), "Grafik showed no chart");
    const QStringList table = program.chart->Memo1->toPlainText().split(QLatin1Char('\n'));

    program.chart->showMinimized();
    QTRY_VERIFY2_WITH_TIMEOUT(program.chart->isMinimized(), "the chart was not minimised",
                              WindowSystemMilliseconds);
    // The calculator has to be active first. Otherwise the last wait for the chart could succeed
    // without the second Grafik1Click() having activated anything.
    program.calculator->activateWindow();
    QVERIFY2(WaitActive(program.calculator.get()),
             "the calculator did not become active beside the minimised chart");

    program.calculator->Grafik1Click();
    QTRY_VERIFY2_WITH_TIMEOUT(!program.chart->isMinimized(), "Grafik left the chart minimised",
                              WindowSystemMilliseconds);
    // A hidden window is not minimised either, so the check above does not settle this one.
    QVERIFY2(program.chart->isVisible(), "Grafik left the chart hidden");
    QVERIFY2(WaitActive(program.chart.get()), "Grafik brought the chart back without making it active");
    QCOMPARE(program.chart->Memo1->toPlainText().split(QLatin1Char('\n')), table);
}

void TestWindowUse::groupBoxFramePassesAboveItsControls_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("control");

    QTest::newRow("S-meter list in Eingaben") << "GBInput" << "CBoxSvalue";
    QTest::newRow("field strength in Ausgaben") << "GBOutput" << "EditFSvictim";
    QTest::newRow("log memo in Log") << "GBLog" << "MLog";
}

void TestWindowUse::groupBoxFramePassesAboveItsControls()
{
    QFETCH(QString, box);
    QFETCH(QString, control);

    Program program;
    TForm1& window = *program.calculator;
    window.DebugLogToggle1->trigger();
    QVERIFY(program.show());
    auto* group = window.findChild<QGroupBox*>(box);
    const auto* child = window.findChild<QWidget*>(control);
    // The control's geometry is relative to its parent. Only when the group box is that parent do
    // its coordinates fit the picture of the box taken below.
    QVERIFY(group && child && child->parentWidget() == group);

    const QImage picture = group->grab().toImage();
    // A pixel near the bottom edge, in the middle, serves as the reference for the background
    // colour.
    const QRgb background = picture.pixel(picture.width() / 2, picture.height() - 5);
    // The frame's top line runs through the column in the middle of the control, right of the caption.
    const int column = child->geometry().center().x();
    int frameTop = -1;
    int frameBottom = -1;
    // Searches the rows above the control. The first row that differs from the background becomes
    // frameTop and the last one frameBottom, so both stay -1 when nothing is drawn there.
    for (int y = 0; y < child->geometry().top(); ++y) {
        if (picture.pixel(column, y) == background)
            continue;
        if (frameTop < 0)
            frameTop = y;
        frameBottom = y;
    }
    QVERIFY2(frameTop >= 0, "no frame line above the control");
    // At least one background row must lie between line and control: with the control at y 20, the
    // line may end at y 18 but not at 19.
    QVERIFY2(frameBottom < child->geometry().top() - 1,
             qPrintable(QStringLiteral("the frame line ends at y %1, the control starts at y %2")
                            .arg(frameBottom).arg(child->geometry().top())));

    // The caption sits on the line: its letters reach above and below the line's first row.
    const int captionWidth = group->fontMetrics().horizontalAdvance(group->title());
    // Starts as a null rectangle and grows around each dark pixel found, so it stays empty if no
    // letter is drawn.
    QRect caption;
    for (int y = 0; y < child->geometry().top(); ++y)
        for (int x = 0; x < captionWidth + 12; ++x)
            if (picture.pixel(x, y) == qRgb(0, 0, 0) || qGray(picture.pixel(x, y)) < 64)
                caption |= QRect(x, y, 1, 1);
    QVERIFY(!caption.isEmpty());
    QVERIFY2(caption.top() < frameTop && caption.bottom() > frameTop,
             qPrintable(QStringLiteral("caption rows %1 to %2, frame line at %3")
                            .arg(caption.top()).arg(caption.bottom()).arg(frameTop)));
}

int main(int argc, char* argv[])
{
    // A main function of its own instead of QTEST_MAIN, which would create a plain application
    // object. It has to exist before the tests build any widget.
    StovrinApp app(argc, argv);
    StovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    TestWindowUse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowuse.moc"
