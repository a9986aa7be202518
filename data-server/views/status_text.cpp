// The image description of a view's status line.
#include <data-server/views/status_text.h>

#include <data-server/core/string_table.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/view_image_info.h>

#include <cstdio>
#include <initializer_list>

namespace ostra {

namespace {

// Factors at or below this are not shown, which also keeps 1 / factor from dividing by zero.
constexpr double kSmallestZoom = 1e-6;

// A negative `decimals` means that the format takes the value alone; otherwise it must contain
// `%.*lf`, whose precision argument comes before the value. Text beyond 63 characters is cut off.
std::string Printed(const char* format, double value, int decimals = -1) {
    char text[64];
    if (decimals < 0)
        std::snprintf(text, sizeof text, format, value);
    else
        std::snprintf(text, sizeof text, format, decimals, value);
    return text;
}

// The format must hold exactly one %ld, to match the long passed.
std::string Counted(const char* format, long value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Decimals of a fitted zoom: more for smaller factors.
int FitDecimals(double factor) {
    // Keeps small factors readable: 0.005 prints as 0.0050, 0.25 as 0.25 and 12.3 as 12.
    if (factor < 0.01)
        return 4;
    if (factor < 0.1)
        return 3;
    if (factor < 1)
        return 2;
    if (factor < 10)
        return 1;
    return 0;
}

void AppendImageSize(std::string& text, const IViewImageInfo& info) {
    char part[96];
    // The two x-z forms are tested first because they name samples and planes and leave out the
    // line count. The general form below would put the lines in whenever there are two or more.
    if (info.IsXzImage()) {
        std::snprintf(part, sizeof part, ", z-Scan %ld x %ld ", long{info.GetSamples()},
                      long{info.GetPlanes()});
        text += part;
        return;
    }
    if (info.IsXzTimeSeries()) {
        std::snprintf(part, sizeof part, ", z-Scan %ld x %ld x %ld ", long{info.GetSamples()},
                      long{info.GetPlanes()}, long{info.GetTimePoints()});
        text += part;
        return;
    }
    bool first = true;
    for (const long count : {long{info.GetSamples()}, long{info.GetLines()}, long{info.GetPlanes()},
                             long{info.GetTimePoints()}}) {
        // Dimensions of one are left out, and the separator depends on what was already printed,
        // not on the index: 512 samples, 512 lines, 1 plane and 10 time points give ", 512 x 512 x
        // 10 ". If no count reaches 2, nothing is added.
        if (count < 2)
            continue;
        text += first ? ", " : "x ";
        text += Counted("%ld ", count);
        first = false;
    }
}

} // namespace

std::string BuildStatusText(COptionsPipe& options, const IViewImageInfo& info,
                            const StatusTextInput& in) {
    std::string text;
    // Said first, whatever the options: a dark image with no reason given looks broken.
    if (const DarkScan dark = info.GetDarkScan(); dark != DarkScan::No)
        if (const char* notice =
                FindResourceText(dark == DarkScan::NoLineTicked ? StringId::kScannedWithoutLine
                                                                : StringId::kScannedWithoutLaser))
            text += notice;
    // Each part built here opens with a comma and ends with a space, so any option can be off
    // without disturbing its neighbours.
    if (options.GetStatusBarImageSize())
        AppendImageSize(text, info);
    if (options.GetStatusBarNumberChannels()) {
        const long channels = info.GetChannels();
        text += channels == 1 ? ", 1 channel " : Counted(", %ld channels ", channels);
    }
    if (options.GetStatusBarBitsPerPixel()) {
        const std::int32_t type = info.GetWidestSampleType();
        // Type 1 is shown as 8 bit and type 2 as 12 bit; other types add nothing.
        if (type == 1 || type == 2)
            text += Counted(", %ld bit ", type == 1 ? 8 : 12);
    }
    if (options.GetStatusBarReconstructed()) {
        // If the string is not found, the text ends at this point, without the zoom, palette and
        // intensity parts.
        const char* kind = FindResourceText(info.IsAnimation() ? StringId::kReconstruction
                                                               : StringId::kRawImageData);
        if (!kind)
            return text;
        text += ", ";
        text += kind;
        text += " ";
    }
    // The factor is tested for presence before it is read. A factor of 0.25 shows as 0.25 when
    // fitted and as 1/4 otherwise. The reciprocal is rounded to a whole number, so 0.3 shows as
    // 1/3.
    if (options.GetStatusBarZoom() && in.zoomFactor && *in.zoomFactor > kSmallestZoom) {
        const double factor = *in.zoomFactor;
        if (in.fit)
            text += Printed(", Display Zoom : %.*lf ", factor, FitDecimals(factor));
        else if (factor >= 1)
            text += Printed(", Display Zoom : %.0lf ", factor);
        else
            text += Printed(", Display Zoom : 1/%.0lf ", 1.0 / factor);
    }
    // The palette name and the intensity text are appended as they come, so they must bring their
    // own separators.
    if (options.GetStatusBarPalette())
        text += in.paletteName;
    if (options.GetStatusBarPixelIntensity() && in.intensityText)
        text += *in.intensityText;
    return text;
}

} // namespace ostra
