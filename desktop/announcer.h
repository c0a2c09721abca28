// SPDX-License-Identifier: GPL-3.0-or-later
// Announcer: a short message that a screen reader speaks at once, wherever the focus is.
#pragma once

#include <QWidget>

class QAccessibleInterface;

// Screen readers speak what has the focus, and ignore text changes elsewhere; what they do speak unasked is a
// notification that appears. The announcer is such a notification: an empty widget (it draws nothing and takes
// no room or focus) that assistive technology meets as a notification named by the message, and that appears
// anew for each message. Orca 43 speaks a notification as it becomes showing. On Windows the message also goes out
// as a UI Automation notification event of the window, which Narrator, NVDA and JAWS speak.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // The factory that makes every announcer a notification for assistive technology.
    static QAccessibleInterface* CreateAccessible(const QString& className, QObject* object);

    // Shows `message` to assistive technology; the focus stays where it is.
    void Announce(const QString& message);
    // The message last announced; empty before the first.
    QString message() const;

private:
    QString m_message;
};
