// SPDX-License-Identifier: GPL-3.0-or-later
// A million debug log lines: numbering across the seventh digit and the heap the log takes.
#include "stovrinu.h"
#include "numbertext.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <cstddef>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define STOVRIN_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STOVRIN_HEAP_FROM_ASAN 1
#endif
#endif

#ifdef STOVRIN_HEAP_FROM_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const QLocale German(QLocale::German, QLocale::Germany);
constexpr int LinesPerComputation = 5;
constexpr int TargetLines = 1000000;
// Measured 826 bytes of live heap per log line with Qt 6.4 and glibc (761 under AddressSanitizer's
// allocator): the memo's text block and fragment, the line's laid-out text and the undo record of the
// append. The log itself is unbounded by design, so what is bounded is the cost per line; the bound
// leaves room for other allocators and Qt versions.
constexpr double HeapBytesPerLineBound = 1024;

// Bytes in use on the heap, from the allocator that is actually serving this process.
double HeapInUse()
{
#ifdef STOVRIN_HEAP_FROM_ASAN
    return double(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
#endif
}

} // namespace

class TestMillionLogLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void millionLines();
};

void TestMillionLogLines::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

void TestMillionLogLines::millionLines()
{
    QLocale::setDefault(German);
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.DebugLogToggle1->trigger();
    QVERIFY(window.MLog->isVisible());
    QCOMPARE(LogLineCount, LinesPerComputation);

    const double heapBefore = HeapInUse();
    QElapsedTimer clock;
    clock.start();
    for (int computation = 1; computation < TargetLines / LinesPerComputation; ++computation) {
        window.calc();
        // The log is on screen and the event loop runs now and then, as it would between user actions.
        if (computation % 1000 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const qint64 elapsed = clock.elapsed();
    const double bytesPerLine = (HeapInUse() - heapBefore) / (TargetLines - LinesPerComputation);
    qInfo("%d log lines in %lld ms, %.0f heap bytes per line", TargetLines, static_cast<long long>(elapsed),
          bytesPerLine);

    QCOMPARE(LogLineCount, TargetLines);
    const QTextDocument* const log = window.MLog->document();
    QCOMPARE(log->blockCount(), TargetLines);
    QCOMPARE(log->lastBlock().text(), QStringLiteral("1000000 --> calc end"));
    QCOMPARE(log->lastBlock().previous().text(), QStringLiteral("999999 --> Dist: 50,00"));
    QCOMPARE(log->findBlockByNumber(99999).text(), QStringLiteral("100000 --> calc end"));

    int number = 0;
    for (QTextBlock block = log->firstBlock(); block.isValid(); block = block.next()) {
        ++number;
        if (!block.text().startsWith(QString::fromStdString(FormatLogPrefix(number))))
            QFAIL(qPrintable(QStringLiteral("line %1 reads \"%2\"").arg(number).arg(block.text())));
    }
    QCOMPARE(number, TargetLines);
    QVERIFY2(bytesPerLine < HeapBytesPerLineBound, qPrintable(QString::number(bytesPerLine)));
}

QTEST_MAIN(TestMillionLogLines)
#include "tst_millionloglines.moc"
