// A control that the mouse wheel changes only while it has the keyboard focus.
#include "wheelfocus.h"

#include <QEvent>
#include <QWidget>

namespace {

class WheelNeedsFocus : public QObject {
public:
    explicit WheelNeedsFocus(QWidget* control)
        : QObject(control)
        , control_(control)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != control_ || event->type() != QEvent::Wheel || control_->hasFocus())
            return false;
        event->ignore();
        return true;
    }

private:
    QWidget* control_;
};

} // namespace

void TakeWheelOnlyWithFocus(QWidget* control)
{
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelNeedsFocus(control));
}
