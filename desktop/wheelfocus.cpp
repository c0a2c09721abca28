// SPDX-License-Identifier: GPL-3.0-or-later
// A control that the mouse wheel changes only while it has the keyboard focus.
#include "wheelfocus.h"

#include <QEvent>
#include <QWidget>

namespace {

class WheelNeedsFocus : public QObject {
public:
    explicit WheelNeedsFocus(QWidget* control)
        : QObject(control)
        , m_control(control)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control || event->type() != QEvent::Wheel || m_control->hasFocus())
            return false;
        event->ignore();
        return true;
    }

private:
    QWidget* m_control;
};

} // namespace

void TakeWheelOnlyWithFocus(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelNeedsFocus(control));
}
