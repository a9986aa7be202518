// The topography window's pane table and command table.
#include <data-server/analysis/topography/topography_view_rules.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ostra {

namespace {

namespace Id {
// The first four ids are the display choices that show the relief, the last four the diagram
// choices, each of which has a pane of its own.
inline constexpr std::int32_t kProfiles = 1077;
inline constexpr std::int32_t kGrid = 1075;
inline constexpr std::int32_t kFilled = 1076;
inline constexpr std::int32_t kShaded = 1343;
inline constexpr std::int32_t kProfileDiagram = 1315;
inline constexpr std::int32_t kZHistogram = 1389;
inline constexpr std::int32_t kCurveOfTp = 1391;
inline constexpr std::int32_t kGradientHistogram = 1390;
} // namespace Id

using A = TopographyAction;

// TopographyActionOf searches this table from the top and takes the first match, so an id must
// stand here once: a second row for it would not be reached. The order of the rows has no other
// effect, and many ids may share one action.
constexpr TopographyCommandRow kCommands[] = {
    {1298, A::RecomputeSurface},
    {1317, A::RecomputeSurface},
    {1475, A::RecomputeSurface},
    {1471, A::RecomputeSurface},
    {1472, A::RecomputeSurface},
    {1499, A::RecomputeSurface},
    {1328, A::Refilter},
    {1304, A::Refilter},
    {1331, A::Refilter},
    {1327, A::SurfaceReady},
    {1384, A::SurfaceReady},
    {1385, A::SurfaceReady},
    {1386, A::ManualTilt},
    {1476, A::TiltEnded},
    {1326, A::Channel},
    {1473, A::ShowThresholds},
    {1325, A::IsoLines},
    {1333, A::IsoLines},
    {1319, A::ProfileWidth},
    {1321, A::BaseLevel},
    {1323, A::Level},
    {6191, A::Parameters},
    {6192, A::Parameters},
    {1075, A::DisplayChoice},
    {1076, A::DisplayChoice},
    {1077, A::DisplayChoice},
    {1308, A::DisplayChoice},
    {1309, A::DisplayChoice},
    {1310, A::DisplayChoice},
    {1311, A::DisplayChoice},
    {1334, A::DisplayChoice},
    {1335, A::DisplayChoice},
    {1336, A::DisplayChoice},
    {1337, A::DisplayChoice},
    {1338, A::DisplayChoice},
    {1387, A::DiagramChoice},
    {1312, A::ShowTable},
    {1313, A::CopyTable},
    {1314, A::SaveTable},
    {1395, A::ProfilePosition},
    {1396, A::ProfilePosition},
    {1397, A::ProfilePosition},
    {1202, A::ProfileLine},
    {1393, A::ProfileLine},
    {1344, A::LineMode},
    {1345, A::LineMode},
    {1346, A::LineWidth},
    {1353, A::LineColour},
    {1392, A::Measure},
    {1398, A::Scaling},
    {1399, A::Scaling},
    {1400, A::Scaling},
    {1262, A::Markers},
    {4057, A::DocumentChanged},
    {4059, A::TablesChanged},
    {1465, A::Relief},
    {9040, A::Zoom},
    {1014, A::Zoom},
};

} // namespace

bool IsTopographyReliefChoice(std::int32_t displayChoice) {
    return displayChoice == Id::kProfiles || displayChoice == Id::kGrid ||
           displayChoice == Id::kFilled || displayChoice == Id::kShaded;
}

// The places in the returned list are the layout indexes of TopographyPane, so the two orders must
// change together. Choices 1075 and 1389 without the table give {true, false, false, true, false,
// false, false}.
std::array<bool, TopographyPane::kCount>
TopographyPaneVisibility(std::int32_t displayChoice, std::int32_t diagramChoice, bool showTable) {
    const bool relief = IsTopographyReliefChoice(displayChoice);
    return {relief,
            !relief,
            diagramChoice == Id::kProfileDiagram,
            diagramChoice == Id::kZHistogram,
            diagramChoice == Id::kCurveOfTp,
            diagramChoice == Id::kGradientHistogram,
            showTable};
}

std::span<const TopographyCommandRow> TopographyCommands() {
    return kCommands;
}

TopographyAction TopographyActionOf(std::int32_t id) {
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [id](const TopographyCommandRow& r) { return r.id == id; });
    return row == std::end(kCommands) ? A::None : row->action;
}

std::int32_t TopographyThresholdLevels(std::int32_t bitsPerSample) {
    return bitsPerSample == 12 ? 4096 : 256;
}

std::optional<TopographyLine> TopographyProfileLine(const TopographyProfileInput& in) {
    if (in.horizontal) {
        // Positions count from 1, coordinates from 0: position 65 in an image 128 high gives the
        // line (64, 0) to (64, 128). This mode is tested first, so it wins when both flags are
        // set.
        const double x = in.horizontalPosition - 1;
        return TopographyLine{x, 0, x, double(in.height)};
    }
    if (in.vertical) {
        // The position counts from the bottom, y from the top: with a height of 128, position 1
        // gives y = 127 and position 128 gives y = 0.
        const double y = in.height - in.verticalPosition;
        return TopographyLine{0, y, double(in.width), y};
    }
    return in.drawn;
}

TopographyImageChoice TopographyImageChoiceOf(std::int32_t displayChoice) {
    using K = TopographyImageKind;
    // The values follow the field order of TopographyImageChoice: image, iso-lines, line colour,
    // black background, legend. The colour has blue in its high byte, so 0x0000FF draws red lines.
    switch (displayChoice) {
    case 1309:
        return {K::Display, false, 0, false, true};
    case 1335:
        return {K::Display, true, 0x000000, false, true};
    case 1336:
        return {K::SurfaceIntensity, true, 0x0000FF, false, false};
    case 1334:
        return {K::SurfaceIntensity, true, 0xFFFFFF, true, false};
    case 1311:
        return {K::Gradient, false, 0, false, false};
    default:
        return {};
    }
}

std::int32_t TopographyCutLevel(std::int32_t baseLevel, double fraction) {
    // The base is clamped before it is used twice, so at least 5 levels stay above it. Base 55 and
    // fraction 0.5 give 55 + 100 = 155; base 300 counts as 250, and fraction 1 then gives 255. A
    // fraction within 0 .. 1 keeps the result within base .. 255.
    const std::int32_t base = std::clamp(baseLevel, 0, 250);
    return base + static_cast<std::int32_t>(std::trunc(fraction * (255 - base)));
}

std::int32_t TopographyPrintZoomStep(std::int64_t samples, std::int64_t lines) {
    constexpr std::int64_t kMostPrintPixels = 4'410'000;
    for (std::int32_t step = 0; step > -4; --step) {
        const std::int64_t divisor = std::int64_t{1} << -step;
        // The factor shrinks both sides, so the pixel count falls by the divisor squared. 8192 x
        // 8192 is 67,108,864 pixels at step 0, 16,777,216 at -1 and 4,194,304 at -2, which is the
        // step returned. The product is formed in double, so large sizes cannot overflow an
        // integer.
        if (double(samples) * double(lines) / double(divisor * divisor) <= kMostPrintPixels)
            return step;
    }
    // The loop ends after testing -3; -4 is the answer whether or not the image fits at it.
    return -4;
}

double TopographyZoomFactor(bool fit, std::int32_t step, std::int32_t samples, std::int32_t lines,
                            std::int32_t paneWidth, std::int32_t paneHeight) {
    // The step is held to -4 .. 6, so the factor lies between 1/16 and 64. The fitted factor below
    // has no such limits and need not be a power of two.
    if (!fit)
        return std::ldexp(1.0, std::clamp(step, -4, 6));
    if (samples <= 0 || lines <= 0 || paneWidth <= 0 || paneHeight <= 0)
        return 1.0;
    // The smaller ratio keeps both sides inside the pane: 512 x 256 in a pane of 1024 x 256 gives
    // min(2, 1) = 1.
    return std::min(double(paneWidth) / samples, double(paneHeight) / lines);
}

} // namespace ostra
