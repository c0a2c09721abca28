// SPDX-License-Identifier: GPL-3.0-or-later
// IncomingLine and SingleLineText: what a one-line field takes of a text that comes in whole, or why it refuses it.
#pragma once

#include <QString>

class QWidget;

// What becomes of a text that comes into a one-line field whole: pasted, dropped, committed by an input
// method or written by assistive technology.
struct IncomingLine {
    enum class Refusal {
        None,
        // Controls that change the order in which the characters are shown: the text may have been shown
        // as another number than its characters make.
        DirectionControls,
        // A first line far longer than any number.
        TooLong,
    };

    // What the field takes; empty when the text is refused.
    QString text;
    Refusal refusal = Refusal::None;
};

// The longest first line a field takes; a number is never longer than a few hundred characters, while a line
// of megabytes would keep the window busy for seconds at every key.
constexpr qsizetype LongestIncomingLine = 100000;

// Takes the first line of `text` that holds more than blanks (none when no line does), without the
// characters that show nothing (control and format characters, variation selectors, tags and the like,
// counted by code point), and without the blanks around it (tab, no-break and ideographic spaces too).
// Lines end at LF, VT, FF, CR, NEL and the line and paragraph separators.
// Refused are a text with a direction embedding, override or isolate anywhere, a line with a direction mark
// between its visible characters (at its ends a mark changes no order and is left out) and a line longer
// than LongestIncomingLine.
IncomingLine SingleLineText(const QString& text);

// Tells the user in a balloon beside `field`, without a modal box, why an incoming text was not taken. The
// balloon goes after ten seconds, when the field's text changes or when another hint replaces it.
void ShowRefusal(QWidget* field, IncomingLine::Refusal refusal);

// The text of the refusal hint on the screen; empty when none is shown.
QString ShownRefusalHint();

// The German hint for a refusal; empty for Refusal::None.
QString RefusalHint(IncomingLine::Refusal refusal);
