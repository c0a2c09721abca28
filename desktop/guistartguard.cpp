// SPDX-License-Identifier: GPL-3.0-or-later
// GuiStartGuard: a display that cannot be reached at start ends the program with one line instead of an abort.
#include "guistartguard.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// A message handler is a plain function, so what it needs lives here. Qt may log from any thread while the
// application object is made (the platform's own threads, a plugin's), so all of it is behind the lock.
struct GuardState {
    QMutex mutex;
    bool holding = false;
    QByteArray failureLine;
    QList<HeldMessage> held;
    // What qInstallMessageHandler gave back: the handler before the guard, Qt's default one included.
    QtMessageHandler previous = nullptr;
};

GuardState& State()
{
    static GuardState state;
    return state;
}

const char* OrNull(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    GuardState& state = State();
    QMutexLocker lock(&state.mutex);
    if (!state.holding) {
        // Logged by another thread while the guard was being released: it goes where it would have gone.
        const QtMessageHandler previous = state.previous;
        lock.unlock();
        previous(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on the platform here; what it said before is detail behind this one line.
        std::fputs(state.failureLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    state.held.append({type, QByteArray(context.file), context.line, QByteArray(context.function),
                       QByteArray(context.category), text});
}

} // namespace

GuiStartGuard::GuiStartGuard(const QString& failureLine)
{
    GuardState& state = State();
    QMutexLocker lock(&state.mutex);
    state.failureLine = (failureLine + QLatin1Char('\n')).toLocal8Bit();
    state.held.clear();
    state.holding = true;
    state.previous = qInstallMessageHandler(HoldOrFail);
}

GuiStartGuard::~GuiStartGuard()
{
    GuardState& state = State();
    QList<HeldMessage> held;
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&state.mutex);
        qInstallMessageHandler(state.previous);
        state.holding = false;
        held = std::exchange(state.held, {});
        previous = state.previous;
    }
    // Passed on outside the lock: the previous handler may log in turn, which reaches it through Qt again.
    // Qt's default handler is what qInstallMessageHandler returns when none was installed, so every message
    // ends where Qt would have put it, formatted by the same handler.
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(OrNull(message.file), message.line, OrNull(message.function),
                                         OrNull(message.category));
        previous(message.type, context, message.text);
    }
}
