// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleComboBox: a combo box announced by its accessible name, with its text as the value.
#include "accessiblecombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

// Presents a QComboBox to assistive technology through two groups of methods. One describes the
// box itself: its name and value, its children (the list and, if editable, the text field) and the
// actions that open or close the popup. The other implements the text interface by forwarding each
// request to the line edit's own accessible interface, which fieldText() looks up. Nothing is
// cached here, so answers follow the box when it switches between editable and read-only.
AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

// Has the shape of a QAccessible interface factory. Qt tries the class names of an object from the
// most derived upwards, so a QComboBox subclass also gets here under its base name unless another
// factory claims it earlier. A null result leaves the object to other factories.
QAccessibleInterface* AccessibleComboBox::Create(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new AccessibleComboBox(box);
    return nullptr;
}

QComboBox* AccessibleComboBox::comboBox() const
{
    // The cast needs no check because the constructor accepts nothing but a QComboBox.
    return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    QComboBox* const box = comboBox();
    switch (t) {
    case QAccessible::Name:
        // Read when asked, so that a name set after the interface was made counts as well.
        if (!box->accessibleName().isEmpty())
            return box->accessibleName();
        // An unnamed box falls back to its value, so one showing "S7" has "S7" as both name and
        // value.
        return text(QAccessible::Value);
    case QAccessible::Value:
        return box->isEditable() ? box->lineEdit()->text() : box->currentText();
    case QAccessible::Accelerator:
        // Down is given in the platform's own notation for keys.
        return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    default:
        break;
    }
    return QAccessibleWidget::text(t);
}

int AccessibleComboBox::childCount() const
{
    // The list, and the text field of an editable box.
    return comboBox()->isEditable() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    QComboBox* const box = comboBox();
    // The list is child 0 whether or not the box is editable, so only index 1 comes and goes.
    // childCount() and indexOfChild() rely on the same numbering and must change together with
    // this.
    if (index == 0)
        return QAccessible::queryAccessibleInterface(box->view());
    if (index == 1 && box->isEditable())
        return QAccessible::queryAccessibleInterface(box->lineEdit());
    return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    QComboBox* const box = comboBox();
    if (!child)
        return -1;
    // Compares the underlying objects rather than interface pointers, so any interface for the
    // view or the field is recognised.
    if (child->object() == box->view())
        return 0;
    if (box->isEditable() && child->object() == box->lineEdit())
        return 1;
    return -1;
}

QAccessibleInterface* AccessibleComboBox::childAt(int x, int y) const
{
    QComboBox* const box = comboBox();
    if (!box->isEditable())
        return nullptr;
    QLineEdit* const field = box->lineEdit();
    // x and y are screen coordinates: with the field's corner at (200, 100), the point (210, 105)
    // becomes (10, 5) and is tested against the field's own rectangle. Points elsewhere on the
    // box, such as its arrow, give no child.
    if (!field->rect().contains(field->mapFromGlobal(QPoint(x, y))))
        return nullptr;
    return child(1);
}

QAccessibleInterface* AccessibleComboBox::focusChild() const
{
    // The box holds the focus for its text field, which is what the user types into.
    return comboBox()->isEditable() ? child(1) : nullptr;
}

QStringList AccessibleComboBox::actionNames() const
{
    return { showMenuAction(), pressAction() };
}

QString AccessibleComboBox::localizedActionDescription(const QString& actionName) const
{
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the ComboBox selection popup");
    return QString();
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    QComboBox* const box = comboBox();
    // Both actions toggle: either one closes a list that is already open.
    if (box->view()->isVisible())
        box->hidePopup();
    else
        box->showPopup();
}

QStringList AccessibleComboBox::keyBindingsForAction(const QString& actionName) const
{
    Q_UNUSED(actionName);
    return QStringList();
}

// The gateway for all forwarded text calls. It gives null for a box that is not editable or a
// field without a text interface, so each caller has to supply its own neutral result.
QAccessibleTextInterface* AccessibleComboBox::fieldText() const
{
    QComboBox* const box = comboBox();
    if (!box->isEditable())
        return nullptr;
    QAccessibleInterface* const field = QAccessible::queryAccessibleInterface(box->lineEdit());
    return field ? field->textInterface() : nullptr;
}

void* AccessibleComboBox::interface_cast(QAccessible::InterfaceType t)
{
    // The text interface is offered only while there is a field to forward to. The explicit cast
    // matters because the result travels as void*: it must point to the QAccessibleTextInterface
    // part of this object, not to its start.
    if (t == QAccessible::TextInterface)
        return fieldText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

void AccessibleComboBox::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // selectionCount() is 0 for a box that is not editable, so lineEdit() is not null past this
    // check. With "2," selected in "12,5" the offsets become 1 and 3, the end being exclusive.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    const QLineEdit* const field = comboBox()->lineEdit();
    *startOffset = field->selectionStart();
    *endOffset = field->selectionEnd();
}

int AccessibleComboBox::selectionCount() const
{
    // The field's own selection, which its interface may leave to the box that holds the focus for it.
    const QComboBox* const box = comboBox();
    // A line edit has at most one selection, hence 1 or 0. Requiring fieldText() keeps the count
    // in step with interface_cast().
    return box->isEditable() && fieldText() && box->lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleComboBox::addSelection(int startOffset, int endOffset)
{
    if (QAccessibleTextInterface* const text = fieldText())
        text->addSelection(startOffset, endOffset);
}

void AccessibleComboBox::removeSelection(int selectionIndex)
{
    if (QAccessibleTextInterface* const text = fieldText())
        text->removeSelection(selectionIndex);
}

void AccessibleComboBox::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (QAccessibleTextInterface* const text = fieldText())
        text->setSelection(selectionIndex, startOffset, endOffset);
}

int AccessibleComboBox::cursorPosition() const
{
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->cursorPosition() : 0;
}

void AccessibleComboBox::setCursorPosition(int position)
{
    if (QAccessibleTextInterface* const text = fieldText())
        text->setCursorPosition(position);
}

QString AccessibleComboBox::text(int startOffset, int endOffset) const
{
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->text(startOffset, endOffset) : QString();
}

QString AccessibleComboBox::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    // The offsets were preset to -1, so without a field the caller gets an empty string and no
    // valid range; the two methods below do the same.
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->textBeforeOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString AccessibleComboBox::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->textAfterOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

QString AccessibleComboBox::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    *startOffset = *endOffset = -1;
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->textAtOffset(offset, boundaryType, startOffset, endOffset) : QString();
}

int AccessibleComboBox::characterCount() const
{
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->characterCount() : 0;
}

QRect AccessibleComboBox::characterRect(int offset) const
{
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->characterRect(offset) : QRect();
}

int AccessibleComboBox::offsetAtPoint(const QPoint& point) const
{
    QAccessibleTextInterface* const text = fieldText();
    // -1 means no character at that point, since 0 would name the first one.
    return text ? text->offsetAtPoint(point) : -1;
}

void AccessibleComboBox::scrollToSubstring(int startIndex, int endIndex)
{
    if (QAccessibleTextInterface* const text = fieldText())
        text->scrollToSubstring(startIndex, endIndex);
}

QString AccessibleComboBox::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    QAccessibleTextInterface* const text = fieldText();
    return text ? text->attributes(offset, startOffset, endOffset) : QString();
}
