// The charts of the pinhole adjustment and the z-scan, built from the last snapshot of their
// worker: grid in RGB(208,208,208), a count-rate Y axis in kHz, the measured curve and, for the
// adjustment, the smoothed profile in the channel's colour.
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CDiagram;
class CDiagramWithText;

// 0x00BBGGRR of a channel's curve: RGB(127,0,0) for channel 0, RGB(0,0,127) for channel 1,
// black otherwise; `dark` false gives the smoothed profile's pure red and blue.
std::uint32_t FcsChannelCurveColour(std::int32_t channel, bool dark);

// The running adjustment scan as the chart shows it.
struct PinholeScanPicture {
    std::int32_t channel = 0;
    std::vector<double> measured;
    double scanStart = 0.0;
    double scanStep = 0.0;
    std::int32_t scanCount = 0;
    std::vector<double> smoothed;
    std::int32_t gridStart = 0;
};

// False when there is nothing to draw (no measured value yet); the chart is then empty.
bool BuildPinholeChart(CDiagram& chart, const PinholeScanPicture& scan);

// The z-scan profile: X from start to end over `count` positions, Y the delivered values.
bool BuildZScanChart(CDiagramWithText& chart, const std::vector<double>& values,
                     std::int32_t channel, double start, double end, std::int32_t count);

} // namespace ostra
