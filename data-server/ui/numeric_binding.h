// The numeric binding model: a long or double variable tied to an edit field, a slider and a
// spin, with range, steps, display factor, formatting and validation of typed text. No widgets.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ostra {

// Step codes that a numeric edit field sends its host for the step keys.
enum StepCode : int {
    kStepSmallUp = 22322,   // Up, key down
    kStepSmallDown = 22323, // Down, key down
    kStepLargeUp = 22324,   // Page Up, key down
    kStepLargeDown = 22325, // Page Down, key down
    kStepSmallUpReleased = 22326,
    kStepSmallDownReleased = 22327,
    kStepLargeUpReleased = 22328,
    kStepLargeDownReleased = 22329,
};

constexpr bool isStepKeyDown(int code) {
    return code >= kStepSmallUp && code <= kStepLargeDown;
}
constexpr bool isStepKeyUp(int code) {
    return code >= kStepSmallUpReleased && code <= kStepLargeDownReleased;
}
// True for the codes of the upper spin arrow (Up and Page Up, pressed or released).
constexpr bool isUpperArrowCode(int code) {
    return code == kStepSmallUp || code == kStepLargeUp || code == kStepSmallUpReleased ||
           code == kStepLargeUpReleased;
}

// Maps slider and spin positions to the unscaled value space and back. The identity serves
// every linear control; hosts with logarithmic or stepped sliders supply their own.
class PositionMapping {
public:
    virtual ~PositionMapping() = default;
    virtual double PositionToValue(unsigned controlId, double position) const;
    virtual double ValueToPosition(unsigned controlId, double value) const;
};

// One bound edit field. The current value is *doubleVariable for double bindings and `value`
// for long bindings; after every change of a long binding *longVariable receives the value
// truncated toward zero.
struct BindingRecord {
    bool isLong = false;
    unsigned editId = 0;
    unsigned sliderId = 0; // 0: none
    unsigned spinId = 0;   // 0: none
    double minimum = 0;
    double maximum = 0;
    double smallStep = 0;
    double largeStep = 0;
    double displayFactor = 1; // shown text = value x factor
    std::int32_t* longVariable = nullptr;
    double value = 0;
    double* doubleVariable = nullptr;
    double resolution = 0;   // smallest meaningful change; sets decimals and control scales
    double sliderScale = 1;  // slider position = value x sliderScale (before the mapping)
    double spinScale = 1;    // spin position = (value + spinOffset) x spinScale
    double spinOffset = 0;   // -minimum when the minimum is 0 or negative, else 0
    bool spinActive = false; // spin set up and not held by a step key

    double current() const { return doubleVariable ? *doubleVariable : value; }
    void store(double v);
    // Re-reads the variable (a long binding takes the long's value).
    void reread();
    // Clamps the current value to the range and stores it back.
    void clampToRange();
};

// The values one binding starts with, as the Bind calls take them.
struct BindingParameters {
    unsigned editId = 0;
    unsigned sliderId = 0;
    unsigned spinId = 0;
    double resolution = 1;
    double displayFactor = 1;
    double minimum = 0;
    double maximum = 0;
    double smallStep = 1;
    double largeStep = 10;
};

// Makes a record for a long or double variable, clamping the variable into the range first
// (a long is clamped to the truncated limits).
BindingRecord makeLongBinding(std::int32_t* variable, const BindingParameters& p);
BindingRecord makeDoubleBinding(double* variable, const BindingParameters& p);

// Decimals for showing a step: 15 for steps below 1e-15 (zero and negative included),
// otherwise the number of multiplications by 10 until the step reaches 1.
int DecimalsForStep(double step);

// The edit text of the current value: value x factor with DecimalsForStep(resolution x factor)
// decimals, C locale, cut to 19 characters.
std::string bindingText(const BindingRecord& record);

// Reads a number at the start of the text as "%lf" does (leading blanks, sign, digits, point,
// exponent; anything after it is ignored), in the C locale. Infinity, NaN and hexadecimal
// numbers are refused, since no range check could hold them.
std::optional<double> parseLeadingNumber(std::string_view text);

// The outcome of checking a typed text against a binding.
struct TypedValue {
    enum class Kind { accepted, empty, unparsable, outOfRange };
    Kind kind = Kind::empty;
    double value = 0;  // accepted: the new value (in value units)
    double parsed = 0; // unparsable excluded: the number as typed (shown units)
};
// A value just outside the range by less than one resolution step snaps to the limit.
TypedValue evaluateTypedText(const BindingRecord& record, std::string_view text);

// The range message for a value typed outside [minimum, maximum] (all in shown units).
std::string rangeMessageText(std::string_view format, double value, double minimum, double maximum,
                             double step);

// Slider set-up: sliderScale, the range [lower, upper] and the line and page sizes.
struct SliderSetup {
    double scale = 1;
    int lower = 0;
    int upper = 0;
    int lineSize = 0;
    int pageSize = 0;
    int position = 0;
};
SliderSetup computeSliderSetup(const BindingRecord& record, const PositionMapping& mapping);

// Spin set-up: scale and offset, the 16-bit range, the acceleration table and the position.
struct SpinSetup {
    double scale = 1;
    double offset = 0;
    std::int16_t lower = 0;
    std::int16_t upper = 0;
    std::array<std::pair<int, int>, 6> accelerations{}; // {seconds, increment}
    std::int16_t position = 0;
};
SpinSetup computeSpinSetup(const BindingRecord& record, const PositionMapping& mapping);

int sliderPosition(const BindingRecord& record, const PositionMapping& mapping);
std::int16_t spinPosition(const BindingRecord& record, const PositionMapping& mapping);
// The 16-bit spin range [lower, upper] of the record's current scale and offset.
std::pair<std::int16_t, std::int16_t> spinRange(const BindingRecord& record,
                                                const PositionMapping& mapping);
std::pair<int, int> sliderRange(const BindingRecord& record, const PositionMapping& mapping);

// The value a slider or spin position stands for.
double valueFromSlider(const BindingRecord& record, const PositionMapping& mapping, int position);
double valueFromSpin(const BindingRecord& record, const PositionMapping& mapping,
                     std::int16_t position);

// The value after a step key (codes 22322..22325), clamped to the range.
double steppedValue(const BindingRecord& record, const PositionMapping& mapping, int code);

} // namespace ostra
