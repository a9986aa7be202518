// What an applied method makes of guided mode: the step list from the instrument's objectives and
// the method's stack and time series, and the scan-type icons and words that step 0 shows for a
// user method. No windows, no server: the callers read the values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kyr710 {

// The step list of a method (GetTheSteps): step 1 only with more than two objectives on the
// revolver, step 3 only for a stack (two frames or more), step 4 only for a time series; steps
// 0, 2 and 5 always.
std::string MethodStepList(std::int32_t objectiveCount, std::int32_t framesPerStack,
                           bool timeSeries);

// Whether the scan mode is of frame type: neither the line nor the z-scan mode's text.
bool IsFrameScanMode(std::string_view scanMode, std::string_view lineModeName,
                     std::string_view zScanModeName);

enum class ScanTypeIcon : std::uint8_t { None, Frame, Line, Stack, Time };

struct ScanTypeView {
    // ScanTypePic(0) to (2); None: hidden.
    std::array<ScanTypeIcon, 3> icons{};
    // LScanMode, its leading blanks keeping the words under their icons.
    std::string words;
    bool operator==(const ScanTypeView&) const = default;
};

// The icons and words for a method of frame (else line) type, with or without stack and time.
ScanTypeView ScanTypeFor(bool frame, bool stack, bool time);

} // namespace kyr710
