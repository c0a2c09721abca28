// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the calculator window, with the window state and debug log counter it shares with the computation.
#include "stovrinu.h"

#include "errorreport.h"
#include "version.h"
#include "schutsevgw.h"
#include "estimate.h"
#include "numbertext.h"
#include "smeterlist.h"
#include "announcer.h"
#include "clientscroll.h"
#include "fontsubstitution.h"
#include "localeseparator.h"
#include "menubarkeys.h"
#include "wheelfocus.h"
#include "centeredmessagebox.h"
#include "editalign.h"
#include "logmemo.h"
#include "textinput.h"
#include "valuelineedit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVariant>

#include <array>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

InputSourceKind InputSource = FromSMeter;
double ManualMicrovolts = 0;
double ManualDbMicrovolts = 0;
LevelDisplay VictimFieldDisplay = LogarithmicDisplay;
LevelDisplay SourceFieldDisplay = LogarithmicDisplay;
LevelDisplay LimitDisplay = LogarithmicDisplay;
std::int32_t LogLineCount = 0;
QString ProgramTitle;
QString ProgramVersion;
QString AuthorLine;

TForm1* Form1 = nullptr;

namespace {

constexpr int SMeterItemHeight = 13;
// In the order of the fields that Tab passes by, from the top: the cable loss, then the level in dB(µV) and in
// µV. Function keys, because Alt with a letter lets the menu bar enter its keyboard mode on Alt's release once
// the letter has been taken as a shortcut.
const QKeySequence LossKey(Qt::Key_F6);
const QKeySequence DbMicrovoltKey(Qt::Key_F7);
const QKeySequence MicrovoltKey(Qt::Key_F8);
// What a double click does on a field, for those without a mouse: the three field strengths each switch their
// unit, top to bottom, and the two inputs get back their usual value. Keys that Qt, the menus and the keys
// above leave free; the cable loss takes F6 with Shift, as F6 leads to it.
const QKeySequence VictimDisplayKey(Qt::Key_F2);
const QKeySequence SourceDisplayKey(Qt::Key_F4);
const QKeySequence LimitDisplayKey(Qt::Key_F9);
const QKeySequence DipoleKey(Qt::Key_F12);
const QKeySequence NoLossKey(Qt::SHIFT | Qt::Key_F6);
constexpr std::size_t FieldCount = std::size_t(EstimateField::EditGWdiff) + 1;

QFont SansFont(int pixelSize, bool bold)
{
    return StandInFont(QStringLiteral("MS Sans Serif"), pixelSize, bold);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

QGroupBox* NewGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

// The gain of a dipole in dBi, written with the user's decimal separator.
QString DipoleGainText()
{
    return QStringLiteral("2") + QLatin1Char(LocaleDecimalSeparator()) + QStringLiteral("15");
}

enum class FieldGroup { Inputs, Results };

// Everything the window knows of one value field.
struct FieldRow {
    TEditAlign* TForm1::*field;
    const char* name;
    FieldGroup group;
    QRect geometry;
    // The text the field starts with; none: its name, as a new edit box shows it.
    QString (*text)();
    bool tabStop;
    // A result, or a receiver level that the manual entry types: the field takes no typing.
    bool readOnly;
    // The face of a button, where the window's ground is not the field's.
    bool buttonFace;
    const char* hint;
    // The bold font of a result that stands out, in pixels; 0: the window's font.
    int boldPixels;
    QLabel* TForm1::*label;
    const char* labelName;
    const char* caption;
    QRect labelGeometry;
    bool boldCaption;
    // The key that reaches the field from anywhere in the window.
    const QKeySequence* key;
    void (TForm1::*click)();
    void (TForm1::*doubleClick)();
    // The key that does what the double click does, and what it does in words after the key's name, heard as
    // the field's description in place of its hint.
    const QKeySequence* doubleClickKey;
    const char* doubleClickWords;
    // An input the computation reads when it is left: where the computation finds its text, and the stop at
    // which its text was the one that could not be read.
    std::optional<EstimateStop> unreadable;
    std::string EstimateInput::*read;
    // A field the computation writes.
    std::optional<EstimateField> result;
};

QString DesignedResult()
{
    return QStringLiteral("10");
}

constexpr char ManualHint[] = "Doppelklick zur manuellen Eingabe";
constexpr char ToggleHint[] = "Doppelklick zum Wechsel zwischen linearer und logarithmischer Darstellung";
constexpr char ToggleWords[] = "wechselt zwischen dB(µV/m) und µV/m";

// The window's value fields, in the order Tab takes them after the S-meter list. Tab passes over the fields
// without a tab stop, which keep their place in the order for the keys that move the focus by it.
const FieldRow FieldTable[] = {
    {&TForm1::EditRXpeak, "EditRXpeak", FieldGroup::Inputs, {128, 40, 81, 21}, nullptr, false, true, true,
     ManualHint, 0, &TForm1::Label2, "Label2", "RX (Peak, log.):", {8, 40, 113, 21}, false, &DbMicrovoltKey,
     &TForm1::EditRXpeakClick, nullptr, nullptr, nullptr, std::nullopt, nullptr, EstimateField::EditRXpeak},
    {&TForm1::EditFreq, "EditFreq", FieldGroup::Inputs, {128, 90, 81, 21}, [] { return QStringLiteral("10"); },
     true, false, false, nullptr, 0, &TForm1::Label3, "Label3", "Frequenz [MHz]:", {8, 90, 113, 21}, false, nullptr,
     nullptr, nullptr, nullptr, nullptr, EstimateStop::UnreadableFrequency, &EstimateInput::frequencyText, std::nullopt},
    {&TForm1::EditGdBi, "EditGdBi", FieldGroup::Inputs, {144, 116, 65, 21}, DipoleGainText, true, false, false,
     "Doppelklick für Dipol (2,15 dBi)", 0, &TForm1::Label4, "Label4", "Antennen-Gewinn [dBi]:",
     {8, 116, 129, 21}, false, nullptr, nullptr, &TForm1::EditGdBiDblClick, &DipoleKey,
     "setzt den Gewinn eines Dipols, 2,15 dBi", EstimateStop::UnreadableGain,
     &EstimateInput::gainText, std::nullopt},
    {&TForm1::EditLoss, "EditLoss", FieldGroup::Inputs, {144, 141, 65, 21}, [] { return QStringLiteral("0"); },
     false, false, false, "Doppelklick für 0 dB", 0, &TForm1::Label5, "Label5", "Kabeldämpfung [dB]:",
     {8, 141, 129, 21}, false, &LossKey, nullptr, &TForm1::EditLossDblClick, &NoLossKey,
     "setzt die Kabeldämpfung auf 0 dB", EstimateStop::UnreadableLoss,
     &EstimateInput::lossText, std::nullopt},
    {&TForm1::EditDist, "EditDist", FieldGroup::Inputs, {144, 165, 65, 21}, [] { return QStringLiteral("50"); },
     true, false, false, nullptr, 0, &TForm1::Label6, "Label6", "Abstand Störquelle [m]:", {8, 165, 129, 21},
     false, nullptr, nullptr, nullptr, nullptr, nullptr, EstimateStop::UnreadableDistance, &EstimateInput::distanceText,
     std::nullopt},
    {&TForm1::EditRXpeaklin, "EditRXpeaklin", FieldGroup::Inputs, {128, 64, 81, 21}, nullptr, false, true, true,
     ManualHint, 0, &TForm1::Label12, "Label12", "RX (Peak, lin.):", {8, 64, 113, 21}, false, &MicrovoltKey,
     &TForm1::EditRXpeaklinClick, nullptr, nullptr, nullptr, std::nullopt, nullptr, EstimateField::EditRXpeaklin},
    {&TForm1::EditFSvictim, "EditFSvictim", FieldGroup::Results, {184, 24, 145, 21}, DesignedResult, false, true,
     true, ToggleHint, 0, &TForm1::Label7, "Label7", "Feldstärke am Empfangsort:", {8, 24, 169, 21}, false,
     nullptr, nullptr, &TForm1::EditFSvictimDblClick, &VictimDisplayKey, ToggleWords, std::nullopt, nullptr, EstimateField::EditFSvictim},
    {&TForm1::EditPathLoss, "EditPathLoss", FieldGroup::Results, {184, 48, 145, 21}, DesignedResult, false, true,
     true, nullptr, 0, &TForm1::Label8, "Label8", "Streckendämpfung:", {8, 48, 169, 21}, false, nullptr, nullptr,
     nullptr, nullptr, nullptr, std::nullopt, nullptr, EstimateField::EditPathLoss},
    {&TForm1::EditFSDist, "EditFSDist", FieldGroup::Results, {184, 73, 145, 28}, DesignedResult, false, true, true,
     ToggleHint, 19, &TForm1::Label9, "Label9", "Feldstärke in 3 m Entfernung\n von der Störquelle:",
     {8, 70, 169, 33}, false, nullptr, nullptr, &TForm1::EditFSDistDblClick, &SourceDisplayKey, ToggleWords, std::nullopt, nullptr,
     EstimateField::EditFSDist},
    {&TForm1::EditGW, "EditGW", FieldGroup::Results, {184, 111, 145, 21}, DesignedResult, false, true, true,
     ToggleHint, 11, &TForm1::Label10, "Label10", "Grenzwert nach SchuTSEV:", {8, 111, 169, 21}, false, nullptr,
     nullptr, &TForm1::EditGWDblClick, &LimitDisplayKey, ToggleWords, std::nullopt, nullptr, EstimateField::EditGW},
    {&TForm1::EditGWdiff, "EditGWdiff", FieldGroup::Results, {184, 143, 145, 37}, DesignedResult, false, true,
     false, nullptr, 24, &TForm1::Label11, "Label11", "Grenzwertüberschreitung:", {8, 149, 169, 21}, true, nullptr,
     nullptr, nullptr, nullptr, nullptr, std::nullopt, nullptr, EstimateField::EditGWdiff},
};

const FieldRow& RowOf(EstimateField field)
{
    for (const FieldRow& row : FieldTable) {
        if (row.result == field)
            return row;
    }
    // Every field the computation writes has its row.
    Q_UNREACHABLE();
    return FieldTable[0];
}

TEditAlign* FieldOf(const TForm1& form, EstimateField field)
{
    return form.*RowOf(field).field;
}

// The key of a field's double click and what it does, for the field's description.
QString DoubleClickDescription(const FieldRow& row)
{
    return QStringLiteral("%1 %2, wie ein Doppelklick")
        .arg(row.doubleClickKey->toString(QKeySequence::NativeText), QString::fromUtf8(row.doubleClickWords));
}

// The keys to the inputs that Tab passes by, which a keyboard user finds nowhere on the screen.
QString KeysHint()
{
    const auto name = [](const QKeySequence& key) { return key.toString(QKeySequence::NativeText); };
    return QStringLiteral("Tastatur: %1 führt zur Kabeldämpfung, %2 und %3 öffnen die Eingabe der Störspannung in "
                          "dB(µV) und in µV. %4, %5 und %6 wechseln die Feldstärke am Empfangsort, die in 3 m "
                          "Entfernung und den Grenzwert zwischen dB(µV/m) und µV/m; %7 setzt den Gewinn eines "
                          "Dipols, %8 die Kabeldämpfung 0 dB.")
        .arg(name(LossKey), name(DbMicrovoltKey), name(MicrovoltKey), name(VictimDisplayKey), name(SourceDisplayKey),
             name(LimitDisplayKey), name(DipoleKey), name(NoLossKey));
}

// A field is announced by its label's caption, on one line and without the colon.
QString NameFromCaption(const QString& caption)
{
    QString name = caption.simplified();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// The exceedance's verdict in words, for those who do not see its colour or wonder why it is empty. With the
// amount as the field shows it (`exceedance`, for example "17,5 dB" or "-3,2 dB") the words say by how much the
// limit is exceeded or kept; without it, only which.
QString ExceedanceVerdict(LimitVerdict verdict, const QString& exceedance = QString())
{
    switch (verdict) {
    case LimitVerdict::NoLimit:
        return QStringLiteral("Kein Grenzwert für diese Frequenz");
    case LimitVerdict::Kept: {
        if (exceedance.isEmpty())
            return QStringLiteral("Grenzwert eingehalten");
        QString below = exceedance;
        if (below.startsWith(QLatin1Char('-')))
            below.remove(0, 1);
        return QStringLiteral("Grenzwert eingehalten, ") + below + QStringLiteral(" darunter");
    }
    case LimitVerdict::Exceeded:
        if (exceedance.isEmpty())
            return QStringLiteral("Grenzwert überschritten");
        return QStringLiteral("Grenzwert überschritten um ") + exceedance;
    case LimitVerdict::NoResult:
        break;
    }
    return QStringLiteral("Kein Ergebnis");
}

// Where a computation without a result stopped, by the name of the input it could not read; empty when no input
// stopped it. The typed inputs are found in the field table; the S-meter list is no value field.
QString WhereStopped(const TForm1& form, EstimateStop stop)
{
    const QWidget* field = stop == EstimateStop::UnreadableSMeter ? form.CBoxSvalue : nullptr;
    for (const FieldRow& row : FieldTable) {
        if (row.unreadable == stop)
            field = form.*row.field;
    }
    return field ? field->accessibleName() + QStringLiteral(" nicht lesbar") : QString();
}

// The decimal separator in words: a screen reader at its usual punctuation level leaves a lone "," unsaid.
QString SeparatorInWords(char separator)
{
    switch (separator) {
    case ',':
        return QStringLiteral("das Komma");
    case '.':
        return QStringLiteral("der Punkt");
    default:
        break;
    }
    return QStringLiteral("„%1“").arg(QLatin1Char(separator));
}

// Why a typed text was not read, for the mark of its field.
QString UnreadableReason(const QString& text, char separator)
{
    switch (ReadProblem(text.toStdString(), separator)) {
    case NumberTextProblem::Empty:
        return QStringLiteral("Nicht lesbar: das Feld ist leer");
    case NumberTextProblem::OtherSeparator:
        return QStringLiteral("Nicht lesbar: „%1“, das Dezimaltrennzeichen ist hier %2")
            .arg(text, SeparatorInWords(separator));
    case NumberTextProblem::OutOfRange:
        return QStringLiteral("Nicht lesbar: „%1“ liegt außerhalb des Zahlenbereichs").arg(text);
    case NumberTextProblem::None:
    case NumberTextProblem::NotANumber:
        break;
    }
    return QStringLiteral("Nicht lesbar: „%1“ ist keine Zahl").arg(text);
}

// Why a typed receiver level that reads as a number is not taken.
QString UnusableLevelReason(const QString& text, ManualLevelProblem problem)
{
    switch (problem) {
    case ManualLevelProblem::NoVoltage:
        return QStringLiteral("Nicht verwendbar: „%1“ ergibt keine Spannung über 0 µV").arg(text);
    case ManualLevelProblem::BeyondRange:
        return QStringLiteral("Nicht verwendbar: „%1“ liegt außerhalb des Rechenbereichs").arg(text);
    case ManualLevelProblem::OverflowsComputation:
    case ManualLevelProblem::None:
        break;
    }
    return QStringLiteral("Nicht verwendbar: „%1“ führt mit den übrigen Eingaben zu einem Gleitkommafehler")
        .arg(text);
}

// A log entry is one numbered line: line breaks and other control characters in a text show as blanks. The
// log's text box also starts a new block at the noncharacters U+FDD0 and U+FDD1, which it uses to mark
// frames; no noncharacter belongs in a text shown to the user, so all of them are blanked.
QString OnOneLine(QString text)
{
    for (QChar& c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || c.isNonCharacter())
            c = QLatin1Char(' ');
    }
    return text;
}

// What a computation reads now: the window's fields and the window state.
EstimateInput InputOf(const TForm1& form)
{
    EstimateInput input;
    input.sMeterIndex = form.CBoxSvalue->currentIndex();
    input.frequencyText = form.EditFreq->text().toStdString();
    input.gainText = form.EditGdBi->text().toStdString();
    input.lossText = form.EditLoss->text().toStdString();
    input.distanceText = form.EditDist->text().toStdString();
    input.decimalSeparator = LocaleDecimalSeparator();
    input.inputSource = InputSource;
    input.manualMicrovolts = ManualMicrovolts;
    input.manualDbMicrovolts = ManualDbMicrovolts;
    input.victimFieldDisplay = VictimFieldDisplay;
    input.sourceFieldDisplay = SourceFieldDisplay;
    input.limitDisplay = LimitDisplay;
    return input;
}

LevelDisplay NextDisplay(LevelDisplay display)
{
    const LevelDisplay next = display + 1;
    return next > LinearDisplay ? LogarithmicDisplay : next;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    Form1 = this;
    Q_INIT_RESOURCE(calculator);
    setObjectName(QStringLiteral("Form1"));

    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/calculator/smeter.png")));
    setFont(SansFont(11, false));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    // The window takes the size of its menu bar plus the client area and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    client->setFixedSize(ClientWidth, ClientHeightWithLog);

    GBInput = NewGroupBox(client, "GBInput", QStringLiteral("Eingaben"), {8, 8, 217, 193});
    GBOutput = NewGroupBox(client, "GBOutput", QStringLiteral("Ausgaben"), {232, 8, 337, 193});

    CBoxSvalue = new QComboBox(GBInput);
    CBoxSvalue->setObjectName(QStringLiteral("CBoxSvalue"));
    CBoxSvalue->setGeometry(128, 15, 81, 21);
    // The list's text is a value field like the others: what comes in goes through the same rule, and a reading
    // pasted with a line break is taken by its first line.
    CBoxSvalue->setLineEdit(new ValueLineEdit(CBoxSvalue));
    CBoxSvalue->setInsertPolicy(QComboBox::NoInsert);
    // The text field takes what is typed as it is: no completion rewrites it.
    CBoxSvalue->setCompleter(nullptr);
    CBoxSvalue->setItemDelegate(new QStyledItemDelegate(CBoxSvalue));
    for (const std::string_view entry : SMeterEntries) {
        CBoxSvalue->addItem(QString::fromUtf8(entry.data(), qsizetype(entry.size())));
        CBoxSvalue->setItemData(CBoxSvalue->count() - 1, QSize(0, SMeterItemHeight), Qt::SizeHintRole);
    }
    CBoxSvalue->setCurrentIndex(SMeterIndexFromText("S9"));
    // A wheel turned while reading the window must not change the reading and the results.
    TakeWheelOnlyWithFocus(CBoxSvalue);

    Label1 = NewLabel(GBInput, "Label1", QStringLiteral("S-Wert:"), {8, 15, 113, 21});
    const QColor windowColor = palette().color(QPalette::Base);
    const QColor buttonFace = palette().color(QPalette::Button);
    for (const FieldRow& row : FieldTable) {
        QWidget* const group = row.group == FieldGroup::Inputs ? GBInput : GBOutput;
        auto* const edit = new TEditAlign(group, taCenter);
        this->*row.field = edit;
        edit->setObjectName(QLatin1String(row.name));
        edit->setGeometry(row.geometry);
        // A new edit box shows its name until the program writes into it, as in the designer.
        edit->setText(row.text ? row.text() : edit->objectName());
        // Without a tab stop Tab passes the box by, while a click still enters it.
        edit->setFocusPolicy(row.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        edit->setColor(row.buttonFace ? buttonFace : windowColor);
        edit->setCursor(row.readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
        edit->setToolTip(QString::fromUtf8(row.hint));
        if (row.boldPixels > 0)
            edit->setFont(SansFont(row.boldPixels, true));
        edit->setReadOnly(row.readOnly);
        // An input the computation reads is left with Enter as with Tab.
        edit->setExitOnEnterKey(row.unreadable.has_value());

        QLabel* const label = NewLabel(group, row.labelName, QString::fromUtf8(row.caption), row.labelGeometry);
        this->*row.label = label;
        label->setWordWrap(label->text().contains(QLatin1Char('\n')));
        if (row.boldCaption)
            label->setFont(SansFont(11, true));
        // The buddy links the label to its field for assistive technology; the captions carry no access keys.
        label->setBuddy(edit);
        edit->setAccessibleName(NameFromCaption(label->text()));
        if (row.key)
            edit->setShortcut(*row.key);
        // Heard in place of the hint, which speaks of the mouse: the key that does the same.
        if (row.key && row.click)
            edit->setAccessibleDescription(QStringLiteral("%1 öffnet die manuelle Eingabe, wie ein Klick")
                                               .arg(row.key->toString(QKeySequence::NativeText)));
        if (row.doubleClickKey) {
            edit->setDoubleClickShortcut(*row.doubleClickKey);
            edit->setAccessibleDescription(DoubleClickDescription(row));
        }
    }
    GBLog = NewGroupBox(client, "GBLog", QStringLiteral("Log"), {8, 208, 561, 105});
    // Read-only, with a caret that the arrow keys move from line to line.
    MLog = new LogMemo(GBLog);
    MLog->setObjectName(QStringLiteral("MLog"));
    MLog->setGeometry(8, 16, 545, 81);
    MLog->setFont(StandInFont(QStringLiteral("Terminal"), 11));
    // The log only ever grows; an undo record per line would double its memory for nothing.
    MLog->setUndoRedoEnabled(false);
    MLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MLog->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MLog->setTabChangesFocus(true);

    MM = menuBar();
    MM->setObjectName(QStringLiteral("MM"));
    Grenzwerte1 = MM->addMenu(QStringLiteral("Grenzwerte"));
    Grenzwerte1->setObjectName(QStringLiteral("Grenzwerte1"));
    Grafik1 = Grenzwerte1->addAction(QStringLiteral("Grafik"));
    Grafik1->setObjectName(QStringLiteral("Grafik1"));
    Info1 = MM->addMenu(QStringLiteral("Info"));
    Info1->setObjectName(QStringLiteral("Info1"));
    Idee1 = Info1->addAction(QStringLiteral("Idee"));
    Idee1->setObjectName(QStringLiteral("Idee1"));
    Kurzhilfe1 = Info1->addAction(QStringLiteral("Kurzhilfe"));
    Kurzhilfe1->setObjectName(QStringLiteral("Kurzhilfe1"));
    Goodies1 = Info1->addAction(QStringLiteral("Goodies"));
    Goodies1->setObjectName(QStringLiteral("Goodies1"));
    N1 = Info1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    DebugLogToggle1 = Info1->addAction(QStringLiteral("DebugLog Toggle"));
    DebugLogToggle1->setObjectName(QStringLiteral("DebugLogToggle1"));
    DebugLogToggle1->setCheckable(true);
    // Alt alone enters the menu bar by the style; F10 does the same, so every item is reached without a mouse.
    new MenuBarKeys(MM);

    // Where the platform names a combo box after its text, the buddy is what tells the list's label.
    Label1->setBuddy(CBoxSvalue);
    CBoxSvalue->setAccessibleName(NameFromCaption(Label1->text()));
    // The text field holds the focus for the list, so it carries the name too.
    CBoxSvalue->lineEdit()->setAccessibleName(CBoxSvalue->accessibleName());
    MLog->setAccessibleName(GBLog->title());
    // Told with the window, since no caption shows these keys.
    setAccessibleDescription(KeysHint());
    // A new verdict is spoken without taking the focus from where the user works.
    m_announcer = new Announcer(client);

    // Tab goes from the list through the fields in the table's order, then into the log.
    QWidget* previous = CBoxSvalue;
    for (const FieldRow& row : FieldTable) {
        QWidget::setTabOrder(previous, this->*row.field);
        previous = this->*row.field;
    }
    QWidget::setTabOrder(previous, MLog);

    // The list reports user actions only: picking an entry or editing its text, never a change by the program.
    connect(CBoxSvalue, &QComboBox::activated, this, &TForm1::CBoxSvalueChange);
    connect(CBoxSvalue, &QComboBox::currentIndexChanged, this, &TForm1::CBoxSvalueMarkCurrent);
    connect(CBoxSvalue->lineEdit(), &QLineEdit::textEdited, this, &TForm1::CBoxSvalueChange);
    for (const FieldRow& row : FieldTable) {
        TEditAlign* const field = this->*row.field;
        if (row.click)
            connect(field, &TEditAlign::clicked, this, row.click);
        if (row.unreadable)
            connect(field, &TEditAlign::exited, this, &TForm1::calc);
        if (row.doubleClick)
            connect(field, &TEditAlign::doubleClicked, this, row.doubleClick);
    }
    connect(Grafik1, &QAction::triggered, this, &TForm1::Grafik1Click);
    connect(Idee1, &QAction::triggered, this, &TForm1::Idee1Click);
    connect(Kurzhilfe1, &QAction::triggered, this, &TForm1::Kurzhilfe1Click);
    connect(Goodies1, &QAction::triggered, this, &TForm1::Goodies1Click);
    connect(DebugLogToggle1, &QAction::triggered, this, &TForm1::DebugLogToggle1Click);

    FormCreate();
    ScrollClientWhereTooLarge(this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    ProgramTitle = QGuiApplication::applicationDisplayName();
    ProgramVersion = QStringLiteral("v " STOVRIN_VERSION);
    AuthorLine = QStringLiteral("von den Stovrin-Entwicklern");
    setWindowTitle(ProgramTitle + QLatin1Char(' ') + ProgramVersion + QLatin1Char(' ') + AuthorLine);
    CBoxSvalue->setCurrentIndex(SMeterIndexFromText("S9"));
    CBoxSvalueMarkCurrent(CBoxSvalue->currentIndex());
    // The window's first focus finds the list's text selected, as entering the list with Tab leaves it, so a
    // typed reading replaces "S9".
    CBoxSvalue->lineEdit()->selectAll();
    LogLineCount = 0;
    GBLog->hide();
    SetClientHeight(ClientHeightWithoutLog);
    calc();
}

void TForm1::calc()
{
    const EstimateInput input = InputOf(*this);

    // A handler's error ends here with the general error report; it never reaches the event loop.
    try {
        const EstimateResult result = Estimate(input);
        // Nothing is painted before calc returns, so only the last text written into a field is ever seen;
        // laying out the earlier ones (the clearing at the start) would cost a fifth of the computation.
        std::array<const EstimateEffect*, FieldCount> lastText{};
        for (const EstimateEffect& effect : result.effects) {
            if (effect.kind == EffectKind::SetText)
                lastText[std::size_t(effect.field)] = &effect;
        }
        // The verdict is read with the field's new text, so it is in place before the text changes; the field's
        // text gives the amount. Without a result it says which input stopped the computation, which a screen
        // reader's user does not see marked: a verdict that stops at another input is a new one.
        const QString where = WhereStopped(*this, result.stop);
        const QString stoppedAt = where.isEmpty() ? QString() : QStringLiteral(": ") + where;
        EditGWdiff->setAccessibleDescription(ExceedanceVerdict(result.verdict) + stoppedAt);
        // The marker that the limit field shows where no limit applies reads like a limit; the words say what it is.
        const QString limitKey = DoubleClickDescription(RowOf(EstimateField::EditGW));
        EditGW->setAccessibleDescription(result.limitMarkerShown
                                             ? ExceedanceVerdict(LimitVerdict::NoLimit) + QStringLiteral(". ") + limitKey
                                             : limitKey);
        const EstimateEffect* const exceedance = lastText[std::size_t(EstimateField::EditGWdiff)];
        const QString verdict = ExceedanceVerdict(result.verdict,
                                                  exceedance ? QString::fromStdString(exceedance->text) : QString())
                                + stoppedAt;
        QStringList logLines;
        for (const EstimateEffect& effect : result.effects) {
            switch (effect.kind) {
            case EffectKind::SetText:
                if (lastText[std::size_t(effect.field)] == &effect)
                    FieldOf(*this, effect.field)->setText(QString::fromStdString(effect.text));
                break;
            case EffectKind::SetColor:
                FieldOf(*this, effect.field)->setColor(QColor(effect.red, effect.green, effect.blue));
                break;
            case EffectKind::SetWindowColor:
                FieldOf(*this, effect.field)->setColor(palette().color(QPalette::Base));
                break;
            case EffectKind::ClearSMeterText:
                CBoxSvalue->setEditText(QString());
                break;
            case EffectKind::ShowSMeterEntry:
                if (CBoxSvalue->currentIndex() >= 0)
                    CBoxSvalue->setEditText(CBoxSvalue->itemText(CBoxSvalue->currentIndex()));
                break;
            case EffectKind::Log:
                logLines << QString::fromStdString(effect.text);
                break;
            case EffectKind::ResetInputSource:
                InputSource = FromSMeter;
                break;
            }
        }
        AddLogLines(logLines);
        AnnounceVerdict(verdict);
        MarkWhereStopped(input, result.stop);
        if (result.manualLevelGivenUp) {
            const QString givenUp = QStringLiteral("Verworfen: der eingegebene Pegel ergibt „%1“, es gilt wieder der "
                                                   "S-Wert")
                                        .arg(QString::fromStdString(result.errorMessage));
            ReceiverFieldOf(input.inputSource)->markUnreadable(givenUp);
            // Heard as it is marked, with the verdict of the S-meter level, whether or not that is new.
            if (isVisible())
                Announce(givenUp + QStringLiteral(", ") + verdict);
        }
        if (!result.errorMessage.empty())
            ShowErrorReport(QString::fromStdString(result.errorMessage));
    } catch (const std::exception& error) {
        EditGWdiff->setAccessibleDescription(ExceedanceVerdict(LimitVerdict::NoResult));
        AnnounceVerdict(ExceedanceVerdict(LimitVerdict::NoResult));
        ShowErrorReport(QString::fromUtf8(error.what()));
    }
}

void TForm1::CBoxSvalueChange()
{
    // What the user picks or types in the list is the level from now on, in place of a typed level; a typed
    // level that was refused or given up is no longer the question.
    InputSource = FromSMeter;
    EditRXpeak->clearUnreadableMark();
    EditRXpeaklin->clearUnreadableMark();
    // A typed text that names an entry selects it; any other text leaves the list without a selection.
    // The text stays as the user typed it.
    QLineEdit* const textField = CBoxSvalue->lineEdit();
    const QString typed = textField->text();
    const int index = SMeterIndexFromText(typed.toStdString());
    if (index != CBoxSvalue->currentIndex()) {
        const int cursor = textField->cursorPosition();
        CBoxSvalue->setCurrentIndex(index);
        textField->setText(typed);
        textField->setCursorPosition(cursor);
    }
    calc();
}

void TForm1::CBoxSvalueMarkCurrent(int index)
{
    // The list marks the current reading as selected even while it is closed, so that assistive technology
    // finds the chosen entry among the list's items; a typed text that names no entry marks none. Only the
    // selection: the list's current item would be announced as focused, and a screen reader would follow the
    // focus into the closed list.
    QItemSelectionModel* const selection = CBoxSvalue->view()->selectionModel();
    const QModelIndex item =
        CBoxSvalue->model()->index(index, CBoxSvalue->modelColumn(), CBoxSvalue->rootModelIndex());
    if (item.isValid())
        selection->select(item, QItemSelectionModel::ClearAndSelect);
    else
        selection->clear();
}

void TForm1::EditRXpeakClick()
{
    const std::optional<double> level = QueryManualLevel(
        QStringLiteral("EditRXpeakClick"), QStringLiteral("Störspannung am Empfängereingang in dB(µV):"),
        QStringLiteral("34"), ManualDbMicrovolt);
    if (!level)
        return;
    ManualDbMicrovolts = *level;
    InputSource = ManualDbMicrovolt;
    calc();
    AnnounceLevelTaken();
}

void TForm1::Kurzhilfe1Click()
{
    ShowInformation(
        QStringLiteral("Dieses Program erlaubt die Berechnung der lokalen Störfeldstärke am Empfangsort, wenn "
                       "man die Antennenspannung (z.B. S-Wert) und den Antennengewinn kennt. ")
        + QStringLiteral("Ist weiterhin die Entfernung zum mutmaßlichen elektromagnetischen Störer bekannt, wird "
                         "auch die Störfeldstärke in der Nähe der Störquelle ermittelt. Dabei wird jedoch nur "
                         "Freiraum-Streckendämpfung")
        + QStringLiteral(" angenommen, so dass tatsächliche Störfeldstärken in der Regel höher liegen. ")
        + QStringLiteral("\n")
        + QStringLiteral("Die Störfeldstärke an der Quelle kann dann mit den Grenzwerten der SchuTSEV verglichen "
                         "werden und danach entschieden werden, ob eine Störungsbearbeitung nach SchuTSEV "
                         "angezeigt ist.")
        + QStringLiteral("\n\n")
        + QStringLiteral("Bemerkung:")
        + QStringLiteral("\n")
        + QStringLiteral("Auch wenn KEINE Grenzwertüberschreitung vorliegt, handelt es sich bei JEDER den "
                         "Funkempfang einschränkende elektromagnetische Störung um selbige im Sinne des EMVG. Die "
                         "Anwendug des §4 EMVG bleibt auch bei Grenzwertunterschreitung unberühert.")
        + QStringLiteral("\n\n")
        + KeysHint());
}

void TForm1::EditLossDblClick()
{
    EditLoss->setText(QStringLiteral("0"));
    calc();
}

void TForm1::EditGdBiDblClick()
{
    EditGdBi->setText(DipoleGainText());
    calc();
}

void TForm1::Goodies1Click()
{
    ShowInformation(QStringLiteral("Goodies:\n"
                                   "\n"
                                   "1. Mit einem klick auf die Felder, die Feldstärke oder Störspannungen\n"
                                   " enthalten, kann man zwischen logarithmischer und linearer Darstellung\n"
                                   " umschalten.\n"
                                   "\n"
                                   "2. Doppelklick auf Antennengewinn setzt diesen auf \"Dipol\".\n"
                                   "\n"
                                   "3. Doppelklick auf Kabeldämpfung setzt diese auf Null.\n"));
}

void TForm1::EditFSDistDblClick()
{
    SourceFieldDisplay = NextDisplay(SourceFieldDisplay);
    calc();
}

void TForm1::EditFSvictimDblClick()
{
    VictimFieldDisplay = NextDisplay(VictimFieldDisplay);
    calc();
}

void TForm1::EditGWDblClick()
{
    LimitDisplay = NextDisplay(LimitDisplay);
    calc();
}

void TForm1::Idee1Click()
{
    ShowInformation(ProgramTitle + QLatin1Char(' ') + ProgramVersion + QLatin1Char('\n') + AuthorLine
                    + QStringLiteral("\n\n"
                                     "Nachgebildet nach der Idee und der ersten Version eines älteren Programms "
                                     "eines anderen Autors.\n"
                                     "\n"));
}

void TForm1::Grafik1Click()
{
    if (!FormSchuTSEV)
        return;
    FormSchuTSEV->show();
    // A minimised chart comes back too; the window system's show brings no rebuild.
    if (FormSchuTSEV->isMinimized())
        FormSchuTSEV->setWindowState(FormSchuTSEV->windowState() & ~Qt::WindowMinimized);
    FormSchuTSEV->raise();
    FormSchuTSEV->activateWindow();
}

void TForm1::DebugLogToggle1Click()
{
    // The menu item has already inverted its check mark when it was chosen.
    if (DebugLogToggle1->isChecked()) {
        GBLog->show();
        SetClientHeight(ClientHeightWithLog);
        // Lines written while the log was hidden were laid out for no view; the newest one shows now.
        ShowLastLogLine();
    } else {
        GBLog->hide();
        SetClientHeight(ClientHeightWithoutLog);
    }
}

void TForm1::EditRXpeaklinClick()
{
    const std::optional<double> level = QueryManualLevel(QStringLiteral("EditRXpeaklinClick"),
                                                         QStringLiteral("Störspannung am Empfängereingang in µV:"),
                                                         QStringLiteral("50"), ManualMicrovolt);
    if (!level)
        return;
    ManualMicrovolts = *level;
    InputSource = ManualMicrovolt;
    calc();
    AnnounceLevelTaken();
}

void TForm1::AddLogLine(const QVariant& text)
{
    AddLogLines({text.toString()});
}

void TForm1::AddLogLines(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    QStringList lines;
    for (const QString& text : texts)
        lines << QString::fromStdString(FormatLogPrefix(++LogLineCount)) + OnOneLine(text);
    MLog->appendPlainText(lines.join(QLatin1Char('\n')));
    // The memo follows its text only while its view is at the end already, and a hidden memo does not scroll
    // at all; the log always shows its newest line.
    ShowLastLogLine();
}

void TForm1::AnnounceVerdict(const QString& verdict)
{
    // Heard once: a verdict that stays as it was is not said again.
    if (verdict == m_verdict)
        return;
    m_verdict = verdict;
    // The computation at the window's creation is nobody's action; every later one was started by the user.
    if (!isVisible())
        return;
    Announce(verdict);
}

void TForm1::Announce(const QString& message)
{
    const bool waiting = !m_announcement.isEmpty();
    m_announcement = message;
    // Spoken once the event that computed is through: a computation on leaving a field comes before the focus
    // lands in the next one, and a screen reader breaks off what it is saying for what comes next, so the
    // message would be cut short by the name of the next field.
    if (!waiting)
        QMetaObject::invokeMethod(this, &TForm1::SpeakAnnouncement, Qt::QueuedConnection);
}

void TForm1::SpeakAnnouncement()
{
    if (m_announcement.isEmpty())
        return;
    // After a dialog the window gets the focus back only when the window system activates it, and the screen
    // reader then speaks the window and its field, breaking off a message said before: it waits for the focus.
    if (!isActiveWindow()) {
        connect(qApp, &QApplication::focusChanged, this, &TForm1::SpeakAnnouncement,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    m_announcer->Announce(std::exchange(m_announcement, QString()));
}

void TForm1::AnnounceLevelTaken()
{
    Announce(QStringLiteral("Pegel übernommen, ") + m_verdict);
}

void TForm1::ShowLastLogLine()
{
    QScrollBar* const bar = MLog->verticalScrollBar();
    bar->setValue(bar->maximum());
}

std::optional<double> TForm1::QueryManualLevel(const QString& handlerName, const QString& prompt,
                                               const QString& preset, InputSourceKind source)
{
    QString typed = preset;
    if (!InputTextQuery(QStringLiteral("Eingabe einer Störspannung"), prompt, typed))
        return std::nullopt;
    AddLogLine(handlerName + QStringLiteral(": ") + typed);
    TEditAlign* const field = ReceiverFieldOf(source);
    const char separator = LocaleDecimalSeparator();
    const std::optional<double> level = TextToFloat(typed.toStdString(), separator);
    if (!level) {
        AddLogLine(handlerName + QStringLiteral(": Floatumwandlung fehlgeschlagen!"));
        const QString reason = UnreadableReason(typed, separator);
        field->markUnreadable(reason);
        Announce(QStringLiteral("Pegel nicht übernommen, ") + reason);
        return std::nullopt;
    }
    // A level with no voltage above 0 µV is no level the formulas can take: it would show as 1 µV, or make the
    // field near the source jump by thousands of dB. A level the computation cannot show in its other unit,
    // or one that overflows the computation with the inputs as they are, would end every computation in an
    // error report. Each is refused here, like a text that is no number.
    const ManualLevelProblem problem = CheckManualLevel(InputOf(*this), source, *level);
    if (problem != ManualLevelProblem::None) {
        AddLogLine(handlerName + QStringLiteral(": Pegelumrechnung fehlgeschlagen!"));
        const QString reason = UnusableLevelReason(typed, problem);
        field->markUnreadable(reason);
        Announce(QStringLiteral("Pegel nicht übernommen, ") + reason);
        return std::nullopt;
    }
    EditRXpeak->clearUnreadableMark();
    EditRXpeaklin->clearUnreadableMark();
    return level;
}

TEditAlign* TForm1::ReceiverFieldOf(InputSourceKind source) const
{
    return source == ManualMicrovolt ? EditRXpeaklin : EditRXpeak;
}

void TForm1::MarkWhereStopped(const EstimateInput& input, EstimateStop stop)
{
    // The list's text is no value field; it is told why it was not read, heard as its description and seen as
    // its tooltip, while its text names no reading.
    const QString sMeterReason = stop != EstimateStop::UnreadableSMeter ? QString()
        : CBoxSvalue->currentText().isEmpty() ? QStringLiteral("Nicht lesbar: das Feld ist leer")
                                               : QStringLiteral("Nicht lesbar: „%1“ ist kein S-Wert der Liste")
                                                     .arg(CBoxSvalue->currentText());
    for (QWidget* const part : {static_cast<QWidget*>(CBoxSvalue), static_cast<QWidget*>(CBoxSvalue->lineEdit())}) {
        part->setAccessibleDescription(sMeterReason);
        part->setToolTip(sMeterReason);
    }
    // Only the field that stopped the computation is marked: every field before it was read, and one after
    // it waits its turn, so the mark always shows where the computation stands.
    for (const FieldRow& row : FieldTable) {
        if (!row.unreadable)
            continue;
        TEditAlign* const field = this->*row.field;
        if (stop == *row.unreadable)
            field->markUnreadable(UnreadableReason(QString::fromStdString(input.*row.read), input.decimalSeparator));
        else
            field->clearUnreadableMark();
    }
}

void TForm1::ShowInformation(const QString& text)
{
    // Without a parent the box is centred on the screen rather than over the window; being application
    // modal it still blocks the window until it is closed.
    CenteredMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TForm1::SetClientHeight(int height)
{
    // The frame and the menu bar follow from the platform; top left corner and width stay.
    DesignedClient(this)->setFixedSize(ClientWidth, height);
    layout()->activate();
}
