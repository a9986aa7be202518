// The count-rate display's model: the settings (scale decades, unit, averaging, display type),
// read from the profile section "CountRateDisplay" and clamped; the value texts and decade
// bars; the scale rules; the controller configuration for a type and the shown channels; the
// window placement and the layout of the panels; and the state shared with its worker thread.
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ostra {

inline constexpr const char* kCountRateDisplaySection = "CountRateDisplay";

// Panels: channel 1, channel 2 and the cross-correlation.
inline constexpr int kCountRatePanels = 3;
inline constexpr int kCrossPanel = 2;
inline constexpr std::int32_t kLastDecade = 7;
inline constexpr int kMinimumCountRateWidth = 440;
inline constexpr int kMinimumCountRateHeight = 480;

enum CountRateDisplayType : std::int32_t {
    kDisplayCountRate = 0,
    kDisplayCorrelation = 1,
    kDisplayCountsPerMolecule = 2,
};
enum CountRateUnit : std::int32_t { kUnitHz = 0, kUnitKiloHz = 1 };

struct CountRateDisplaySettings {
    std::array<std::int32_t, kCountRatePanels> indexStart{0, 0, 0};
    std::array<std::int32_t, kCountRatePanels> indexEnd{kLastDecade, kLastDecade, kLastDecade};
    std::int32_t unit = kUnitKiloHz;
    std::int32_t type = kDisplayCountRate;
    std::int32_t average = 0;
};

// Each key read with the current field as default: "IndexStartCh1..3" 0..6, "IndexEndCh1..3"
// 7..7, "Unit" 0..1, "Average" 0..2, "Type" 0..2.
void ReadCountRateDisplaySettings(CountRateDisplaySettings& settings);

// The averaging time of an Average choice (0, 1, 3 or 10 s).
double CountRateAverageSeconds(std::int32_t average);

// The number of a panel: "%.3lf" for the correlation; for count rates and counts per molecule
// "%.0lf" in Hz, in kHz with 3, 2, 1 or 0 decimals below 1000, 10000, 100000 and above. "-" for
// a value that is not finite or negative.
std::string FormatCountRateValue(std::int32_t type, std::int32_t unit, double value);

// How much of decade d's segment the value fills (0 to 1): 1 above 10^(d+1), 0 below 10^d, in
// between log10(v) - d. 0 for a value that is not finite or not positive.
double DecadeFill(double value, std::int32_t decade);

// The colour of decade d (0..6) as 0xRRGGBB.
std::uint32_t DecadeColour(std::int32_t decade);
// The label of scale index i (0..7): "1" ... "10M".
const char* DecadeLabel(std::int32_t index);

// The scale rules of one panel, after its start or its end was changed: a start not below the
// end moves the end to start + 1 (at most 7); an end not above the start moves the start to
// end - 1 (at least 0). True when the other index changed.
bool AfterStartIndexChanged(std::int32_t& start, std::int32_t& end);
bool AfterEndIndexChanged(std::int32_t& start, std::int32_t& end);

// One Enable... call of the controller.
enum CountRateDisplayKind : std::int32_t {
    kSwitchCountRate = 0,
    kSwitchCorrelation = 1,
    kSwitchCrossCorrelation = 2,
    kSwitchCountsPerMolecule = 3,
};
struct DisplaySwitch {
    std::int32_t kind = kSwitchCountRate;
    std::int32_t channel = 0; // the cross-correlation takes channels 0 and 1
    bool on = false;
    bool operator==(const DisplaySwitch&) const = default;
};

// The calls that configure the controller for a type and the shown channels: the displays
// wanted on, then every other display off.
std::vector<DisplaySwitch> CountRateConfiguration(std::int32_t type, bool channel1, bool channel2);
// The seven displays off, as at the worker's end.
std::vector<DisplaySwitch> CountRateDisplaysOff();

// Whether the cross-correlation panel is shown: type 1 with both channels.
bool CrossPanelShown(std::int32_t type, bool channel1, bool channel2);

// ---- window placement and layout ----

struct StoredWindowPlacement {
    std::int32_t centerX = -30000, centerY = -30000, sizeX = -30000, sizeY = -30000;
};
StoredWindowPlacement ReadCountRateWindowPlacement();
void WriteCountRateWindowPlacement(const QRect& frame);

// The rectangle of the window: the stored one when no value is negative, else `current`; at
// least 440 x 480, centred on the stored (or current) centre and moved back inside the desktop
// (right, left, bottom, top edge, in this order).
QRect PlaceCountRateWindow(const StoredWindowPlacement& stored, const QRect& current,
                           const QRect& desktop);

struct CountRatePanelLayout {
    QRect panel;     // empty: hidden
    QRect strip;     // the scale strip
    QRect leftSpin;  // IndexStart
    QRect rightSpin; // IndexEnd
    QRect bar;
    QRect value;
};

struct CountRateLayout {
    QRect close;
    QRect bottomBar;
    int firstRowBottom = 0; // the first row of the bottom bar ends here
    int secondRowTop = 0;   // the second row starts here
    std::array<CountRatePanelLayout, kCountRatePanels> panels;
};

// Sizes the layout keeps from the controls.
struct CountRateControlSizes {
    QSize close{75, 23};
    int bottomBarHeight = 70;
    QSize spin{17, 22};
    int stripHeight = 22;
    int barHeight = 28;
};

CountRateLayout ComputeCountRateLayout(const QSize& client, const CountRateControlSizes& sizes,
                                       bool channel1, bool channel2, bool cross);

// ---- what the window and its worker share ----

// One cycle's values: NaN where a panel shows no value.
struct CountRateSnapshot {
    std::int32_t type = kDisplayCountRate;
    std::array<bool, kCountRatePanels> shown{};
    std::array<double, kCountRatePanels> value{};
    std::uint64_t cycle = 0; // 0: no cycle yet
};

// Written by the window's thread and read by the worker (the plain flags of the Part), and the
// snapshot under Lock.
struct CCountRateDisplayShared {
    std::atomic<std::int32_t> unit{kUnitKiloHz};
    std::atomic<std::int32_t> average{0};
    std::atomic<std::int32_t> type{kDisplayCountRate};
    std::atomic<std::int32_t> appliedAverage{-1};
    std::atomic<bool> channel1{false};
    std::atomic<bool> channel2{false};

    std::mutex lock; // the Part's Lock: guards snapshot
    CountRateSnapshot snapshot;
};

} // namespace ostra
