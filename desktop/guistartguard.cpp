// SPDX-License-Identifier: GPL-3.0-or-later
// GuiStartGuard: a display that cannot be reached at start ends the program with one line instead of an abort.
#include "guistartguard.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// A message handler is a plain function, so what it needs lives here while a guard exists.
struct GuardState {
    QByteArray failureLine;
    QList<HeldMessage> held;
    QtMessageHandler previous = nullptr;
};
GuardState* ActiveGuard = nullptr;

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt gives up on the platform here; what it said before is detail behind this one line.
        std::fputs(ActiveGuard->failureLine.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    ActiveGuard->held.append({type, QByteArray(context.category), text});
}

} // namespace

GuiStartGuard::GuiStartGuard(const QString& failureLine)
{
    ActiveGuard = new GuardState{(failureLine + QLatin1Char('\n')).toLocal8Bit(), {}, nullptr};
    ActiveGuard->previous = qInstallMessageHandler(HoldOrFail);
}

GuiStartGuard::~GuiStartGuard()
{
    qInstallMessageHandler(ActiveGuard->previous);
    for (const HeldMessage& message : std::as_const(ActiveGuard->held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete ActiveGuard;
    ActiveGuard = nullptr;
}
