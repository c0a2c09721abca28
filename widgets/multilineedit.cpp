// SPDX-License-Identifier: GPL-3.0-or-later
// MultiLineEdit: the several-line editor of an edit box, which tells its box of keys, focus and clicks.
#include "multilineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Keeps the text twice: setText fills m_text and the document, and a user's edit flows back from
// the document through takeTyped. The event handlers wrap those of the plain-text edit and emit
// signals before or after them. A key's characters pass through keyTyped first; what comes back
// decides whether the base class handles the key or the changed text is inserted here.
constexpr char16_t CarriageReturn = 13;

} // namespace

MultiLineEdit::MultiLineEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Slots run in the order of connection, so those connected later find m_text already up to
    // date.
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineEdit::takeTyped);
}

QString MultiLineEdit::text() const
{
    return m_text;
}

void MultiLineEdit::setText(const QString& text)
{
    m_text = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText emits textChanged before it returns; without the flag takeTyped would turn a
    // set "a\nb" into "a\r\nb".
    m_writing = true;
    setPlainText(shown);
    m_writing = false;
}

void MultiLineEdit::takeTyped()
{
    if (m_writing)
        return;
    m_text = toPlainText();
    m_text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? QString(QChar(CarriageReturn)) : event->text();
    if (typed.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QString kept;
    for (QChar character : typed) {
        Q_EMIT keyTyped(character);
        if (!character.isNull())
            kept += character;
    }
    // An unchanged key goes on as an event, so Backspace, whose text is a control character, still
    // deletes.
    if (kept == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // What the handler left of the key is typed as the key's own text would be: only what shows.
    QString shown;
    for (QChar character : std::as_const(kept))
        if (character.isPrint())
            shown += character;
    // insertPlainText would write into a read-only editor too.
    if (!isReadOnly() && !shown.isEmpty())
        insertPlainText(shown);
    event->accept();
}

void MultiLineEdit::focusInEvent(QFocusEvent* event)
{
    const bool hadSelection = textCursor().hasSelection();
    QPlainTextEdit::focusInEvent(event);
    Q_EMIT focusEntered(event->reason(), hadSelection);
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    Q_EMIT focusLeft(event->reason());
}

void MultiLineEdit::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mousePressed(event->button());
    QPlainTextEdit::mousePressEvent(event);
}

void MultiLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    // The position arrives in viewport coordinates, while rect() is the whole editor's, frame
    // included.
    Q_EMIT mouseReleased(event->button(), rect().contains(viewport()->mapTo(this, event->position().toPoint())));
}

void MultiLineEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    Q_EMIT mouseDoubleClicked(event->button());
}
