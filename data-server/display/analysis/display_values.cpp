/*
 * Supplies the lookup tables, pixel sizes and deviation used by kernels that work on display
 * values. The table functions bring 8-bit and 12-bit channels into one form, so a kernel masks,
 * looks up and shifts without asking for the depth.
 */
#include <data-server/display/analysis/display_values.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/recording/image_dimensions.h>

#include <cmath>

namespace ostra {

bool CopyChannelValueTable(ChannelValueTable& out, CChannelDisplayTable& display,
                           std::int32_t channel, std::int32_t sampleType) {
    if (sampleType == SampleType::k8Bit) {
        std::vector<std::uint8_t> bytes(256);
        if (!display.GetOutputLut(channel, bytes.data(), false))
            return false;
        out.values.assign(bytes.begin(), bytes.end());
        out.valueMask = 0xFF;
        out.shift = 0;
        return true;
    }
    if (sampleType != SampleType::k12Bit)
        return false;
    // The 12-bit path writes straight into `out`, so after a failure its values must not be used.
    out.values.resize(4096);
    if (!display.GetInputLut12(channel, out.values.data()))
        return false;
    for (std::uint16_t& v : out.values)
        v &= 0x0FFF;
    out.valueMask = 0x0FFF;
    out.shift = 4;
    return true;
}

double PlanePixelArea(std::int32_t planeMode, double vx, double vy, double vz) {
    // Modes 0 and 3 span x and y, 1 and 6 x and z, 4 and 7 y and z.
    switch (planeMode) {
    case 0:
    case 3:
        return vx * vy;
    case 1:
    case 6:
        return vx * vz;
    case 4:
    case 7:
        return vy * vz;
    default:
        return 1;
    }
}

double PlanePixelLength(std::int32_t planeMode, double vx, double vy, double vz) {
    if (planeMode <= 2)
        return vx;
    if (planeMode <= 5)
        return vy;
    if (planeMode <= 8)
        return vz;
    return 1;
}

double TruncatedDeviation(double sum, double sumSquares, std::int64_t n) {
    if (sumSquares == 0 || n <= 1)
        return 0;
    const double nd = static_cast<double>(n);
    // Values 2 and 6 give sum 8 and squares 40: (40 - 32) / 1 = 8, whose root 2.83 becomes 2.
    const double variance = (sumSquares - sum * sum / nd) / (nd - 1);
    // Rounding can push the variance of nearly equal values slightly below zero, where sqrt would
    // give NaN.
    return std::trunc(std::sqrt(std::fmax(variance, 0.0)));
}

} // namespace ostra
