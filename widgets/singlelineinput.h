// SPDX-License-Identifier: GPL-3.0-or-later
// SingleLineInput: keeps a one-line field to one line for text that comes in whole (pasted, dropped, committed).
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

class QContextMenuEvent;
class QDropEvent;
class QEvent;
class QInputMethodEvent;
class QLineEdit;
class QWidget;

// The part of an incoming text that a one-line field takes: its first line that holds more than blanks (the
// first line when none does), without the characters that show nothing (control and format characters such
// as a right-to-left mark or a zero-width space; a tab stays). Lines end at LF, VT, FF, CR, NEL and the line
// and paragraph separators.
QString SingleLineText(const QString& text);

// Watches its parent line edit for as long as it lives. A text pasted (keys, context menu, middle button),
// dropped or committed by an input method goes in as SingleLineText of it, cut before it is inserted, at
// the place and over the selection where the whole text would have gone. Typed keys are left alone. The
// field takes texts of any length: Qt's default limit of 32,767 characters would cut a long number silently.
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
