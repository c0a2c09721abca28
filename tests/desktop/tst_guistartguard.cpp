// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the start guard: Qt's messages of the start held and passed on to the handler before it, from every
// thread that logs while the guard is up.
#include "guistartguard.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

// Records what reaches the message handler below a GuiStartGuard. Each test first installs Record
// through a RecordingHandler and then opens an inner scope with the guard, so the end of that
// scope releases the messages into ReceivedMessages. One test checks holding, order and content on
// one thread, the other checks that four threads logging at once lose nothing. The nesting
// matters: the guard must go before the recording handler does.
Q_LOGGING_CATEGORY(StartTest, "stovrin.starttest")

namespace {

// The category is copied into a QByteArray because the context holds only a pointer to it.
struct Received {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// Guards the appends in Record, which any logging thread may call. The tests read the list without
// it, at points where no other thread is logging.
QMutex ReceivedLock;
QList<Received> ReceivedMessages;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker lock(&ReceivedLock);
    ReceivedMessages.append({type, QByteArray(context.category), text});
}

// Installs the recording handler for one test and puts back the one before it.
class RecordingHandler {
public:
    RecordingHandler()
    {
        // The list is shared by the tests, so it is emptied before Record can add to it.
        ReceivedMessages.clear();
        m_before = qInstallMessageHandler(Record);
    }
    // Also runs when a failed check returns early from the test, so Record does not stay
    // installed.
    ~RecordingHandler() { qInstallMessageHandler(m_before); }

    // A copy would put the earlier handler back a second time.
    RecordingHandler(const RecordingHandler&) = delete;
    RecordingHandler& operator=(const RecordingHandler&) = delete;

private:
    QtMessageHandler m_before;
};

} // namespace

class TestGuiStartGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heldUntilReleasedThenPassedOn();
    void messagesOfEveryThreadArePassedOn();
};

void TestGuiStartGuard::heldUntilReleasedThenPassedOn()
{
    const RecordingHandler handler;
    {
        const GuiStartGuard guard(QStringLiteral("no display"));
        qCWarning(StartTest, "first");
        qCritical("second");
        QVERIFY2(ReceivedMessages.isEmpty(), "a message went on while the guard was up");
    }
    QCOMPARE(ReceivedMessages.size(), 2);
    QCOMPARE(ReceivedMessages[0].type, QtWarningMsg);
    QCOMPARE(ReceivedMessages[0].category, QByteArray("stovrin.starttest"));
    QCOMPARE(ReceivedMessages[0].text, QStringLiteral("first"));
    QCOMPARE(ReceivedMessages[1].type, QtCriticalMsg);
    QCOMPARE(ReceivedMessages[1].text, QStringLiteral("second"));

    // With the guard gone, a message must reach Record at once, as the third entry.
    qWarning("after");
    QCOMPARE(ReceivedMessages.size(), 3);
    QCOMPARE(ReceivedMessages[2].text, QStringLiteral("after"));
}

void TestGuiStartGuard::messagesOfEveryThreadArePassedOn()
{
    constexpr int Threads = 4;
    constexpr int PerThread = 20000;
    const RecordingHandler handler;
    {
        const GuiStartGuard guard(QStringLiteral("no display"));
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < Threads; ++t) {
            // Captures t by value, since the loop changes it while the thread runs.
            threads.emplace_back(QThread::create([t] {
                for (int i = 0; i < PerThread; ++i)
                    qCWarning(StartTest, "%d %d", t, i);
            }));
            threads.back()->start();
        }
        // Waiting inside the scope makes the threads log all their messages while the guard is up,
        // and ends them before their QThread objects are destroyed.
        for (const std::unique_ptr<QThread>& thread : threads)
            QVERIFY2(thread->wait(QDeadlineTimer(60000)), "a logging thread did not end within 60 s");
    }
    QCOMPARE(ReceivedMessages.size(), Threads * PerThread);
    // Each thread's messages arrive complete and in the order it wrote them.
    QList<int> next(Threads, 0);
    // The text "2 17" means thread 2 and its message 17, so next[2] must be 17. Threads may
    // interleave freely. With the total of 80000 checked above, a gapless count from 0 rules out
    // both losses and duplicates.
    for (const Received& message : std::as_const(ReceivedMessages)) {
        const QStringList parts = message.text.split(QLatin1Char(' '));
        QCOMPARE(parts.size(), 2);
        const int thread = parts[0].toInt();
        // Keeps a garbled number from indexing outside next.
        QVERIFY(thread >= 0 && thread < Threads);
        QCOMPARE(parts[1].toInt(), next[thread]);
        ++next[thread];
    }
}

QTEST_APPLESS_MAIN(TestGuiStartGuard)
#include "tst_guistartguard.moc"
