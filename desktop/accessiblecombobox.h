// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleComboBox: what assistive technology sees of a combo box, named by its label rather than its text.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

// Qt on Linux names a combo box after its current text and leaves the label to a relation, so a screen
// reader announces "S9" where the window says "S-Wert". This interface gives a box that has an accessible
// name of its own that name and keeps the text as its value; otherwise it is the combo box Qt describes:
// the list and the text field as children, and the press and show-menu actions opening the list.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box);

    // The factory that makes every combo box of the program answer through this interface.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& actionName) const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QComboBox* comboBox() const;
};
