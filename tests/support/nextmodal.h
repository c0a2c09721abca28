// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: acts on the next modal window from within the event loop that keeps it open, within time limits.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Watches for the next modal window from the moment it is made, for at most `waitMilliseconds`, and runs
// `action` once on it while it is open. The window is closed by force if it is still open
// `closeAfterMilliseconds` after it was found; that limit is set before the action runs, so an action that
// gives up early cannot leave a test hanging. Both outcomes are for the test to check: opened() and
// closedByForce(). Destroyed, the watch stops.
class NextModal {
public:
    explicit NextModal(std::function<void(QWidget*)> action, int waitMilliseconds = 5000,
                       int closeAfterMilliseconds = 5000)
        : m_state(std::make_shared<State>())
        , m_deadline(waitMilliseconds)
    {
        // Modal windows open inside event handlers and dialogs run loops of their own: the poll runs in any of
        // them, where a signal of the window would come only once the caller already waits inside exec().
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, action, closeAfterMilliseconds] {
            QWidget* const modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) {
                if (m_deadline.hasExpired())
                    m_poll.stop();
                return;
            }
            m_poll.stop();
            m_state->opened = true;
            const std::shared_ptr<State> state = m_state;
            const QPointer<QWidget> window = modal;
            QTimer::singleShot(closeAfterMilliseconds, modal, [state, window] {
                if (window && window->isVisible()) {
                    state->closedByForce = true;
                    window->close();
                }
            });
            action(modal);
        });
        m_poll.start();
    }

    NextModal(const NextModal&) = delete;
    NextModal& operator=(const NextModal&) = delete;

    // A modal window opened while the watch waited, and the action ran on it.
    bool opened() const { return m_state->opened; }
    // The window was still open when its time ran out.
    bool closedByForce() const { return m_state->closedByForce; }

private:
    struct State {
        bool opened = false;
        bool closedByForce = false;
    };

    std::shared_ptr<State> m_state;
    QDeadlineTimer m_deadline;
    QTimer m_poll;
};
