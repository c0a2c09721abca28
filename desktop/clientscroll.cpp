// SPDX-License-Identifier: GPL-3.0-or-later
// Client scrolling: a fixed-size main window that keeps its designed size where it fits and scrolls where not.
#include "clientscroll.h"

#include "windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <QStyle>

#include <algorithm>

namespace {

const QString ScrollName = QStringLiteral("ClientScroll");

QScrollArea* ScrollOf(const QMainWindow* window)
{
    auto* const scroll = qobject_cast<QScrollArea*>(window->centralWidget());
    return scroll && scroll->objectName() == ScrollName ? scroll : nullptr;
}

// The size of a scroll area without a frame that shows `content` within `room`: the content's own size where it
// fits, else bounded by the room, with room for the scroll bars that then appear.
QSize ScrollSize(const QSize& content, const QSize& room, int barExtent)
{
    bool horizontal = content.width() > room.width();
    const int heightWithBar = content.height() + (horizontal ? barExtent : 0);
    const bool vertical = heightWithBar > room.height();
    const int widthWithBar = content.width() + (vertical ? barExtent : 0);
    horizontal = horizontal || widthWithBar > room.width();
    const QSize needed(widthWithBar, content.height() + (horizontal ? barExtent : 0));
    return needed.boundedTo(room);
}

class ClientFit : public QObject {
    Q_OBJECT

public:
    explicit ClientFit(QMainWindow* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
        DesignedClient(window)->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &ClientFit::showFocus);
        // A panel that comes or goes, or a screen that changes its mode, changes the room the window has.
        for (QScreen* const screen : QGuiApplication::screens())
            followScreen(screen);
        connect(qApp, &QGuiApplication::screenAdded, this, &ClientFit::followScreen);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!windowAlive())
            return false;
        const QEvent::Type type = event->type();
        if (watched == m_window) {
            // The show comes before the window is mapped, so the window is mapped with the fitted size.
            if (type == QEvent::Show && !event->spontaneous()) {
                // Moved to another screen, the window has that screen's room.
                connect(m_window->windowHandle(), &QWindow::screenChanged, this, &ClientFit::fit,
                        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
                fit();
            }
            // The window manager's frame takes its share of the screen once it is known; the fit follows, not
            // from within the window's own event, as it may resize and move the window.
            else if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowActivate)
                     && KnownFrameMargins(m_window) != m_frame)
                QMetaObject::invokeMethod(this, &ClientFit::fit, Qt::QueuedConnection);
        } else if (watched == DesignedClient(m_window) && type == QEvent::Resize) {
            // A shown client changed its size (the log shown or hidden): the window fits it at once. The resize
            // of a client not yet shown comes while the window shows its children, which a fit must leave as
            // they are until that is done.
            if (DesignedClient(m_window)->isVisible())
                fit();
            else
                QMetaObject::invokeMethod(this, &ClientFit::fit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // The window while it is whole: while it is destroyed, its widget part still sends events (of its children
    // going, of the focus leaving) after its main-window part is gone.
    bool windowAlive() const { return qobject_cast<const QMainWindow*>(parent()) != nullptr; }

    void followScreen(QScreen* screen)
    {
        const auto refit = [this, screen] {
            if (windowAlive() && m_window->screen() == screen)
                QMetaObject::invokeMethod(this, &ClientFit::fit, Qt::QueuedConnection);
        };
        connect(screen, &QScreen::availableGeometryChanged, this, refit);
    }

    void fit()
    {
        if (m_fitting || !windowAlive())
            return;
        const QScopedValueRollback<bool> fitting(m_fitting, true);
        m_frame = KnownFrameMargins(m_window);
        QWidget* const client = DesignedClient(m_window);
        const QSize designed = client->minimumSize();
        const QWidget* const menu = m_window->menuWidget();
        const int menuHeight = menu ? menu->sizeHint().height() : 0;
        const QSize room = RoomOnScreen(m_window) - QSize(0, menuHeight);
        QScrollArea* scroll = ScrollOf(m_window);
        if (designed.width() <= room.width() && designed.height() <= room.height()) {
            // Where the room has grown enough again, the window is the designed one again.
            if (scroll) {
                const QRect before = m_window->frameGeometry();
                unwrap(scroll);
                if (m_window->isVisible())
                    CenterFrame(m_window, before);
            }
            return;
        }
        if (!scroll)
            scroll = wrap(client);
        const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll->verticalScrollBar());
        const QSize size = ScrollSize(designed, room, bar);
        if (scroll->minimumSize() == size && scroll->maximumSize() == size)
            return;
        const QRect before = m_window->frameGeometry();
        scroll->setFixedSize(size);
        m_window->layout()->activate();
        // A window that shrank to fit stays centred where it stood and is kept within the screen, title bar
        // included.
        if (m_window->isVisible())
            CenterFrame(m_window, before);
    }

    QScrollArea* wrap(QWidget* client)
    {
        QWidget* const focus = QApplication::focusWidget();
        const bool clientFocused = focus && client->isAncestorOf(focus);
        const bool shown = m_window->isVisible();
        m_window->takeCentralWidget();
        auto* const scroll = new QScrollArea;
        scroll->setObjectName(ScrollName);
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area is no stop of its own on the way through the fields.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidgetResizable(false);
        scroll->setWidget(client);
        m_window->setCentralWidget(scroll);
        // Widgets given a new parent in a shown window stay hidden until shown.
        client->show();
        if (shown)
            scroll->show();
        if (clientFocused)
            focus->setFocus(Qt::OtherFocusReason);
        return scroll;
    }

    void unwrap(QScrollArea* scroll)
    {
        QWidget* const focus = QApplication::focusWidget();
        QWidget* const client = scroll->takeWidget();
        const bool clientFocused = focus && client->isAncestorOf(focus);
        m_window->setCentralWidget(client);
        client->show();
        if (clientFocused)
            focus->setFocus(Qt::OtherFocusReason);
        m_window->layout()->activate();
    }

    // Shows the focused widget whole, within the largest of its frames (the field that holds the editor, the
    // group box with the field's caption) that the view can show whole.
    void showFocus(QWidget*, QWidget* now)
    {
        if (!windowAlive())
            return;
        QScrollArea* const scroll = ScrollOf(m_window);
        if (!scroll || !now || !scroll->widget()->isAncestorOf(now))
            return;
        const QSize view = scroll->viewport()->size();
        QWidget* shown = now;
        for (QWidget* around = now->parentWidget(); around && around != scroll->widget();
             around = around->parentWidget()) {
            if (around->width() <= view.width() && around->height() <= view.height())
                shown = around;
        }
        // By its rectangle: Qt would show only the text cursor of an editor.
        const QRect rect(shown->mapTo(scroll->widget(), QPoint(0, 0)), shown->size());
        scroll->ensureVisible(rect.center().x(), rect.center().y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
    }

    QMainWindow* m_window;
    QMargins m_frame;
    bool m_fitting = false;
};

} // namespace

void ScrollClientWhereTooLarge(QMainWindow* window)
{
    new ClientFit(window);
}

QWidget* DesignedClient(const QMainWindow* window)
{
    if (QScrollArea* const scroll = ScrollOf(window))
        return scroll->widget();
    return window->centralWidget();
}

#include "clientscroll.moc"
