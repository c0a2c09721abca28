// SPDX-License-Identifier: GPL-3.0-or-later
// Window placement: a window's frame, not only its client area, centred and kept on the screen.
#include "windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// What the window manager's frame adds on each side, or nothing while that is not known.
QMargins OwnFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
#ifdef Q_OS_WIN
    // Windows frames a window as it is made, and Qt tells that frame less the resize borders that Windows 10
    // keeps invisible, which it takes off every frame: a fixed frame (a message box's), narrower than those
    // borders, comes out narrower than the window at its sides and bottom. That is the frame to place.
    return margins;
#else
    // While the window manager moves a new window into its frame, Qt may read the frame's geometry from a frame
    // window that has no size yet: a "frame" smaller than the window itself, which no decoration is. Or from one
    // that has its size already while the window still sits at its top left corner, before the window manager
    // has moved it in: margins of 0 above and to the left and all of the decoration below and to the right
    // (0, 0, 2, 21 under openbox), which no decoration is either.
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    if (margins.left() == 0 && margins.top() == 0 && (margins.right() > 0 || margins.bottom() > 0))
        return {};
    return margins;
#endif
}

QRect AvailableAreaAround(const QWidget* window, const QRect& over)
{
    const QScreen* screen = QGuiApplication::screenAt(over.center());
    if (!screen)
        screen = window->screen();
    return screen->availableGeometry();
}

// The window manager frames a window without necessarily moving its client area; by the time the window is
// painted or activated the frame is in place.
bool MayFollowDecoration(QEvent::Type type)
{
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint
        || type == QEvent::WindowActivate;
}

// Moves the client area of `window` so that its frame, with the margins `frame`, stands centred on `over`.
void PlaceFrame(QWidget* window, const QRect& over, const QMargins& frame)
{
    const QRect placed = CenteredFrame(over, window->size(), frame, AvailableAreaAround(window, over));
    // The client area's position means the same before and after the window manager has framed the window,
    // while a position given for the frame is taken as the client's once the window exists.
    window->setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

// Frame sizes are known only after the window manager has decorated a window, which happens after it is shown.
// Until then the placement rests on a guess; this puts the window right once it is decorated. The window is
// placed anew on each change of its margins until it is drawn or activated in a frame whose margins are known,
// since the first margins Qt tells may still be those of a frame the window manager has not finished.
class FramePlacementCheck : public QObject {
    Q_OBJECT

public:
    FramePlacementCheck(QWidget* window, const QRect& over, const QMargins& used)
        : QObject(window)
        , m_window(window)
        , m_over(over)
        , m_used(used)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::Hide) {
            finish();
        } else if (MayFollowDecoration(event->type())) {
            const QMargins known = OwnFrameMargins(m_window);
            if (known.isNull())
                return false;
            if (known != m_used) {
                m_used = known;
                // Not from within the event, which may be a paint of the window; dropped with the check when a
                // newer placement replaces it.
                QMetaObject::invokeMethod(
                    this, [this] { PlaceFrame(m_window, m_over, m_used); }, Qt::QueuedConnection);
            } else if (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate) {
                finish();
            }
        }
        return false;
    }

private:
    void finish()
    {
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
    QRect m_over;
    // The margins the window was last placed with.
    QMargins m_used;
};

} // namespace

QMargins KnownFrameMargins(const QWidget* window)
{
    const QMargins own = OwnFrameMargins(window);
    if (!own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->isWindow())
            continue;
        const QMargins theirs = OwnFrameMargins(other);
        if (!theirs.isNull())
            return theirs;
    }
    return {};
}

QRect CenteredFrame(const QRect& over, const QSize& clientSize, const QMargins& frame, const QRect& area)
{
    const QSize frameSize = clientSize.grownBy(frame);
    int left = over.left() + (over.width() - frameSize.width()) / 2;
    int top = over.top() + (over.height() - frameSize.height()) / 2;
    left = std::max(std::min(left, area.left() + area.width() - frameSize.width()), area.left());
    top = std::max(std::min(top, area.top() + area.height() - frameSize.height()), area.top());
    return {QPoint(left, top), frameSize};
}

void CenterFrame(QWidget* window, const QRect& over)
{
    const bool decorated = !OwnFrameMargins(window).isNull();
    const QMargins frame = KnownFrameMargins(window);
    PlaceFrame(window, over, frame);
    // Only the latest placement is put right. A check that has finished and waits for its deletion is deleted
    // now instead, which Qt allows.
    delete window->findChild<FramePlacementCheck*>(QString(), Qt::FindDirectChildrenOnly);
    if (!decorated)
        new FramePlacementCheck(window, over, frame);
}

QSize RoomOnScreen(const QWidget* window)
{
    // Under a fractional scale the screen's size and the frame are rounded to whole logical pixels, each by up
    // to one: a pixel to spare on either side keeps the frame on the screen.
    constexpr int RoundingSpare = 2;
    const QSize room = window->screen()->availableGeometry().size().shrunkBy(KnownFrameMargins(window));
    return room - QSize(RoundingSpare, RoundingSpare);
}

#include "windowplacement.moc"
