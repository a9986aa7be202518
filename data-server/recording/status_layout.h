// The layout pass of the scan and system information window: which rows it shows for the
// options, their texts, and where each cell, bar and the bottom line go.
#pragma once

#include <data-server/recording/frame_placement.h>
#include <data-server/recording/status_figures.h>

#include <string>
#include <vector>

namespace ostra {

// The options that switch the rows on.
struct StatusRowsShown {
    bool objective = false;
    bool pixelDepth = false;
    bool stackSize = false;
    bool scaling = false;
    bool scanTime = false;
    bool laser = false;
    bool wavelength = false;
    bool position = false;
    bool average = false;
    bool nextScan = false;
    bool freeRam = false;
    bool freePageFile = false;
    bool freeDisk = false;
    bool memoryType = false;
};

struct StatusLaser {
    std::string name;
    double power = 0.0; // mW
    bool acquire = false;
};
struct StatusWavelength {
    double wavelength = 0.0; // nm
    double power = 0.0;      // per cent
    bool acquire = false;
};
struct StatusMemory {
    std::string name; // the drive's root path for disks
    double freeMegabytes = 0.0;
    double usedFraction = 0.0; // 1 - free / total
};

// What one pass reads from the scan set-up, the hardware and the system.
struct StatusFigures {
    StatusRowsShown shown;
    std::string objective;
    std::int32_t grabSampleType = 1;
    std::int32_t samples = 0;
    std::int32_t lines = 0;
    std::int32_t planes = 1;
    double sampleSpacing = 0.0; // µm
    double lineSpacing = 0.0;
    double planeSpacing = 0.0;
    double scanTime = 0.0; // s
    std::vector<StatusLaser> lasers;
    // Illumination channels of the track with multiplex order 1 (empty without one).
    std::vector<StatusWavelength> wavelengths;
    double x = 0.0, y = 0.0, z = 0.0;
    std::int32_t frameSum = 1, frameAverage = 1, lineAverage = 1;
    std::string scanMode;
    NextScanSize nextScan; // its mode is taken from scanMode
    StatusMemory ram, pageFile;
    std::vector<StatusMemory> disks;
    std::int32_t memorySwitchHeight = 0; // of the two-button strip
};

enum class StatusCellKind { Label, Value, MemoryBar, MemorySwitch };

struct StatusCell {
    StatusCellKind kind = StatusCellKind::Value;
    FrameRect rect;
    std::string text;
    double fraction = 0.0;   // of a memory bar
    std::int32_t colour = 0; // 0xRRGGBB of a memory bar
};

struct StatusLayout {
    std::vector<StatusCell> cells; // in the order of the pass
    FrameRect modeField;
    FrameRect dateField;
    FrameRect timeField;
    FrameRect clientNeeded;
};

namespace StatusLayoutSize {
inline constexpr std::int32_t kMargin = 9;
inline constexpr std::int32_t kGap = 1;
inline constexpr std::int32_t kLabelWidth = 105;
inline constexpr std::int32_t kValueWidth = 230;
inline constexpr std::int32_t kRowHeight = 17;
inline constexpr std::int32_t kFieldWidth = 55;
} // namespace StatusLayoutSize

StatusLayout LayOutStatus(const StatusFigures& figures);

// The layout as text, one cell a line ("label | value"), for logs and checks.
std::string StatusLayoutText(const StatusLayout& layout);

} // namespace ostra
