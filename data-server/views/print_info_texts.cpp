// The information block's scan mode, stack size and position texts.
#include <data-server/views/print_info_texts.h>

#include <data-server/core/string_table.h>
#include <data-server/views/scan_information.h>
#include <data-server/views/view_image_info.h>

#include <cstdio>
#include <strings.h>

namespace ostra {

namespace {

constexpr double kMetresToMicrometres = 1e6;
constexpr const char* kInfoFormXz = "X: %0.1lf \xC2\xB5m\nZ: %0.1lf \xC2\xB5m";
constexpr const char* kInfoFormX = "%0.1lf \xC2\xB5m";
constexpr const char* kInfoFormXy = "X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m";
constexpr const char* kInfoFormXyz =
    "X: %0.1lf \xC2\xB5m\nY: %0.1lf \xC2\xB5m\nZ: %0.1lf \xC2\xB5m";

bool SameWord(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

std::optional<std::string> ResourceText(std::uint32_t id) {
    const char* text = FindResourceText(id);
    if (!text)
        return std::nullopt;
    return std::string(text);
}

template <class... A>
std::string Micrometres(const char* format, A... metres) {
    char text[160];
    std::snprintf(text, sizeof text, format, (metres * kMetresToMicrometres)...);
    return text;
}

bool IsXzKind(std::int32_t kind) {
    return ImageScanKind::IsOneOf(kind, {1, 4, 8, 9});
}

bool IsLineKind(std::int32_t kind) {
    return ImageScanKind::IsOneOf(kind, {2, 7});
}

constexpr std::int32_t kMeanOfRegionsKind = 6;

} // namespace

std::optional<std::string> FormatInfoScanMode(const ScanInformationSource& s,
                                              bool seriesAfterEmpty) {
    struct Word {
        const char* word;
        std::uint32_t text;
    };
    static constexpr Word kWords[] = {{"Point", 216},    {"Line", 217},  {"ReadBack", 217},
                                      {"Plane", 218},    {"Stack", 219}, {"TV", 450},
                                      {"MeanOfRoi", 424}};
    std::optional<std::string> value = std::string();
    if (SameWord(s.scanMode, "ZScan")) {
        value = ResourceText(SameWord(s.zScanMethod, "ZScanner")
                                 ? StringId::kScanModeZScanWithScannerText
                                 : StringId::kScanModeZScanText);
    } else {
        for (const Word& w : kWords)
            if (SameWord(s.scanMode, w.word))
                value = ResourceText(w.text);
    }
    if (!value)
        return std::nullopt;
    if (s.timeSeries && (seriesAfterEmpty || !value->empty())) {
        const std::optional<std::string> series = ResourceText(StringId::kTimeSeriesText);
        if (!series)
            return std::nullopt;
        *value += " , " + *series;
    }
    return value;
}

std::string FormatInfoStackSize(const ScanInformationSource& s) {
    const double x = s.samples * s.voxelX;
    if (IsXzKind(s.scanKind))
        return Micrometres(kInfoFormXz, x, s.lines * s.voxelZ);
    if (IsLineKind(s.scanKind))
        return Micrometres(kInfoFormX, x);
    if (s.scanKind == kMeanOfRegionsKind) {
        // The regions were measured in the source image: its extent, else the scan field's.
        if (s.hasSource)
            return Micrometres(kInfoFormXy, s.sourceSamples * s.sourceVoxelX,
                               s.sourceLines * s.sourceVoxelY);
        return Micrometres(kInfoFormXy, s.frameWidth * s.voxelX, s.frameHeight * s.voxelY);
    }
    if (s.planes > 1)
        return Micrometres(kInfoFormXyz, x, s.lines * s.voxelY, (s.planes - 1) * s.voxelZ);
    return Micrometres(kInfoFormXy, x, s.lines * s.voxelY);
}

std::string FormatInfoPosition(const ScanInformationSource& s) {
    if (IsXzKind(s.scanKind))
        return Micrometres(kInfoFormXz, s.originX, s.originZ);
    if (IsLineKind(s.scanKind))
        return Micrometres(kInfoFormX, s.originX);
    if (s.planes > 1)
        return Micrometres(kInfoFormXyz, s.originX, s.originY, s.originZ);
    return Micrometres(kInfoFormXy, s.originX, s.originY);
}

} // namespace ostra
