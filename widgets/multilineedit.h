// SPDX-License-Identifier: GPL-3.0-or-later
// MultiLineEdit: the several-line editor of an edit box, which tells its box of keys, focus and clicks.
#pragma once

#include <QPlainTextEdit>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

// Holds the box's text as the window knows it, its lines broken by CR LF; a lone CR or LF stays as it was set,
// which the document it shows cannot keep, so the editor is the one owner of the text and the document shows it.
// Reports to whoever connects, as the one-line field does: each typed character before it is taken, the focus
// coming and going, and the mouse buttons' presses, releases and double clicks.
class MultiLineEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineEdit(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

Q_SIGNALS:
    // Each character a key types, Enter as a carriage return, before the editor takes it: a handler may change
    // it, or zero it so that the key types nothing.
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
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void takeTyped();

    QString m_text;
    // The text is being written by the program; the document's change is no edit of the user's.
    bool m_writing = false;
};
