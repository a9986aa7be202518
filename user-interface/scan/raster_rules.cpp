// The raster page's rules: typed sizes, averaging, the finish button, refusals and texts.
#include <user-interface/scan/raster_rules.h>

#include <platform/base/vb.h>

#include <array>
#include <charconv>
#include <cmath>

namespace kyr710 {
namespace {

// The index is the mode's number, so the order must match the constants in `sampling`.
constexpr std::array<const char*, 4> kModeNames = {"Sample", "Line", "Frame", "Integration"};
// Methods count from 1, so entry 0 is method 1; both lookups below shift by one.
constexpr std::array<const char*, 5> kMethodNames = {"Mean", "Sum", "Max", "Min", "Median"};
constexpr const char* kError = "Error";

bool IsPlane(std::string_view scanMode) {
    return scanMode == "Plane";
}

// A point or a line: no frames to average over.
bool IsLineLike(std::string_view scanMode) {
    return scanMode == "Point" || scanMode == "Line" || scanMode == "LineSelect";
}

// Scan modes in which the averaging number 0, which stands for continuous averaging, is replaced
// by 1.
bool KeepsNoContinuousAveraging(std::string_view scanMode) {
    return IsLineLike(scanMode) || scanMode == "Stack" || scanMode == "ZScan";
}

// Drops blanks and tabs at both ends; a text of nothing else becomes empty, which NumberOf then
// refuses.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::int32_t> TypedRasterValue(RasterBox box, double typed) {
    // The negated comparison also turns away NaN, and the upper bound keeps the value well inside
    // the range of the cast below.
    if (!(typed > 0) || typed >= kLargestRaster + 1)
        return std::nullopt;
    const auto whole = static_cast<std::int32_t>(platform::vb::bankersRound(typed));
    // Heights and line lengths are checked again after rounding, since 0.4 passes the first test
    // but rounds to 0.
    if (box != RasterBox::FrameWidth)
        return whole >= 1 ? std::optional<std::int32_t>(whole) : std::nullopt;
    // Integer division drops the remainder: 515 / 4 * 4 gives 512. Widths that would end at 0,
    // such as 3, are raised to 4.
    const std::int32_t multiple = whole / 4 * 4;
    return multiple < 4 ? 4 : multiple;
}

std::string SamplingModeName(std::int32_t mode) {
    return mode >= 0 && mode < static_cast<std::int32_t>(kModeNames.size())
               ? kModeNames[static_cast<std::size_t>(mode)]
               : kError;
}

// The "Error" text of an unknown mode is not in the table either, so it reads back as line
// averaging.
std::int32_t SamplingModeOf(std::string_view text) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (text == kModeNames[i])
            return static_cast<std::int32_t>(i);
    return sampling::kLine;
}

std::string SamplingMethodName(std::int32_t method) {
    return method >= 1 && method <= static_cast<std::int32_t>(kMethodNames.size())
               ? kMethodNames[static_cast<std::size_t>(method - 1)]
               : kError;
}

std::int32_t SamplingMethodOf(std::string_view text) {
    for (std::size_t i = 0; i < kMethodNames.size(); ++i)
        if (text == kMethodNames[i])
            return static_cast<std::int32_t>(i + 1);
    return 1;
}

std::vector<std::string> AverageNumbers(std::int32_t samplingMode, std::string_view scanMode) {
    std::vector<std::string> numbers = {"1", "2", "4", "8", "16"};
    // Continuous averaging is appended last, so the positions of the plain numbers are the same
    // with and without it.
    if (samplingMode == sampling::kFrame && IsPlane(scanMode))
        numbers.emplace_back(kContinuousAveraging);
    return numbers;
}

AveragingCorrection CorrectAveraging(Averaging current, std::string_view scanMode) {
    // Starts as an unchanged copy with both write flags false; a flag is raised just for a value
    // that was replaced, so the caller can tell what has to be written.
    AveragingCorrection out{current};
    Averaging& a = out.averaging;
    // The scan mode is looked at first: number 0 in a "Stack" becomes 1 even with frame averaging.
    if (a.number == 0 && KeepsNoContinuousAveraging(scanMode)) {
        a.number = 1;
        out.writeNumber = true;
    }
    // Frame averaging with number 4 on a "Line" becomes line averaging with number 4; the number
    // is kept.
    if (a.mode == sampling::kFrame && IsLineLike(scanMode)) {
        a.mode = sampling::kLine;
        out.writeMode = true;
    }
    // Catches what the scan mode allows but the averaging mode does not: number 0 with line
    // averaging on a "Plane" becomes 1.
    if (a.number == 0 && a.mode != sampling::kFrame) {
        a.number = 1;
        out.writeNumber = true;
    }
    return out;
}

AverageNumberDisplay DisplayAverageNumber(Averaging averaging) {
    // Number 0 is tested before the mode, so it shows as continuous whatever the averaging mode
    // is.
    if (averaging.number == 0)
        return {true, kContinuousAveraging, true};
    return {false, std::to_string(averaging.number), averaging.mode != sampling::kFrame};
}

std::optional<std::int32_t> TypedAverageNumber(std::string_view text, std::int32_t samplingMode,
                                               bool scanning) {
    // The box's own "Continuous" text is turned away here, so it is not taken for a typed number.
    if (scanning || samplingMode != sampling::kFrame || text == kContinuousAveraging)
        return std::nullopt;
    const std::optional<std::int32_t> number = WholeNumberOf(text);
    // Zero passes: a typed "0" gives the same number as choosing "Continuous" from the list.
    if (!number || *number < 0)
        return std::nullopt;
    return number;
}

std::optional<std::int32_t> ChosenAverageNumber(std::string_view text) {
    if (text == kContinuousAveraging)
        return 0;
    return WholeNumberOf(text);
}

FinishButtons ShowFinishButtons(bool showFinish, bool zMode) {
    // Both buttons are hidden in z mode unless "Finish" is asked for, so the two are not simple
    // opposites.
    return {showFinish, !showFinish && !zMode};
}

Refusal RefusalWhileScanning(RasterControl control, bool scanning, bool lineMode,
                             std::int32_t samplingMode) {
    if (!scanning)
        return Refusal::None;
    switch (control) {
    case RasterControl::FrameSize:
    case RasterControl::AveragingMode:
    case RasterControl::AveragingMethod:
    case RasterControl::DataDepth:
        return Refusal::Beep;
    case RasterControl::AveragingNumberFromList:
        // With any averaging mode but line averaging the choice is dropped without a beep, unlike
        // the controls above.
        return samplingMode == sampling::kLine ? Refusal::None : Refusal::Silent;
    case RasterControl::ScanDirection:
        return lineMode ? Refusal::Beep : Refusal::None;
    case RasterControl::Speed:
    case RasterControl::ScanCorrection:
        return Refusal::None;
    }
    return Refusal::None;
}

std::string PixelTimeText(double seconds) {
    // 1.6e-6 s times 1e6 gives 1.6 µs.
    return platform::vb::Format(seconds * 1e6, "###0.##") + " \u00b5s";
}

std::string StackSizeText(double frameSpacing, std::int32_t framesPerStack) {
    // The size spans the gaps between slices, one fewer than the slices: 20 slices at 0.5 µm give
    // 19 gaps and 9.5 µm.
    return platform::vb::Format(frameSpacing * (framesPerStack - 1), "0.000") + " \u00b5m";
}

std::optional<double> NumberOf(std::string_view text) {
    text = Trimmed(text);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The conversion stops at the first character that does not fit, so the end must be checked to
    // refuse "12abc" or "1,5". It also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> WholeNumberOf(std::string_view text) {
    const std::optional<double> value = NumberOf(text);
    if (!value)
        return std::nullopt;
    const auto whole = platform::vb::CLng(*value);
    // A number too large for 32 bits, such as 1e12, gives nothing instead of a wrapped value.
    if (!whole.ok())
        return std::nullopt;
    return *whole;
}

} // namespace kyr710
