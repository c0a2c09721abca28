// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculator window as it opens: layout, texts, fonts, colours and what assistive technology reads.
#include "accessibility.h"
#include "stovrinu.h"
#include "standins.h"
#include "windowstate.h"
#include "windowtest.h"
#include "nextmodal.h"
#include "editalign.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <memory>

namespace {

// Checks the calculator window against its design and against what a screen reader is told. Tests
// of geometry, fonts and lists read a TForm1 that is only constructed, while those about focus,
// accessibility or window flags first show it and wait until it is exposed. Expected values mostly
// come from the _data tables, so a design change is usually made there. The default locale and the
// program's global state are shared by the tests, so they are set anew around each run and a
// window must be built after that. The two helpers here read accessible texts through Qt's own
// interface.
QString AccessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(object);
    // The placeholder keeps a missing interface apart from an empty text. Some checks expect an
    // empty name or description, and they would pass for an object that has no interface at all if
    // this returned an empty string.
    return face ? face->text(text) : QStringLiteral("<no interface>");
}

QString AccessibleName(QObject* object)
{
    return AccessibleText(object, QAccessible::Name);
}

} // namespace

// Qt Test calls the private slots in the order of declaration. A slot ending in _data fills the
// table for the slot of the same name, which then runs once a row; init() and cleanup() surround
// every such run, not just every slot.
class TestWindowLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startUp_data();
    void startUp();
    void designedControls_data();
    void designedControls();
    void fontsAndColors_data();
    void fontsAndColors();
    void valueFieldsBuildTheirEditorOnce();
    void sMeterListAsDesigned();
    void fixedWindowWithoutMinimizeOrMaximize();
    void menuHasNoShortcuts();
    void fieldsAreNamedAfterTheirLabels_data();
    void fieldsAreNamedAfterTheirLabels();
    void sMeterListIsLabelled();
    void exceedanceVerdictInWords_data();
    void exceedanceVerdictInWords();
};

void TestWindowLayout::initTestCase()
{
    // Runs once, before any test builds a window or asks for an accessible interface.
    InstallAccessibility();
    // Without this Qt would take the application name from the test's executable.
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
}

// Gives each run the German locale and fresh global state before its window is built. The window
// writes its numbers during construction, so setting the locale afterwards would leave texts with
// the wrong decimal separator.
void TestWindowLayout::init()
{
    QLocale::setDefault(German);
    ResetWindowState();
}

// Puts back the C locale, so that a locale chosen inside a test, as startUp() does for each row,
// does not last beyond it.
void TestWindowLayout::cleanup()
{
    QLocale::setDefault(QLocale::c());
}

// The rows hold the same results and differ in the decimal separator alone, in the fields as well
// as in the log. The numbers hang together: a source field of 48.7 against a limit of 31.20 gives
// 48.7 - 31.2 = 17.5 dB of exceedance.
void TestWindowLayout::startUp_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("sourceField");
    QTest::addColumn<QString>("exceedance");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("German comma") << German << "2,15" << "33,98 dB(µV)" << "31,20 dB(µV/m)" << "48,7 dB(µV/m)"
                                  << "17,5 dB"
                                  << QStringList{"     1 --> calc start", "     2 --> GdBi: 2,15",
                                                 "     3 --> LossdB: 0,0", "     4 --> Dist: 50,00",
                                                 "     5 --> calc end"};
    QTest::newRow("C locale point") << QLocale::c() << "2.15" << "33.98 dB(µV)" << "31.20 dB(µV/m)"
                                    << "48.7 dB(µV/m)" << "17.5 dB"
                                    << QStringList{"     1 --> calc start", "     2 --> GdBi: 2.15",
                                                   "     3 --> LossdB: 0.0", "     4 --> Dist: 50.00",
                                                   "     5 --> calc end"};
    QTest::newRow("English point") << QLocale(QLocale::English, QLocale::UnitedStates) << "2.15" << "33.98 dB(µV)"
                                   << "31.20 dB(µV/m)" << "48.7 dB(µV/m)" << "17.5 dB"
                                   << QStringList{"     1 --> calc start", "     2 --> GdBi: 2.15",
                                                  "     3 --> LossdB: 0.0", "     4 --> Dist: 50.00",
                                                  "     5 --> calc end"};
}

void TestWindowLayout::startUp()
{
    QFETCH(QLocale, locale);
    // Replaces the German default from init(), and must come before the constructor, which already
    // computes and formats.
    QLocale::setDefault(locale);
    TForm1 window;

    // Before the window is ever shown the first computation is complete and logged.
    QCOMPARE(Form1, &window);
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    QVERIFY(!window.isVisible());
    QTEST(LogLines(window), "log");
    // The counter is global and not part of the window. All three rows expect 5, so it has to
    // start afresh for each of them; running on, it would reach 10 and 15.
    QCOMPARE(LogLineCount, 5);

    QCOMPARE(window.windowTitle(), QStringLiteral("Stovrin v " STOVRIN_VERSION " ") + StartUpAuthorLine);
    QCOMPARE(ProgramTitle, QStringLiteral("Stovrin"));
    QCOMPARE(ProgramVersion, QStringLiteral("v " STOVRIN_VERSION));
    // The list begins with S0, so index and S value agree up to S9. Three entries above S9 follow,
    // which makes 10 + 3 = 13.
    QCOMPARE(window.CBoxSvalue->currentIndex(), 9);
    QCOMPARE(window.CBoxSvalue->currentText(), QStringLiteral("S9"));
    QCOMPARE(window.CBoxSvalue->count(), 13);
    QVERIFY(window.GBLog->isHidden());
    QVERIFY(!window.DebugLogToggle1->isChecked());
    QCOMPARE(window.centralWidget()->size(), QSize(ClientWidth, ClientHeightWithoutLog));

    // QTEST compares with the named column of the current row, so these texts need no QFETCH.
    QTEST(window.EditGdBi->text(), "gain");
    QTEST(window.EditRXpeak->text(), "rxPeak");
    QTEST(window.EditGW->text(), "limit");
    QTEST(window.EditFSDist->text(), "sourceField");
    QTEST(window.EditGWdiff->text(), "exceedance");
    QCOMPARE(window.EditGWdiff->color(), QColor(255, 0, 0));
    QCOMPARE(InputSource, FromSMeter);

    // Shown, the window is its menu bar, as high as the platform draws it, and the designed client area below.
    window.show();
    // The menu bar gets its final height when the shown window is laid out, so the geometry is
    // read only after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.centralWidget()->geometry(),
             QRect(0, window.MM->height(), ClientWidth, ClientHeightWithoutLog));
    QCOMPARE(window.height(), window.MM->height() + ClientHeightWithoutLog);
    // A menu bar lower than its own minimum hint would cut off its captions, even if the sums
    // above still came out right.
    QVERIFY(window.MM->height() >= window.MM->minimumSizeHint().height());
}

// Positions count from the parent, not from the window: EditFSDist at x 184 inside GBOutput at x
// 232 stands at 232 + 184 = 416 in the client area. Moving a group box therefore changes one row,
// and its contents keep theirs. The outer boxes line up too: GBOutput ends at 232 + 337 = 569, the
// same edge as GBLog with 8 + 561.
void TestWindowLayout::designedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("hint");

    const QString noHint;
    const QString manual = QStringLiteral("Doppelklick zur manuellen Eingabe");
    const QString toggle = QStringLiteral("Doppelklick zum Wechsel zwischen linearer und logarithmischer Darstellung");
    QTest::newRow("CBoxSvalue") << "CBoxSvalue" << "GBInput" << QRect(128, 15, 81, 21) << true << noHint;
    QTest::newRow("EditRXpeak") << "EditRXpeak" << "GBInput" << QRect(128, 40, 81, 21) << false << manual;
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << "GBInput" << QRect(128, 64, 81, 21) << false << manual;
    QTest::newRow("EditFreq") << "EditFreq" << "GBInput" << QRect(128, 90, 81, 21) << true << noHint;
    QTest::newRow("EditGdBi") << "EditGdBi" << "GBInput" << QRect(144, 116, 65, 21) << true
                              << "Doppelklick für Dipol (2,15 dBi)";
    // Left out of the tab order, unlike the frequency, gain and distance fields around it. Tab
    // thus stops at the S value, frequency, gain and distance among the inputs.
    QTest::newRow("EditLoss") << "EditLoss" << "GBInput" << QRect(144, 141, 65, 21) << false
                              << "Doppelklick für 0 dB";
    QTest::newRow("EditDist") << "EditDist" << "GBInput" << QRect(144, 165, 65, 21) << true << noHint;
    QTest::newRow("EditFSvictim") << "EditFSvictim" << "GBOutput" << QRect(184, 24, 145, 21) << false << toggle;
    QTest::newRow("EditPathLoss") << "EditPathLoss" << "GBOutput" << QRect(184, 48, 145, 21) << false << noHint;
    QTest::newRow("EditFSDist") << "EditFSDist" << "GBOutput" << QRect(184, 73, 145, 28) << false << toggle;
    QTest::newRow("EditGW") << "EditGW" << "GBOutput" << QRect(184, 111, 145, 21) << false << toggle;
    QTest::newRow("EditGWdiff") << "EditGWdiff" << "GBOutput" << QRect(184, 143, 145, 37) << false << noHint;
    QTest::newRow("Label4") << "Label4" << "GBInput" << QRect(8, 116, 129, 21) << false << noHint;
    QTest::newRow("Label9") << "Label9" << "GBOutput" << QRect(8, 70, 169, 33) << false << noHint;
    QTest::newRow("Label12") << "Label12" << "GBInput" << QRect(8, 64, 113, 21) << false << noHint;
    QTest::newRow("GBInput") << "GBInput" << "client" << QRect(8, 8, 217, 193) << false << noHint;
    QTest::newRow("GBOutput") << "GBOutput" << "client" << QRect(232, 8, 337, 193) << false << noHint;
    QTest::newRow("GBLog") << "GBLog" << "client" << QRect(8, 208, 561, 105) << false << noHint;
    QTest::newRow("MLog") << "MLog" << "GBLog" << QRect(8, 16, 545, 81) << true << noHint;
}

void TestWindowLayout::designedControls()
{
    QFETCH(QString, name);
    QFETCH(bool, tabStop);

    // Not shown on purpose: the designed geometry, focus policy and hints must already be in place
    // after construction.
    const TForm1 window;
    // The search goes through all levels by object name, so it also finds controls inside the
    // group boxes. The parent column then tells whether the control sits in the right one.
    const auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    QTEST(control->parentWidget()->objectName(), "parent");
    QTEST(control->geometry(), "geometry");
    // Only the tab bit is tested, because a focus policy may combine it with others:
    // Qt::StrongFocus holds both tab and click focus and still counts as a tab stop.
    QCOMPARE(bool(control->focusPolicy() & Qt::TabFocus), tabStop);
    QTEST(control->toolTip(), "hint");
}

// The background column holds a palette role instead of a colour, so the expectation follows the
// palette in use. Background and pointer are compared for TEditAlign fields alone; for labels and
// the log these two columns have no effect.
void TestWindowLayout::fontsAndColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("arrowPointer");

    // Palette roles start at 0, so -1 can stand for no comparison. EditGWdiff uses it because its
    // background is no palette colour: at start-up it is red.
    const int noBackground = -1;
    // This is the role for the background of input fields, not QPalette::Window, despite the
    // variable's name.
    const int window = QPalette::Base;
    const int buttonFace = QPalette::Button;
    const QString sans = QStringLiteral("MS Sans Serif");
    QTest::newRow("EditRXpeak") << "EditRXpeak" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditFreq") << "EditFreq" << sans << 11 << false << window << false;
    QTest::newRow("EditLoss") << "EditLoss" << sans << 11 << false << window << false;
    QTest::newRow("EditFSvictim") << "EditFSvictim" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditPathLoss") << "EditPathLoss" << sans << 11 << false << buttonFace << true;
    QTest::newRow("EditFSDist") << "EditFSDist" << sans << 19 << true << buttonFace << true;
    QTest::newRow("EditGW") << "EditGW" << sans << 11 << true << buttonFace << true;
    QTest::newRow("EditGWdiff") << "EditGWdiff" << sans << 24 << true << noBackground << true;
    QTest::newRow("Label10") << "Label10" << sans << 11 << false << noBackground << false;
    QTest::newRow("Label11") << "Label11" << sans << 11 << true << noBackground << false;
    QTest::newRow("MLog") << "MLog" << "Terminal" << 11 << false << noBackground << false;
}

void TestWindowLayout::fontsAndColors()
{
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(int, background);
    QFETCH(bool, arrowPointer);

    const TForm1 window;
    const auto* control = window.findChild<QWidget*>(name);
    QVERIFY(control);
    // The designed face is asked for by its stand-in's family, and drawn in it.
    QCOMPARE(control->font().family(), ExpectedStandIn(face));
    QCOMPARE(QFontInfo(control->font()).family(), ExpectedStandIn(face));
    // A font set in points reports a pixel size of -1, so this also holds the control to a size in
    // pixels.
    QTEST(control->font().pixelSize(), "pixelSize");
    QTEST(control->font().bold(), "bold");
    // Labels and the log are no TEditAlign, so the cast gives null for them and the rest is
    // skipped.
    if (const auto* edit = qobject_cast<const TEditAlign*>(control)) {
        if (background >= 0)
            QCOMPARE(edit->color(), window.palette().color(QPalette::ColorRole(background)));
        // Compared in both directions: a row with false fails if the field shows the arrow, just
        // as a row with true fails if it does not.
        QCOMPARE(edit->editor()->cursor().shape() == Qt::ArrowCursor, arrowPointer);
    }
}

void TestWindowLayout::valueFieldsBuildTheirEditorOnce()
{
    // The fields are created centred, so none has built an editor only to replace it.
    const TForm1 window;
    const QList<TEditAlign*> fields = window.findChildren<TEditAlign*>();
    // The count also guards the loop, which would pass without checking anything if no field were
    // found. The eleven are those listed in fieldsAreNamedAfterTheirLabels_data().
    QCOMPARE(fields.size(), 11);
    for (const TEditAlign* field : fields) {
        QCOMPARE(field->alignment(), taCenter);
        QCOMPARE(field->recreateCount(), 0);
        QCOMPARE(field->editor()->parentWidget(), field);
        // Looks at direct children only. An old editor left behind after a replacement would be
        // counted here as a second one.
        QCOMPARE(field->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 1);
    }
}

// Other tests select entries by index and rely on this order, 0 for S0 up to 9 for S9, so a new
// entry belongs at the end or those indexes shift.
void TestWindowLayout::sMeterListAsDesigned()
{
    const TForm1 window;
    const QStringList entries{"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9",
                              "S9+10 dB", "S9+20 dB", "S9+30 dB"};
    QStringList seen;
    for (int i = 0; i < window.CBoxSvalue->count(); ++i)
        seen << window.CBoxSvalue->itemText(i);
    QCOMPARE(seen, entries);
    QVERIFY(window.CBoxSvalue->isEditable());
    // By default an editable QComboBox adds typed text to its list on Enter. NoInsert keeps the
    // list at its 13 entries whatever the user types.
    QCOMPARE(window.CBoxSvalue->insertPolicy(), QComboBox::NoInsert);
    // First and last row stand for the whole list, since all entries are meant to have the same
    // height.
    QCOMPARE(window.CBoxSvalue->view()->sizeHintForRow(0), 13);
    QCOMPARE(window.CBoxSvalue->view()->sizeHintForRow(12), 13);
}

// The size is fixed by equal minimum and maximum sizes, and the flags leave the close button but
// neither minimize nor maximize. Sizes here are those of QWidget::size(), without the frame of the
// window system, which is why the width can equal the client width exactly.
void TestWindowLayout::fixedWindowWithoutMinimizeOrMaximize()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->size(), window->minimumSize());
    QCOMPARE(window->width(), ClientWidth);
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->font().family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(QFontInfo(window->font()).family(), ExpectedStandIn(QStringLiteral("MS Sans Serif")));
    QCOMPARE(window->font().pixelSize(), 11);
}

void TestWindowLayout::menuHasNoShortcuts()
{
    const TForm1 window;
    QCOMPARE(window.MM->actions().size(), 2);
    QCOMPARE(window.MM->actions().at(0)->text(), QStringLiteral("Grenzwerte"));
    QCOMPARE(window.MM->actions().at(1)->text(), QStringLiteral("Info"));
    const QStringList infoItems{"Idee", "Kurzhilfe", "Goodies", "", "DebugLog Toggle"};
    QStringList seen;
    // Separators are actions too and take a place in this list, hence the blank entry among the
    // expected texts.
    for (const QAction* item : window.Info1->actions())
        seen << item->text();
    QCOMPARE(seen, infoItems);
    // A blank text does not make an action a separator, so N1 is asked directly.
    QVERIFY(window.N1->isSeparator());
    QVERIFY(window.DebugLogToggle1->isCheckable());
    // The search is recursive and so covers the entries of submenus as well. Both ways to a key
    // are excluded: a shortcut set on the action, and an ampersand in its text, which Qt turns
    // into an Alt mnemonic. The entry's text is printed on failure, as the loop alone would not
    // tell which one it was.
    for (const QAction* item : window.findChildren<QAction*>()) {
        QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
        QVERIFY2(!item->text().contains(QLatin1Char('&')), qPrintable(item->text()));
    }
}

// The name follows from the caption: the closing colon goes, and so does a line break. In the
// caption of Label9 the break is followed by a blank, so dropping it leaves exactly one blank
// between "Entfernung" and "von".
void TestWindowLayout::fieldsAreNamedAfterTheirLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    QTest::newRow("EditRXpeak") << "EditRXpeak" << "Label2" << "RX (Peak, log.):" << "RX (Peak, log.)";
    QTest::newRow("EditRXpeaklin") << "EditRXpeaklin" << "Label12" << "RX (Peak, lin.):" << "RX (Peak, lin.)";
    QTest::newRow("EditFreq") << "EditFreq" << "Label3" << "Frequenz [MHz]:" << "Frequenz [MHz]";
    QTest::newRow("EditGdBi") << "EditGdBi" << "Label4" << "Antennen-Gewinn [dBi]:" << "Antennen-Gewinn [dBi]";
    QTest::newRow("EditLoss") << "EditLoss" << "Label5" << "Kabeldämpfung [dB]:" << "Kabeldämpfung [dB]";
    QTest::newRow("EditDist") << "EditDist" << "Label6" << "Abstand Störquelle [m]:" << "Abstand Störquelle [m]";
    QTest::newRow("EditFSvictim") << "EditFSvictim" << "Label7" << "Feldstärke am Empfangsort:"
                                  << "Feldstärke am Empfangsort";
    QTest::newRow("EditPathLoss") << "EditPathLoss" << "Label8" << "Streckendämpfung:" << "Streckendämpfung";
    QTest::newRow("EditFSDist two-line caption on one line")
        << "EditFSDist" << "Label9" << "Feldstärke in 3 m Entfernung\n von der Störquelle:"
        << "Feldstärke in 3 m Entfernung von der Störquelle";
    QTest::newRow("EditGW") << "EditGW" << "Label10" << "Grenzwert nach SchuTSEV:" << "Grenzwert nach SchuTSEV";
    QTest::newRow("EditGWdiff") << "EditGWdiff" << "Label11" << "Grenzwertüberschreitung:"
                                << "Grenzwertüberschreitung";
}

void TestWindowLayout::fieldsAreNamedAfterTheirLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* const box = window->findChild<TEditAlign*>(field);
    const auto* const caption = window->findChild<QLabel*>(label);
    // Both pointers are used below, so a misspelt or renamed control has to end the test here
    // instead of crashing it.
    QVERIFY(box && caption);
    // The caption on screen stays as designed; the link and the name come on top of it.
    QTEST(caption->text(), "caption");
    // The buddy link ties the label to the panel, not to the editor inside it, so the editor's
    // name needs its own check at the end.
    QCOMPARE(caption->buddy(), box);
#ifdef Q_OS_WIN
    // UI Automation would name the panel as a group on the way into its field: there the field alone is named.
    QCOMPARE(AccessibleName(box), QString());
#else
    QCOMPARE(AccessibleName(box), name);
#endif
    // The hosted editor is what a screen reader meets when the field has the focus.
    QCOMPARE(AccessibleName(box->editor()), name);
}

// Covers three routes to the same name, the combo box, its label relation and its text field, and
// then types another reading to show that the value alone moves.
void TestWindowLayout::sMeterListIsLabelled()
{
    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->Label1->text(), QStringLiteral("S-Wert:"));
    QCOMPARE(window->Label1->buddy(), window->CBoxSvalue);
    QCOMPARE(window->CBoxSvalue->accessibleName(), QStringLiteral("S-Wert"));
    // Announced by its label, with the entry as its value, also where Qt would name it after its text; the
    // label relation tells the same.
    QAccessibleInterface* const list = QAccessible::queryAccessibleInterface(window->CBoxSvalue);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::ComboBox);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("S-Wert"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("S9"));
    QStringList labelledBy;
    // Each relation pairs the other object's interface with the kind of link. The label's own name
    // keeps its colon, "S-Wert:", while the combo box is named without it.
    for (const auto& [other, relation] : list->relations(QAccessible::Label))
        labelledBy << other->text(QAccessible::Name);
    // Asks for this label among the results rather than for it alone, and prints what was found on
    // failure.
    QVERIFY2(labelledBy.contains(QStringLiteral("S-Wert:")), qPrintable(labelledBy.join(QLatin1Char('|'))));
    // Its text field, which the screen reader meets with the focus, carries the name too.
    QLineEdit* const textField = window->CBoxSvalue->lineEdit();
    QCOMPARE(list->childCount(), 2);
    // Compared by object, so a different text field that happened to carry the same name would not
    // do.
    QCOMPARE(list->child(1)->object(), textField);
    QCOMPARE(list->focusChild()->object(), textField);
    QCOMPARE(AccessibleName(textField), QStringLiteral("S-Wert"));
    QCOMPARE(AccessibleText(textField, QAccessible::Value), QStringLiteral("S9"));
    // With this action assistive technology can open the list without a mouse or key press.
    QVERIFY(AccessibleActions(window->CBoxSvalue).contains(QAccessibleActionInterface::showMenuAction()));

    // Another reading changes the value, never the name.
    window->CBoxSvalue->setFocus(Qt::TabFocusReason);
    // Focus may arrive only after the window system has activated the window, so the check is
    // repeated until it holds or times out.
    QTRY_VERIFY(window->CBoxSvalue->hasFocus());
    // Typing then replaces the old entry; without the selection "S7" would be added to "S9".
    textField->selectAll();
    QTest::keyClicks(textField, QStringLiteral("S7"));
    // Typing alone has updated the result, with neither Enter nor a call of calc(). S7 lies two
    // steps of 6 dB below S9: 33.98 - 12 = 21.98.
    QCOMPARE(window->EditRXpeak->text(), QStringLiteral("21,98 dB(µV)"));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("S-Wert"));
    QCOMPARE(list->text(QAccessible::Value), QStringLiteral("S7"));
    QCOMPARE(AccessibleName(textField), QStringLiteral("S-Wert"));

    QCOMPARE(AccessibleName(window->MLog), QStringLiteral("Log"));
}

// Covers the four outcomes: over the limit, within it, unreadable input and a computation that
// stops with a message. The last two both leave the exceedance empty, and only the verdict tells
// them apart: for unreadable input it also names the field. From S9 to S0 are nine steps of 6 dB,
// so 17.5 - 54 = -36.5 dB.
void TestWindowLayout::exceedanceVerdictInWords_data()
{
    QTest::addColumn<int>("sMeterIndex");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<bool>("errorReport");
    QTest::addColumn<QString>("exceedance");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("start-up inputs exceed the limit") << 9 << "10" << false << "17,5 dB" << "Grenzwert überschritten";
    QTest::newRow("S0 keeps the limit") << 0 << "10" << false << "-36,5 dB" << "Grenzwert eingehalten";
    QTest::newRow("unreadable frequency leaves no result")
        << 9 << "abc" << false << "" << "Kein Ergebnis: Frequenz [MHz] nicht lesbar";
    QTest::newRow("frequency 0 ends in the error report") << 9 << "0" << true << "" << "Kein Ergebnis";
}

void TestWindowLayout::exceedanceVerdictInWords()
{
    QFETCH(int, sMeterIndex);
    QFETCH(QString, frequency);
    QFETCH(bool, errorReport);
    QFETCH(QString, verdict);

    const auto window = NewShownWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A stop must not keep the verdict of the computation before it, so start from the other verdict.
    window->CBoxSvalue->setCurrentIndex(sMeterIndex == 9 ? 0 : 9);
    window->calc();
    QVERIFY(AccessibleText(window->EditGWdiff, QAccessible::Description) != verdict);

    window->CBoxSvalue->setCurrentIndex(sMeterIndex);
    window->EditFreq->setText(frequency);
    // Armed for every case: one without the error report opens no modal window either.
    SeenBox seen;
    // Has to exist before calc(), which does not return while a modal box is open; armed later,
    // the test would hang on the box. It is declared after the record it fills, so it is destroyed
    // first.
    const NextModal box(CloseMessageBox(seen));
    window->calc();
    // No waiting is needed: by the time calc() returns, a report has been opened and closed again.
    QCOMPARE(box.opened(), errorReport);
    QCOMPARE(seen.text.isEmpty(), !errorReport);
    QTEST(window->EditGWdiff->text(), "exceedance");
#ifdef Q_OS_WIN
    QCOMPARE(AccessibleText(window->EditGWdiff, QAccessible::Description), QString());
#else
    QCOMPARE(AccessibleText(window->EditGWdiff, QAccessible::Description), verdict);
#endif
    // The hosted editor, which a screen reader meets, tells the same.
    QCOMPARE(AccessibleText(window->EditGWdiff->editor(), QAccessible::Description), verdict);
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
