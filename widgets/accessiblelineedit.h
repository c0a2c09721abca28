// SPDX-License-Identifier: GPL-3.0-or-later
// AccessibleLineEdit: what assistive technology sees of a one-line text field, its text in whole attribute runs.
#pragma once

#include <QAccessibleWidget>

class ValueLineEdit;

// Qt's own interface for a line edit answers every question for text attributes with a run of no length at
// the asked offset. Orca takes such a run as the end of the text it reads, so "3,65" was spoken "3,6" and "0"
// not at all. This interface is that of Qt otherwise, with the whole text as one run of plain attributes,
// as the field shows it: one font, one colour. A field that a key enters has that key as the binding of its
// focus action, which is what a screen reader tells of the field that has the focus.
// Text written through it (dictation, voice control, a screen reader's paste) is an incoming text like a paste:
// it goes into the field's one entry point, at offsets kept within the text. A read-only field offers no
// editable text at all: Qt's bridge would answer every write to it with success.
// A field without text reads as the word "leer", laid out where the field would show a text: a screen reader's
// review reads an object without text by its name, so an empty result, or an input the user has emptied, read
// as its caption, and it took the whole box for the place of that name, which split the lines beside a box
// taller than they are. "leer" is also the word Orca says for an empty line. The field itself, its value and
// what is copied from it stay empty; text written into an empty input goes in at its start, whatever offset in
// the word it names, and the caret is at the start.
// The text field of an editable combo box tells no selection here (except on Windows): the box holds the focus
// for it, and a screen reader follows the box, so the field's selection is the box's (ValueLineEdit tells it on
// the box, AccessibleComboBox reads it).
class AccessibleLineEdit : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(ValueLineEdit* field);

    // The factory that makes every value line edit of the program answer through this interface.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    // What assistive technology reads as the text of a field that shows none.
    static QString emptyText();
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
    ValueLineEdit* lineEdit() const;
    // The text as the field shows it: the echo characters of a password field.
    QString shownText() const;
    // Whether the field tells a selection of its own: it has one, and no other widget holds the focus for it.
    bool tellsSelection() const;
    // A field without text, which reads as emptyText().
    bool readsEmptyText() const;
    // The text assistive technology reads.
    QString readText() const;
    // Where the character at `offset` starts, in the field's coordinates.
    int characterLeft(int offset) const;
};
