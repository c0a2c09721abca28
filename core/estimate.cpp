// SPDX-License-Identifier: GPL-3.0-or-later
// The estimate computation: from the inputs to the ordered effects on the calculator window.
#include "estimate.h"

#include "fieldstrength.h"
#include "floaterror.h"
#include "levels.h"
#include "numbertext.h"
#include "schutsev.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {

// The limit is compared with a measurement in this bandwidth (kHz).
constexpr double MeasuringBandwidth = 9;

// Collects the effects in the order they happen.
class EffectLog {
public:
    explicit EffectLog(std::vector<EstimateEffect>& effects)
        : m_effects(effects)
    {
    }

    void setText(EstimateField field, std::string text)
    {
        EstimateEffect& effect = add(EffectKind::SetText);
        effect.field = field;
        effect.text = std::move(text);
    }
    void setColor(EstimateField field, int red, int green, int blue)
    {
        EstimateEffect& effect = add(EffectKind::SetColor);
        effect.field = field;
        effect.red = red;
        effect.green = green;
        effect.blue = blue;
    }
    void setWindowColor(EstimateField field) { add(EffectKind::SetWindowColor).field = field; }
    void clearSMeterText() { add(EffectKind::ClearSMeterText); }
    void showSMeterEntry() { add(EffectKind::ShowSMeterEntry); }
    void log(std::string text) { add(EffectKind::Log).text = std::move(text); }
    void resetInputSource() { add(EffectKind::ResetInputSource); }

private:
    EstimateEffect& add(EffectKind kind)
    {
        EstimateEffect& effect = m_effects.emplace_back();
        effect.kind = kind;
        return effect;
    }

    std::vector<EstimateEffect>& m_effects;
};

struct ReceiverLevel {
    double microvolts = 0;
    double dbMicrovolts = 0;
};

// A typed level in both units; a level whose other unit leaves the double range raises a FloatError.
ReceiverLevel ManualReceiverLevel(InputSourceKind source, double level)
{
    if (source == ManualDbMicrovolt)
        return {DbToAmplitudeRatio(level), level};  // dB(µV) is relative to 1 µV
    return {level, AmplitudeRatioToDb(level)};
}

// One computation with the level source as it is.
EstimateResult Compute(const EstimateInput& input)
{
    EstimateResult result;
    EffectLog out(result.effects);
    const char separator = input.decimalSeparator;
    const auto number = [separator](double value, int decimals, std::string_view unit) {
        return FormatFixed(value, decimals, separator) + std::string(unit);
    };
    const auto parse = [separator](const std::string& text) { return TextToFloat(text, separator); };
    // Whatever stops the computation, the exceedance field is left empty and neither red nor green.
    const auto stopAt = [&result, &out](EstimateStop stop) {
        out.setWindowColor(EstimateField::EditGWdiff);
        result.stop = stop;
        return result;
    };

    try {
        out.log("calc start");
        for (const EstimateField field : {EstimateField::EditFSvictim, EstimateField::EditFSDist,
                                          EstimateField::EditGW, EstimateField::EditPathLoss,
                                          EstimateField::EditGWdiff})
            out.setText(field, {});

        double microvolts = 0;
        double dbMicrovolts = 0;
        switch (input.inputSource) {
        case FromSMeter: {
            const std::optional<double> sValue = SValueFromIndex(input.sMeterIndex);
            if (!sValue) {
                // The list's text names no entry: there is no level to show or to compute with.
                out.setText(EstimateField::EditRXpeak, {});
                out.setText(EstimateField::EditRXpeaklin, {});
                return stopAt(EstimateStop::UnreadableSMeter);
            }
            microvolts = SValueToMicrovolts(*sValue);
            dbMicrovolts = AmplitudeRatioToDb(microvolts);
            break;
        }
        case ManualMicrovolt:
        case ManualDbMicrovolt: {
            const ReceiverLevel level = ManualReceiverLevel(
                input.inputSource,
                input.inputSource == ManualDbMicrovolt ? input.manualDbMicrovolts : input.manualMicrovolts);
            microvolts = level.microvolts;
            dbMicrovolts = level.dbMicrovolts;
            out.clearSMeterText();
            break;
        }
        }
        out.setText(EstimateField::EditRXpeak, number(dbMicrovolts, 2, " dB(µV)"));
        out.setText(EstimateField::EditRXpeaklin, number(microvolts, 2, " µV"));

        const std::optional<double> frequency = parse(input.frequencyText);
        if (!frequency)
            return stopAt(EstimateStop::UnreadableFrequency);
        const double limit = SchuTSEVLimit(*frequency, MeasuringBandwidth);
        const bool limitApplies = SchuTSEVLimitApplies(*frequency);
        result.limitMarkerShown = !limitApplies;
        const double limitLinear = DbToAmplitudeRatio(limit);
        const double wavelength = Wavelength(*frequency);
        out.setText(EstimateField::EditGW, input.limitDisplay == LinearDisplay
                                               ? number(limitLinear, 2, " µV/m")
                                               : number(limit, 2, " dB(µV/m)"));

        const std::optional<double> gain = parse(input.gainText);
        if (!gain)
            return stopAt(EstimateStop::UnreadableGain);
        // Formed before the gain is logged, so that a gain beyond the double range stops right here.
        const double gainFactor = GainFactor(*gain);
        out.log("GdBi: " + number(*gain, 2, ""));

        const std::optional<double> loss = parse(input.lossText);
        if (!loss)
            return stopAt(EstimateStop::UnreadableLoss);
        const double victimField =
            FieldStrengthFromFactors(microvolts, wavelength, gainFactor, LossFactor(*loss));
        const double victimFieldLevel = FieldStrengthLevel(victimField);
        out.setText(EstimateField::EditFSvictim, input.victimFieldDisplay == LinearDisplay
                                                     ? number(victimField, 1, " µV/m")
                                                     : number(victimFieldLevel, 1, " dB(µV/m)"));
        out.log("LossdB: " + number(*loss, 1, ""));

        const std::optional<double> distance = parse(input.distanceText);
        if (!distance)
            return stopAt(EstimateStop::UnreadableDistance);
        const double pathLoss = FreeSpacePathLoss(*distance, wavelength);
        const double sourceFieldLevel = FieldLevelNearSource(victimFieldLevel, pathLoss);
        const double sourceField = FieldStrengthNearSource(sourceFieldLevel);
        const double exceedance = ToDouble(Real(sourceFieldLevel) - limit);
        out.setText(EstimateField::EditPathLoss, number(pathLoss, 1, " dB"));
        out.setText(EstimateField::EditFSDist, input.sourceFieldDisplay == LinearDisplay
                                                   ? number(sourceField, 1, " µV/m")
                                                   : number(sourceFieldLevel, 1, " dB(µV/m)"));
        if (limitApplies) {
            out.setText(EstimateField::EditGWdiff, number(exceedance, 1, " dB"));
            result.verdict = exceedance > 0 ? LimitVerdict::Exceeded : LimitVerdict::Kept;
            if (result.verdict == LimitVerdict::Exceeded)
                out.setColor(EstimateField::EditGWdiff, 255, 0, 0);
            else
                out.setColor(EstimateField::EditGWdiff, 0, 128, 0);
        } else {
            // The limit field shows the marker of "no limit"; a difference to a marker is no exceedance.
            result.verdict = LimitVerdict::NoLimit;
            out.setWindowColor(EstimateField::EditGWdiff);
        }

        out.log("Dist: " + number(*distance, 2, ""));
        out.log("calc end");
    } catch (const FloatError& error) {
        out.setWindowColor(EstimateField::EditGWdiff);
        result.stop = EstimateStop::FloatError;
        result.errorMessage = error.what();
    }
    return result;
}

} // namespace

bool ManualLevelUsable(InputSourceKind source, double level)
{
    try {
        const ReceiverLevel both = ManualReceiverLevel(source, level);
        // A subnormal voltage has lost its precision and its level in dB(µV) is far off every real one.
        return std::isnormal(both.microvolts) && both.microvolts > 0 && std::isfinite(both.dbMicrovolts);
    } catch (const FloatError&) {
        return false;
    }
}

bool ManualLevelComputes(const EstimateInput& input, InputSourceKind source, double level)
{
    if (!ManualLevelUsable(source, level))
        return false;
    const auto endsInError = [&input, source](double typed) {
        EstimateInput trial = input;
        trial.inputSource = source;
        if (source == ManualDbMicrovolt)
            trial.manualDbMicrovolts = typed;
        else
            trial.manualMicrovolts = typed;
        return Compute(trial).stop == EstimateStop::FloatError;
    };
    const double oneMicrovolt = source == ManualDbMicrovolt ? 0 : 1;
    return !endsInError(level) || endsInError(oneMicrovolt);
}

ManualLevelProblem CheckManualLevel(const EstimateInput& input, InputSourceKind source, double level)
{
    if (!ManualLevelUsable(source, level)) {
        // Beyond the range is what is left once a level with no voltage above 0 µV is told apart.
        const bool noVoltage = source == ManualMicrovolt ? !(level > 0) || !std::isnormal(level)
                                                         : level < 0 && std::isfinite(level);
        return noVoltage ? ManualLevelProblem::NoVoltage : ManualLevelProblem::BeyondRange;
    }
    if (!ManualLevelComputes(input, source, level))
        return ManualLevelProblem::OverflowsComputation;
    return ManualLevelProblem::None;
}


EstimateResult Estimate(const EstimateInput& input)
{
    EstimateResult result = Compute(input);
    if (input.inputSource == FromSMeter || result.stop != EstimateStop::FloatError)
        return result;
    const double level = input.inputSource == ManualDbMicrovolt ? input.manualDbMicrovolts : input.manualMicrovolts;
    if (ManualLevelComputes(input, input.inputSource, level))
        return result;

    // The level, not the other inputs, cannot be computed with: kept, it would end every computation in the
    // same error. It is given up, and the results are those of the S-meter level, which the list names again.
    EffectLog out(result.effects);
    out.log("calc: manueller Pegel verworfen");
    out.resetInputSource();
    out.showSMeterEntry();
    EstimateInput fromSMeter = input;
    fromSMeter.inputSource = FromSMeter;
    EstimateResult again = Compute(fromSMeter);
    result.effects.insert(result.effects.end(), again.effects.begin(), again.effects.end());
    result.stop = again.stop;
    result.verdict = again.verdict;
    result.limitMarkerShown = again.limitMarkerShown;
    result.manualLevelGivenUp = true;
    // One error report for the one action: a second error of the S-meter computation is left to its log.
    return result;
}
