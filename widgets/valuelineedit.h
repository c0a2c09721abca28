// SPDX-License-Identifier: GPL-3.0-or-later
// ValueLineEdit: the one-line value field that takes every incoming text through one entry point.
#pragma once

#include "incomingline.h"

#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>

#include <functional>

class QContextMenuEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

// Every way a text comes into the field ends in Receive: typed keys, an input method's commit, a paste (keys,
// context menu, middle button), a drop and the editable text of assistive technology. A typed key loses the
// characters that show nothing; a text that comes in whole goes in as SingleLineText of it. A refused text
// changes nothing and a hint beside the field tells why. A read-only field takes nothing. The field takes texts
// of any length, as Qt's default limit of 32,767 characters would cut a long number silently; a first line too
// long for a number is refused by the rule before it reaches the field.
// The field tells whoever connects what a key types before it takes it, the focus coming and going and the mouse
// buttons' presses, releases and double clicks. An editable field that the focus leaves keeps its selection unseen
// until the focus comes back, as the system's edit box does: a screen reader is told of no selection taken away
// from a field the user has left. A field whose focus another widget holds, the text field of an editable combo
// box, tells its selection on that widget, which is what assistive technology has as the focus.
class ValueLineEdit : public QLineEdit {
    Q_OBJECT

public:
    enum class Arrival {
        // One key's text: blanks stay as typed.
        Typed,
        // A text that comes in one piece: its first line, trimmed.
        Whole,
    };

    explicit ValueLineEdit(QWidget* parent = nullptr);

    // Puts what the rule takes of `text` in place of the characters from `start` to `end`, both kept within the
    // text, as the user would have typed it: reported as an edit and undone as one. Returns whether the field's
    // text changed.
    bool Receive(const QString& text, Arrival arrival, int start, int end);
    // The same at the cursor, over the selection.
    bool Receive(const QString& text, Arrival arrival);

    // The key that gives the field the focus from anywhere in its window, which assistive technology tells with
    // the field; empty where no key does. The field's owner tells it through `source`, asked each time.
    QKeySequence focusKey() const;
    void setFocusKeySource(std::function<QKeySequence()> source);
    // The key that reaches the field from anywhere in its window, whether it enters the field or acts on the box
    // that holds it; Windows' UI Automation tells it as the field's access key.
    QKeySequence accessKey() const;
    void setAccessKeySource(std::function<QKeySequence()> source);

Q_SIGNALS:
    // Each character a key types, Enter as a carriage return, before the field takes it: a handler may change
    // it, or zero it so that the key types nothing. What is left goes in as typed.
    void keyTyped(QChar& key);
    void focusEntered(Qt::FocusReason reason, bool hadSelection);
    void focusLeft(Qt::FocusReason reason);
    void mousePressed(Qt::MouseButton button);
    // `inside`: the release is over the editor.
    void mouseReleased(Qt::MouseButton button, bool inside);
    void mouseDoubleClicked(Qt::MouseButton button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paste(QClipboard::Mode mode);
    // Tells assistive technology of the selection as it is, on the widget that holds the focus for the field.
    void tellSelection();
    // Tells a change of the selection on the widget that holds the focus for the field, where another one does.
    void tellSelectionOnProxy();
    void tellSelectionOn(QObject* told);
    // Shows or hides the selection the field keeps while the focus is elsewhere.
    void showKeptSelection(bool shown);

    std::function<QKeySequence()> m_focusKeySource;
    std::function<QKeySequence()> m_accessKeySource;
    bool m_selectionHidden = false;
};
