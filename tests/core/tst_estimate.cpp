// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the estimate computation: results, colours, log lines and where it stops, without any window.
#include "estimate.h"
#include "smeterlist.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <limits>
#include <map>

namespace {

// Unchanged means that no colour effect came at all. It is kept apart from WindowColor so that a
// computation that forgets to reset the colour is noticed.
enum Color { Unchanged, Green, Red, WindowColor };

// These are positions in the S-meter list, not S values: S0 to S9 take 0 to 9, then +10, +20 and
// +30 dB take 10, 11 and 12.
constexpr int S0 = 0;
constexpr int S9 = 9;
constexpr int S9Plus30 = 12;
// The display switches take 0 for dB(µV/m) and 1 for µV/m; the tests set the three switches
// together.
constexpr int AllLogarithmic = 0;
constexpr int AllLinear = 1;

// What the window shows after the effects of one computation were applied in order.
struct Shown {
    // Holds the last text written to each field, so an earlier blanking is overwritten by a later
    // result.
    std::map<EstimateField, QString> texts;
    Color color = Unchanged;
    QStringList log;
    // The three flags record only that the effect occurred at least once, not when or how often.
    // The order is checked in effectsFollowTheStepOrder.
    bool sMeterTextCleared = false;
    bool sMeterEntryShown = false;
    bool inputSourceReset = false;
};

// Stands for a text that no effect has touched. It differs from an empty string, so a test that
// expects an empty field passes only if the computation really blanked it.
const QString NotWritten = QStringLiteral("<designed>");

// Replays the effects in list order, as a window would, so the tests can judge the final display
// instead of single effects.
Shown Apply(const EstimateResult& result)
{
    Shown shown;
    // Each field the tests look up is seeded first, because at() on the map throws for an absent
    // key. A new output field belongs in this list too.
    for (const EstimateField field : {EstimateField::EditRXpeak, EstimateField::EditRXpeaklin, EstimateField::EditGW,
                                      EstimateField::EditFSvictim, EstimateField::EditPathLoss,
                                      EstimateField::EditFSDist, EstimateField::EditGWdiff})
        shown.texts[field] = NotWritten;
    for (const EstimateEffect& effect : result.effects) {
        // There is no default label, so a compiler that warns about unhandled enumerators can
        // point out a new effect kind.
        switch (effect.kind) {
        case EffectKind::SetText:
            shown.texts[effect.field] = QString::fromStdString(effect.text);
            break;
        case EffectKind::SetColor:
            // QVERIFY returns without a value and so cannot be used in a function that returns
            // Shown. qFatal ends the whole test run instead of failing one row.
            if (effect.field != EstimateField::EditGWdiff)
                qFatal("a colour for another field than EditGWdiff");
            // Only pure red (255, 0, 0) and the darker green (0, 128, 0) are accepted; another mix
            // ends the run, so a changed shade cannot pass as one of the two verdicts.
            if (effect.red == 255 && effect.green == 0 && effect.blue == 0)
                shown.color = Red;
            else if (effect.red == 0 && effect.green == 128 && effect.blue == 0)
                shown.color = Green;
            else
                qFatal("unexpected exceedance colour");
            break;
        case EffectKind::SetWindowColor:
            if (effect.field != EstimateField::EditGWdiff)
                qFatal("the window colour for another field than EditGWdiff");
            shown.color = WindowColor;
            break;
        case EffectKind::ClearSMeterText:
            shown.sMeterTextCleared = true;
            break;
        case EffectKind::ShowSMeterEntry:
            shown.sMeterEntryShown = true;
            break;
        case EffectKind::Log:
            shown.log << QString::fromStdString(effect.text);
            break;
        case EffectKind::ResetInputSource:
            shown.inputSourceReset = true;
            break;
        }
    }
    return shown;
}

// The inputs of the window right after start, with a German separator.
EstimateInput StartUpInput()
{
    // Designated initialisers must follow the order of the members, and members not named keep
    // their defaults. The tests of early stops rely on that: they set no level source and still
    // expect the S-meter level. The texts use the comma that decimalSeparator announces.
    return EstimateInput{.sMeterIndex = S9,
                         .frequencyText = "10",
                         .gainText = "2,15",
                         .lossText = "0",
                         .distanceText = "50",
                         .decimalSeparator = ','};
}

// The log repeats the numbers as read, not as typed: "0" becomes "0,0" with one decimal and "50"
// becomes "50,00" with two.
const QStringList StartUpLog{QStringLiteral("calc start"), QStringLiteral("GdBi: 2,15"),
                             QStringLiteral("LossdB: 0,0"), QStringLiteral("Dist: 50,00"),
                             QStringLiteral("calc end")};

} // namespace

// The tests share one pattern: change some members of StartUpInput, call Estimate, replay its
// effects with Apply and compare what is shown. The slots keep no state between them, so they can
// run alone or in another order.
class TestEstimate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void completeComputation_data();
    void completeComputation();
    void stopsEarly_data();
    void stopsEarly();
    void manualLevelBlanksTheListAndStays_data();
    void manualLevelBlanksTheListAndStays();
    void effectsFollowTheStepOrder();
    void sMeterTextNamesAnEntry_data();
    void sMeterTextNamesAnEntry();
    void manualLevelUsable_data();
    void manualLevelUsable();
    void manualLevelComputes_data();
    void manualLevelComputes();
    void levelThatCannotComputeIsGivenUp_data();
    void levelThatCannotComputeIsGivenUp();
};

// The values of a row must follow the order and types of the columns. Qt Test checks the types
// strictly, hence the casts of the enum values to int.
void TestEstimate::completeComputation_data()
{
    QTest::addColumn<int>("sMeterIndex");
    QTest::addColumn<int>("source");
    // Counts only for the two manual sources; rows that read the S-meter carry 0.0 here.
    QTest::addColumn<double>("manualLevel");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("displays");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("rxPeakLin");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("victimField");
    QTest::addColumn<QString>("pathLoss");
    QTest::addColumn<QString>("sourceField");
    QTest::addColumn<QString>("exceedance");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("distanceLine");

    // The numbers hang together: S9 is 50 µV, and 20 * log10(50) = 33,98 dB(µV). The source field
    // is the victim field less the path loss, 22,3 + 26,4 = 48,7, and the exceedance is 48,7 -
    // 31,20 = 17,5 dB, which is red.
    QTest::newRow("start-up S9 10 MHz 50 m") << S9 << int(FromSMeter) << 0.0 << "10" << "50" << AllLogarithmic
                                             << "33,98 dB(µV)" << "50,00 µV" << "31,20 dB(µV/m)" << "22,3 dB(µV/m)"
                                             << "-26,4 dB" << "48,7 dB(µV/m)" << "17,5 dB" << int(Red) << "Dist: 50,00";
    // The same results as above in linear units: 10^(31,20 / 20) gives 36,31 µV/m. Path loss and
    // exceedance are ratios and stay in dB whatever the switches say.
    QTest::newRow("start-up with all toggles linear")
        << S9 << int(FromSMeter) << 0.0 << "10" << "50" << AllLinear << "33,98 dB(µV)" << "50,00 µV"
        << "36,31 µV/m" << "13,0 µV/m" << "-26,4 dB" << "272,9 µV/m" << "17,5 dB" << int(Red) << "Dist: 50,00";
    // S0 lies 54 dB below S9, so the exceedance falls by the same amount: 17,5 - 54 = -36,5 dB,
    // shown in green.
    QTest::newRow("S0 under the limit") << S0 << int(FromSMeter) << 0.0 << "10" << "50" << AllLogarithmic
                                        << "-20,02 dB(µV)" << "0,10 µV" << "31,20 dB(µV/m)" << "-31,7 dB(µV/m)"
                                        << "-26,4 dB" << "-5,3 dB(µV/m)" << "-36,5 dB" << int(Green) << "Dist: 50,00";
    // 30 dB more at the input moves the level, both field strengths and the exceedance up by 30
    // dB; limit and path loss do not depend on the level.
    QTest::newRow("S9+30 dB") << S9Plus30 << int(FromSMeter) << 0.0 << "10" << "50" << AllLogarithmic
                              << "63,98 dB(µV)" << "1581,14 µV" << "31,20 dB(µV/m)" << "52,3 dB(µV/m)" << "-26,4 dB"
                              << "78,7 dB(µV/m)" << "47,5 dB" << int(Red) << "Dist: 50,00";
    // A voltage of 0 has no logarithm. The level is expected as 0 dB instead of an error, and the
    // rest follows from that: 0 + 26,4 = 26,4 and 26,4 - 31,20 = -4,8 dB.
    QTest::newRow("manual 0 uV gives 0 dB everywhere")
        << S9 << int(ManualMicrovolt) << 0.0 << "10" << "50" << AllLogarithmic << "0,00 dB(µV)" << "0,00 µV"
        << "31,20 dB(µV/m)" << "0,0 dB(µV/m)" << "-26,4 dB" << "26,4 dB(µV/m)" << "-4,8 dB" << int(Green) << "Dist: 50,00";
    // The typed level is converted for the linear display: 10^(34 / 20) = 50,12 µV.
    QTest::newRow("manual 34 dB(uV)") << S9 << int(ManualDbMicrovolt) << 34.0 << "10" << "50" << AllLogarithmic
                                      << "34,00 dB(µV)" << "50,12 µV" << "31,20 dB(µV/m)" << "22,3 dB(µV/m)"
                                      << "-26,4 dB" << "48,7 dB(µV/m)" << "17,5 dB" << int(Red) << "Dist: 50,00";
    // Outside the bands the limit shows -99,00 dB(µV/m). That number must not enter a comparison,
    // so the exceedance stays empty and the field gets the window colour, while the other results
    // are still computed.
    QTest::newRow("0,0089 MHz is below every band")
        << S9 << int(FromSMeter) << 0.0 << "0,0089" << "50" << AllLogarithmic << "33,98 dB(µV)" << "50,00 µV"
        << "-99,00 dB(µV/m)" << "-38,7 dB(µV/m)" << "34,6 dB" << "-73,3 dB(µV/m)" << "" << int(WindowColor)
        << "Dist: 50,00";
    QTest::newRow("3001 MHz is above every band")
        << S9 << int(FromSMeter) << 0.0 << "3001" << "50" << AllLogarithmic << "33,98 dB(µV)" << "50,00 µV"
        << "-99,00 dB(µV/m)" << "71,8 dB(µV/m)" << "-76,0 dB" << "147,8 dB(µV/m)" << "" << int(WindowColor)
        << "Dist: 50,00";
    // Field strength and path loss are still worked out this far above the bands; only the verdict
    // is left out.
    QTest::newRow("7100 MHz, kHz typed as MHz, is above every band")
        << S9 << int(FromSMeter) << 0.0 << "7100" << "50" << AllLogarithmic << "33,98 dB(µV)" << "50,00 µV"
        << "-99,00 dB(µV/m)" << "79,3 dB(µV/m)" << "-83,5 dB" << "162,8 dB(µV/m)" << "" << int(WindowColor)
        << "Dist: 50,00";
    // The upper edge belongs to the band: 3000 has a limit and 3001 in the row above has none.
    QTest::newRow("3000 MHz is the last frequency with a limit")
        << S9 << int(FromSMeter) << 0.0 << "3000" << "50" << AllLogarithmic << "33,98 dB(µV)" << "50,00 µV"
        << "19,54 dB(µV/m)" << "71,8 dB(µV/m)" << "-76,0 dB" << "147,8 dB(µV/m)" << "128,3 dB" << int(Red)
        << "Dist: 50,00";
    // The lower edge is inclusive as well: 0,009 has a limit, 0,0089 has none. The exceedance is
    // -73,1 - 97,45, about -170,6 dB.
    QTest::newRow("0,009 MHz is the first frequency with a limit")
        << S9 << int(FromSMeter) << 0.0 << "0,009" << "50" << AllLogarithmic << "33,98 dB(µV)" << "50,00 µV"
        << "97,45 dB(µV/m)" << "-38,6 dB(µV/m)" << "34,5 dB" << "-73,1 dB(µV/m)" << "-170,6 dB" << int(Green)
        << "Dist: 50,00";
    QTest::newRow("144 MHz") << S9 << int(FromSMeter) << 0.0 << "144" << "50" << AllLogarithmic << "33,98 dB(µV)"
                             << "50,00 µV" << "15,75 dB(µV/m)" << "45,5 dB(µV/m)" << "-49,6 dB" << "95,1 dB(µV/m)"
                             << "79,3 dB" << int(Red) << "Dist: 50,00";
    // The exceedance is the typed level less 16.459233183686827 dB at the start-up inputs.
    QTest::newRow("exceedance 0.04 dB shows 0,0 on red")
        << S9 << int(ManualDbMicrovolt) << 16.499233183686827 << "10" << "50" << AllLogarithmic
        << "16,50 dB(µV)" << "6,68 µV" << "31,20 dB(µV/m)" << "4,8 dB(µV/m)" << "-26,4 dB" << "31,2 dB(µV/m)"
        << "0,0 dB" << int(Red) << "Dist: 50,00";
    // 16.3992 - 16.4592 = -0.06, which the text rounds to -0,1. Together with the row before,
    // where 0.04 shows as 0,0 but is red, this fixes that the colour follows the unrounded
    // exceedance and not the text.
    QTest::newRow("exceedance -0.06 dB shows -0,1 on green")
        << S9 << int(ManualDbMicrovolt) << 16.399233183686827 << "10" << "50" << AllLogarithmic
        << "16,40 dB(µV)" << "6,61 µV" << "31,20 dB(µV/m)" << "4,7 dB(µV/m)" << "-26,4 dB" << "31,1 dB(µV/m)"
        << "-0,1 dB" << int(Green) << "Dist: 50,00";
    // At this distance the field near the source equals the limit to the last bit; one step further exceeds it.
    QTest::newRow("exceedance exactly 0 is green")
        << S9 << int(FromSMeter) << 0.0 << "10" << "6,6521442649040896" << AllLogarithmic << "33,98 dB(µV)"
        << "50,00 µV" << "31,20 dB(µV/m)" << "22,3 dB(µV/m)" << "-8,9 dB" << "31,2 dB(µV/m)" << "0,0 dB"
        << int(Green) << "Dist: 6,65";
    // The two distances are neighbouring doubles, and both rows show the same texts. Only the
    // colour tells them apart, so the comparison with the limit must be strict and without
    // tolerance. Shortening the 17 digits would merge the two cases.
    QTest::newRow("exceedance one bit above 0 is red")
        << S9 << int(FromSMeter) << 0.0 << "10" << "6,6521442649040905" << AllLogarithmic << "33,98 dB(µV)"
        << "50,00 µV" << "31,20 dB(µV/m)" << "22,3 dB(µV/m)" << "-8,9 dB" << "31,2 dB(µV/m)" << "0,0 dB"
        << int(Red) << "Dist: 6,65";
    // A negative frequency is not an error. The path loss equals that of 10 MHz, and the negative
    // linear victim field counts as 0 dB on the way to the source: 0 + 26,4 dB is about 21 µV/m.
    // The limit of -99 dB rounds to 0,00 µV/m.
    QTest::newRow("negative frequency") << S9 << int(FromSMeter) << 0.0 << "-10" << "50" << AllLinear
                                        << "33,98 dB(µV)" << "50,00 µV" << "0,00 µV/m" << "-13,0 µV/m" << "-26,4 dB"
                                        << "21,0 µV/m" << "" << int(WindowColor) << "Dist: 50,00";
}

// Runs a row through the whole computation and compares the seven texts, the colour, the verdict
// and the log.
void TestEstimate::completeComputation()
{
    QFETCH(int, sMeterIndex);
    QFETCH(int, source);
    QFETCH(double, manualLevel);
    QFETCH(QString, frequency);
    QFETCH(QString, distance);
    QFETCH(int, displays);

    EstimateInput input = StartUpInput();
    input.sMeterIndex = sMeterIndex;
    input.inputSource = InputSourceKind(source);
    // Only the member of the chosen source gets the level and the other stays 0, so reading the
    // wrong one changes the result of a row with a level other than 0.
    input.manualMicrovolts = source == ManualMicrovolt ? manualLevel : 0;
    input.manualDbMicrovolts = source == ManualDbMicrovolt ? manualLevel : 0;
    input.frequencyText = frequency.toStdString();
    input.distanceText = distance.toStdString();
    // One column drives all three display switches, so the table has no rows with mixed units.
    input.victimFieldDisplay = displays;
    input.sourceFieldDisplay = displays;
    input.limitDisplay = displays;

    const EstimateResult result = Estimate(input);
    QCOMPARE(result.stop, EstimateStop::Complete);
    const Shown shown = Apply(result);
    QTEST(shown.texts.at(EstimateField::EditRXpeak), "rxPeak");
    QTEST(shown.texts.at(EstimateField::EditRXpeaklin), "rxPeakLin");
    QTEST(shown.texts.at(EstimateField::EditGW), "limit");
    QTEST(shown.texts.at(EstimateField::EditFSvictim), "victimField");
    QTEST(shown.texts.at(EstimateField::EditPathLoss), "pathLoss");
    QTEST(shown.texts.at(EstimateField::EditFSDist), "sourceField");
    QTEST(shown.texts.at(EstimateField::EditGWdiff), "exceedance");
    QTEST(int(shown.color), "colour");
    // The verdict the colour shows, for those who cannot see it; without a limit there is none to show.
    const LimitVerdict verdict = shown.color == Red     ? LimitVerdict::Exceeded
                                 : shown.color == Green ? LimitVerdict::Kept
                                                        : LimitVerdict::NoLimit;
    // The colour was compared with the table just before, so deriving the verdict from it checks
    // both against the same expectation without a further column.
    QCOMPARE(result.verdict, verdict);
    // The five lines are start, gain, loss, distance and end. QCOMPARE leaves the function on a
    // mismatch, so the access to index 3 below is reached only with a full log.
    QCOMPARE(shown.log.size(), 5);
    QCOMPARE(shown.log.first(), QStringLiteral("calc start"));
    QCOMPARE(shown.log.last(), QStringLiteral("calc end"));
    QTEST(shown.log.at(3), "distanceLine");
    // A typed level stays the level source after a complete computation.
    QVERIFY(!shown.inputSourceReset);
    // A typed level is not an entry of the list, so the list text must be cleared for both manual
    // sources and kept for the S-meter.
    QCOMPARE(shown.sMeterTextCleared, source != FromSMeter);
}

// The rows go wrong at successive inputs. What is still shown and logged at the stop reveals the
// order of the steps: level, frequency with limit, gain, loss, victim field, distance.
void TestEstimate::stopsEarly_data()
{
    QTest::addColumn<int>("sMeterIndex");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("loss");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("victimField");
    QTest::addColumn<QStringList>("log");

    // A null QString equals an empty one in a comparison, so this expects a blanked field and not
    // an untouched one.
    const QString none;
    const QString rx = QStringLiteral("33,98 dB(µV)");
    const QString limit = QStringLiteral("31,20 dB(µV/m)");
    // Each list extends the one before by a single line, because an input is logged once it has
    // been read and used.
    const QStringList started{QStringLiteral("calc start")};
    const QStringList gainLogged = started + QStringList{QStringLiteral("GdBi: 2,15")};
    const QStringList lossLogged = gainLogged + QStringList{QStringLiteral("LossdB: 0,0")};
    const QString divideByZero = QStringLiteral("Gleitkommadivision durch Null");

    // The level does not depend on the frequency and is already shown, while the limit is still
    // blank.
    QTest::newRow("abc in EditFreq") << S9 << "," << "abc" << "2,15" << "0" << "50"
                                     << int(EstimateStop::UnreadableFrequency) << none << rx << none << none
                                     << started;
    QTest::newRow("empty EditFreq") << S9 << "," << "" << "2,15" << "0" << "50"
                                    << int(EstimateStop::UnreadableFrequency) << none << rx << none << none << started;
    // 0 is a readable number, so the stop is a FloatError with a message and not
    // UnreadableFrequency, which carries none.
    QTest::newRow("0 in EditFreq divides by zero") << S9 << "," << "0" << "2,15" << "0" << "50"
                                                   << int(EstimateStop::FloatError) << divideByZero << rx << none
                                                   << none << started;
    // A text of blanks counts as unreadable and not as a gain of 0. The limit needs only the
    // frequency and is therefore shown.
    QTest::newRow("blank EditGdBi") << S9 << "," << "10" << "  " << "0" << "50" << int(EstimateStop::UnreadableGain)
                                    << none << rx << limit << none << started;
    // Only the decimal separator of the input is accepted; the point is not taken as a second
    // spelling.
    QTest::newRow("point gain under a comma locale") << S9 << "," << "10" << "2.15" << "0" << "50"
                                                     << int(EstimateStop::UnreadableGain) << none << rx << limit << none
                                                     << started;
    // The reverse case also shows that the separator governs the output: the level reads 33.98
    // with a point.
    QTest::newRow("comma gain under a point locale") << S9 << "." << "10" << "2,15" << "0" << "50"
                                                     << int(EstimateStop::UnreadableGain) << none
                                                     << "33.98 dB(µV)" << "31.20 dB(µV/m)" << none << started;
    // As a power ratio, 5000 dB is 10^500, far above the largest double of about 1.8e308. The log
    // ends at "calc start", so the conversion has to come before the gain line.
    QTest::newRow("gain beyond the double range overflows before its log line")
        << S9 << "," << "10" << "5000" << "0" << "50" << int(EstimateStop::FloatError)
        << QStringLiteral("Gleitkommaüberlauf") << rx << limit << none << started;
    QTest::newRow("letters in EditLoss") << S9 << "," << "10" << "2,15" << "x" << "50"
                                         << int(EstimateStop::UnreadableLoss) << none << rx << limit << none
                                         << gainLogged;
    // The victim field needs gain and loss but not the distance, so it is already shown when the
    // distance cannot be read.
    QTest::newRow("two separators in EditDist") << S9 << "," << "10" << "2,15" << "0" << "1,2,3"
                                                << int(EstimateStop::UnreadableDistance) << none << rx << limit
                                                << "22,3 dB(µV/m)" << lossLogged;
    QTest::newRow("0 in EditDist divides by zero") << S9 << "," << "10" << "2,15" << "0" << "0"
                                                   << int(EstimateStop::FloatError) << divideByZero << rx << limit
                                                   << "22,3 dB(µV/m)" << lossLogged;
    // Index -1 means that no entry is selected. Without a level nothing can be shown, and both
    // level fields must be blank.
    QTest::newRow("list without a selected entry") << -1 << "," << "10" << "2,15" << "0" << "50"
                                                   << int(EstimateStop::UnreadableSMeter) << none << none << none
                                                   << none << started;
}

// Checks that a stop keeps the results found so far, blanks the later ones and gives the reason.
void TestEstimate::stopsEarly()
{
    QFETCH(int, sMeterIndex);
    QFETCH(QString, separator);
    QFETCH(QString, frequency);
    QFETCH(QString, gain);
    QFETCH(QString, loss);
    QFETCH(QString, distance);
    QFETCH(QString, rxPeak);

    EstimateInput input = StartUpInput();
    input.sMeterIndex = sMeterIndex;
    // The table holds the separator as text, while the input takes a single char. The column must
    // not be empty, as at(0) needs a character.
    input.decimalSeparator = separator.at(0).toLatin1();
    input.frequencyText = frequency.toStdString();
    input.gainText = gain.toStdString();
    input.lossText = loss.toStdString();
    input.distanceText = distance.toStdString();

    const EstimateResult result = Estimate(input);
    QTEST(int(result.stop), "stop");
    QTEST(QString::fromStdString(result.errorMessage), "message");
    const Shown shown = Apply(result);
    QCOMPARE(shown.texts.at(EstimateField::EditRXpeak), rxPeak);
    // The dB and the linear level are written together, so both are filled or both are blank. An
    // untouched field would hold the placeholder, which is not empty.
    QCOMPARE(shown.texts.at(EstimateField::EditRXpeaklin).isEmpty(), rxPeak.isEmpty());
    QTEST(shown.texts.at(EstimateField::EditGW), "limit");
    QTEST(shown.texts.at(EstimateField::EditFSvictim), "victimField");
    // The stops in the table all come before the path loss, so these three fields must be blank in
    // every row. Results of an earlier computation would otherwise stay beside the new inputs.
    for (const EstimateField field :
         {EstimateField::EditPathLoss, EstimateField::EditFSDist, EstimateField::EditGWdiff})
        QCOMPARE(shown.texts.at(field), QString());
    // The expected logs hold no "calc end": its absence is how the log shows that the computation
    // broke off.
    QTEST(shown.log, "log");
    // The empty exceedance keeps no red or green of an earlier computation.
    QCOMPARE(shown.color, WindowColor);
    // NoResult is not NoLimit: the latter belongs to a complete computation at a frequency without
    // a limit.
    QCOMPARE(result.verdict, LimitVerdict::NoResult);
    QVERIFY(!shown.inputSourceReset);
}

void TestEstimate::manualLevelBlanksTheListAndStays_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("distance");

    QTest::newRow("manual uV, complete") << int(ManualMicrovolt) << "50";
    QTest::newRow("manual dB(uV), complete") << int(ManualDbMicrovolt) << "50";
    // An empty distance is unreadable, so this row covers a computation that stops after the level
    // was used.
    QTest::newRow("manual dB(uV), stopped at EditDist") << int(ManualDbMicrovolt) << "";
    QTest::newRow("S-meter, complete") << int(FromSMeter) << "50";
}

void TestEstimate::manualLevelBlanksTheListAndStays()
{
    QFETCH(int, source);
    QFETCH(QString, distance);

    EstimateInput input = StartUpInput();
    input.inputSource = InputSourceKind(source);
    // Both members get 40, so either manual source finds a level that can be computed: 40 µV, or
    // 40 dB(µV), which is 100 µV.
    input.manualMicrovolts = 40;
    input.manualDbMicrovolts = 40;
    input.distanceText = distance.toStdString();
    const Shown shown = Apply(Estimate(input));
    QCOMPARE(shown.sMeterTextCleared, source != FromSMeter);
    // Complete or not, the computation leaves the level source as it found it.
    QVERIFY(!shown.inputSourceReset);
    // The list entry is shown again only when a typed level is given up, which does not happen in
    // these rows.
    QVERIFY(!shown.sMeterEntryShown);
}

void TestEstimate::effectsFollowTheStepOrder()
{
    using F = EstimateField;
    using K = EffectKind;
    // The start line is followed by five blankings, so a stop at a later step leaves no old result
    // behind. The two level fields are not among them, as they are written right after. For Log
    // and ClearSMeterText the field is a filler that the loop below does not compare.
    const std::vector<std::pair<K, F>> expected{
        {K::Log, F::EditRXpeak},
        {K::SetText, F::EditFSvictim},  {K::SetText, F::EditFSDist},   {K::SetText, F::EditGW},
        {K::SetText, F::EditPathLoss},  {K::SetText, F::EditGWdiff},   {K::ClearSMeterText, F::EditRXpeak},
        {K::SetText, F::EditRXpeak},    {K::SetText, F::EditRXpeaklin}, {K::SetText, F::EditGW},
        {K::Log, F::EditRXpeak},        {K::SetText, F::EditFSvictim}, {K::Log, F::EditRXpeak},
        {K::SetText, F::EditPathLoss},  {K::SetText, F::EditFSDist},   {K::SetText, F::EditGWdiff},
        {K::SetColor, F::EditGWdiff},   {K::Log, F::EditRXpeak},       {K::Log, F::EditRXpeak}};

    EstimateInput input = StartUpInput();
    // A manual source is chosen so that ClearSMeterText appears in the sequence; with the S-meter
    // that effect would be missing.
    input.inputSource = ManualMicrovolt;
    input.manualMicrovolts = 50;
    const EstimateResult result = Estimate(input);
    // The sizes are compared first, because the loop indexes the result by the length of the
    // expected list.
    QCOMPARE(result.effects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(result.effects[i].kind, expected[i].first);
        if (expected[i].first == K::SetText || expected[i].first == K::SetColor)
            QCOMPARE(result.effects[i].field, expected[i].second);
    }
    // The kinds alone do not tell one log line from another, so the texts and their order are
    // compared separately.
    QCOMPARE(Apply(result).log, StartUpLog);
}

void TestEstimate::sMeterTextNamesAnEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // Returns the position in the list: ten entries S0 to S9 come first, so S9+10 dB has index 10.
    QTest::newRow("entry as listed") << "S9+10 dB" << 10;
    QTest::newRow("lower case s7") << "s7" << 7;
    QTest::newRow("without the blank") << "S9+20dB" << 11;
    // Case and blanks are ignored, even inside the number: the text reduces to s9+30db and names
    // entry 12.
    QTest::newRow("blanks around and inside") << " s 9 + 3 0 d b " << 12;
    QTest::newRow("S0") << "S0" << 0;
    QTest::newRow("empty text") << "" << -1;
    // The whole text must match. Taking only the beginning would read this as S1, and "S9+40 dB"
    // as S9.
    QTest::newRow("S10 is no entry") << "S10" << -1;
    QTest::newRow("S9+40 dB is no entry") << "S9+40 dB" << -1;
    QTest::newRow("a bare number") << "9" << -1;
}

void TestEstimate::sMeterTextNamesAnEntry()
{
    QFETCH(QString, text);
    QTEST(SMeterIndexFromText(text.toStdString()), "index");
}

void TestEstimate::manualLevelUsable_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("problem");

    const int none = int(ManualLevelProblem::None);
    const int noVoltage = int(ManualLevelProblem::NoVoltage);
    const int beyondRange = int(ManualLevelProblem::BeyondRange);
    QTest::newRow("60 dB(uV)") << int(ManualDbMicrovolt) << 60.0 << none;
    // 6120 / 20 = 306, so the voltage is 10^306 µV and below the largest double of about 1.8e308.
    // The next row needs 10^310, which is beyond it.
    QTest::newRow("6120 dB(uV) still fits a double in uV") << int(ManualDbMicrovolt) << 6120.0 << none;
    QTest::newRow("6200 dB(uV) overflows in uV") << int(ManualDbMicrovolt) << 6200.0 << beyondRange;
    QTest::newRow("1e308 dB(uV) overflows in uV") << int(ManualDbMicrovolt) << 1e308 << beyondRange;
    QTest::newRow("-20 dB(uV) is 0,1 uV") << int(ManualDbMicrovolt) << -20.0 << none;
    // 10^-307.5 is about 3.2e-308, just above the smallest normal double of about 2.2e-308. At
    // -6200 dB the voltage of 10^-310 would be subnormal and counts as no voltage.
    QTest::newRow("-6150 dB(uV) is still a normal voltage") << int(ManualDbMicrovolt) << -6150.0 << none;
    QTest::newRow("-6200 dB(uV) underflows in uV") << int(ManualDbMicrovolt) << -6200.0 << noVoltage;
    // 10^-325 is less than half the smallest subnormal double and becomes 0, unlike the row above,
    // where a tiny value remains. Both must give the same answer.
    QTest::newRow("-6500 dB(uV) underflows to 0 uV") << int(ManualDbMicrovolt) << -6500.0 << noVoltage;
    QTest::newRow("-1e308 dB(uV) underflows to 0 uV") << int(ManualDbMicrovolt) << -1e308 << noVoltage;
    QTest::newRow("50 uV") << int(ManualMicrovolt) << 50.0 << none;
    QTest::newRow("0 uV is no voltage") << int(ManualMicrovolt) << 0.0 << noVoltage;
    QTest::newRow("-5 uV is no voltage") << int(ManualMicrovolt) << -5.0 << noVoltage;
    QTest::newRow("-1e308 uV is no voltage") << int(ManualMicrovolt) << -1e308 << noVoltage;
    // The limit of use lies exactly here: the smallest normal double is accepted, and the largest
    // subnormal, one step below it, is refused two rows further on.
    QTest::newRow("smallest normal double in uV") << int(ManualMicrovolt) << std::numeric_limits<double>::min()
                                                  << none;
    QTest::newRow("4e-324 uV underflows") << int(ManualMicrovolt) << 4e-324 << noVoltage;
    QTest::newRow("largest subnormal in uV") << int(ManualMicrovolt)
                                             << std::numeric_limits<double>::min() * (1 - 0x1p-52) << noVoltage;
}

// Compares two functions against one column: ManualLevelUsable must be true exactly where
// CheckManualLevel finds no problem with the level alone.
void TestEstimate::manualLevelUsable()
{
    QFETCH(int, source);
    QFETCH(double, level);
    QFETCH(int, problem);

    QCOMPARE(ManualLevelUsable(InputSourceKind(source), level), problem == int(ManualLevelProblem::None));
    // With inputs that stop before any overflow only the level itself can be the problem.
    EstimateInput input = StartUpInput();
    input.distanceText.clear();
    QCOMPARE(int(CheckManualLevel(input, InputSourceKind(source), level)), problem);
}

// The column tells whether the level is free of blame, not whether a result comes out. A row whose
// inputs fail for any level therefore expects true.
void TestEstimate::manualLevelComputes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<bool>("computes");

    QTest::newRow("40 dB(uV)") << int(ManualDbMicrovolt) << 40.0 << "10" << "50" << true;
    // At these inputs the field near the source lies about 14,7 dB above the level. 1e308 µV is
    // 6160 dB(µV), and 6174,7 exceeds the roughly 6165,1 dB that a double can hold in µV.
    QTest::newRow("1e308 uV overflows the field near the source") << int(ManualMicrovolt) << 1e308 << "10" << "50"
                                                                  << false;
    QTest::newRow("6160 dB(uV) overflows the field near the source") << int(ManualDbMicrovolt) << 6160.0 << "10"
                                                                     << "50" << false;
    // A case close to the edge: 6150,9 + 14,7 = 6165,6 is just above 6165,1, although the level
    // itself fits easily.
    QTest::newRow("6150.9 dB(uV) overflows") << int(ManualDbMicrovolt) << 6150.9 << "10" << "50" << false;
    QTest::newRow("6120 dB(uV) computes at 50 m") << int(ManualDbMicrovolt) << 6120.0 << "10" << "50" << true;
    // A hundred times the distance adds 40 dB: 6120 + 14,7 + 40 = 6174,7 overflows, while 6134,7
    // at 50 m does not. The verdict on a level thus depends on the other inputs.
    QTest::newRow("6120 dB(uV) overflows at 5000 m") << int(ManualDbMicrovolt) << 6120.0 << "10" << "5000" << false;
    QTest::newRow("6200 dB(uV) has no value in uV") << int(ManualDbMicrovolt) << 6200.0 << "10" << "50" << false;
    QTest::newRow("frequency 0 fails for any level") << int(ManualDbMicrovolt) << 40.0 << "0" << "50" << true;
    // The division by zero comes first, so even a level that would overflow later is not blamed.
    QTest::newRow("frequency 0 is the error, not 1e308 uV") << int(ManualMicrovolt) << 1e308 << "0" << "50"
                                                            << true;
    QTest::newRow("an unreadable distance stops before any overflow") << int(ManualMicrovolt) << 1e308 << "10"
                                                                      << "x" << true;
}

void TestEstimate::manualLevelComputes()
{
    QFETCH(int, source);
    QFETCH(double, level);
    QFETCH(QString, frequency);
    QFETCH(QString, distance);

    EstimateInput input = StartUpInput();
    input.frequencyText = frequency.toStdString();
    input.distanceText = distance.toStdString();
    QTEST(ManualLevelComputes(input, InputSourceKind(source), level), "computes");
    QFETCH(bool, computes);
    // OverflowsComputation is reserved for a level that is usable by itself but fails with these
    // inputs. The row with 6200 dB(µV) does not compute either, but CheckManualLevel must report
    // another problem for it.
    const bool overflows = ManualLevelUsable(InputSourceKind(source), level) && !computes;
    QCOMPARE(CheckManualLevel(input, InputSourceKind(source), level) == ManualLevelProblem::OverflowsComputation,
             overflows);
}

// Giving up means that the typed level is dropped and the S-meter level, here S9, is computed in
// its place. The error text still tells why.
void TestEstimate::levelThatCannotComputeIsGivenUp_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<bool>("givenUp");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("rxPeak");
    QTest::addColumn<QString>("exceedance");

    const QString overflow = QStringLiteral("Gleitkommaüberlauf");
    QTest::newRow("1e308 uV once the distance is given") << int(ManualMicrovolt) << 1e308 << "10" << "50" << true
                                                         << overflow << "33,98 dB(µV)" << "17,5 dB";
    QTest::newRow("6160 dB(uV) once the distance is given") << int(ManualDbMicrovolt) << 6160.0 << "10" << "50"
                                                            << true << overflow << "33,98 dB(µV)" << "17,5 dB";
    QTest::newRow("6200 dB(uV) has no voltage at all") << int(ManualDbMicrovolt) << 6200.0 << "10" << "50" << true
                                                       << overflow << "33,98 dB(µV)" << "17,5 dB";
    // The S9 result is computed with the distance of the row: 17,5 dB at 50 m plus 40 dB for a
    // hundred times the distance gives 57,5 dB.
    QTest::newRow("6120 dB(uV) at 5000 m") << int(ManualDbMicrovolt) << 6120.0 << "10" << "5000" << true << overflow
                                           << "33,98 dB(µV)" << "57,5 dB";
    // The highest level in this table that is kept: 6120 - 16,459 gives an exceedance of 6103,5
    // dB.
    QTest::newRow("6120 dB(uV) at 50 m computes") << int(ManualDbMicrovolt) << 6120.0 << "10" << "50" << false << ""
                                                  << "6120,00 dB(µV)" << "6103,5 dB";
    // Falling back to the S-meter would not help here, since the division by zero fails for any
    // level. The typed 40,00 dB(µV) stays on display and the exceedance is blank.
    QTest::newRow("frequency 0 is the inputs' error, not the level's")
        << int(ManualDbMicrovolt) << 40.0 << "0" << "50" << false << "Gleitkommadivision durch Null"
        << "40,00 dB(µV)" << "";
}

void TestEstimate::levelThatCannotComputeIsGivenUp()
{
    QFETCH(int, source);
    QFETCH(double, level);
    QFETCH(QString, frequency);
    QFETCH(QString, distance);
    QFETCH(bool, givenUp);

    EstimateInput input = StartUpInput();
    // The source and its level must go together. The conditional below names the member itself, so
    // the assignment writes to the one this source reads and leaves the other at its default.
    input.inputSource = InputSourceKind(source);
    (source == ManualDbMicrovolt ? input.manualDbMicrovolts : input.manualMicrovolts) = level;
    input.frequencyText = frequency.toStdString();
    input.distanceText = distance.toStdString();
    const EstimateResult result = Estimate(input);
    // The flag, the reset of the source, the list entry and the log line must agree: either all
    // four report the level as given up or none does.
    QCOMPARE(result.manualLevelGivenUp, givenUp);
    QTEST(QString::fromStdString(result.errorMessage), "error");
    const Shown shown = Apply(result);
    QCOMPARE(shown.inputSourceReset, givenUp);
    QCOMPARE(shown.sMeterEntryShown, givenUp);
    QCOMPARE(shown.log.contains(QStringLiteral("calc: manueller Pegel verworfen")), givenUp);
    // Given up, the results are those of the S-meter level, complete.
    QTEST(shown.texts.at(EstimateField::EditRXpeak), "rxPeak");
    QTEST(shown.texts.at(EstimateField::EditGWdiff), "exceedance");
    // After giving up, the stop is Complete although errorMessage is not empty, so the message
    // alone does not mean that results are missing.
    if (givenUp) {
        QCOMPARE(result.stop, EstimateStop::Complete);
        QCOMPARE(shown.log.last(), QStringLiteral("calc end"));
    }
}

// Estimate needs no window, so a main with only a core application is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestEstimate)
#include "tst_estimate.moc"
