// The texts of the scan and system information window and of the signal-processor load window:
// each figure formatted as the windows show it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

// Microscope modes of the stand as the information window names them.
enum class MicroscopeMode : std::int32_t { Vis = 0, Tv = 1, Kyr = 2, Tcv = 3, None = 4 };
// The stand's system state (the call's result and state) as a mode.
MicroscopeMode MicroscopeModeOf(bool read, std::int32_t state);
// "VIS", "TV", "KYR", "TCV"; empty for none.
const char* MicroscopeModeText(MicroscopeMode mode);

// "12 bit" for sample type 2, else "8 bit".
std::string PixelDepthText(std::int32_t grabSampleType);

// A size or scale in µm: two figures for fewer than two planes, three otherwise.
std::string MicrometreSizeText(double x, double y, double z, std::int32_t planes);
// The size in pixels, with the plane count as third figure for two planes or more.
std::string PixelSizeText(std::int32_t samples, std::int32_t lines, std::int32_t planes);

std::string ScanTimeText(double seconds);
std::string LaserText(std::string_view name, double powerMilliwatt, bool acquire);
std::string WavelengthText(double nanometres, double powerPercent, bool acquire);
inline constexpr const char* kNoActiveWavelength = "No active wavelength";
std::string StagePositionText(double x, double y, double z);

// The averaging: a frame sum, else a frame average, else a line average (each counts from 2;
// 2147483647 is continuous), else "1".
std::string AverageText(std::int32_t frameSum, std::int32_t frameAverage, std::int32_t lineAverage);

// What the next scan needs, per scan mode (compared without case).
struct NextScanSize {
    std::string_view scanMode;
    std::int64_t bytesPerSample = 1; // summed over the data channels
    std::int64_t samples = 0;        // fitted samples per line
    std::int64_t lines = 0;          // fitted lines per plane
    std::int64_t planes = 0;         // stored planes per volume
    std::int64_t stacks = 0;         // stored stacks per record
};
std::string NextScanText(const NextScanSize& size);

// A free-memory bar's text.
std::string FreeMemoryText(double freeMegabytes);

// The percentage shown beside a load bar.
std::string LoadPercentText(double load);
// How many pixels of a load bar's inner width are coloured: none for a load up to 1e-10, else
// trunc(load × (width − 1)) + 1, never more than the width.
std::int32_t LoadBarFill(double load, std::int32_t innerWidth);

} // namespace ostra
