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
        // Characters that all show nothing, which would take the selection away and leave nothing in its place.
        NothingVisible,
    };

    // What the field takes; empty when the text is refused.
    QString text;
    Refusal refusal = Refusal::None;
};

// The longest first line a field takes; a number is never longer than a few hundred characters, while a line
// of megabytes would keep the window busy for seconds at every key.
constexpr qsizetype LongestIncomingLine = 100000;

// Takes the first line of `text` that holds more than blanks, and of it the first cell (lines end at LF, VT,
// FF, CR, NEL and the line and paragraph separators; cells at a tab, as a spreadsheet row is copied), without
// the characters that show nothing (control and format characters, variation selectors, tags and the like,
// counted by code point), and without the blanks around it (no-break and ideographic spaces too).
// Refused are a text with a direction embedding, override or isolate anywhere, a cell with a direction mark
// between its visible characters (at its ends a mark changes no order and is left out), a line longer than
// LongestIncomingLine as it arrives, before anything is left out, and a text of nothing but blanks, line
// breaks and characters that show nothing.
IncomingLine SingleLineText(const QString& text);

// What a field takes of one typed key's text: the characters that show nothing left out, blanks kept as typed.
// Refused, as in SingleLineText, are direction embeddings, overrides and isolates, a text longer than
// LongestIncomingLine, and a text of characters that all show nothing.
IncomingLine TypedText(const QString& text);

// Tells the user in a balloon beside `field`, without a modal box, why an incoming text was not taken. The
// balloon goes after ten seconds, when the field's text changes or when another hint replaces it.
void ShowRefusal(QWidget* field, IncomingLine::Refusal refusal);

// The text of the refusal hint on the screen; empty when none is shown.
QString ShownRefusalHint();

// The German hint for a refusal; empty for Refusal::None.
QString RefusalHint(IncomingLine::Refusal refusal);
