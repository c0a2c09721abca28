// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleLineEdit: a one-line text field for assistive technology, its text read as one attribute run.
#include "accessiblelineedit.h"

#include "valuelineedit.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QStyle>

AccessibleLineEdit::AccessibleLineEdit(ValueLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QAccessibleInterface* AccessibleLineEdit::Create(const QString& className, QObject* object)
{
    if (className == QLatin1String(ValueLineEdit::staticMetaObject.className()))
        if (auto* field = qobject_cast<ValueLineEdit*>(object))
            return new AccessibleLineEdit(field);
    return nullptr;
}

ValueLineEdit* AccessibleLineEdit::lineEdit() const
{
    return static_cast<ValueLineEdit*>(widget());
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return lineEdit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    QLineEdit* const field = lineEdit();
    if (field->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (field->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

QString AccessibleLineEdit::shownText() const
{
    QLineEdit* const field = lineEdit();
    switch (field->echoMode()) {
    case QLineEdit::Normal:
        return field->text();
    case QLineEdit::NoEcho:
        return QString();
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit:
        break;
    }
    return QString(field->text().size(), QLatin1Char('*'));
}

QString AccessibleLineEdit::emptyText()
{
    return QStringLiteral("leer");
}

bool AccessibleLineEdit::readsEmptyText() const
{
    QLineEdit* const field = lineEdit();
    return field->echoMode() == QLineEdit::Normal && field->text().isEmpty();
}

QString AccessibleLineEdit::readText() const
{
    return readsEmptyText() ? emptyText() : shownText();
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
#ifdef Q_OS_WIN
    // UI Automation tells the key of the field that has the focus as its access key, which Qt takes from the
    // accelerator text: the key that reaches the field, whether it enters the field or clicks its box.
    if (t == QAccessible::Accelerator) {
        const QKeySequence key = lineEdit()->accessKey();
        if (!key.isEmpty())
            return key.toString(QKeySequence::NativeText);
    }
#endif
    QString answer;
    if (t == QAccessible::Value)
        answer = shownText();
    if (answer.isEmpty())
        answer = QAccessibleWidget::text(t);
    if (answer.isEmpty() && t == QAccessible::Description)
        answer = lineEdit()->placeholderText();
    return answer;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    lineEdit()->Receive(text, ValueLineEdit::Arrival::Whole, 0, characterCount());
}

QStringList AccessibleLineEdit::keyBindingsForAction(const QString& actionName) const
{
    const QKeySequence key = lineEdit()->focusKey();
    if (actionName == setFocusAction() && !key.isEmpty())
        return {key.toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

bool AccessibleLineEdit::tellsSelection() const
{
#ifdef Q_OS_WIN
    return lineEdit()->hasSelectedText();
#else
    // The selection of a field whose focus another widget holds is told on that widget (ValueLineEdit).
    return lineEdit()->hasSelectedText() && !lineEdit()->focusProxy();
#endif
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    QLineEdit* const field = lineEdit();
    if (selectionIndex != 0 || !tellsSelection())
        return;
    *startOffset = field->selectionStart();
    *endOffset = field->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const
{
    return tellsSelection() ? 1 : 0;
}

void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection at most.
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        return QString();
    return readText().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const
{
    return int(readsEmptyText() ? emptyText().size() : lineEdit()->text().size());
}

int AccessibleLineEdit::characterLeft(int offset) const
{
    QLineEdit* const field = lineEdit();
    if (readsEmptyText()) {
        // Where the field's alignment would put the word if the field showed it.
        const QFontMetrics metrics(field->font());
        const QRect area = field->contentsRect().marginsRemoved(field->textMargins());
        const int width = metrics.horizontalAdvance(emptyText());
        const Qt::Alignment horizontal = QStyle::visualAlignment(field->layoutDirection(), field->alignment())
            & Qt::AlignHorizontal_Mask;
        int left = area.left();
        if (horizontal & Qt::AlignRight)
            left = area.right() + 1 - width;
        else if (horizontal & Qt::AlignHCenter)
            left = area.left() + (area.width() - width) / 2;
        return left + metrics.horizontalAdvance(emptyText().left(offset));
    }
    // QLineEdit tells the position at a point but not the point of a position. The position changes from
    // `offset` to the next one in the middle of the character, wherever alignment and scrolling put it; that
    // middle is found by halving, and half the character's width before it is where the character starts.
    const int middle = field->height() / 2;
    int low = -field->width();
    int high = 2 * field->width();
    while (low < high) {
        const int x = low + (high - low) / 2;
        if (field->cursorPositionAt(QPoint(x, middle)) > offset)
            high = x;
        else
            low = x + 1;
    }
    const int width = QFontMetrics(field->font()).horizontalAdvance(shownText().mid(offset, 1));
    return low - (width + 1) / 2;
}

QRect AccessibleLineEdit::characterRect(int offset) const
{
    QLineEdit* const field = lineEdit();
    const QString character = readText().mid(offset, 1);
    if (character.isEmpty())
        return QRect();
    const QFontMetrics metrics(field->font());
    const int width = metrics.horizontalAdvance(character);
    if (width == 0)
        return QRect();
    const QRect local(characterLeft(offset), (field->height() - metrics.height()) / 2, width, metrics.height());
    return QRect(field->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    if (readsEmptyText()) {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to show its cursor: first the end, then the start, so as much of both shows as fits.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The whole text is one run: a line edit draws all of it alike.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    lineEdit()->Receive(QString(), ValueLineEdit::Arrival::Whole, startOffset, endOffset);
}

void AccessibleLineEdit::insertText(int offset, const QString& text)
{
    lineEdit()->Receive(text, ValueLineEdit::Arrival::Whole, offset, offset);
}

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    lineEdit()->Receive(text, ValueLineEdit::Arrival::Whole, startOffset, endOffset);
}
