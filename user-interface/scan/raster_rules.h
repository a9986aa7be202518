// The rules of the Scan Control form's raster page, without widgets: what a typed frame size or
// line length writes, how averaging is kept consistent with the scan mode and what the averaging
// controls then show, which of "Cont." and "Finish" stands in their shared place, which controls a
// running scan refuses, and the pixel-time text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {

// The averaging modes and methods of a track.
namespace sampling {
inline constexpr std::int32_t kPixel = 0;
inline constexpr std::int32_t kLine = 1;
inline constexpr std::int32_t kFrame = 2;
inline constexpr std::int32_t kIntegration = 3;
} // namespace sampling

inline constexpr const char* kContinuousAveraging = "Continuous";
inline constexpr std::int32_t kLargestRaster = 2048;

// ---- frame size and line length --------------------------------------------------------------

enum class RasterBox : std::uint8_t { FrameWidth, FrameHeight, LineLength };

// What a number typed into a raster box writes; nothing when it is out of 1 to 2048 (the box then
// shows the recording's value again). The frame width becomes a multiple of 4, at least 4.
std::optional<std::int32_t> TypedRasterValue(RasterBox box, double typed);

// ---- averaging -------------------------------------------------------------------------------

// "Sample", "Line", "Frame", "Integration"; "Error" for any other mode.
std::string SamplingModeName(std::int32_t mode);
// The mode of a list text; line averaging for any other text.
std::int32_t SamplingModeOf(std::string_view text);
// "Mean", "Sum", "Max", "Min", "Median" for 1 to 5; "Error" for any other method.
std::string SamplingMethodName(std::int32_t method);
// The method of a list text; the mean for any other text.
std::int32_t SamplingMethodOf(std::string_view text);

// The averaging numbers offered: 1 to 16, and continuous averaging with frame averaging of a
// single plane.
std::vector<std::string> AverageNumbers(std::int32_t samplingMode, std::string_view scanMode);

// The averaging of the first track made consistent with the scan mode: continuous averaging only
// for a plane, frame averaging not for a point or a line, and no continuous line averaging.
struct Averaging {
    std::int32_t mode = sampling::kLine;
    std::int32_t number = 1;
};
struct AveragingCorrection {
    Averaging averaging;
    bool writeMode = false;
    bool writeNumber = false;
};
AveragingCorrection CorrectAveraging(Averaging current, std::string_view scanMode);

// What the averaging number box shows for the track's averaging: continuous averaging selects
// its entry and shows "Finish"; frame averaging shows any number as text; otherwise the list entry
// of the number is selected (the first when it is not listed).
struct AverageNumberDisplay {
    bool finishShown = false;
    std::string text;
    bool fromList = true;
};
AverageNumberDisplay DisplayAverageNumber(Averaging averaging);

// What a text typed into the averaging number box writes: only a whole number, only with frame
// averaging, and while a scan runs nothing (a running scan takes a new number with line averaging
// alone, which typing never writes).
std::optional<std::int32_t> TypedAverageNumber(std::string_view text, std::int32_t samplingMode,
                                               bool scanning);
// A number chosen from the list: 0 for continuous averaging; nothing for a text that is no whole
// number.
std::optional<std::int32_t> ChosenAverageNumber(std::string_view text);

// "Cont." and "Finish" share one place: "Finish" while averaging runs continuously; "Cont." is
// not offered in z mode.
struct FinishButtons {
    bool finishShown = false;
    bool runShown = true;
};
FinishButtons ShowFinishButtons(bool showFinish, bool zMode);

// ---- refusals while a scan runs --------------------------------------------------------------

enum class RasterControl : std::uint8_t {
    FrameSize, // the width, height and line-length boxes and the size buttons
    AveragingMode,
    AveragingMethod,
    AveragingNumberFromList,
    DataDepth,
    ScanDirection,
    Speed,          // the slider and "Max"
    ScanCorrection, // the two sliders and "Auto"
};
enum class Refusal : std::uint8_t { None, Silent, Beep };
// A running scan keeps its raster, averaging and depth; the number only with line averaging, the
// direction only for a frame; speed and scan correction always change.
Refusal RefusalWhileScanning(RasterControl control, bool scanning, bool lineMode,
                             std::int32_t samplingMode);

// ---- texts -----------------------------------------------------------------------------------

// "1.6 µs", "12.76 µs" for a pixel time in seconds.
std::string PixelTimeText(double seconds);
// "9.500 µm": the stack's size for the slices and their interval.
std::string StackSizeText(double frameSpacing, std::int32_t framesPerStack);

// A text read as a whole number, as the form's boxes read their numbers: blanks around it are
// allowed, anything else that is not part of one number is not; halves round to even.
std::optional<std::int32_t> WholeNumberOf(std::string_view text);
// The same for any number.
std::optional<double> NumberOf(std::string_view text);

} // namespace kyr710
