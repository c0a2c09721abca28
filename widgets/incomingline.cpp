// SPDX-License-Identifier: GPL-3.0-or-later
// IncomingLine and SingleLineText: what a one-line field takes of a text that comes in whole, or why it refuses it.
#include "incomingline.h"

#include <QAccessible>
#include <QChar>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QStringView>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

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

// Embeddings, overrides and isolates reorder the characters that follow them up to their end or the end of
// the paragraph.
bool IsDirectionControl(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The marks are invisible letters of one direction: placed between digits they reorder them, "1", RLM, "2"
// is shown "21".
bool IsDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

// Characters a font draws as nothing, which would hide between the digits the user sees: control and format
// characters (a tab excepted, which is a blank), and those Unicode tells renderers to ignore although they
// are of another category: the combining grapheme joiner, the Hangul fillers, Khmer inherent vowels, the
// Mongolian variation selectors and the variation selectors (U+FE0F turns "1" into an emoji-style "1").
bool ShowsNothing(char32_t c)
{
    if (c == U'\t')
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        break;
    }
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5
        || (c >= 0x180B && c <= 0x180F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0
        || (c >= 0xE0100 && c <= 0xE01EF);
}

bool IsBlank(char32_t c)
{
    return QChar::isSpace(c);
}

// One cell as a field takes it. `markInside` tells whether a direction mark stood between visible characters.
QString CleanCell(QStringView cell, bool& markInside)
{
    QString kept;
    kept.reserve(cell.size());
    bool markPending = false;
    markInside = false;
    // Where the kept text ends without its trailing blanks.
    qsizetype visibleEnd = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        char32_t c = cell.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < cell.size() && cell.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(cell.at(i), cell.at(i + 1));
        if (IsDirectionMark(c)) {
            markPending = visibleEnd > 0;
        } else if (!ShowsNothing(c)) {
            if (IsBlank(c)) {
                // Leading blanks are dropped at once, trailing ones when the cell ends.
                if (!kept.isEmpty())
                    kept += cell.mid(i, pair ? 2 : 1);
            } else {
                if (markPending)
                    markInside = true;
                kept += cell.mid(i, pair ? 2 : 1);
                visibleEnd = kept.size();
            }
        }
        if (pair)
            ++i;
    }
    kept.truncate(visibleEnd);
    return kept;
}

bool HasDirectionControl(const QString& text)
{
    for (const QChar c : text) {
        if (IsDirectionControl(c.unicode()))
            return true;
    }
    return false;
}

// How long a refusal hint stays when the user does nothing.
constexpr int HintMilliseconds = 10000;

// The one hint shown at a time, in the whole program.
QPointer<QLabel> ShownHint;

} // namespace

IncomingLine SingleLineText(const QString& text)
{
    IncomingLine incoming;
    if (HasDirectionControl(text)) {
        incoming.refusal = IncomingLine::Refusal::DirectionControls;
        return incoming;
    }
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !IsLineBreak(text.at(end)))
            ++end;
        // Counted as it arrives: blanks and characters that show nothing make a line as long as digits do.
        if (end - start > LongestIncomingLine) {
            incoming.refusal = IncomingLine::Refusal::TooLong;
            return incoming;
        }
        // A row copied from a spreadsheet holds its cells between tabs; the first one with more than blanks
        // is what the user meant.
        for (qsizetype cell = start; cell <= end;) {
            qsizetype cellEnd = cell;
            while (cellEnd < end && text.at(cellEnd) != QLatin1Char('\t'))
                ++cellEnd;
            bool markInside = false;
            QString kept = CleanCell(QStringView(text).mid(cell, cellEnd - cell), markInside);
            if (markInside) {
                incoming.refusal = IncomingLine::Refusal::DirectionControls;
                return incoming;
            }
            if (!kept.isEmpty()) {
                incoming.text = std::move(kept);
                return incoming;
            }
            cell = cellEnd + 1;
        }
        start = end + 1;
    }
    if (!text.isEmpty())
        incoming.refusal = IncomingLine::Refusal::NothingVisible;
    return incoming;
}

IncomingLine TypedText(const QString& text)
{
    IncomingLine incoming;
    if (HasDirectionControl(text)) {
        incoming.refusal = IncomingLine::Refusal::DirectionControls;
        return incoming;
    }
    if (text.size() > LongestIncomingLine) {
        incoming.refusal = IncomingLine::Refusal::TooLong;
        return incoming;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        // A direction mark is invisible too: left out, it can reorder nothing.
        if (!ShowsNothing(c))
            incoming.text += QStringView(text).mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    if (incoming.text.isEmpty() && !text.isEmpty())
        incoming.refusal = IncomingLine::Refusal::NothingVisible;
    return incoming;
}

QString RefusalHint(IncomingLine::Refusal refusal)
{
    switch (refusal) {
    case IncomingLine::Refusal::DirectionControls:
        return QStringLiteral("Nicht eingefügt: Der Text enthält unsichtbare Steuerzeichen für die Schreibrichtung. "
                              "Die Ziffern könnten anders gezeigt worden sein, als sie gelesen würden.");
    case IncomingLine::Refusal::TooLong:
        return QStringLiteral("Nicht eingefügt: Die erste Zeile ist mit über 100.000 Zeichen zu lang für eine "
                              "Zahl.");
    case IncomingLine::Refusal::NothingVisible:
        return QStringLiteral("Nicht eingefügt: Der Text enthält keine sichtbaren Zeichen.");
    case IncomingLine::Refusal::None:
        break;
    }
    return QString();
}

void ShowRefusal(QWidget* field, IncomingLine::Refusal refusal)
{
    const QString hint = RefusalHint(refusal);
    if (hint.isEmpty())
        return;
    // A balloon under the field: the user sees why nothing changed, and goes on without closing a box. Qt's
    // own tooltip would do, but it vanishes at the next change of the active window, which a paste from the
    // context menu or a drop brings about at once.
    delete ShownHint;
    auto* const balloon = new QLabel(hint, field, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    ShownHint = balloon;
    balloon->setObjectName(QStringLiteral("refusalHint"));
    balloon->setAccessibleName(hint);
    balloon->setPalette(QToolTip::palette());
    balloon->setFont(QToolTip::font());
    balloon->setFrameShape(QFrame::Box);
    balloon->setMargin(4);
    balloon->setWordWrap(true);
    balloon->setTextFormat(Qt::PlainText);
    const QRect area = field->screen()->availableGeometry();
    balloon->setMaximumWidth(std::min(area.width(), 40 * balloon->fontMetrics().averageCharWidth()));
    balloon->adjustSize();
    QPoint at = field->mapToGlobal(QPoint(0, field->height() + 2));
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - balloon->width())));
    if (at.y() + balloon->height() > area.bottom() + 1)
        at.setY(field->mapToGlobal(QPoint(0, 0)).y() - balloon->height() - 2);
    balloon->move(at);
    balloon->show();
    QAccessibleEvent shown(balloon, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QTimer::singleShot(HintMilliseconds, balloon, &QObject::deleteLater);
    // The hint is about the text that was refused; once the field's text changes it has done its work.
    if (auto* const edit = qobject_cast<QLineEdit*>(field))
        QObject::connect(edit, &QLineEdit::textChanged, balloon, &QObject::deleteLater);
}

QString ShownRefusalHint()
{
    return ShownHint && ShownHint->isVisible() ? ShownHint->text() : QString();
}
