// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleEditAlign: an aligned edit box for assistive technology, pressed as a click.
#include "accessibleeditalign.h"

#include "editalign.h"

#include <QKeySequence>
#include <QMetaObject>

AccessibleEditAlign::AccessibleEditAlign(TEditAlign* box)
    : QAccessibleWidget(box)
{
}

// Qt asks a factory with the object's class name and then with those of its base classes, so the
// exact comparison also serves subclasses. The cast guards against null or a foreign object;
// nullptr leaves the object to other factories.
QAccessibleInterface* AccessibleEditAlign::Create(const QString& className, QObject* object)
{
    if (className == QLatin1String(TEditAlign::staticMetaObject.className()))
        if (auto* box = qobject_cast<TEditAlign*>(object))
            return new AccessibleEditAlign(box);
    return nullptr;
}

TEditAlign* AccessibleEditAlign::box() const
{
    // The constructor takes nothing but a TEditAlign, so the unchecked downcast holds.
    return static_cast<TEditAlign*>(widget());
}

QAccessible::State AccessibleEditAlign::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isReadOnly())
        state.readOnly = true;
    return state;
}

#ifdef Q_OS_WIN
QAccessible::Role AccessibleEditAlign::role() const
{
    return QAccessible::Pane;
}

QString AccessibleEditAlign::text(QAccessible::Text t) const
{
    // Only these two texts are blanked; the others still come from the base class.
    if (t == QAccessible::Name || t == QAccessible::Description)
        return QString();
    return QAccessibleWidget::text(t);
}
#endif

QString AccessibleEditAlign::doubleClickAction()
{
    // An identifier that actionNames() hands out and the other methods compare with, so it stays
    // untranslated; the wording for users comes from localizedActionName().
    return QStringLiteral("DoubleClick");
}

QStringList AccessibleEditAlign::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // doAction() tests the same conditions again, since the box may have changed after its actions
    // were listed.
    if (box()->isEnabled() && box()->isClickHandled())
        names << pressAction();
    if (box()->isEnabled() && box()->isDoubleClickHandled())
        names << doubleClickAction();
    return names;
}

QString AccessibleEditAlign::localizedActionName(const QString& actionName) const
{
    if (actionName == doubleClickAction())
        return QStringLiteral("Doppelklick");
    return QAccessibleWidget::localizedActionName(actionName);
}

QString AccessibleEditAlign::localizedActionDescription(const QString& actionName) const
{
    if (actionName == pressAction())
        return QStringLiteral("Wie ein Klick auf das Feld");
    if (actionName == doubleClickAction())
        return QStringLiteral("Wie ein Doppelklick auf das Feld");
    return QAccessibleWidget::localizedActionDescription(actionName);
}

void AccessibleEditAlign::doAction(const QString& actionName)
{
    // Returns even when nothing is done, so this name, which is not one of Qt's own, doesn't reach
    // the base class. The call is queued for the same reason as the click below.
    if (actionName == doubleClickAction()) {
        if (box()->isEnabled() && box()->isDoubleClickHandled())
            QMetaObject::invokeMethod(box(), &TEditAlign::doubleClick, Qt::QueuedConnection);
        return;
    }
    // Focus and other inherited actions are left to Qt.
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    if (!box()->isEnabled() || !box()->isClickHandled())
        return;
    // Posted: a click may open a modal dialog, and the caller (a screen reader waiting for the answer to its
    // request) must not wait until the user has closed it.
    QMetaObject::invokeMethod(box(), &TEditAlign::click, Qt::QueuedConnection);
}

QStringList AccessibleEditAlign::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == doubleClickAction()) {
        if (box()->doubleClickShortcut().isEmpty())
            return {};
        return {box()->doubleClickShortcut().toString(QKeySequence::NativeText)};
    }
    // The shortcut belongs to one action at a time. With F2 as shortcut, a box that handles clicks
    // reports F2 for the press and not for the focus action; without a click handler it is the
    // reverse.
    const QString keyAction = box()->isClickHandled() ? pressAction() : setFocusAction();
    if (actionName == keyAction && !box()->shortcut().isEmpty())
        return {box()->shortcut().toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
