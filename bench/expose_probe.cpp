// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded start-up probe: writes the steady-clock time at which the first window has been exposed and
// painted to the descriptor named by STOVRIN_PROBE_FD, then ends the process on the spot.
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

class ExposeProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || !window->isExposed())
            return false;
        // Let the window handle its expose, which paints it, before the clock is read.
        static_cast<QObject*>(window)->event(event);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const std::string line =
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + '\n';
        const char* const fd = std::getenv("STOVRIN_PROBE_FD");
        if (fd && write(std::atoi(fd), line.data(), line.size()) < 0)
            _exit(2);
        _exit(0);
    }
};

void InstallProbe()
{
    QCoreApplication::instance()->installEventFilter(new ExposeProbe);
}

// The probe goes in from the application object's constructor, before the program creates its first window.
void RegisterProbe()
{
    qAddPreRoutine(InstallProbe);
}

Q_CONSTRUCTOR_FUNCTION(RegisterProbe)

} // namespace
