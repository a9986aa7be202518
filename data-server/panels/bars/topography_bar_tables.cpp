// The topography bar's buttons, drop-down items, distance steps and labels.
#include <data-server/panels/bars/topography_bar_tables.h>

#include <algorithm>

namespace ostra {

namespace {

using namespace TopographyBarId;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonState::kHidden;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;
using ButtonStyle::kToggle;

// Keeps the bar's fixed data as constant arrays and hands it out through small lookup functions.
// The button arrays feed the strip table and the item arrays feed the drop-down table, where an
// entry is found by the id of the button that opens it. The spans and pointers returned refer to
// these arrays, so they stay valid for the whole run. Two functions convert between a slider
// position and a profile distance, using the same list of steps.
constexpr std::array<BarButtonSpec, 4> kGenerate{{
    {kMaximum, 0, "Maximum", 6253, kRadio, kEnabled | kChecked},
    {kCenter, 0, "Center", 6254, kRadio, kEnabled},
    {kPhase, 0, "Phase", 6261, kRadio, kEnabled},
    {kThresholds, 0, "Threshold", 6255, kPush, kEnabled},
}};
// The Gauss button's label is set at run time; "" until then.
constexpr std::array<BarButtonSpec, 3> kFilter{{
    {kNoFilter, 0, "None", 6176, kRadio, kEnabled | kChecked},
    {kMedian, 0, "Median", 6175, kRadio, kEnabled},
    {kGauss, 0, "", 6184, kRadio, kEnabled},
}};
// These are toggles, so unlike the radio groups around them they can be down in any combination.
constexpr std::array<BarButtonSpec, 3> kGeometry{{
    {kInverse, 0, "Inverse", 6225, kToggle, kEnabled},
    {kAutoTilt, 0, "Auto Tilt", 6226, kToggle, kEnabled},
    {kManualTilt, 0, "Manu Tilt", 6227, kToggle, kEnabled},
}};
// Each of the three modes also has a drop-down of variants in kPopups, keyed by the same button
// id.
constexpr std::array<BarButtonSpec, 3> kDisplay{{
    {kDisplay2d, 0, "2D", 6048, kRadio, kEnabled},
    {kDisplayIso, 0, "Iso-Lines", 6179, kRadio, kEnabled},
    {kDisplay3d, 0, "3D", 6048, kRadio, kEnabled | kChecked},
}};
constexpr std::array<BarButtonSpec, 3> kDiagramButtons{{
    {kDiagram, 0, "Diagram", 6228, kToggle, kEnabled},
    {kRoughness, 0, "Roughn.", 6191, kToggle, kEnabled},
    {kVolume, 0, "Volume", 6223, kToggle, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kScaling{{
    {kScaleXyz, 0, "", 6236, kRadio, kEnabled | kChecked},
    {kScaleXy, 0, "", 6235, kRadio, kEnabled},
    {kScaleNone, 0, "", 6237, kRadio, kEnabled},
}};
// Copy and Save start with no state flags and so are disabled; only Show can be used at first.
constexpr std::array<BarButtonSpec, 3> kTable{{
    {kShowTable, 0, "Show", 6186, kToggle, kEnabled},
    {kCopyTable, 0, "Copy", 6187, kPush, 0},
    {kSaveTable, 0, "Save", 6188, kPush, 0},
}};
// A hidden static cell ends the direction buttons' radio group.
constexpr std::array<BarButtonSpec, 9> kProfileTools{{
    {kRowProfile, 0, "", 6233, kRadio, kEnabled | kChecked | kHidden},
    {kColumnProfile, 0, "", 6234, kRadio, kEnabled | kHidden},
    {0, 0, "", 0, kStatic, kHidden},
    {kMoveLine, 0, "", 6004, kRadio, kEnabled},
    {kSetLine, 0, "", 6014, kRadio, kEnabled},
    {kLineWidth, 0, "", 6017, kPush, kEnabled},
    {kMeasure, 0, "", 6023, kToggle, kEnabled},
    {kEqualAxes, 0, "", 6232, kToggle, kEnabled},
    {kColor, 0, "", 6017, kPush, kEnabled},
}};

// The entries follow the order of TopographyStrip. The first one has an empty span, as this table
// holds no buttons for the channels. A row left out would still compile and leave an empty strip
// with label id 0 at the end.
constexpr std::array<TopographyStripSpec, kTopographyStripCount> kStrips{{
    {{}, {4, 4, false}, 498},
    {kGenerate, {1, 3, false}, 491},
    {kFilter, {1, 3, false}, 499},
    {kGeometry, {1, 3, true}, 592},
    {kDisplay, {1, 3, false}, 497},
    {kDiagramButtons, {1, 3, false}, 1453},
    {kScaling, {1, 3, true}, 501},
    {kTable, {1, 3, true}, 502},
    {kProfileTools, {2, 3, false}, 504},
}};

// The ids do not rise with the filter size (9 x 9 is 1415, 15 x 15 is 1410), so a size cannot be
// computed from an id.
constexpr std::array<TopographyPopupItem, 9> kGaussItems{{
    {1339, 0, "3 x 3"},
    {1340, 0, "5 x 5"},
    {1341, 0, "7 x 7"},
    {1415, 0, "9 x 9"},
    {1413, 0, "11 x 11"},
    {1410, 0, "15 x 15"},
    {1411, 0, "25 x 25"},
    {1412, 0, "35 x 35"},
    {1414, 0, "45 x 45"},
}};
constexpr std::array<TopographyPopupItem, 4> k3dItems{{
    {kProfiles, 6048, "Profiles"},
    {kGrid, 6047, "Grid"},
    {kFilled, 6049, "Filled"},
    {kShaded, 6240, "Shaded"},
}};
constexpr std::array<TopographyPopupItem, 3> k2dItems{{
    {kIntensity2d, 6181, "Intensity"},
    {kHeight2d, 6180, "Height"},
    {kGradient2d, 6182, "Gradient"},
}};
constexpr std::array<TopographyPopupItem, 3> kIsoItems{{
    {kIntensityIso, 6189, "Intensity"},
    {kHeightIso, 6190, "Height"},
    {kBlackIso, 6192, "Black"},
}};
// The first item repeats the picture and label of the Diagram button itself.
constexpr std::array<TopographyPopupItem, 5> kDiagramItems{{
    {kNoDiagram, 6228, "Diagram"},
    {kProfileDiagram, 6183, "Profile"},
    {kZHistogram, 6229, "z Histo"},
    {kCurveOfTp, 6231, "Curve of tp"},
    {kGradientHistogram, 6230, "Grad. Histo"},
}};
// Ids and pictures rise together, 1347 with 6017 up to 1352 with 6022, and the items have no
// label.
constexpr std::array<TopographyPopupItem, 6> kWidthItems{{
    {1347, 6017, ""},
    {1348, 6018, ""},
    {1349, 6019, ""},
    {1350, 6020, ""},
    {1351, 6021, ""},
    {1352, 6022, ""},
}};

// Gauss is the one entry that does not update its button's picture, and its items have none to
// give.
constexpr std::array<TopographyPopupSpec, 6> kPopups{{
    {kGauss, kGaussItems, 8, {3, 3, false}, false},
    {kDisplay3d, k3dItems, 8, {1, 3, false}, true},
    {kDisplay2d, k2dItems, 8, {1, 3, false}, true},
    {kDisplayIso, kIsoItems, 8, {1, 3, false}, true},
    {kDiagram, kDiagramItems, 8, {1, 5, false}, true},
    {kLineWidth, kWidthItems, 4, {2, 3, false}, true},
}};

constexpr std::array<std::uint32_t, 20> kColors{0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000,
                                                0x0000FF, 0x0000C0, 0x000080, 0x800080, 0xFF00FF,
                                                0xFFFF00, 0x808000, 0xFF0000, 0xC00000, 0x800000,
                                                0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

// The steps must stay in ascending order, because the search for a position stops at the first
// midpoint that is large enough.
constexpr std::array<std::int32_t, 17> kDistanceSteps{1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                      10, 12, 15, 20, 25, 30, 40, 50};

// Indexed by TopographyLabel, so the order must match that enum. The ids of the sections also
// stand in kStrips, and a change has to be made in both places.
constexpr std::array<std::int32_t, kTopographyLabelCount> kLabelIds{
    498, 491, 499, 592, 497, 1453, 501, 492, 493, 494, 495, 503, 502, 504, 598};

} // namespace

std::span<const TopographyStripSpec> TopographyStrips() {
    return kStrips;
}

std::span<const TopographyPopupSpec> TopographyPopups() {
    return kPopups;
}

// Gives null for a button without an entry, such as kColor, so the result has to be checked before
// use.
const TopographyPopupSpec* FindTopographyPopup(std::int32_t button) {
    for (const TopographyPopupSpec& popup : kPopups)
        if (popup.button == button)
            return &popup;
    return nullptr;
}

std::span<const std::uint32_t> TopographyProfileColors() {
    return kColors;
}

std::int32_t ProfileDistanceAt(int position) {
    const int last = int(kDistanceSteps.size()) - 1;
    // Clamping keeps the index inside the table: position -3 gives 1, position 12 gives 20 and
    // position 99 gives 50.
    return kDistanceSteps[std::size_t(std::clamp(position, 0, last))];
}

int ProfileDistancePosition(double value) {
    const int last = int(kDistanceSteps.size()) - 1;
    // Compares with the midpoint between neighbouring steps, and a tie goes to the smaller one: 11
    // equals (10 + 12) / 2 and gives position 9, while 18 is past 17.5 and gives position 12, the
    // step 20. Dividing by 2.0 keeps midpoints such as 1.5. The loop ends before the last step
    // because it reads p + 1; values above 45 fall through to position 16, and zero or less gives
    // position 0.
    for (int p = 0; p < last; ++p)
        if (value <= (kDistanceSteps[std::size_t(p)] + kDistanceSteps[std::size_t(p) + 1]) / 2.0)
            return p;
    return last;
}

std::int32_t TopographyLabelId(TopographyLabel label) {
    // The enumerator's value is used directly as the index, so it must be one of the fifteen
    // labels.
    return kLabelIds[std::size_t(label)];
}

} // namespace ostra
