// SPDX-License-Identifier: GPL-3.0-or-later
// Stress of the calculator window: a long, seeded random sequence of user actions, checked after every step.
#include "stovrinapp.h"
#include "stovrinu.h"
#include "schutsevgw.h"
#include "levels.h"
#include "numbertext.h"
#include "everymodal.h"
#include "resultrelations.h"
#include "textinputanswer.h"
#include "editalign.h"
#include "textinput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <array>
#include <cmath>
#include <optional>

namespace {

// Drives the calculator window with a seeded random run of typed, pasted, clicked and menu actions
// and checks its visible state after each one. randomUserActions calls step, which notes the
// action in m_trail and carries it out, then lets pending events run and calls check; a non-empty
// fault string ends the run and prints the trail. The random choices come from one generator held
// by TextMaker, so a seed replays the same choices as long as the window behaves the same.
// ModalAnswerer works beside this from its own poll, so an entry must be planned before the click
// that opens its dialog.
const QLocale German(QLocale::German, QLocale::Germany);
constexpr int DefaultSteps = 1500;
// The steps shown when a check fails, to replay the way there.
constexpr int TrailLength = 12;

// The run length and seed can be raised or varied from the environment for a longer hunt.
int StepsToRun()
{
    // An unset variable, a text that is not an integer, zero and negative numbers fall back to the
    // default, so a run has at least one step.
    bool ok = false;
    const int steps = qEnvironmentVariableIntValue("STOVRIN_STRESS_STEPS", &ok);
    return ok && steps > 0 ? steps : DefaultSteps;
}

quint32 SeedFor(quint32 fallback)
{
    // Unlike the step count, zero and negative values are accepted here: -1 becomes 4294967295. A
    // seed from the environment replaces the one of both data rows, while the row names keep
    // showing their own.
    bool ok = false;
    const int seed = qEnvironmentVariableIntValue("STOVRIN_STRESS_SEED", &ok);
    return ok ? quint32(seed) : fallback;
}

// Answers every modal window that opens: the manual-entry dialog as planned, message boxes with their close.
class ModalAnswerer : public QObject {
public:
    // The callback captures this and is called from the poll of m_modals, so the plan it reads can
    // change between two windows without building a new poll.
    ModalAnswerer()
        : m_modals([this](QWidget* modal) { return answer(modal); }, 5000, 2)
    {
    }

    // The plan stays in force until the next call: a dialog that opens without a new plan gets the
    // same answer again. Leaving out the last argument switches back from pasting to a plain
    // entry.
    void planEntry(const QString& text, Leave how, bool pasted = false)
    {
        m_entryText = text;
        m_leave = how;
        m_pasted = pasted;
    }

    // The modal windows an answer left open, closed by force when their time ran out.
    QStringList closedByForce() const { return m_modals.closedByForce(); }

    // Box texts in the order in which they were answered. The end of a full-length run looks here
    // for the division by zero.
    QStringList messages;
    // Not reset during a run, so a single window of the wrong kind fails the step in which it
    // appeared.
    int unexpected = 0;

private:
    // An unknown window is counted and still closed. Left open it would block the user actions
    // that follow, and the failure is reported by the main loop instead.
    bool answer(QWidget* modal)
    {
        if (auto* dialog = qobject_cast<TFormTextInput*>(modal)) {
            if (m_pasted) {
                // Through the clipboard over the selected proposal, as Ctrl+V puts it in.
                QGuiApplication::clipboard()->setText(m_entryText);
                // Without the selection the clipboard text would be inserted beside the proposal
                // instead of replacing it.
                dialog->EditEingabe->selectAll();
                QTest::keyClick(dialog->EditEingabe, Qt::Key_V, Qt::ControlModifier);
                // The field's own text after the paste is handed on, not m_entryText, because the
                // field may take only part of the clipboard: "120\n100" can leave just 120.
                LeaveTextInput(*dialog, dialog->EditEingabe->text(), m_leave);
            } else {
                LeaveTextInput(*dialog, m_entryText, m_leave);
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            // Information messages, or the error report of a floating-point error; nothing else.
            const QStringList errors{QStringLiteral("Gleitkommadivision durch Null"),
                                     QStringLiteral("Gleitkommaüberlauf"),
                                     QStringLiteral("Ungültige Gleitkommaoperation")};
            // The icon alone clears an information box whatever it says; with another icon the
            // text must equal one of the three error texts exactly.
            if (box->icon() != QMessageBox::Information && !errors.contains(box->text()))
                ++unexpected;
            box->close();
        } else {
            ++unexpected;
            modal->close();
        }
        return true;
    }

    QString m_entryText;
    Leave m_leave = Leave::Ok;
    bool m_pasted = false;
    // Declared last: its poll starts once the plan above exists.
    EveryModal m_modals;
};

// Typed texts: mostly numbers in the locale's form, some near the range limits, some plain junk.
class TextMaker {
public:
    // Keeps a reference to the generator, which must outlive this object. Each draw moves the
    // shared sequence on, so adding, removing or reordering a pick changes everything that follows
    // for a given seed.
    TextMaker(QRandomGenerator& random, QChar separator)
        : m_random(random)
        , m_separator(separator)
    {
    }

    // Half of the texts are numbers (0 to 4), a fifth are special cases (5 and 6) and the
    // remaining three tenths are junk.
    QString any()
    {
        const int kind = pick(10);
        if (kind < 5)
            return number();
        if (kind < 7)
            return special();
        return junk();
    }

    // One to four leading digits, zeros included, with a sign in a quarter of the cases and an
    // exponent in an eighth. Sign, three digits, separator and one digit give for example -407,5
    // under the German locale.
    QString number()
    {
        QString text;
        if (pick(4) == 0)
            text += pick(2) ? QLatin1Char('-') : QLatin1Char('+');
        text += digits(1 + pick(4));
        if (pick(2)) {
            text += m_separator;
            // May add no digit at all, so a number that ends in its separator, such as "12,", is
            // among the texts.
            text += digits(pick(4));
        }
        if (pick(8) == 0)
            text += QStringLiteral("e") + (pick(2) ? QStringLiteral("-") : QString()) + digits(1 + pick(2));
        if (pick(6) == 0)
            text = QStringLiteral("  ") + text + QLatin1Char(' ');
        return text;
    }

    // What lands on the clipboard: long numbers and digit runs, several lines, control characters.
    QString pasted()
    {
        const QString lead = digits(1 + pick(3));
        switch (pick(6)) {
        case 0:
            return lead + QString(1000 + pick(20000), QLatin1Char('0'));
        case 1:
            // The count of zeros and the exponent are drawn separately, so the value may overflow,
            // vanish or be quite ordinary. With 1000 zeros, lead 7 and exponent 1001 it is 7 times
            // 10 to the -1001 times 10 to the 1001, which is 7.
            return QStringLiteral("0") + m_separator + QString(1000 + pick(20000), QLatin1Char('0')) + lead
                   + QStringLiteral("e") + QString::number(1000 + pick(20000));
        case 2:
            return number() + QStringLiteral("\n") + number();
        case 3:
            return number() + QStringLiteral("\r\n") + junk() + QStringLiteral("\r\n");
        case 4:
            // The first line is empty here, so a rule that takes the first line has to cope with a
            // number that only starts on the second.
            return QStringLiteral("\n") + number();
        default:
            return number() + QStringLiteral("\t") + junk() + QChar(0x2029) + number();
        }
    }

    // Gives 0 to count - 1, which can index a list of that size directly. The count must be
    // positive: it is converted to unsigned, and a negative one would become a huge bound.
    int pick(int count) { return int(m_random.bounded(quint32(count))); }

private:
    QString digits(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + pick(10));
        return text;
    }

    QString special()
    {
        // 1e308 lies just below the largest double, 1e-320 below the smallest normal one, and
        // 9e999 overflows. 0.0089 is there with comma and with point, so under either locale one
        // of the two has the wrong separator. The array size has to follow the list, since missing
        // entries would be silent empty strings.
        const std::array<QString, 18> texts{
            QStringLiteral("0"),      QString(),           QStringLiteral(" "),       QString(m_separator),
            QStringLiteral("1e308"),  QStringLiteral("-1e308"), QStringLiteral("1e-320"), QStringLiteral("9e999"),
            QStringLiteral("nan"),    QStringLiteral("inf"),  QStringLiteral("0x10"),    QStringLiteral("1e"),
            QStringLiteral("-0"),     QStringLiteral("4000"), QStringLiteral("0,0089"),  QStringLiteral("0.0089"),
            QStringLiteral("1e-300"), QStringLiteral("99999999999999999999")};
        return texts[std::size_t(pick(int(texts.size())))];
    }

    QString junk()
    {
        // Mostly characters that occur in numbers and units, so junk often starts like a number or
        // is one by chance. The length is 0 to 11, so an empty text can come out as well. The
        // characters beyond ASCII take the second way through TypeText.
        static const QString alphabet = QStringLiteral("0123456789,.eE+- abcSdBµ€äö/%");
        QString text;
        const int length = pick(12);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(pick(int(alphabet.size())));
        return text;
    }

    QRandomGenerator& m_random;
    QChar m_separator;
};

// Key by key as typed; characters beyond ASCII come as text-only key events, as an input method sends them.
void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // The char form of keyClick maps ASCII characters to keys. Anything above has no such key
        // and goes out below as an event whose text carries the character.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// Replaces the whole text of the focused `editor` as a user does: select all, then type or delete.
void ReplaceTextByKeys(QWidget* editor, const QString& text)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no key at all and leave the old text standing, selected but
    // unchanged, so the empty case needs a key of its own.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        TypeText(editor, text);
}

void ClickAt(QWidget* surface)
{
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
}

void DoubleClickAt(QWidget* surface)
{
    // The first press and release go out separately, so the field also sees the single click that
    // comes before a user's double click.
    const QPoint at = surface->rect().center();
    QTest::mousePress(surface, Qt::LeftButton, {}, at);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
}

// A control's designed name; a hosted editor goes by the name of its box.
QString Name(const QWidget* widget)
{
    if (widget->objectName().isEmpty() && widget->parentWidget())
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

// Each unit keeps its leading blank, so that cutting it off leaves the bare number. No unit is the
// ending of another, which is why the order of the search does not matter.
const std::array<QString, 5> Units{QStringLiteral(" dB(µV/m)"), QStringLiteral(" dB(µV)"), QStringLiteral(" µV/m"),
                                   QStringLiteral(" µV"), QStringLiteral(" dB")};

// The number a result field shows, if it reads back under the locale's separator and is finite.
std::optional<double> ShownNumber(const QString& text, char separator)
{
    // "50,00 µV" loses its last three characters and reads as 50 under the comma. A text without a
    // known unit, one that does not read, and nan or infinity all give no value.
    for (const QString& unit : Units) {
        if (!text.endsWith(unit))
            continue;
        const std::optional<double> value = TextToFloat(text.chopped(unit.size()).toStdString(), separator);
        if (value && std::isfinite(*value))
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

// The start of a text for the trail, with its line breaks and tabs made visible.
QString Visible(const QString& text)
{
    // The text is cut before its breaks are replaced, so the visible part can be longer than 24
    // characters. The count in brackets is that of the whole text: a paste of 1001 characters
    // shows 24 of them and "... (1001 characters)".
    constexpr qsizetype Length = 24;
    QString shown = text.left(Length);
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return text.size() > Length ? shown + QStringLiteral("... (%1 characters)").arg(text.size()) : shown;
}

bool Shows(const QString& text, std::string_view unit, double value, char separator)
{
    // A result is shown rounded, so the exact value is held against the range that the text stands
    // for, both ends included. A text that yields no range counts as not showing the value.
    const std::optional<ShownRange> range = RangeOf(text.toStdString(), unit, 2, separator);
    return range && range->low <= value && value <= range->high;
}

} // namespace

// The actions return nothing or are cut short when something goes wrong, and they report through
// m_stepFault, which check looks at first. The counters and the trail belong to one data row and
// are reset when randomUserActions starts, because one object runs both rows.
class TestWindowStress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void randomUserActions_data();
    void randomUserActions();

private:
    void step(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts, ModalAnswerer& answerer);
    void typeIntoInput(TForm1& window, TextMaker& texts);
    void typeIntoList(TForm1& window, TextMaker& texts);
    void pickListEntry(TForm1& window, TextMaker& texts);
    void manualEntry(TForm1& window, TextMaker& texts, ModalAnswerer& answerer);
    // False, with the reason in stepFault_, when the focus does not arrive.
    bool focus(TForm1& window, QWidget* target);
    void leave(TForm1& window, TextMaker& texts);
    // Empty when all is well, else what is wrong.
    QString check(TForm1& window, const TFormSchuTSEV& chart, char separator);

    // Pastes, typing into the results and the level-source sequences.
    void harderStep(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts, ModalAnswerer& answerer);
    void pasteIntoInput(TForm1& window, TextMaker& texts);
    void typeIntoResult(TForm1& window, TextMaker& texts);
    void levelSourceSequence(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts, ModalAnswerer& answerer);
    // The shown receiver level against the level the user chose last.
    QString levelSourceFault(const TForm1& window, char separator) const;
    // The shown results of a complete computation against each other and against the receiver level.
    QString resultsFault(const TForm1& window, char separator);

    // Newest entry last. It is cut to TrailLength only at the end of a step, so a level-source
    // sequence may exceed the limit for a while. leave extends the last entry, so an action must
    // add its own before calling it.
    QStringList m_trail;
    QString m_stepFault;
    // Also the block number of the first unread line, since blocks count from 0 and log lines from
    // 1.
    int m_checkedLogLines = 0;
    int m_completeRuns = 0;
    // A copy of the separator of the current row for levelSourceSequence, which checks in the
    // middle of a step and is not given one.
    char m_separator = ',';
    // The log line count right after the computation of the last change of the S-meter list.
    int m_listChangedAt = -1;
    // Counts checks, not computations: complete results that stay on screen over several steps are
    // compared and counted each time.
    int m_relationChecks = 0;
};

void TestWindowStress::cleanup()
{
    // The global pointed to a local variable of randomUserActions, which is gone by now. This runs
    // after a failed row too, where the function returned early.
    FormSchuTSEV = nullptr;
    QLocale::setDefault(QLocale::c());
}

// The two rows cover both decimal separators. The seed column is only the fallback for a run
// without a seed in the environment.
void TestWindowStress::randomUserActions_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<quint32>("seed");

    QTest::newRow("German comma, seed 20261215") << German << quint32(20261215);
    QTest::newRow("C locale point, seed 4711") << QLocale::c() << quint32(4711);
}

void TestWindowStress::randomUserActions()
{
    QFETCH(QLocale, locale);
    QFETCH(quint32, seed);
    // Set before the window is built, so that the texts of its start-up already have the separator
    // that the first check reads them with.
    QLocale::setDefault(locale);
    seed = SeedFor(seed);
    const char separator = locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';

    TForm1 window;
    // Declared after the window it is given: locals are destroyed in reverse order, so the chart
    // goes first.
    TFormSchuTSEV chart(&window);
    FormSchuTSEV = &chart;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ModalAnswerer answerer;
    QRandomGenerator random(seed);
    TextMaker texts(random, QLatin1Char(separator));
    m_trail.clear();
    m_stepFault.clear();
    m_checkedLogLines = 0;
    m_completeRuns = 0;
    m_separator = separator;
    // No line count is ever -1, so the shown level is not held against the list until the user has
    // changed it.
    m_listChangedAt = -1;
    m_relationChecks = 0;
    // Connected after the window's own handler: runs once the computation of the change is done.
    const auto noteListChange = [this] { m_listChangedAt = LogLineCount; };
    // activated and textEdited report what the user does and stay silent when the program sets the
    // index or the text, so only real user changes of the list are noted.
    connect(window.CBoxSvalue, &QComboBox::activated, this, noteListChange);
    connect(window.CBoxSvalue->lineEdit(), &QLineEdit::textEdited, this, noteListChange);
    // The start state has to pass as well. This call also reads the log lines written at start-up,
    // so the first step begins with only its own lines unread.
    QCOMPARE(check(window, chart, separator), QString());

    const int steps = StepsToRun();
    for (int i = 0; i < steps; ++i) {
        step(window, chart, texts, answerer);
        // Events queued by the action are handled before the state is read; otherwise the check
        // could see the window halfway through a change.
        QCoreApplication::processEvents();
        QString fault = check(window, chart, separator);
        if (fault.isEmpty() && !answerer.closedByForce().isEmpty())
            fault = QStringLiteral("modal windows that did not close: ") + answerer.closedByForce().join(u", ");
        // The message carries the seed after a possible override, so the run can be repeated with
        // it. An unexpected window fails the step even when the window state itself is in order.
        if (!fault.isEmpty() || answerer.unexpected > 0)
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3 %4\nlast steps:\n  %5")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(fault)
                                 .arg(answerer.unexpected > 0 ? QStringLiteral("(an unexpected modal window)")
                                                              : QString())
                                 .arg(m_trail.join(QStringLiteral("\n  ")))));
    }
    // A full-length run goes through every kind of end: complete results, silent stops and error reports.
    if (steps >= DefaultSteps) {
        // The totals are only asked of full-length runs, since a short one may not get to every
        // case. With 1500 steps more than 150 computations must have completed.
        QVERIFY2(m_completeRuns > steps / 10, "few computations completed");
        // A complete computation writes five log lines, the last one being "calc end". 300
        // complete ones account for 1500 lines, and the log has to be longer than that.
        QVERIFY2(LogLineCount > 5 * m_completeRuns, "no computation stopped early");
        QVERIFY2(answerer.messages.contains(QStringLiteral("Gleitkommadivision durch Null")),
                 "no division by zero was reached");
    }
    // resultsFault returns quietly while a result field is empty. This bound keeps a run from
    // passing although the results were hardly ever compared.
    if (steps >= DefaultSteps)
        QVERIFY2(m_relationChecks > steps / 10, "few complete results were checked against each other");
    qInfo("%d steps, %d log lines, %d complete computations, %lld message boxes, %d result checks", steps,
          int(LogLineCount), m_completeRuns, static_cast<long long>(answerer.messages.size()), m_relationChecks);
}

// One step in eight is a harder one. The others are split by action, in percent: 34 typing into
// inputs, 10 and 6 on the list, 16 double clicks, 14 manual entries, 6 log toggles, 7 for the
// chart, 4 clicks on results and 3 menu items. The action is drawn first even when the harder step
// then ignores it.
void TestWindowStress::step(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts, ModalAnswerer& answerer)
{
    const int action = texts.pick(100);
    if (texts.pick(8) == 0) {
        harderStep(window, chart, texts, answerer);
    } else if (action < 34) {
        typeIntoInput(window, texts);
    } else if (action < 44) {
        pickListEntry(window, texts);
    } else if (action < 50) {
        typeIntoList(window, texts);
    } else if (action < 66) {
        const std::array<TEditAlign*, 5> targets{window.EditGW, window.EditFSvictim, window.EditFSDist,
                                                 window.EditGdBi, window.EditLoss};
        TEditAlign* const target = targets[std::size_t(texts.pick(int(targets.size())))];
        m_trail << QStringLiteral("double-click ") + target->objectName();
        // Without a target focus only makes the calculator the active window; the double click
        // that follows picks the field itself.
        if (focus(window, nullptr))
            DoubleClickAt(target->editor());
    } else if (action < 80) {
        manualEntry(window, texts, answerer);
    } else if (action < 86) {
        m_trail << QStringLiteral("toggle the log");
        window.DebugLogToggle1->trigger();
    } else if (action < 93) {
        // An open chart is closed in two of three cases. In the third, Grafik is triggered while
        // the chart is already showing, so opening it twice is covered too.
        if (chart.isVisible() && texts.pick(3) > 0) {
            m_trail << QStringLiteral("close the chart");
            chart.close();
        } else {
            m_trail << QStringLiteral("Grafik");
            window.Grafik1->trigger();
            if (!QTest::qWaitForWindowExposed(&chart))
                m_stepFault = QStringLiteral("the chart window does not show");
        }
    } else if (action < 97) {
        const std::array<TEditAlign*, 4> targets{window.EditPathLoss, window.EditGWdiff, window.EditGW,
                                                 window.EditFSvictim};
        TEditAlign* const target = targets[std::size_t(texts.pick(int(targets.size())))];
        m_trail << QStringLiteral("click ") + target->objectName();
        if (focus(window, nullptr))
            ClickAt(target->editor());
    } else {
        const std::array<QAction*, 3> items{window.Idee1, window.Kurzhilfe1, window.Goodies1};
        QAction* const item = items[std::size_t(texts.pick(int(items.size())))];
        m_trail << item->objectName();
        item->trigger();
    }
    while (m_trail.size() > TrailLength)
        m_trail.removeFirst();
}

void TestWindowStress::typeIntoInput(TForm1& window, TextMaker& texts)
{
    const std::array<TEditAlign*, 4> inputs{window.EditFreq, window.EditGdBi, window.EditLoss, window.EditDist};
    TEditAlign* const input = inputs[std::size_t(texts.pick(int(inputs.size())))];
    // Mostly plausible numbers, so that the computations get past their first fields.
    const QString text = texts.pick(5) == 0 ? texts.any() : texts.number();
    m_trail << QStringLiteral("type \"%1\" into %2").arg(text, input->objectName());

    if (!focus(window, input->editor()))
        return;
    // The keys go to the widget that really has the focus, since focus also accepts a child of its
    // target.
    ReplaceTextByKeys(QApplication::focusWidget(), text);
    leave(window, texts);
}

void TestWindowStress::typeIntoList(TForm1& window, TextMaker& texts)
{
    // Lower case, missing and extra blanks, a reading beyond S9 without decibels and an empty
    // text. The other half of the entries is drawn from the general texts.
    const std::array<QString, 6> readings{QStringLiteral("s7"), QStringLiteral("S9+20dB"), QStringLiteral("S12"),
                                          QStringLiteral("S 9 + 10 dB"), QStringLiteral("S0"), QString()};
    const QString text = texts.pick(2) ? readings[std::size_t(texts.pick(int(readings.size())))] : texts.any();
    m_trail << QStringLiteral("type \"%1\" into CBoxSvalue").arg(text);

    if (!focus(window, window.CBoxSvalue))
        return;
    QLineEdit* const textField = window.CBoxSvalue->lineEdit();
    // There is no leave here: every edit of the list is computed at once, so for "s7" the window
    // already computes with "s" before the second key.
    textField->selectAll();
    if (text.isEmpty())
        QTest::keyClick(textField, Qt::Key_Backspace);
    else
        TypeText(textField, text);
}

void TestWindowStress::pickListEntry(TForm1& window, TextMaker& texts)
{
    const std::array<Qt::Key, 5> keys{Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    const Qt::Key key = keys[std::size_t(texts.pick(int(keys.size())))];
    // The key is noted as its hexadecimal code: Qt::Key_Down appears as 1000015.
    m_trail << QStringLiteral("key %1 in CBoxSvalue").arg(int(key), 0, 16);
    if (focus(window, window.CBoxSvalue))
        QTest::keyClick(window.CBoxSvalue, key);
}

void TestWindowStress::manualEntry(TForm1& window, TextMaker& texts, ModalAnswerer& answerer)
{
    const bool inMicrovolts = texts.pick(2) == 0;
    const QString text = texts.any();
    const int leaveBy = texts.pick(6);
    // Four of six entries are confirmed; 4 cancels and 5 uses the close box, where the entry
    // should come to nothing.
    const Leave how = leaveBy < 4 ? Leave::Ok : leaveBy == 4 ? Leave::Cancel : Leave::CloseBox;
    TEditAlign* const field = inMicrovolts ? window.EditRXpeaklin : window.EditRXpeak;
    m_trail << QStringLiteral("manual \"%1\" in %2, leave %3").arg(text, field->objectName()).arg(int(how));

    // Has to come before the click, because the dialog may open and be answered while the click is
    // still being handled.
    answerer.planEntry(text, how);
    if (focus(window, nullptr))
        ClickAt(field->editor());
}

bool TestWindowStress::focus(TForm1& window, QWidget* target)
{
    const auto active = [&window] { return QGuiApplication::focusWindow() == window.windowHandle(); };
    // Uses target without a null check, so it may only be called after the return for a missing
    // target below.
    const auto focused = [target] {
        return target->hasFocus() || target->isAncestorOf(QApplication::focusWidget());
    };
    // After a dialog or the chart window the calculator is made the focus window again, as a click on it
    // would. A window that closed just before may still hand its deactivation over late, so the focus
    // is checked after a moment and set again if it got lost.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!active()) {
            window.activateWindow();
            if (!QTest::qWaitFor(active, 1000))
                continue;
        }
        if (!target)
            return true;
        // Fields without a tab stop are reached with the mouse, the others with the keyboard.
        if (target->focusPolicy() & Qt::TabFocus)
            target->setFocus(Qt::TabFocusReason);
        else
            ClickAt(target);
        // Gives a late deactivation the chance to arrive. The focus could otherwise look right for
        // an instant and be lost before the first key, which is also why the active window is
        // asked for again afterwards.
        QTest::qWait(1);
        if (QTest::qWaitFor(focused, 200) && active())
            return true;
    }
    const QWidget* const holder = QApplication::focusWidget();
    m_stepFault = QStringLiteral("%1 does not take the focus, %2 has it")
                     .arg(target ? Name(target) : Name(&window), holder ? Name(holder) : QStringLiteral("nobody"));
    return false;
}

void TestWindowStress::leave(TForm1& window, TextMaker& texts)
{
    // Tab, Enter (which moves on as Tab does) or a click into another input field.
    QWidget* const from = QApplication::focusWidget();
    switch (texts.pick(3)) {
    case 0:
        m_trail.last() += QStringLiteral(", Tab");
        QTest::keyClick(from, Qt::Key_Tab);
        break;
    case 1:
        m_trail.last() += QStringLiteral(", Enter");
        QTest::keyClick(from, Qt::Key_Return);
        break;
    default: {
        // The click must land outside the field being left: from EditFreq it goes to EditDist,
        // from anywhere else to EditFreq.
        TEditAlign* const other = from && window.EditFreq->isAncestorOf(from) ? window.EditDist : window.EditFreq;
        m_trail.last() += QStringLiteral(", click ") + other->objectName();
        ClickAt(other->editor());
        break;
    }
    }
}

// The tests run in a fixed order and the first fault wins, later ones relying on what earlier ones
// have established. A call moves m_checkedLogLines on and adds to the counters, so each new log
// line is read once.
QString TestWindowStress::check(TForm1& window, const TFormSchuTSEV& chart, char separator)
{
    if (!m_stepFault.isEmpty())
        return m_stepFault;
    if (QApplication::activeModalWidget())
        return QStringLiteral("a modal window stayed open");
    if (!window.isVisible() || Form1 != &window)
        return QStringLiteral("the calculator window is gone");
    if (InputSource < FromSMeter || InputSource > ManualDbMicrovolt)
        return QStringLiteral("level source %1").arg(int(InputSource));
    for (const LevelDisplay display : {VictimFieldDisplay, SourceFieldDisplay, LimitDisplay})
        if (display != LogarithmicDisplay && display != LinearDisplay)
            return QStringLiteral("display toggle %1").arg(display);

    for (const TEditAlign* field : {window.EditRXpeak, window.EditRXpeaklin, window.EditGW, window.EditFSvictim,
                                    window.EditPathLoss, window.EditFSDist, window.EditGWdiff}) {
        // An empty field is in order, as a computation that stops early leaves results blank.
        // Anything else must be a finite number with a unit.
        if (!field->text().isEmpty() && !ShownNumber(field->text(), separator))
            return QStringLiteral("%1 shows \"%2\"").arg(field->objectName(), field->text());
    }
    // Red or green with a verdict, the window colour without one.
    const QColor exceedance = window.EditGWdiff->color();
    const bool verdictColour = exceedance == QColor(255, 0, 0) || exceedance == QColor(0, 128, 0);
    // The two flags are equal in exactly the two wrong cases: a verdict colour on an empty field,
    // or a number without a verdict colour. An empty field must in addition have the palette's
    // base colour.
    if (verdictColour == window.EditGWdiff->text().isEmpty()
        || (!verdictColour && exceedance != window.palette().color(QPalette::Base)))
        return QStringLiteral("exceedance \"%1\" on %2").arg(window.EditGWdiff->text(), exceedance.name());

    // Only the lines added since the last check are read, each numbered one more than the one before.
    const QTextDocument* const log = window.MLog->document();
    // An empty text document still has one empty block, which must count as no line.
    const int lines = log->blockCount() == 1 && log->firstBlock().text().isEmpty() ? 0 : log->blockCount();
    if (lines != LogLineCount)
        return QStringLiteral("%1 log lines, counter %2").arg(lines).arg(LogLineCount);
    // After five checked lines this starts at block 5, the sixth line, which must bear number 6.
    // Without new lines the block is invalid and the loop does not run.
    for (QTextBlock block = log->findBlockByNumber(m_checkedLogLines); block.isValid(); block = block.next()) {
        const QString prefix = QString::fromStdString(FormatLogPrefix(block.blockNumber() + 1));
        if (!block.text().startsWith(prefix))
            return QStringLiteral("log line %1 reads \"%2\"").arg(block.blockNumber() + 1).arg(block.text());
        if (block.text().endsWith(QStringLiteral(" --> calc end")))
            ++m_completeRuns;
    }
    m_checkedLogLines = lines;

    const QString levelFault = levelSourceFault(window, separator);
    if (!levelFault.isEmpty())
        return levelFault;
    const QString relationFault = resultsFault(window, separator);
    if (!relationFault.isEmpty())
        return relationFault;

    if (chart.isVisible()) {
        // The first three lines are skipped as text and the other 30 must each hold two readable
        // numbers. The column count is tested inside the loop over the columns, which works
        // because a split always yields at least one part.
        const QStringList rows = chart.Memo1->toPlainText().split(QLatin1Char('\n'));
        if (rows.size() != 33)
            return QStringLiteral("the chart table has %1 lines").arg(rows.size());
        for (qsizetype i = 3; i < rows.size(); ++i) {
            const QStringList columns = rows.at(i).split(QStringLiteral(" | "));
            for (const QString& column : columns)
                if (columns.size() != 2 || !TextToFloat(column.toStdString(), separator))
                    return QStringLiteral("chart table row \"%1\"").arg(rows.at(i));
        }
    }
    return {};
}

void TestWindowStress::harderStep(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts, ModalAnswerer& answerer)
{
    switch (texts.pick(4)) {
    case 0:
        pasteIntoInput(window, texts);
        break;
    case 1:
        typeIntoResult(window, texts);
        break;
    case 2: {
        const bool inMicrovolts = texts.pick(2) == 0;
        const QString text = texts.pasted();
        TEditAlign* const field = inMicrovolts ? window.EditRXpeaklin : window.EditRXpeak;
        m_trail << QStringLiteral("manual, pasted \"%1\" in %2, OK").arg(Visible(text), field->objectName());
        // Planned as pasted and confirmed with OK, so that the clipboard text really goes through
        // the dialog into the computation.
        answerer.planEntry(text, Leave::Ok, true);
        if (focus(window, nullptr))
            ClickAt(field->editor());
        break;
    }
    default:
        levelSourceSequence(window, chart, texts, answerer);
        break;
    }
}

void TestWindowStress::pasteIntoInput(TForm1& window, TextMaker& texts)
{
    const std::array<TEditAlign*, 4> inputs{window.EditFreq, window.EditGdBi, window.EditLoss, window.EditDist};
    TEditAlign* const input = inputs[std::size_t(texts.pick(int(inputs.size())))];
    const QString text = texts.pasted();
    m_trail << QStringLiteral("paste \"%1\" into %2").arg(Visible(text), input->objectName());

    if (!focus(window, input->editor()))
        return;
    QGuiApplication::clipboard()->setText(text);
    QWidget* const editor = QApplication::focusWidget();
    // The old text is selected but not deleted. If the field refuses the paste, it keeps its
    // content and the computation on leaving uses that.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    leave(window, texts);
}

void TestWindowStress::typeIntoResult(TForm1& window, TextMaker& texts)
{
    const std::array<TEditAlign*, 5> results{window.EditFSvictim, window.EditPathLoss, window.EditFSDist,
                                             window.EditGW, window.EditGWdiff};
    TEditAlign* const result = results[std::size_t(texts.pick(int(results.size())))];
    const QString text = texts.any();
    m_trail << QStringLiteral("type \"%1\" into %2").arg(text, result->objectName());

    if (!focus(window, result->editor()))
        return;
    // Read only once the focus has arrived: getting here may leave an input field, which computes
    // and may change the result.
    const QString computed = result->text();
    TypeText(QApplication::focusWidget(), text);
    // A result shows what was computed, and only that.
    if (result->text() != computed)
        m_stepFault = QStringLiteral("typing changed %1 from \"%2\" to \"%3\"")
                          .arg(result->objectName(), computed, result->text());
}

// Tests which level counts while no computation can complete: an unreadable frequency, then a
// manual level, then a change of the list, then a new frequency. A part that fails ends the
// sequence, and the reason is already in m_stepFault.
void TestWindowStress::levelSourceSequence(TForm1& window, TFormSchuTSEV& chart, TextMaker& texts,
                                           ModalAnswerer& answerer)
{
    // After each part the window is checked as after a whole step.
    const auto checked = [&] {
        QCoreApplication::processEvents();
        // Overwriting is harmless, because check returns an existing fault unchanged before it
        // tests anything else.
        m_stepFault = check(window, chart, m_separator);
        return m_stepFault.isEmpty();
    };
    const auto retypeFrequency = [&](const QString& text) {
        m_trail << QStringLiteral("sequence: type \"%1\" into EditFreq").arg(text);
        if (!focus(window, window.EditFreq->editor()))
            return false;
        ReplaceTextByKeys(QApplication::focusWidget(), text);
        leave(window, texts);
        return checked();
    };

    const std::array<QString, 4> unreadable{QStringLiteral("x"), QString(), QStringLiteral("1e"),
                                            QStringLiteral("--1")};
    if (!retypeFrequency(unreadable[std::size_t(texts.pick(int(unreadable.size())))]))
        return;

    // A manual level that the stopped computation leaves in force.
    const bool inMicrovolts = texts.pick(2) == 0;
    TEditAlign* const field = inMicrovolts ? window.EditRXpeaklin : window.EditRXpeak;
    const QString level = texts.number();
    m_trail << QStringLiteral("sequence: manual \"%1\" in %2, OK").arg(level, field->objectName());
    answerer.planEntry(level, Leave::Ok);
    if (!focus(window, nullptr))
        return;
    ClickAt(field->editor());
    if (!checked())
        return;

    // The list changed by the user is the level again, before and after the frequency is mended.
    if (texts.pick(2) == 0)
        pickListEntry(window, texts);
    else
        typeIntoList(window, texts);
    if (!checked())
        return;
    // The return value is not needed at the end: a fault is in m_stepFault and the check after the
    // step returns it.
    retypeFrequency(texts.number());
}

// Only the field in whose unit the manual level was entered is compared with it; the other one is
// derived from it and is covered by the relations between the results.
QString TestWindowStress::levelSourceFault(const TForm1& window, char separator) const
{
    const QString level = window.EditRXpeak->text();
    const QString voltage = window.EditRXpeaklin->text();
    // While a manual level is in force, every computation since its entry showed it.
    if (InputSource == ManualDbMicrovolt && !Shows(level, " dB(µV)", ManualDbMicrovolts, separator))
        return QStringLiteral("the manual level %1 dB(µV) in force, but %2 shown").arg(ManualDbMicrovolts).arg(level);
    if (InputSource == ManualMicrovolt && !Shows(voltage, " µV", ManualMicrovolts, separator))
        return QStringLiteral("the manual level %1 µV in force, but %2 shown").arg(ManualMicrovolts).arg(voltage);
    if (m_listChangedAt != LogLineCount)
        return {};

    // The last computation followed a change of the list by the user: its level is the list's.
    if (InputSource != FromSMeter)
        return QStringLiteral("a change of the list left the manual level in force");
    const std::optional<double> sValue = SValueFromIndex(window.CBoxSvalue->currentIndex());
    // Without a matching list entry there is no level, so both level fields must be empty rather
    // than keep the previous one.
    if (!sValue) {
        if (!level.isEmpty() || !voltage.isEmpty())
            return QStringLiteral("the list names no entry, but %1 is shown").arg(level);
        return {};
    }
    // The voltage in µV is at the same time its ratio to 1 µV, so its decibel value is the level
    // in dB(µV). Both fields are held against the value computed from the list, not against each
    // other.
    const double microvolts = SValueToMicrovolts(*sValue);
    if (!Shows(voltage, " µV", microvolts, separator)
        || !Shows(level, " dB(µV)", AmplitudeRatioToDb(microvolts), separator))
        return QStringLiteral("the list shows \"%1\", but the level is %2")
            .arg(window.CBoxSvalue->currentText(), level);
    return {};
}

QString TestWindowStress::resultsFault(const TForm1& window, char separator)
{
    ShownResults shown;
    shown.receiverLevel = window.EditRXpeak->text().toStdString();
    shown.receiverVoltage = window.EditRXpeaklin->text().toStdString();
    shown.limit = window.EditGW->text().toStdString();
    shown.victimField = window.EditFSvictim->text().toStdString();
    shown.pathLoss = window.EditPathLoss->text().toStdString();
    shown.sourceField = window.EditFSDist->text().toStdString();
    shown.exceedance = window.EditGWdiff->text().toStdString();
    for (const std::string* text : {&shown.receiverLevel, &shown.receiverVoltage, &shown.limit, &shown.victimField,
                                    &shown.pathLoss, &shown.sourceField, &shown.exceedance})
        if (text->empty())
            return {};  // the last computation stopped early
    // Limit and field strengths can each be shown in decibels or linearly, so the comparison needs
    // the three toggles to know which unit to expect.
    shown.limitLinear = LimitDisplay == LinearDisplay;
    shown.victimFieldLinear = VictimFieldDisplay == LinearDisplay;
    shown.sourceFieldLinear = SourceFieldDisplay == LinearDisplay;
    // Not red means green here: check has already made sure that a filled exceedance field has one
    // of these two colours, so this must stay after that test.
    shown.red = window.EditGWdiff->color() == QColor(255, 0, 0);
    shown.separator = separator;
    ++m_relationChecks;

    std::string fault = ResultRelationFault(shown);
    if (fault.empty()) {
        // Complete results come from the input texts on screen: every change of them is computed at once.
        const std::optional<double> frequency = TextToFloat(window.EditFreq->text().toStdString(), separator);
        const std::optional<double> gain = TextToFloat(window.EditGdBi->text().toStdString(), separator);
        const std::optional<double> loss = TextToFloat(window.EditLoss->text().toStdString(), separator);
        // A complete result cannot come from a text that does not read, so this is a fault of its
        // own. It also guards the three dereferences below.
        if (!frequency || !gain || !loss)
            return QStringLiteral("complete results, but an input does not read");
        fault = ReceiverLevelFault(shown, *frequency, *gain, *loss);
    }
    if (fault.empty())
        return {};
    // One arg call fills all eight places in a single pass, so a percent sign in a shown text is
    // not taken for another place. The fault text is joined in front and is not searched for
    // places.
    return QString::fromStdString(fault) + QStringLiteral(": %1 | %2 | %3 | %4 | %5 | %6 | %7 on %8")
                                               .arg(window.EditRXpeak->text(), window.EditRXpeaklin->text(),
                                                    window.EditGW->text(), window.EditFSvictim->text(),
                                                    window.EditPathLoss->text(), window.EditFSDist->text(),
                                                    window.EditGWdiff->text(),
                                                    shown.red ? QStringLiteral("red") : QStringLiteral("green"));
}

// Runs under the program's own application object, which turns escaping errors into the error report.
int main(int argc, char* argv[])
{
    // The application object has to exist before the test creates its first widget, and it
    // outlives the test object declared after it.
    StovrinApp app(argc, argv);
    StovrinApp::setApplicationName(QStringLiteral("Stovrin"));
    TestWindowStress test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowstress.moc"
