// SPDX-License-Identifier: GPL-3.0-or-later
// TFormTextInput and InputTextQuery: the modal one-line text input dialog with its question-mark picture.
#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

class TFormTextInput : public QDialog {
    Q_OBJECT

public:
    explicit TFormTextInput(QWidget* parent = nullptr);

    QLineEdit* EditEingabe;
    QLabel* LaFrage;
    QPushButton* ButOK;
    QLabel* Im;
    QPushButton* ButCancel;
    bool Confirmed = false;

public Q_SLOTS:
    void FormCreate();
    void ButOKClick();
    void ButCancelClick();

protected:
    // Escape has no binding in this dialog: it must not close it.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Asks for one line of text; returns true only after OK. `value` is the proposed text on entry and
// the input field's text on return, however the dialog was left.
bool InputTextQuery(const QString& caption, const QString& prompt, QString& value);
