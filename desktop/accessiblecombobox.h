// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleComboBox: what assistive technology sees of a combo box, named by its label rather than its text.
#pragma once

#include <QAccessibleWidget>

class QComboBox;

// Qt on Linux names a combo box after its current text and leaves the label to a relation, so a screen
// reader announces "S9" where the window says "S-Wert". This interface gives a box that has an accessible
// name of its own that name and keeps the text as its value; otherwise it is the combo box Qt describes:
// the list and the text field as children, and the press and show-menu actions opening the list. An editable
// box also shows the text of its field as its own text, read-only, so a screen reader's review of the window
// reads the box by what it shows (the reading, or nothing) instead of its name. The selection is the field's,
// read from the field itself, whose own interface may tell none as the box holds the focus for it.
class AccessibleComboBox : public QAccessibleWidget, public QAccessibleTextInterface {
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

    void* interface_cast(QAccessible::InterfaceType t) override;
    // The text of the box's field, as the field tells it.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox* comboBox() const;
    // The text interface of the box's field; none where the box has no field.
    QAccessibleTextInterface* fieldText() const;
};
