// SPDX-License-Identifier: GPL-3.0-or-later
// ValueLineEdit: the one-line value field that takes every incoming text through one entry point.
#include "valuelineedit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr char16_t CarriageReturn = 13;

IncomingLine Rule(const QString& text, ValueLineEdit::Arrival arrival)
{
    return arrival == ValueLineEdit::Arrival::Typed ? TypedText(text) : SingleLineText(text);
}

} // namespace

ValueLineEdit::ValueLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
#ifndef Q_OS_WIN
    connect(this, &QLineEdit::selectionChanged, this, &ValueLineEdit::tellSelectionOnProxy);
#endif
}

bool ValueLineEdit::Receive(const QString& text, Arrival arrival)
{
    if (hasSelectedText())
        return Receive(text, arrival, selectionStart(), selectionEnd());
    return Receive(text, arrival, cursorPosition(), cursorPosition());
}

bool ValueLineEdit::Receive(const QString& text, Arrival arrival, int start, int end)
{
    if (isReadOnly())
        return false;
    const IncomingLine incoming = Rule(text, arrival);
    if (incoming.refusal != IncomingLine::Refusal::None) {
        ShowRefusal(this, incoming.refusal);
        return false;
    }
    const QString before = this->text();
    // An offset beyond the text names its end: nothing fills the room between.
    const int length = int(before.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (QStringView(before).mid(start, end - start) == incoming.text)
        return false;
    if (start == end) {
        deselect();
        setCursorPosition(start);
    } else {
        setSelection(start, end - start);
    }
    // As typed: the field's validator has its say, and the change is an edit of the user's.
    insert(incoming.text);
    return this->text() != before;
}

QKeySequence ValueLineEdit::focusKey() const
{
    return m_focusKeySource ? m_focusKeySource() : QKeySequence();
}

void ValueLineEdit::setFocusKeySource(std::function<QKeySequence()> source)
{
    m_focusKeySource = std::move(source);
}

QKeySequence ValueLineEdit::accessKey() const
{
    return m_accessKeySource ? m_accessKeySource() : QKeySequence();
}

void ValueLineEdit::setAccessKeySource(std::function<QKeySequence()> source)
{
    m_accessKeySource = std::move(source);
}

void ValueLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString keyText = enter ? QString(QChar(CarriageReturn)) : event->text();
    if (!keyText.isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        QString kept;
        for (QChar character : keyText) {
            Q_EMIT keyTyped(character);
            if (!character.isNull())
                kept += character;
        }
        // The handler's text goes in as a key's own text would.
        if (kept != keyText) {
            if (!kept.isEmpty())
                Receive(kept, Arrival::Typed);
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys that command (Backspace, Enter, Escape, Ctrl with a letter) bring a control character and type nothing.
    if (isReadOnly() || typed.isEmpty() || typed.at(0).category() == QChar::Other_Control) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const IncomingLine incoming = TypedText(typed);
    if (incoming.refusal == IncomingLine::Refusal::None && incoming.text == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    Receive(typed, Arrival::Typed);
    event->accept();
}

void ValueLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString text = event->commitString();
    if (text.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const IncomingLine incoming = SingleLineText(text);
    if (incoming.refusal == IncomingLine::Refusal::None && incoming.text == text) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // A refused text is not committed; the input method's other changes (its preedit) still apply.
    if (incoming.refusal != IncomingLine::Refusal::None)
        ShowRefusal(this, incoming.refusal);
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(incoming.text, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void ValueLineEdit::focusInEvent(QFocusEvent* event)
{
    showKeptSelection(true);
    const bool hadSelection = hasSelectedText();
    const int selectedFrom = selectionStart();
    const int selectedLength = selectionLength();
    QLineEdit::focusInEvent(event);
    Q_EMIT focusEntered(event->reason(), hadSelection);
#ifndef Q_OS_WIN
    // Workaround: Qt tells assistive technology of the focus only after this handler, in which the field selects
    // the text it is entered with. Orca took that selection, which came first, for news of its own and spoke the
    // value, then the field with its value again. Told once more after the focus, the selection is what Orca
    // reads last: it drops the first telling as outdated and finds the second one no change, having read the
    // selection with the field. Windows' UI Automation is left with Qt's own telling.
    const bool selectionChanged = selectionStart() != selectedFrom || selectionLength() != selectedLength;
    if (selectionChanged && hasSelectedText() && QAccessible::isActive())
        QMetaObject::invokeMethod(this, &ValueLineEdit::tellSelection, Qt::QueuedConnection);
#endif
}

void ValueLineEdit::tellSelection()
{
    if (!hasFocus() || !hasSelectedText())
        return;
    tellSelectionOn(focusProxy() ? focusProxy() : this);
}

void ValueLineEdit::tellSelectionOnProxy()
{
    // Workaround: the field of an editable combo box has its focus told by Qt as the box's, which holds the focus
    // for it, and its selection as its own. Orca took the selection of the field for news of an object other than
    // the one it had read with the focus, and spoke the reading once more with "ausgewählt" when Tab came back to
    // the list after a pick with the arrow keys, which leaves the text unselected. The selection is told on the
    // box, whose text is the field's (AccessibleComboBox), and the field's interface tells no selection of its
    // own (AccessibleLineEdit).
    if (focusProxy() && QAccessible::isActive())
        tellSelectionOn(focusProxy());
}

void ValueLineEdit::tellSelectionOn(QObject* told)
{
    // As Qt tells a line edit's selection: -1 for none.
    QAccessibleTextSelectionEvent selection(told, selectionStart(), hasSelectedText() ? selectionEnd() : -1);
    selection.setCursorPosition(cursorPosition());
    QAccessible::updateAccessibility(&selection);
}

void ValueLineEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    const bool keepsSelection = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    if (isReadOnly() || !hasSelectedText() || keepsSelection) {
        QLineEdit::focusOutEvent(event);
    } else {
        // Workaround: Qt's line edit drops its selection when the focus leaves for anything but a popup or another
        // window, and a screen reader then says that the text of the field the user has left is no longer
        // selected. Handed a popup's reason, it keeps the selection and does all else as for any other.
        QFocusEvent leaving(QEvent::FocusOut, Qt::PopupFocusReason);
        QLineEdit::focusOutEvent(&leaving);
        showKeptSelection(false);
    }
    Q_EMIT focusLeft(reason);
}

void ValueLineEdit::showKeptSelection(bool shown)
{
    if (shown == !m_selectionHidden)
        return;
    m_selectionHidden = !shown;
    if (shown) {
        // Every colour comes from the box again.
        setPalette(QPalette());
        return;
    }
    // Only these two roles are the field's own: its ground and text colours still come from the box.
    QPalette unseen;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        unseen.setBrush(group, QPalette::Highlight, Qt::transparent);
        unseen.setColor(group, QPalette::HighlightedText, palette().color(group, QPalette::Text));
    }
    setPalette(unseen);
}

void ValueLineEdit::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mousePressed(event->button());
    QLineEdit::mousePressEvent(event);
}

void ValueLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // X11's middle button pastes the primary selection, as the line edit itself would at this release.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            paste(QClipboard::Selection);
        }
        event->accept();
    } else {
        QLineEdit::mouseReleaseEvent(event);
    }
    Q_EMIT mouseReleased(event->button(), rect().contains(event->position().toPoint()));
}

void ValueLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    Q_EMIT mouseDoubleClicked(event->button());
}

void ValueLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's own menu, whose paste entry pastes as Ctrl+V does.
    QMenu* const menu = createStandardContextMenu();
    if (!menu)
        return;
    // Qt names none of the entries; the paste entry is the one with Qt's caption for it, in Qt's translation,
    // followed by its shortcut.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* const entry : menu->actions()) {
        if (entry->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
            continue;
        disconnect(entry, &QAction::triggered, this, nullptr);
        connect(entry, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ValueLineEdit::dropEvent(QDropEvent* event)
{
    const QMimeData* const dropped = event->mimeData();
    if (isReadOnly() || !dropped || !dropped->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString text = dropped->text();
    const IncomingLine incoming = SingleLineText(text);
    if (incoming.refusal != IncomingLine::Refusal::None) {
        // Refused as a whole: a text dragged out of the field stays where it was.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        ShowRefusal(this, incoming.refusal);
        return;
    }
    if (incoming.text == text) {
        QLineEdit::dropEvent(event);
        return;
    }
    // The line edit drops the text itself, at the place under the mouse and moving it when it was dragged from
    // the field; it is handed the cut text instead of the whole one.
    QMimeData cut;
    cut.setText(incoming.text);
    QDropEvent replaced(event->position(), event->possibleActions(), &cut, event->buttons(), event->modifiers(),
                        event->type());
    replaced.setDropAction(event->proposedAction());
    QLineEdit::dropEvent(&replaced);
    event->setDropAction(replaced.dropAction());
    event->setAccepted(replaced.isAccepted());
}

void ValueLineEdit::paste(QClipboard::Mode mode)
{
    const QString text = QApplication::clipboard()->text(mode);
    // As the line edit's own paste: an empty clipboard still replaces a selection, else it changes nothing.
    if (text.isEmpty() && !hasSelectedText())
        return;
    Receive(text, Arrival::Whole);
}
