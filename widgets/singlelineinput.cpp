// SPDX-License-Identifier: GPL-3.0-or-later
// SingleLineInput: keeps a one-line field to one line for text that comes in whole (pasted, dropped, committed).
#include "singlelineinput.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <limits>

SingleLineInput::SingleLineInput(QLineEdit* edit)
    : QObject(edit)
    , m_edit(edit)
{
    setObjectName(QStringLiteral("singleLineInput"));
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->installEventFilter(this);
}

void SingleLineInput::WatchForwarder(QWidget* forwarder)
{
    m_forwarder = forwarder;
    forwarder->installEventFilter(this);
}

bool SingleLineInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event == m_passThrough)
        return false;
    if (watched == m_forwarder && m_forwarder) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            if (!m_edit->isReadOnly())
                paste(QClipboard::Clipboard);
            event->accept();
            return true;
        }
        if (event->type() == QEvent::InputMethod)
            return commit(static_cast<QInputMethodEvent*>(event));
        return false;
    }
    if (watched != m_edit)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            if (!m_edit->isReadOnly())
                paste(QClipboard::Clipboard);
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // X11's middle button pastes the primary selection, as the field itself would at this release.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()) {
            if (!m_edit->isReadOnly()) {
                m_edit->deselect();
                paste(QClipboard::Selection);
            }
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        if (m_edit->contextMenuPolicy() == Qt::DefaultContextMenu) {
            showContextMenu(static_cast<QContextMenuEvent*>(event));
            event->accept();
            return true;
        }
        break;
    case QEvent::Drop:
        return drop(static_cast<QDropEvent*>(event));
    case QEvent::InputMethod:
        return commit(static_cast<QInputMethodEvent*>(event));
    default:
        break;
    }
    return false;
}

void SingleLineInput::pasteClipboard()
{
    paste(QClipboard::Clipboard);
}

void SingleLineInput::paste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    // As the field's own paste: an empty clipboard still replaces a selection, else it changes nothing.
    if (text.isEmpty() && !m_edit->hasSelectedText())
        return;
    const IncomingLine incoming = SingleLineText(text);
    if (incoming.refusal != IncomingLine::Refusal::None) {
        ShowRefusal(m_edit, incoming.refusal);
        return;
    }
    m_edit->insert(incoming.text);
}

bool SingleLineInput::drop(QDropEvent* event)
{
    const QMimeData* const dropped = event->mimeData();
    if (!dropped || !dropped->hasText())
        return false;
    const QString text = dropped->text();
    const IncomingLine incoming = SingleLineText(text);
    if (incoming.refusal != IncomingLine::Refusal::None) {
        // Refused as a whole: a text dragged out of the field stays where it was.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        ShowRefusal(m_edit, incoming.refusal);
        return true;
    }
    const QString& kept = incoming.text;
    if (kept == text)
        return false;
    // The field drops the text itself, at the place under the mouse and moving it when it was dragged
    // from the field; it is handed the cut text instead of the whole one.
    QMimeData cut;
    cut.setText(kept);
    QDropEvent replaced(event->position(), event->possibleActions(), &cut, event->buttons(), event->modifiers(),
                        event->type());
    replaced.setDropAction(event->proposedAction());
    m_passThrough = &replaced;
    QCoreApplication::sendEvent(m_edit, &replaced);
    m_passThrough = nullptr;
    event->setDropAction(replaced.dropAction());
    event->setAccepted(replaced.isAccepted());
    return true;
}

bool SingleLineInput::commit(QInputMethodEvent* event)
{
    const QString text = event->commitString();
    const IncomingLine incoming = SingleLineText(text);
    const QString& kept = incoming.text;
    if (kept == text)
        return false;
    // A refused text is not committed; the input method's other changes (its preedit) still apply.
    if (incoming.refusal != IncomingLine::Refusal::None)
        ShowRefusal(m_edit, incoming.refusal);
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(kept, event->replacementStart(), event->replacementLength());
    m_passThrough = &replaced;
    QCoreApplication::sendEvent(m_edit, &replaced);
    m_passThrough = nullptr;
    event->setAccepted(replaced.isAccepted());
    return true;
}

void SingleLineInput::showContextMenu(const QContextMenuEvent* event)
{
    // The field's own menu, whose paste entry goes through this filter like Ctrl+V.
    QMenu* const menu = m_edit->createStandardContextMenu();
    if (!menu)
        return;
    // Qt names none of the entries; the paste entry is the one with Qt's caption for it, in Qt's translation,
    // followed by its shortcut.
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* const entry : menu->actions()) {
        if (entry->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
            continue;
        disconnect(entry, &QAction::triggered, m_edit, nullptr);
        connect(entry, &QAction::triggered, this, &SingleLineInput::pasteClipboard);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
