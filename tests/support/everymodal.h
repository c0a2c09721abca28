// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper: acts on every modal window that opens while it lives, from within the event loop that keeps it
// open, and closes by force, and counts, one that its action left open.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Runs `take` once on each modal window that opens while the watch lives. `take` tells whether the window is
// its own (a watch for message boxes leaves a dialog to another watch); a window it took and that is still open
// `closeAfterMilliseconds` later is closed by force, and its title noted in closedByForce(), for the test to
// check. Destroyed, the watch stops.
class EveryModal {
public:
    explicit EveryModal(std::function<bool(QWidget*)> take, int closeAfterMilliseconds = 5000,
                        int intervalMilliseconds = 10)
        : m_state(std::make_shared<State>())
    {
        // Modal windows open inside event handlers and dialogs run loops of their own: the poll runs in any of
        // them.
        m_poll.setInterval(intervalMilliseconds);
        QObject::connect(&m_poll, &QTimer::timeout, [this, take, closeAfterMilliseconds] {
            QWidget* const modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == m_last)
                return;
            m_last = modal;
            const std::shared_ptr<State> state = m_state;
            const QPointer<QWidget> window = modal;
            // Armed before the action runs, so that an action that gives up early cannot leave a test hanging.
            QTimer::singleShot(closeAfterMilliseconds, modal, [state, window] {
                if (window && window->isVisible() && state->taken.contains(window)) {
                    state->closedByForce << window->windowTitle();
                    // A window that refuses to close is hidden, which ends a dialog's own event loop too.
                    if (!window->close())
                        window->hide();
                }
            });
            if (take(modal))
                m_state->taken << window;
        });
        m_poll.start();
    }

    EveryModal(const EveryModal&) = delete;
    EveryModal& operator=(const EveryModal&) = delete;

    // The titles of the windows that were still open when their time ran out.
    QStringList closedByForce() const { return m_state->closedByForce; }

private:
    struct State {
        QList<QPointer<QWidget>> taken;
        QStringList closedByForce;
    };

    std::shared_ptr<State> m_state;
    QPointer<QWidget> m_last;
    QTimer m_poll;
};
