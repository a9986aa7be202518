// The topography bar's fixed data: its buttons strip by strip, the items of its drop-downs, the
// profile-distance steps of its slider and the labels of its sections and rows. The bar's state
// and its window both build from these tables.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <array>
#include <cstdint>
#include <span>

namespace ostra {

namespace TopographyBarId {
inline constexpr std::int32_t kChannel = 1326;
inline constexpr std::int32_t kMaximum = 1471;
inline constexpr std::int32_t kCenter = 1472;
inline constexpr std::int32_t kPhase = 1499;
inline constexpr std::int32_t kThresholds = 1473;
inline constexpr std::int32_t kNoFilter = 1328;
inline constexpr std::int32_t kMedian = 1304;
inline constexpr std::int32_t kGauss = 1331;
inline constexpr std::int32_t kInverse = 1384;
inline constexpr std::int32_t kAutoTilt = 1385;
inline constexpr std::int32_t kManualTilt = 1386;
inline constexpr std::int32_t kDisplay2d = 1338;
inline constexpr std::int32_t kDisplayIso = 1308;
inline constexpr std::int32_t kDisplay3d = 1337;
inline constexpr std::int32_t kDiagram = 1387;
inline constexpr std::int32_t kRoughness = 6191;
inline constexpr std::int32_t kVolume = 6192;
inline constexpr std::int32_t kScaleXyz = 1399;
inline constexpr std::int32_t kScaleXy = 1400;
inline constexpr std::int32_t kScaleNone = 1398;
inline constexpr std::int32_t kShowTable = 1312;
inline constexpr std::int32_t kCopyTable = 1313;
inline constexpr std::int32_t kSaveTable = 1314;
inline constexpr std::int32_t kRowProfile = 1396;
inline constexpr std::int32_t kColumnProfile = 1397;
inline constexpr std::int32_t kMoveLine = 1344;
inline constexpr std::int32_t kSetLine = 1345;
inline constexpr std::int32_t kLineWidth = 1346;
inline constexpr std::int32_t kMeasure = 1392;
inline constexpr std::int32_t kEqualAxes = 1393;
inline constexpr std::int32_t kColor = 1353;
// Drop-down items.
inline constexpr std::int32_t kProfiles = 1077;
inline constexpr std::int32_t kGrid = 1075;
inline constexpr std::int32_t kFilled = 1076;
inline constexpr std::int32_t kShaded = 1343;
inline constexpr std::int32_t kIntensity2d = 1310;
inline constexpr std::int32_t kHeight2d = 1309;
inline constexpr std::int32_t kGradient2d = 1311;
inline constexpr std::int32_t kIntensityIso = 1336;
inline constexpr std::int32_t kHeightIso = 1335;
inline constexpr std::int32_t kBlackIso = 1334;
inline constexpr std::int32_t kNoDiagram = 1388;
inline constexpr std::int32_t kProfileDiagram = 1315;
inline constexpr std::int32_t kZHistogram = 1389;
inline constexpr std::int32_t kCurveOfTp = 1391;
inline constexpr std::int32_t kGradientHistogram = 1390;
// Bound fields and their sliders.
inline constexpr std::int32_t kDistanceEdit = 1319;
inline constexpr std::int32_t kDistanceSlider = 1318;
inline constexpr std::int32_t kZThresholdEdit = 1321;
inline constexpr std::int32_t kZThresholdSlider = 1320;
inline constexpr std::int32_t kFillLevelEdit = 1323;
inline constexpr std::int32_t kFillLevelSlider = 1322;
inline constexpr std::int32_t kIsoDistanceEdit = 1325;
inline constexpr std::int32_t kIsoDistanceSlider = 1324;
inline constexpr std::int32_t kIsoOffsetEdit = 1333;
inline constexpr std::int32_t kIsoOffsetSlider = 1332;
inline constexpr std::int32_t kPositionEdit = 1395;
inline constexpr std::int32_t kPositionSlider = 1394;
} // namespace TopographyBarId

// The strips in the bar's order.
enum class TopographyStrip : int {
    Channels,
    Generate,
    Filter,
    Geometry,
    Display,
    Diagram,
    Scaling,
    Table,
    ProfileTools,
};
inline constexpr int kTopographyStripCount = 9;

struct TopographyStripSpec {
    std::span<const BarButtonSpec> buttons;
    StripArrangement arrangement;
    std::int32_t labelId; // the section's label
};
std::span<const TopographyStripSpec> TopographyStrips();

// One drop-down item: id, picture (0 for a text item) and label ("" for none).
struct TopographyPopupItem {
    std::int32_t id;
    std::int32_t bitmap;
    const char* label;
};
struct TopographyPopupSpec {
    std::int32_t button;
    std::span<const TopographyPopupItem> items;
    int margin;
    StripArrangement layout;
    bool updatesPicture;
};
// The drop-downs of the filter, display, diagram and line-width buttons (the colour drop-down has
// the twenty colours of TopographyProfileColors).
std::span<const TopographyPopupSpec> TopographyPopups();
const TopographyPopupSpec* FindTopographyPopup(std::int32_t button);
std::span<const std::uint32_t> TopographyProfileColors();

// The profile distance the slider's position shows: positions 0 ... 16 over 1, 2 ... 10, 12,
// 15, 20, 25, 30, 40, 50; a negative position the first step, one above 16 the last.
std::int32_t ProfileDistanceAt(int position);
// The first position whose step reaches the value at least halfway to the next step; 16 when
// none does.
int ProfileDistancePosition(double value);

// The labels of the sections and rows (string ids), and their texts.
enum class TopographyLabel : int {
    Channels,
    Generate,
    Filter,
    Geometry,
    Display,
    Measure,
    Scaling,
    ProfileDistance,
    ZThreshold,
    FillLevel,
    LineDistance,
    LineOffset,
    Table,
    Profile,
    Position,
};
inline constexpr int kTopographyLabelCount = 15;
inline constexpr std::int32_t kTopographyTitleId = 490; // "Topography"
std::int32_t TopographyLabelId(TopographyLabel label);

} // namespace ostra
