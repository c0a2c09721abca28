// SPDX-License-Identifier: GPL-3.0-or-later
// Announcer: a short message that a screen reader speaks at once, wherever the focus is.
#include "announcer.h"

#include <QAccessibleWidget>

#ifdef Q_OS_WIN
#include "uianotification.h"
#endif

namespace {

// Qt describes a plain widget as a client area; this one is a notification named by its message.
class AccessibleAnnouncer : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<Announcer*>(widget())->message();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

QAccessibleInterface* Announcer::CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        if (auto* announcer = qobject_cast<Announcer*>(object))
            return new AccessibleAnnouncer(announcer);
    return nullptr;
}

Announcer::Announcer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Hidden until the first message: a notification that nobody sent is no part of the window.
    hide();
}

void Announcer::Announce(const QString& message)
{
    m_message = message;
    // Showing the widget is what tells assistive technology that a notification appears (Qt sends the
    // accessibility event of a widget that is shown, and AT-SPI makes it the "showing" state change that Orca
    // speaks); hidden first, so that every message appears anew. Only a shown window can show a notification.
    hide();
    show();
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge tells nothing of a widget that is shown: Windows screen readers hear the
    // message as a notification event of the window.
    RaiseUiaNotification(this, message);
#endif
}

QString Announcer::message() const
{
    return m_message;
}
