// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the log memo: a caret the keys move line by line, and each line where it shows for assistive technology.
#include "logmemo.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

// A window with a memo of the log's size and font, filled with `lines` numbered lines, the last one in view.
struct LogWindow {
    QWidget window;
    LogMemo* memo = new LogMemo(&window);

    explicit LogWindow(int lines, const QString& longLine = QString())
    {
        window.resize(560, 120);
        memo->setGeometry(8, 16, 545, 81);
        memo->setFont(QFont(QStringLiteral("Liberation Mono"), 8));
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QStringList texts;
        for (int i = 1; i <= lines; ++i)
            texts << QStringLiteral("%1 --> calc start").arg(i, 6);
        if (!longLine.isEmpty())
            texts << longLine;
        memo->appendPlainText(texts.join(QLatin1Char('\n')));
    }
};

QAccessibleTextInterface* TextOf(QWidget* widget)
{
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->textInterface() : nullptr;
}

} // namespace

class TestLogMemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readOnlyMultiLineText();
    void linesShowOneBelowTheOther_data();
    void linesShowOneBelowTheOther();
    void lineAtOffset_data();
    void lineAtOffset();
    void arrowKeysMoveByLine_data();
    void arrowKeysMoveByLine();
    void keyboardEntryStartsAtNewestLine();
    void keyboardEntryMovesNoCaretBeforeTheFocus_data();
    void keyboardEntryMovesNoCaretBeforeTheFocus();
};

void TestLogMemo::initTestCase()
{
    // The program installs its interfaces as it starts; the test installs those of the widgets it tests.
    QAccessible::installFactory(LogMemo::CreateAccessible);
}

void TestLogMemo::readOnlyMultiLineText()
{
    LogWindow log(3);
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(log.memo);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    QVERIFY(log.memo->isReadOnly());
    QAccessibleTextInterface* const text = TextOf(log.memo);
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), log.memo->toPlainText());
}

void TestLogMemo::linesShowOneBelowTheOther_data()
{
    QTest::addColumn<int>("lines");

    QTest::newRow("a few lines, all in view") << 4;
    QTest::newRow("more lines than the view holds") << 60;
    QTest::newRow("a long log") << 20000;
}

void TestLogMemo::linesShowOneBelowTheOther()
{
    QFETCH(int, lines);
    LogWindow log(lines);
    log.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log.window));
    log.memo->verticalScrollBar()->setValue(log.memo->verticalScrollBar()->maximum());
    QAccessibleTextInterface* const text = TextOf(log.memo);
    QVERIFY(text);

    const QTextDocument* const doc = log.memo->document();
    const QRect view(log.memo->viewport()->mapToGlobal(QPoint(0, 0)), log.memo->viewport()->size());
    // The lines in view and two on each side of it: each the height of a line below the one before, starting
    // at the same left edge, and each in view where the memo draws it.
    const int first = qMax(0, doc->blockCount() - 12);
    QRect previous;
    int inView = 0;
    for (int block = first; block < doc->blockCount(); ++block) {
        const int start = doc->findBlockByNumber(block).position();
        const QRect rect = text->characterRect(start);
        QVERIFY2(rect.height() > 0, qPrintable(QString::number(block)));
        if (!previous.isNull()) {
            QCOMPARE(rect.left(), previous.left());
            QCOMPARE(rect.top(), previous.top() + previous.height());
        }
        const QRect drawn = log.memo->cursorRect(QTextCursor(doc->findBlockByNumber(block)));
        if (log.memo->viewport()->rect().intersects(drawn)) {
            ++inView;
            QCOMPARE(rect.top(), log.memo->viewport()->mapToGlobal(drawn.topLeft()).y());
            // Asked at a point in the middle of the line, the memo gives back the line's start.
            QCOMPARE(text->offsetAtPoint(QPoint(rect.left(), rect.center().y())), start);
        }
        previous = rect;
    }
    QVERIFY(inView >= qMin(lines, 4));
    QVERIFY(view.contains(previous.center()));
}

void TestLogMemo::lineAtOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("line");

    QTest::newRow("first line, at its start") << 0 << "     1 --> calc start\n";
    QTest::newRow("first line, inside") << 9 << "     1 --> calc start\n";
    QTest::newRow("second line") << 23 << "     2 --> calc start\n";
    QTest::newRow("last line, no line break") << 47 << "     3 --> calc start";
    QTest::newRow("end of the text") << 65 << "     3 --> calc start";
}

void TestLogMemo::lineAtOffset()
{
    QFETCH(int, offset);
    QFETCH(QString, line);
    LogWindow log(3);
    log.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log.window));
    QAccessibleTextInterface* const text = TextOf(log.memo);
    QVERIFY(text);
    int start = -1;
    int end = -1;
    QCOMPARE(text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), line);
    QCOMPARE(text->text(start, end), line);
}

void TestLogMemo::arrowKeysMoveByLine_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("block");

    QTest::newRow("Up from the newest line") << QKeySequence(Qt::Key_Up) << 8;
    QTest::newRow("Down at the newest line stays") << QKeySequence(Qt::Key_Down) << 9;
    QTest::newRow("Ctrl+Home to the first line") << QKeySequence(Qt::CTRL | Qt::Key_Home) << 0;
    QTest::newRow("Page Up") << QKeySequence(Qt::Key_PageUp) << 4;
}

void TestLogMemo::arrowKeysMoveByLine()
{
    QFETCH(QKeySequence, key);
    QFETCH(int, block);
    LogWindow log(10);
    log.window.show();
    log.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&log.window));
    log.memo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(log.memo->hasFocus());
    QTRY_COMPARE(log.memo->textCursor().blockNumber(), 9);

    QTest::keySequence(log.memo, key);
    QCOMPARE(log.memo->textCursor().blockNumber(), block);
    QAccessibleTextInterface* const text = TextOf(log.memo);
    QCOMPARE(text->cursorPosition(), log.memo->textCursor().position());
    QVERIFY(log.memo->toPlainText().size() == text->characterCount());
}

void TestLogMemo::keyboardEntryStartsAtNewestLine()
{
    LogWindow log(10);
    auto* const before = new QLineEdit(&log.window);
    QWidget::setTabOrder(before, log.memo);
    // The caret left on the first line, as the user may have left it.
    log.memo->moveCursor(QTextCursor::Start);
    log.window.show();
    log.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&log.window));
    before->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(log.memo->hasFocus());
    QTRY_COMPARE(log.memo->textCursor().blockNumber(), 9);
    const QTextCursor caret = log.memo->textCursor();
    QCOMPARE(caret.blockNumber(), 9);
    QCOMPARE(caret.positionInBlock(), 0);
    QVERIFY(!caret.hasSelection());
}

void TestLogMemo::keyboardEntryMovesNoCaretBeforeTheFocus_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("lineAddedOnLeaving");

    QTest::newRow("Tab") << false << false;
    QTest::newRow("Shift+Tab") << true << false;
    QTest::newRow("Tab from a field whose leaving adds a line") << false << true;
}

void TestLogMemo::keyboardEntryMovesNoCaretBeforeTheFocus()
{
    QFETCH(bool, backwards);
    QFETCH(bool, lineAddedOnLeaving);
    LogWindow log(10);
    auto* const before = new QLineEdit(&log.window);
    auto* const after = new QLineEdit(&log.window);
    QWidget::setTabOrder(before, log.memo);
    QWidget::setTabOrder(log.memo, after);
    QLineEdit* const from = backwards ? after : before;
    if (lineAddedOnLeaving) {
        // As the calculator's fields compute and log when they are left: the line comes while the focus moves.
        connect(qApp, &QApplication::focusChanged, log.memo, [from, memo = log.memo](QWidget* old) {
            if (old == from)
                memo->appendPlainText(QStringLiteral("    11 --> calc start"));
        });
    }
    log.memo->moveCursor(QTextCursor::Start);
    log.window.show();
    log.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&log.window));
    from->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(from->hasFocus());

    // Qt reports the new focus to assistive technology once the memo has taken it, within the key's handling;
    // a caret that moves before that report makes Orca enter the memo silently.
    int caretMoves = 0;
    connect(log.memo, &QPlainTextEdit::cursorPositionChanged, log.memo, [&caretMoves] { ++caretMoves; });
    QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(log.memo->hasFocus());
    QCOMPARE(caretMoves, 0);

    // Then the caret goes to the start of the newest line, once.
    const int newest = lineAddedOnLeaving ? 10 : 9;
    QTRY_COMPARE(log.memo->textCursor().blockNumber(), newest);
    QCOMPARE(log.memo->textCursor().positionInBlock(), 0);
    QCOMPARE(caretMoves, 1);
}

QTEST_MAIN(TestLogMemo)
#include "tst_logmemo.moc"
