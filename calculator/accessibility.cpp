// SPDX-License-Identifier: GPL-3.0-or-later
// InstallAccessibility: every accessible interface of the program, installed in one place at start.
#include "accessibility.h"

#include "accessiblecombobox.h"
#include "announcer.h"
#include "accessibleeditalign.h"
#include "accessiblelineedit.h"
#include "limittable.h"
#include "logmemo.h"
#include "schutsevgw.h"

#include <QAccessible>

void InstallAccessibility()
{
    // Each workaround has a canary test that fails on the day Qt itself behaves as the workaround makes it
    // behave; the workaround can go then.
    const QAccessible::InterfaceFactory factories[] = {
        // Workaround: on Linux Qt names a combo box after its current text, so "S-Wert" was announced "S9".
        // Canary: tst_accessiblecombobox, qtNamesTheComboBoxByItsText.
        AccessibleComboBox::Create,
        // Workaround: Qt's line edit answers every question for attributes with a run of no length, which Orca
        // takes as the end of the text; it pads an insertion past the end with blanks; it offers a read-only
        // field's text for writing and the bridge reports success. It is also the value field's one entry point
        // for text written by assistive technology. Canaries: tst_accessiblelineedit, qtLineEdit*.
        // Two more, in the field itself rather than its interface (ValueLineEdit, focusInEvent and
        // focusOutEvent): Qt tells a line edit's focus only after the line edit has selected the text it is
        // entered with, and it drops the selection when the focus leaves; Orca spoke the value twice on Tab and
        // "Text ist nicht mehr ausgewählt" on leaving. The field tells its selection once more after the focus
        // and keeps its selection unseen. Canaries: tst_accessibility, qtLineEditSelectsBeforeItsFocusIsTold and
        // qtLineEditDropsItsSelectionWhenLeft.
        // One more, across the field and the combo box: Qt tells the focus of an editable combo box's text field as
        // the box's and the field's selection as the field's own, so Orca spoke the reading again with
        // "ausgewählt" when Tab came back to the list. The field tells its selection on the box
        // (ValueLineEdit::tellSelectionOnProxy), its interface tells none, the box's reads it from the field.
        // Canary: tst_accessibility, qtTellsTheFocusOfAComboBoxFieldAsTheBoxs.
        AccessibleLineEdit::Create,
        // Workaround: Qt 6.4 reports every character of a plain-text edit at the height of one line, so a
        // screen reader's review read all lines of the log as one. Canary: tst_logmemo,
        // qtPlainTextEditPutsEveryLineOnOne.
        LogMemo::CreateAccessible,
        // Workaround: Qt 6.4's text edit puts a text cursor at every offset assistive technology asks about, and
        // one beyond the text writes "QTextCursor::setPosition: Position … out of range" to the error output
        // (Orca's review asks such offsets of the chart's table). Canary: tst_accessibility,
        // qtTextEditWarnsAtAnOffsetBeyondItsText.
        LimitTable::CreateAccessible,
        // Workaround: Qt 6.4 has no announcement of its own; a notification that appears is what a screen reader
        // speaks unasked. Canary: tst_accessibility, qtHasNoAnnouncement.
        Announcer::CreateAccessible,
        // Workaround: Qt describes a plain top-level widget as a client area, not as a window named by its
        // caption. Canary: tst_schutsevgw, qtDescribesAPlainTopLevelWidgetAsAClientArea.
        TFormSchuTSEV::CreateAccessible,
        // The program's own widget: the aligned edit box with its press action where a click acts.
        AccessibleEditAlign::Create,
    };
    // Qt skips a factory that is installed already.
    for (const QAccessible::InterfaceFactory factory : factories)
        QAccessible::installFactory(factory);
}
