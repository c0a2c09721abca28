// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the whole estimate computation fed with arbitrary field texts and level-source state.
#include "estimate.h"
#include "levels.h"
#include "numbertext.h"
#include "resultrelations.h"
#include "schutsev.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail)
{
    std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void Expect(bool condition, const char* what, std::string_view detail = {})
{
    if (!condition)
        Fail(what, detail);
}

// The unit behind the number of a field, as its display toggle selects it.
std::string_view UnitOf(EstimateField field, const EstimateInput& input)
{
    const auto byDisplay = [](LevelDisplay display, std::string_view logarithmic, std::string_view linear) {
        return display == LinearDisplay ? linear : logarithmic;
    };
    switch (field) {
    case EstimateField::EditRXpeak:
        return " dB(µV)";
    case EstimateField::EditRXpeaklin:
        return " µV";
    case EstimateField::EditGW:
        return byDisplay(input.limitDisplay, " dB(µV/m)", " µV/m");
    case EstimateField::EditFSvictim:
        return byDisplay(input.victimFieldDisplay, " dB(µV/m)", " µV/m");
    case EstimateField::EditFSDist:
        return byDisplay(input.sourceFieldDisplay, " dB(µV/m)", " µV/m");
    case EstimateField::EditPathLoss:
    case EstimateField::EditGWdiff:
        return " dB";
    }
    Fail("unknown field", {});
}

// The number of an output text; it must read back under the separator it was written with.
double NumberOf(std::string_view text, std::string_view unit, int decimals, char separator)
{
    Expect(text.ends_with(unit), "output text without its unit", text);
    const std::string_view number = text.substr(0, text.size() - unit.size());
    const std::optional<double> value = TextToFloat(number, separator);
    Expect(value.has_value(), "output number does not read back", text);
    Expect(std::isfinite(*value), "output number is not finite", text);
    const std::size_t at = number.find(separator);
    Expect(at != std::string_view::npos && number.size() - at - 1 == static_cast<std::size_t>(decimals),
           "output number with the wrong number of decimals", text);
    return *value;
}

// A shown number stands for `value` rounded to `decimals` places.
void ExpectShows(double shown, double value, int decimals, std::string_view text)
{
    const double spacing = std::fmax(std::fabs(std::nextafter(value, HUGE_VAL) - value),
                                     std::fabs(std::nextafter(shown, HUGE_VAL) - shown));
    Expect(std::fabs(shown - value) <= 0.5 * std::pow(10.0, -decimals) + spacing, "shown number is off", text);
}

int DecimalsOf(EstimateField field)
{
    switch (field) {
    case EstimateField::EditRXpeak:
    case EstimateField::EditRXpeaklin:
    case EstimateField::EditGW:
        return 2;
    default:
        return 1;
    }
}

// A typed level as the manual entry stores it: only a text that converts to a level whose other unit is a
// finite number changes the stored value.
double TypedLevel(FuzzedDataProvider& data, char separator, InputSourceKind unit)
{
    std::optional<double> typed;
    if (data.ConsumeBool())
        typed = data.ConsumeFloatingPoint<double>();
    else
        typed = TextToFloat(data.ConsumeRandomLengthString(24), separator);
    return typed && std::isfinite(*typed) && ManualLevelUsable(unit, *typed) ? *typed : 0;
}

EstimateInput InputFrom(FuzzedDataProvider& data)
{
    EstimateInput input;
    input.decimalSeparator = data.ConsumeBool() ? ',' : '.';
    input.inputSource = static_cast<InputSourceKind>(data.ConsumeIntegralInRange<int>(FromSMeter, ManualDbMicrovolt));
    input.sMeterIndex = data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int32_t>(-2, 15)
                                           : data.ConsumeIntegral<std::int32_t>();
    input.manualMicrovolts = TypedLevel(data, input.decimalSeparator, ManualMicrovolt);
    input.manualDbMicrovolts = TypedLevel(data, input.decimalSeparator, ManualDbMicrovolt);
    input.victimFieldDisplay = data.ConsumeIntegralInRange<LevelDisplay>(LogarithmicDisplay, LinearDisplay);
    input.sourceFieldDisplay = data.ConsumeIntegralInRange<LevelDisplay>(LogarithmicDisplay, LinearDisplay);
    input.limitDisplay = data.ConsumeIntegralInRange<LevelDisplay>(LogarithmicDisplay, LinearDisplay);
    input.frequencyText = data.ConsumeRandomLengthString(40);
    input.gainText = data.ConsumeRandomLengthString(40);
    input.lossText = data.ConsumeRandomLengthString(40);
    input.distanceText = data.ConsumeRandomLengthString(40);
    return input;
}

struct Readings {
    std::optional<double> frequency;
    std::optional<double> gain;
    std::optional<double> loss;
    std::optional<double> distance;
};

// Where the computation has to stop for lack of a usable input, if nothing fails before.
EstimateStop FirstUnreadable(const EstimateInput& input, const Readings& read)
{
    if (input.inputSource == FromSMeter && !SValueFromIndex(input.sMeterIndex))
        return EstimateStop::UnreadableSMeter;
    if (!read.frequency)
        return EstimateStop::UnreadableFrequency;
    if (!read.gain)
        return EstimateStop::UnreadableGain;
    if (!read.loss)
        return EstimateStop::UnreadableLoss;
    if (!read.distance)
        return EstimateStop::UnreadableDistance;
    return EstimateStop::Complete;
}

bool Within(const std::optional<double>& value, double low, double high)
{
    return value && std::fabs(*value) >= low && std::fabs(*value) <= high;
}

// Inputs far from every range limit: such a computation has to complete.
bool Moderate(const EstimateInput& input, const Readings& read)
{
    const bool level = (input.inputSource == FromSMeter && SValueFromIndex(input.sMeterIndex))
                       || (input.inputSource == ManualMicrovolt && std::fabs(input.manualMicrovolts) <= 1e9)
                       || (input.inputSource == ManualDbMicrovolt && std::fabs(input.manualDbMicrovolts) <= 300);
    return level && Within(read.frequency, 1e-3, 1e6) && *read.frequency > 0 && Within(read.gain, 0, 200)
           && Within(read.loss, 0, 200) && Within(read.distance, 1e-3, 1e9) && *read.distance > 0;
}

void CheckLog(const std::string& line, const Readings& read, char separator)
{
    const auto logged = [&](std::string_view label, const std::optional<double>& value, int decimals) {
        if (!line.starts_with(label))
            return false;
        Expect(value.has_value(), "a value is logged that was never read", line);
        const std::string_view number = std::string_view(line).substr(label.size());
        ExpectShows(NumberOf(number, "", decimals, separator), *value, decimals, line);
        return true;
    };
    if (line == "calc start" || line == "calc end" || line == "calc: manueller Pegel verworfen"
        || logged("GdBi: ", read.gain, 2)
        || logged("LossdB: ", read.loss, 1) || logged("Dist: ", read.distance, 2))
        return;
    Fail("unexpected log line", line);
}

void Check(const EstimateInput& input, const EstimateResult& result)
{
    const char separator = input.decimalSeparator;
    const auto parse = [separator](const std::string& text) { return TextToFloat(text, separator); };
    const Readings read{parse(input.frequencyText), parse(input.gainText), parse(input.lossText),
                        parse(input.distanceText)};
    const EstimateStop unreadable = FirstUnreadable(input, read);

    // A failed conversion is always reported, and only a failed one; a typed level given up for its own error
    // is reported once, and the computation then runs with the S-meter level.
    if (result.stop == EstimateStop::FloatError)
        Expect(!result.errorMessage.empty(), "floating-point error without a message");
    else if (result.manualLevelGivenUp)
        Expect(!result.errorMessage.empty(), "a typed level given up without a message");
    else
        Expect(result.stop == unreadable && result.errorMessage.empty(), "stop reason does not match the inputs",
               input.frequencyText);
    Expect(!result.manualLevelGivenUp || input.inputSource != FromSMeter, "an S-meter level given up");
    if (Moderate(input, read))
        Expect(result.stop == EstimateStop::Complete, "moderate inputs did not complete", input.frequencyText);

    Expect(!result.effects.empty() && result.effects.front().kind == EffectKind::Log
               && result.effects.front().text == "calc start",
           "the computation does not begin with its log line");
    int resets = 0;
    int colors = 0;
    int windowColors = 0;
    int clears = 0;
    int entriesShown = 0;
    for (const EstimateEffect& effect : result.effects) {
        switch (effect.kind) {
        case EffectKind::SetText:
            if (!effect.text.empty()) {
                const int decimals = DecimalsOf(effect.field);
                const double shown = NumberOf(effect.text, UnitOf(effect.field, input), decimals, separator);
                // A typed level given up is shown no more: the S-meter level takes its place.
                const bool typedLevelShown = !result.manualLevelGivenUp;
                if (effect.field == EstimateField::EditRXpeak && input.inputSource == ManualDbMicrovolt
                    && typedLevelShown)
                    ExpectShows(shown, input.manualDbMicrovolts, decimals, effect.text);
                if (effect.field == EstimateField::EditRXpeaklin && input.inputSource == ManualMicrovolt
                    && typedLevelShown)
                    ExpectShows(shown, input.manualMicrovolts, decimals, effect.text);
            }
            break;
        case EffectKind::SetColor:
            ++colors;
            Expect(effect.field == EstimateField::EditGWdiff, "colour for another field than the exceedance");
            Expect((effect.red == 255 && effect.green == 0 && effect.blue == 0)
                       || (effect.red == 0 && effect.green == 128 && effect.blue == 0),
                   "exceedance neither red nor green");
            break;
        case EffectKind::SetWindowColor:
            ++windowColors;
            Expect(effect.field == EstimateField::EditGWdiff, "window colour for another field than the exceedance");
            break;
        case EffectKind::ClearSMeterText:
            ++clears;
            break;
        case EffectKind::ShowSMeterEntry:
            ++entriesShown;
            break;
        case EffectKind::Log:
            CheckLog(effect.text, read, separator);
            break;
        case EffectKind::ResetInputSource:
            ++resets;
            break;
        }
    }

    const bool complete = result.stop == EstimateStop::Complete;
    const bool givenUp = result.manualLevelGivenUp;
    Expect(resets == (givenUp ? 1 : 0) && entriesShown == resets,
           "the level source is reset other than when a typed level is given up");
    // The first computation of a given-up level ends without a verdict; the one with the S-meter level follows.
    const bool verdict = result.verdict == LimitVerdict::Kept || result.verdict == LimitVerdict::Exceeded;
    Expect(verdict == (complete && read.frequency && SchuTSEVLimitApplies(*read.frequency)),
           "a verdict without a limit or a complete computation");
    Expect(colors == (verdict ? 1 : 0), "the exceedance is coloured without a verdict or not at all");
    Expect(windowColors == (verdict ? 0 : 1) + (givenUp ? 1 : 0),
           "the exceedance without a verdict keeps a colour");
    // A manual level empties the list's text once it is known; only an error in forming it comes first.
    const bool clearedAsDue = input.inputSource == FromSMeter
                                  ? clears == 0
                                  : clears == 1 || (clears == 0 && (result.stop == EstimateStop::FloatError || givenUp));
    Expect(clearedAsDue, "the S-meter text is cleared for another level source than a manual one");
    const EstimateEffect& last = result.effects.back();
    Expect((last.kind == EffectKind::Log && last.text == "calc end") == complete,
           "\"calc end\" does not mark exactly the complete computations");
}

// The texts and the colour that a computation leaves in the window, its effects applied in order.
ShownResults ShownOf(const EstimateInput& input, const EstimateResult& result)
{
    ShownResults shown;
    shown.separator = input.decimalSeparator;
    shown.limitLinear = input.limitDisplay == LinearDisplay;
    shown.victimFieldLinear = input.victimFieldDisplay == LinearDisplay;
    shown.sourceFieldLinear = input.sourceFieldDisplay == LinearDisplay;
    shown.noLimit = result.verdict == LimitVerdict::NoLimit;
    for (const EstimateEffect& effect : result.effects) {
        if (effect.kind == EffectKind::SetColor)
            shown.red = effect.red == 255;
        if (effect.kind != EffectKind::SetText)
            continue;
        switch (effect.field) {
        case EstimateField::EditRXpeak:
            shown.receiverLevel = effect.text;
            break;
        case EstimateField::EditRXpeaklin:
            shown.receiverVoltage = effect.text;
            break;
        case EstimateField::EditGW:
            shown.limit = effect.text;
            break;
        case EstimateField::EditFSvictim:
            shown.victimField = effect.text;
            break;
        case EstimateField::EditPathLoss:
            shown.pathLoss = effect.text;
            break;
        case EstimateField::EditFSDist:
            shown.sourceField = effect.text;
            break;
        case EstimateField::EditGWdiff:
            shown.exceedance = effect.text;
            break;
        }
    }
    return shown;
}

EstimateInput WithDisplays(EstimateInput input, LevelDisplay display)
{
    input.victimFieldDisplay = display;
    input.sourceFieldDisplay = display;
    input.limitDisplay = display;
    return input;
}

void ExpectNoFault(const std::string& fault, const ShownResults& shown)
{
    if (!fault.empty())
        Fail(fault.c_str(), shown.receiverLevel + " | " + shown.receiverVoltage + " | " + shown.limit + " | "
                                + shown.victimField + " | " + shown.pathLoss + " | " + shown.sourceField + " | "
                                + shown.exceedance + (shown.red ? " | red" : " | green"));
}

// The source level of a computation that differs from a complete one in one input, in dB(µV/m); none when it
// does not complete or completes with the S-meter level in place of a typed level that it had to give up.
std::optional<ShownRange> SourceLevelOf(const EstimateInput& input)
{
    const EstimateResult result = Estimate(input);
    if (result.stop != EstimateStop::Complete || result.manualLevelGivenUp)
        return std::nullopt;
    return FieldLevelOf(ShownOf(input, result).sourceField, false, 1, input.decimalSeparator);
}

// The numbers of a complete computation against each other, against the same computation shown in the other
// units, and against computations with a higher receiver level and a greater distance.
void CheckRelations(const EstimateInput& input, const EstimateResult& result)
{
    const char separator = input.decimalSeparator;
    const EstimateInput logarithmic = WithDisplays(input, LogarithmicDisplay);
    const EstimateResult inDb = Estimate(logarithmic);
    const EstimateResult inLinear = Estimate(WithDisplays(input, LinearDisplay));
    Expect(inDb.stop == EstimateStop::Complete && inLinear.stop == EstimateStop::Complete,
           "a display toggle changes how far the computation gets");
    const ShownResults shown = ShownOf(input, result);
    const ShownResults db = ShownOf(logarithmic, inDb);
    const ShownResults linear = ShownOf(WithDisplays(input, LinearDisplay), inLinear);
    for (const ShownResults* results : {&shown, &db, &linear})
        ExpectNoFault(ResultRelationFault(*results), *results);
    ExpectNoFault(LevelPairFault(db.limit, linear.limit, 2, separator), linear);
    ExpectNoFault(LevelPairFault(db.victimField, linear.victimField, 1, separator), linear);
    ExpectNoFault(LevelPairFault(db.sourceField, linear.sourceField, 1, separator), linear);
    const double frequency = *TextToFloat(input.frequencyText, separator);
    const double gain = *TextToFloat(input.gainText, separator);
    const double loss = *TextToFloat(input.lossText, separator);
    ExpectNoFault(ReceiverLevelFault(db, frequency, gain, loss), db);

    const std::optional<ShownRange> sourceLevel = FieldLevelOf(db.sourceField, false, 1, separator);
    const std::optional<ShownRange> voltage = RangeOf(db.receiverVoltage, " µV", 2, separator);
    const std::string_view levelUnit = " dB(µV)";
    const double level =
        *TextToFloat(std::string_view(db.receiverLevel).substr(0, db.receiverLevel.size() - levelUnit.size()),
                     separator);

    // 6 dB more at the receiver is 6 dB more at the source, where the field at the receiving antenna is an
    // ordinary positive number (a negative frequency gives a negative field, whose level is always 0).
    constexpr double Step = 6;
    if (voltage->low > 0 && ReceiverFieldLevel(level, frequency, gain, loss)
        && ReceiverFieldLevel(level + Step, frequency, gain, loss)) {
        EstimateInput louder = logarithmic;
        louder.inputSource = ManualDbMicrovolt;
        louder.manualDbMicrovolts = level + Step;
        if (const std::optional<ShownRange> louderSource = SourceLevelOf(louder)) {
            // The shown level is the one used to within its last decimal.
            if (!Overlap(Minus(*louderSource, *sourceLevel), {Step - 0.005L, Step + 0.005L}))
                Fail("the field near the source does not grow with the receiver level", louder.frequencyText);
        }
    }

    // Twice the distance is 20·log10 2 dB more free-space loss, and so that much more near the source.
    const double distance = *TextToFloat(input.distanceText, separator);
    if (std::isfinite(2 * distance)) {
        EstimateInput farther = logarithmic;
        farther.distanceText = FormatGeneral(2 * distance, 17, separator);
        if (const std::optional<ShownRange> fartherSource = SourceLevelOf(farther)) {
            const long double doubled = 20 * std::log10(2.0L);
            const long double slack = RelativeSlack * std::fabs(sourceLevel->low);
            if (!Overlap(Minus(*fartherSource, *sourceLevel), {doubled - slack, doubled + slack}))
                Fail("the field near the source does not grow with the distance", farther.distanceText);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const EstimateInput input = InputFrom(provider);
    const EstimateResult result = Estimate(input);
    Check(input, result);
    if (result.stop == EstimateStop::Complete)
        CheckRelations(input, result);
    return 0;
}
