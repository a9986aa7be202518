// Numeric binding arithmetic: clamping, scales, positions, text and validation.
#include <data-server/ui/numeric_binding.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ostra {
namespace {

// Truncation toward zero into an int, saturating instead of overflowing.
int truncToInt(double v) {
    // NaN is the one value unequal to itself. It becomes 0 here, because converting NaN or an
    // out-of-range double to int is undefined behaviour.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return int(v);
}

// Truncation to 16 bits, as the spin control keeps its positions.
std::int16_t trunc16(double v) {
    // Only the first step saturates; the narrowing to 16 bits wraps. 40000 becomes -25536, and
    // anything beyond the int range ends as -1 or 0.
    return std::int16_t(std::uint16_t(std::uint32_t(truncToInt(v))));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double PositionMapping::PositionToValue(unsigned, double position) const {
    return position;
}

double PositionMapping::ValueToPosition(unsigned, double value) const {
    return value;
}

void BindingRecord::store(double v) {
    // For a double binding the variable is the only storage. `value` stays untouched, and
    // current() never reads it while the pointer is set.
    if (doubleVariable) {
        *doubleVariable = v;
        return;
    }
    // A long binding keeps the fraction here: storing 2.7 leaves value at 2.7 and the long at 2,
    // so steps smaller than 1 can add up.
    value = v;
    if (longVariable)
        *longVariable = truncToInt(v);
}

void BindingRecord::reread() {
    // Taking the long back drops any fraction kept by store(): 2.7 becomes 2. Double bindings need
    // nothing, since current() reads through the pointer.
    if (isLong && longVariable)
        value = double(*longVariable);
}

void BindingRecord::clampToRange() {
    double v = current();
    if (v > maximum)
        v = maximum;
    // The minimum is tested last, so it wins if the limits are ever crossed.
    if (v < minimum)
        v = minimum;
    store(v);
}

namespace {

// Scales and offset stay at their neutral defaults. The set-up functions take the record as const
// and return those numbers instead of writing them in.
BindingRecord baseRecord(const BindingParameters& p) {
    BindingRecord r;
    r.editId = p.editId;
    r.sliderId = p.sliderId;
    r.spinId = p.spinId;
    r.resolution = p.resolution;
    r.displayFactor = p.displayFactor;
    r.minimum = p.minimum;
    r.maximum = p.maximum;
    r.smallStep = p.smallStep;
    r.largeStep = p.largeStep;
    return r;
}

} // namespace

// The variable is read at once and its pointer is kept, so it must not be null and must outlive
// the record. With a maximum of 10.9, a long of 50 is rewritten to 10.
BindingRecord makeLongBinding(std::int32_t* variable, const BindingParameters& p) {
    BindingRecord r = baseRecord(p);
    r.isLong = true;
    r.longVariable = variable;
    if (double(*variable) > p.maximum)
        *variable = truncToInt(p.maximum);
    if (double(*variable) < p.minimum)
        *variable = truncToInt(p.minimum);
    r.value = double(*variable);
    return r;
}

BindingRecord makeDoubleBinding(double* variable, const BindingParameters& p) {
    BindingRecord r = baseRecord(p);
    r.doubleVariable = variable;
    if (*variable > p.maximum)
        *variable = p.maximum;
    if (*variable < p.minimum)
        *variable = p.minimum;
    return r;
}

int DecimalsForStep(double step) {
    // Written as a negation so that NaN also takes this branch.
    if (!(step >= 1e-15))
        return 15;
    int decimals = 0;
    // For example 0.01 needs two multiplications and gives 2, while 0.25 is already past 1 after
    // the first and gives 1.
    while (step < 1.0 && decimals < 15) {
        step *= 10.0;
        ++decimals;
    }
    return decimals;
}

std::string bindingText(const BindingRecord& record) {
    // The step is measured in shown units: resolution 0.01 with factor 100 makes a step of 1, so
    // 0.25 is shown as "25" without decimals.
    const int decimals = DecimalsForStep(record.resolution * record.displayFactor);
    std::string text = platform::formatC("%.*f", decimals, record.current() * record.displayFactor);
    if (text.size() > 19)
        text.resize(19);
    return text;
}

std::optional<double> parseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Digits on both sides of the point share one count, so "5." and ".5" are numbers while "-"
    // and "." are not.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent counts only when digits follow it, as scanf reads "1e" as 1.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The look-ahead runs on its own index, and i moves only once a digit is found. "1e+"
        // therefore reads as 1, and "1e5x" as 1e5.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return platform::parseDouble(text.substr(start, i - start));
}

TypedValue evaluateTypedText(const BindingRecord& record, std::string_view text) {
    TypedValue result;
    if (text.empty())
        return result;
    const std::optional<double> parsed = parseLeadingNumber(text);
    if (!parsed) {
        result.kind = TypedValue::Kind::unparsable;
        return result;
    }
    result.parsed = *parsed;
    // Typed text is in shown units and the limits are in value units: with factor 100, a typed 25
    // is checked as 0.25. A factor of 0 gives infinity or NaN, which the finite test marks as
    // outside.
    double v = *parsed / record.displayFactor;
    bool outside = !std::isfinite(v);
    if (v < record.minimum) {
        // With minimum 0 and resolution 1, a typed -0.5 or -1 snaps to 0, while -1.5 is out of
        // range. The upper limit mirrors this.
        if (v + record.resolution < record.minimum)
            outside = true;
        else
            v = record.minimum;
    } else if (v > record.maximum) {
        if (v - record.resolution > record.maximum)
            outside = true;
        else
            v = record.maximum;
    }
    result.kind = outside ? TypedValue::Kind::outOfRange : TypedValue::Kind::accepted;
    // An out-of-range result also carries its unclamped value, so callers must look at kind before
    // using it.
    result.value = v;
    return result;
}

std::string rangeMessageText(std::string_view format, double value, double minimum, double maximum,
                             double step) {
    const int d = DecimalsForStep(step);
    // The format is a message text with exactly three "%.*lf" conversions; anything else is
    // not passed to the formatter, so a damaged text can never read beyond the arguments.
    std::string out;
    const double values[3] = {value, minimum, maximum};
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The match is five characters long: four are skipped here and the loop adds the fifth.
        // After three values a further conversion is copied as plain text.
        if (format.substr(i, 5) == "%.*lf" && used < 3) {
            out += platform::formatC("%.*f", d, values[used++]);
            i += 4;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    if (out.size() > 255)
        out.resize(255);
    return out;
}

SliderSetup computeSliderSetup(const BindingRecord& record, const PositionMapping& mapping) {
    SliderSetup s;
    // Resolution 0.01 gives scale 100, one slider position per resolution step. The lower bound
    // keeps zero and negative resolutions out of the division.
    if (record.resolution > 1e-40 && record.resolution < 1)
        s.scale = 1.0 / record.resolution;
    // sliderRange and sliderPosition read the scale from the record, so a copy carries the new
    // one.
    BindingRecord scaled = record;
    scaled.sliderScale = s.scale;
    const auto [lower, upper] = sliderRange(scaled, mapping);
    s.lower = lower;
    s.upper = upper;
    s.lineSize = truncToInt(record.smallStep * s.scale);
    s.pageSize = truncToInt(record.largeStep * s.scale);
    s.position = sliderPosition(scaled, mapping);
    return s;
}

SpinSetup computeSpinSetup(const BindingRecord& record, const PositionMapping& mapping) {
    SpinSetup s;
    if (record.resolution > 1e-40 && record.resolution < 1)
        s.scale = 1.0 / record.resolution;
    // The offset moves a negative minimum to position 0: for -5 to 5 it is 5, and the scaled range
    // starts at 0. A positive minimum is not shifted.
    s.offset = -record.minimum >= 0 ? -record.minimum : 0;
    const auto span = [&] {
        return std::fabs(
            mapping.ValueToPosition(record.spinId, (record.maximum + s.offset) * s.scale) -
            mapping.ValueToPosition(record.spinId, (record.minimum + s.offset) * s.scale));
    };
    // The span lambda sees each new scale. A range of 0 to 1000 at resolution 0.01 starts with a
    // span of 100000, too wide for 16 bits; one pass lowers the scale from 100 to 10 and the span
    // to 10000.
    for (int i = 0; i < 10 && span() > 32767; ++i)
        s.scale *= 0.1;
    const double small = record.smallStep;
    const double large = record.largeStep;
    // The increments go from the small to the large step in fifths. Steps 1 and 10 at scale 1 give
    // 1, 2.8, 4.6, 6.4, 8.2 and 10, truncated to 1, 2, 4, 6, 8 and 10.
    const double increments[6] = {small,
                                  0.8 * small + 0.2 * large,
                                  0.6 * small + 0.4 * large,
                                  0.4 * small + 0.6 * large,
                                  0.2 * small + 0.8 * large,
                                  large};
    for (int i = 0; i < 6; ++i) {
        int inc = truncToInt(increments[i] * s.scale);
        // A lowered scale can truncate an increment to 0, which would leave the spin standing
        // still.
        if (inc < 1)
            inc = 1;
        s.accelerations[std::size_t(i)] = {i, inc};
    }
    BindingRecord scaled = record;
    scaled.spinScale = s.scale;
    scaled.spinOffset = s.offset;
    const auto [lower, upper] = spinRange(scaled, mapping);
    s.lower = lower;
    s.upper = upper;
    s.position = spinPosition(scaled, mapping);
    return s;
}

std::pair<int, int> sliderRange(const BindingRecord& r, const PositionMapping& m) {
    const int lo = truncToInt(m.ValueToPosition(r.sliderId, r.minimum * r.sliderScale));
    const int hi = truncToInt(m.ValueToPosition(r.sliderId, r.maximum * r.sliderScale));
    // A mapping may fall as values rise, so the two ends are sorted after mapping.
    return {std::min(lo, hi), std::max(lo, hi)};
}

std::pair<std::int16_t, std::int16_t> spinRange(const BindingRecord& r, const PositionMapping& m) {
    const double lo = m.ValueToPosition(r.spinId, (r.minimum + r.spinOffset) * r.spinScale);
    const double hi = m.ValueToPosition(r.spinId, (r.maximum + r.spinOffset) * r.spinScale);
    // The ends are sorted as doubles, before trunc16 can wrap one of them.
    return {trunc16(std::min(lo, hi)), trunc16(std::max(lo, hi))};
}

int sliderPosition(const BindingRecord& r, const PositionMapping& m) {
    return truncToInt(m.ValueToPosition(r.sliderId, r.current() * r.sliderScale));
}

std::int16_t spinPosition(const BindingRecord& r, const PositionMapping& m) {
    return trunc16(m.ValueToPosition(r.spinId, (r.current() + r.spinOffset) * r.spinScale));
}

double valueFromSlider(const BindingRecord& r, const PositionMapping& m, int position) {
    // Undoes sliderPosition in reverse order, mapping first and scale second: position 250 at
    // scale 100 is 2.5.
    return m.PositionToValue(r.sliderId, double(position)) / r.sliderScale;
}

double valueFromSpin(const BindingRecord& r, const PositionMapping& m, std::int16_t position) {
    // With scale 10 and offset 5, position 20 stands for 20 / 10 - 5 = -3.
    return m.PositionToValue(r.spinId, double(position)) / r.spinScale - r.spinOffset;
}

double steppedValue(const BindingRecord& r, const PositionMapping& m, int code) {
    // A code outside the four key-down codes, a release code included, would count as a small step
    // down, so callers have to filter with isStepKeyDown first.
    const bool large = code == kStepLargeUp || code == kStepLargeDown;
    const bool up = code == kStepSmallUp || code == kStepLargeUp;
    const double step = large ? r.largeStep : r.smallStep;
    double v = 0;
    if (r.spinId != 0) {
        // With a spin the step is taken in position space, so a non-linear mapping yields uneven
        // value steps. The position stays a double, which keeps fractions that spinPosition would
        // cut off.
        const double p = m.ValueToPosition(r.spinId, (r.current() + r.spinOffset) * r.spinScale);
        const double moved = up ? p + step * r.spinScale : p - step * r.spinScale;
        v = m.PositionToValue(r.spinId, moved) / r.spinScale - r.spinOffset;
    } else {
        v = up ? r.current() + step : r.current() - step;
    }
    if (v > r.maximum)
        v = r.maximum;
    if (v < r.minimum)
        v = r.minimum;
    // The result is only returned; the caller has to store() it.
    return v;
}

} // namespace ostra
