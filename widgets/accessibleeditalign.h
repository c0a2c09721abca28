// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleEditAlign: what assistive technology sees of an aligned edit box, with a press where a click acts.
#pragma once

#include <QAccessibleWidget>

class TEditAlign;

// The box as Qt describes a plain widget, plus the press action on a box whose click does something (the
// receiver-level fields open the manual entry), so that assistive technology reaches what the mouse does.
// The box's key is the key binding of the action it does: the press, or else taking the focus. A box whose
// double click does something offers that as an action of its own, with the key that does the same.
class AccessibleEditAlign : public QAccessibleWidget {
public:
    explicit AccessibleEditAlign(TEditAlign* box);

    // The factory that makes every aligned edit box answer through this interface.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    // A box that takes no typing is read-only for assistive technology too, like the editor it holds.
    QAccessible::State state() const override;
#ifdef Q_OS_WIN
    // UI Automation makes a named panel a group that Windows screen readers name on the way into the field it
    // holds, which has the same name: there the box is a pane without name or description, and its field
    // alone carries them.
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
#endif
    // The name of the action that does what a double click on the box does.
    static QString doubleClickAction();

    QStringList actionNames() const override;
    QString localizedActionName(const QString& actionName) const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    TEditAlign* box() const;
};
