// Formatting the status figures.
#include <data-server/recording/status_figures.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace ostra {

namespace {

// Turns scan, laser, stage, memory and load figures into the texts of the status windows, and a
// load into a bar's width in pixels. The functions keep no state and may be called in any order,
// as each works from its arguments alone. Small plane or averaging counts and the scan mode select
// which format is used.
constexpr std::int32_t kContinuous = 2147483647;
constexpr double kMegabyte = 1024.0 * 1024.0;

// The lengths are compared first because a string_view need not end in a zero byte; the comparison
// then stays within its characters. "line" matches "Line", "Lines" does not.
bool SameMode(std::string_view a, const char* b) {
    return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

} // namespace

MicroscopeMode MicroscopeModeOf(bool read, std::int32_t state) {
    if (!read)
        return MicroscopeMode::None;
    // The stand's state numbers are not the enum's values, so a cast would give the wrong mode:
    // state 1 is Kyr, whose own value is 2.
    switch (state) {
    case 1:
        return MicroscopeMode::Kyr;
    case 2:
        return MicroscopeMode::Tcv;
    case 3:
        return MicroscopeMode::Vis;
    case 4:
        return MicroscopeMode::Tv;
    default:
        return MicroscopeMode::None;
    }
}

const char* MicroscopeModeText(MicroscopeMode mode) {
    switch (mode) {
    case MicroscopeMode::Vis:
        return "VIS";
    case MicroscopeMode::Tv:
        return "TV";
    case MicroscopeMode::Kyr:
        return "KYR";
    case MicroscopeMode::Tcv:
        return "TCV";
    case MicroscopeMode::None:
        break;
    }
    return "";
}

std::string PixelDepthText(std::int32_t grabSampleType) {
    return platform::formatC("%ld bit", grabSampleType == 2 ? 12L : 8L);
}

std::string MicrometreSizeText(double x, double y, double z, std::int32_t planes) {
    if (planes < 2)
        return platform::formatC("%0.2lf \u00b5m  x  %0.2lf \u00b5m", x, y);
    return platform::formatC("%0.2lf \u00b5m  x  %0.2lf \u00b5m  x  %0.2lf \u00b5m", x, y, z);
}

std::string PixelSizeText(std::int32_t samples, std::int32_t lines, std::int32_t planes) {
    // %ld expects a long, which std::int32_t need not be, hence the casts.
    if (planes < 2)
        return platform::formatC("%0ld  x  %0ld", static_cast<long>(samples),
                                 static_cast<long>(lines));
    return platform::formatC("%0ld  x  %0ld  x  %0ld", static_cast<long>(samples),
                             static_cast<long>(lines), static_cast<long>(planes));
}

std::string ScanTimeText(double seconds) {
    return platform::formatC("%0.6lf s", seconds);
}

std::string LaserText(std::string_view name, double powerMilliwatt, bool acquire) {
    // %s needs a terminated string, which a string_view does not guarantee, so the name is copied.
    const std::string n(name);
    return platform::formatC(acquire ? "%s - %.2lf mW  On" : "%s - %.2lf mW  Off", n.c_str(),
                             powerMilliwatt);
}

std::string WavelengthText(double nanometres, double powerPercent, bool acquire) {
    return platform::formatC(acquire ? "%.0lf nm (%5.1lf %% Power )   On"
                                     : "%.0lf nm (%5.1lf %% Power )   Off",
                             nanometres, powerPercent);
}

std::string StagePositionText(double x, double y, double z) {
    return platform::formatC("X: %.2lf \u00b5m,  Y: %.2lf \u00b5m,  Z: %.3lf \u00b5m  ", x, y, z);
}

std::string AverageText(std::int32_t frameSum, std::int32_t frameAverage,
                        std::int32_t lineAverage) {
    // The first count of 2 or more wins and hides those after it: frame sum 1, frame average 4 and
    // line average 2 give "Frame 4".
    if (frameSum >= 2)
        return frameSum == kContinuous
                   ? "Frame sum continuous"
                   : platform::formatC("Frame sum %ld", static_cast<long>(frameSum));
    if (frameAverage >= 2)
        return frameAverage == kContinuous
                   ? "Frame continuous"
                   : platform::formatC("Frame %ld", static_cast<long>(frameAverage));
    if (lineAverage >= 2)
        return platform::formatC("Line %ld", static_cast<long>(lineAverage));
    return "1";
}

std::string NextScanText(const NextScanSize& s) {
    const double b = static_cast<double>(s.bytesPerSample);
    const double t = static_cast<double>(s.stacks);
    const double x = static_cast<double>(s.samples);
    const double y = static_cast<double>(s.lines);
    const double z = static_cast<double>(s.planes);
    // The factors are doubles, so a large product cannot overflow an integer. 1024 samples by 1024
    // lines at 1 byte with 10 stacks give 1.0 and 10.0 MByte; the plane count enters only in the
    // ZScan and Stack modes.
    double one = x * y * b;
    const char* format = "Plane %0.1lf MByte     Time %0.1lf MByte     ";
    if (SameMode(s.scanMode, "Line")) {
        one = x * b;
        format = "Line %0.1lf MByte     Time %0.1lf MByte     ";
    } else if (SameMode(s.scanMode, "ZScan")) {
        one = x * z * b;
        format = "Z-Scan %0.1lf MByte     Time %0.1lf MByte     ";
    } else if (SameMode(s.scanMode, "Stack")) {
        one = x * y * z * b;
        format = "Stack %0.1lf MByte     Time %0.1lf MByte ";
    }
    return platform::formatC(format, one / kMegabyte, one * t / kMegabyte);
}

std::string FreeMemoryText(double freeMegabytes) {
    return platform::formatC("%2.0lf MB free", freeMegabytes);
}

std::string LoadPercentText(double load) {
    return platform::formatC("%3.0lf%%", load * 100.0);
}

std::int32_t LoadBarFill(double load, std::int32_t innerWidth) {
    // Written as a negation so that a NaN load also gives an empty bar.
    if (!(load > 1e-10) || innerWidth <= 0)
        return 0;
    // Load 0.5 on 100 pixels gives trunc(49.5) + 1 = 50, and a tiny load still colours one pixel.
    // The cap of 1e9 keeps an infinite load finite: at width 1 it would be multiplied by 0 and
    // give NaN.
    const double span = std::trunc(std::min(load, 1e9) * (innerWidth - 1)) + 1;
    return static_cast<std::int32_t>(std::min(span, static_cast<double>(innerWidth)));
}

} // namespace ostra
