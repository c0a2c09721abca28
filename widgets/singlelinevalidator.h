// SingleLineValidator: keeps a line edit to one line, as the single-line edit box of the design platform does.
#pragma once

#include <QString>
#include <QValidator>

// Of a text put in with line breaks (pasted, dropped or set) only its first line stays; the text around
// the place where it went in stays as it was. Every text is acceptable otherwise.
class SingleLineValidator : public QValidator {
    Q_OBJECT

public:
    explicit SingleLineValidator(QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    // The text last let through: a change is measured against it to find the part that was put in.
    mutable QString m_accepted;
};
