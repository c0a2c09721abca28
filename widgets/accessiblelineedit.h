// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleLineEdit: what assistive technology sees of a one-line text field, its text in whole attribute runs.
#pragma once

#include <QAccessibleWidget>

#include <functional>

class QLineEdit;

// Qt's own interface for a line edit answers every question for text attributes with a run of no length at
// the asked offset. Orca takes such a run as the end of the text it reads, so "3,65" was spoken "3,6" and "0"
// not at all. This interface is that of Qt otherwise, with the whole text as one run of plain attributes,
// as the field shows it: one font, one colour. The field of an aligned edit box that a key enters has that key
// as the binding of its focus action, which is what a screen reader tells of the field that has the focus.
// Text written through it (dictation, voice control, a screen reader's paste) is an incoming text like a paste:
// the field takes its first line by the same rule, or refuses it with the same hint.
class AccessibleLineEdit : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* field);

    // Makes every line edit of the program answer through this interface; calling it again changes nothing.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    // Writes `text` as SingleLineText takes it, placed into the field's text by `place`; a refused text
    // changes nothing and shows the hint.
    void writeIncoming(const QString& text, const std::function<QString(const QString&)>& place);
    // Writes the field's new whole text, as a user could have typed it.
    void writeValue(const QString& text);
    // The text as the field shows it: the echo characters of a password field.
    QString shownText() const;
    // Where the character at `offset` starts, in the field's coordinates.
    int characterLeft(int offset) const;
};
