// SPDX-License-Identifier: GPL-3.0-or-later
// SingleLineInput: keeps a one-line field to one line for text that comes in whole (pasted, dropped, committed).
#pragma once

#include "incomingline.h"

#include <QClipboard>
#include <QObject>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QLineEdit;
class QWidget;

// Watches its parent line edit for as long as it lives. A text pasted (keys, context menu, middle button),
// dropped or committed by an input method goes in as SingleLineText of it, cut before it is inserted, at
// the place and over the selection where the whole text would have gone; a refused text changes nothing
// and a hint beside the field tells why. Typed keys are left alone. The field takes texts of any
// length, as Qt's default limit of 32,767 characters would cut a long number silently; a first line too long
// for a number is refused by SingleLineText before it reaches the field.
class SingleLineInput : public QObject {
    Q_OBJECT

public:
    explicit SingleLineInput(QLineEdit* edit);

    // Also watches the keys and input method texts of `forwarder`, which hands them to the field without
    // passing them through its filters, as an editable combo box does with the keys it has the focus for.
    void WatchForwarder(QWidget* forwarder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void pasteClipboard();

private:
    void paste(QClipboard::Mode mode);
    bool drop(QDropEvent* event);
    bool commit(QInputMethodEvent* event);
    void showContextMenu(const QContextMenuEvent* event);

    QLineEdit* m_edit;
    QWidget* m_forwarder = nullptr;
    // An event this filter has made and sent on: it goes to the field unchanged.
    const QEvent* m_passThrough = nullptr;
};
