// SingleLineValidator: keeps a line edit to one line, as the single-line edit box of the design platform does.
#include "singlelinevalidator.h"

#include <QStringView>

#include <algorithm>
#include <utility>

namespace {

// The characters that end a line in Unicode: LF, VT, FF, CR, NEL and the line and paragraph separators.
bool IsLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

qsizetype FirstLineBreak(QStringView text)
{
    return std::find_if(text.begin(), text.end(), IsLineBreak) - text.begin();
}

} // namespace

SingleLineValidator::SingleLineValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State SingleLineValidator::validate(QString& input, int& pos) const
{
    if (FirstLineBreak(input) < input.size()) {
        // The text last let through has no line break, so every break lies in the part that was put in:
        // what the new text shares with the old one at its start and at its end stays.
        const qsizetype shorter = std::min(input.size(), m_accepted.size());
        qsizetype head = 0;
        while (head < shorter && input.at(head) == m_accepted.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head && input.at(input.size() - 1 - tail) == m_accepted.at(m_accepted.size() - 1 - tail))
            ++tail;
        const QStringView added = QStringView(input).mid(head, input.size() - head - tail);
        const QStringView firstLine = added.left(FirstLineBreak(added));
        QString kept = input.left(head) + firstLine.toString() + input.right(tail);
        pos = int(head + firstLine.size());
        input = std::move(kept);
    }
    m_accepted = input;
    return Acceptable;
}
