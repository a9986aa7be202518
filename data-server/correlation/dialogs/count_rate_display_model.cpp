// Settings, texts, bars, configuration and layout of the count-rate display.
#include <data-server/correlation/dialogs/count_rate_display_model.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ostra {
namespace {

// Turns profile settings, measured values and window sizes into what the count-rate display shows
// and how its controller is switched. No function keeps state between calls: data arrives in the
// arguments or from the profile section. The polling worker takes its switch lists and averaging
// time from here. CrossPanelShown and CountRateConfiguration test the same condition, type 1 with
// both channels, and must stay in step, or the worker would read a cross-correlation that was
// never switched on.
constexpr const char* kStartKeys[kCountRatePanels] = {"IndexStartCh1", "IndexStartCh2",
                                                      "IndexStartCh3"};
constexpr const char* kEndKeys[kCountRatePanels] = {"IndexEndCh1", "IndexEndCh2", "IndexEndCh3"};
// Negative on purpose: PlaceCountRateWindow takes a negative value to mean that no placement is
// stored.
constexpr std::int32_t kPlacementDefault = -30000;
constexpr int kMargin = 10;

std::string Printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Left edge, top edge, width and height; the right and bottom edges are exclusive.
QRect Box(int left, int top, int right, int bottom) {
    // Edges that cross give a size of 0 instead of a negative one, so a window too small for its
    // controls yields empty rectangles.
    return QRect(QPoint(left, top), QSize(std::max(0, right - left), std::max(0, bottom - top)));
}
int RightOf(const QRect& r) {
    // QRect::right() is x + width - 1 for historical reasons, so the exclusive edge is computed
    // here.
    return r.x() + r.width();
}
int BottomOf(const QRect& r) {
    return r.y() + r.height();
}

// Stacks a panel from the bottom up: strip, then the spins with the bar between them, then the
// value in what remains. With the default sizes, a panel at (10, 10) of 400 x 200 gets its strip
// at y 187 to 209, spins and bar from y 165, the bar at x 47 to 373 and the value at y 40 to 155.
CountRatePanelLayout PanelLayout(const QRect& panel, const CountRateControlSizes& sizes) {
    CountRatePanelLayout p;
    p.panel = panel;
    const int left = panel.x() + kMargin;
    const int right = RightOf(panel) - kMargin;
    const int stripBottom = BottomOf(panel) - 1;
    p.strip = Box(left, stripBottom - sizes.stripHeight, right, stripBottom);
    const int spinTop = p.strip.y() - sizes.spin.height();
    p.leftSpin = QRect(QPoint(left, spinTop), sizes.spin);
    p.rightSpin = QRect(QPoint(right - sizes.spin.width(), spinTop), sizes.spin);
    p.bar = Box(RightOf(p.leftSpin) + kMargin, spinTop, p.rightSpin.x() - kMargin, p.strip.y());
    p.value = Box(left, panel.y() + 30, right, p.bar.y() - kMargin);
    return p;
}

} // namespace

void ReadCountRateDisplaySettings(CountRateDisplaySettings& s) {
    const char* section = kCountRateDisplaySection;
    for (int i = 0; i < kCountRatePanels; ++i) {
        const auto k = static_cast<std::size_t>(i);
        s.indexStart[k] = GetProfileLong(section, kStartKeys[i], s.indexStart[k], 0, 6);
        s.indexEnd[k] = GetProfileLong(section, kEndKeys[i], s.indexEnd[k], 7, 7);
    }
    s.unit = GetProfileLong(section, "Unit", s.unit, 0, 1);
    s.average = GetProfileLong(section, "Average", s.average, 0, 2);
    s.type = GetProfileLong(section, "Type", s.type, 0, 2);
}

double CountRateAverageSeconds(std::int32_t average) {
    static constexpr double kSeconds[] = {0.0, 1.0, 3.0, 10.0};
    // An index outside 0 to 3 gives 0 s instead of reading past the table.
    return average >= 0 && average < 4 ? kSeconds[average] : 0.0;
}

std::string FormatCountRateValue(std::int32_t type, std::int32_t unit, double v) {
    // Comes before the choice of format because the worker marks a missing value with NaN,
    // whatever the type.
    if (!std::isfinite(v) || v < 0.0)
        return "-";
    if (type == kDisplayCorrelation)
        return Printed("%.3lf", v);
    if (unit == kUnitHz)
        return Printed("%.0lf", v);
    // The limits are compared with the value before it is scaled to kHz: 2500 falls below 10000,
    // takes two decimals and prints as "2.50"; 12345 prints as "12.3".
    const char* format = v < 1000.0     ? "%.3lf"
                         : v < 10000.0  ? "%.2lf"
                         : v < 100000.0 ? "%.1lf"
                                        : "%.0lf";
    return Printed(format, v * 0.001);
}

double DecadeFill(double v, std::int32_t decade) {
    if (!std::isfinite(v) || v <= 0.0)
        return 0.0;
    if (v > std::pow(10.0, decade + 1))
        return 1.0;
    if (v < std::pow(10.0, decade))
        return 0.0;
    // For example, 500 in decade 2 gives 2.699 - 2 = 0.699. The clamp absorbs rounding at the
    // decade's edges.
    return std::clamp(std::log10(v) - decade, 0.0, 1.0);
}

std::uint32_t DecadeColour(std::int32_t decade) {
    static constexpr std::uint32_t kColours[] = {0x2FEF00, 0x5FDF00, 0x8FCF00, 0xBFBF00,
                                                 0xCF8F00, 0xDF5F00, 0xEF2F00};
    return kColours[std::clamp(decade, 0, 6)];
}

const char* DecadeLabel(std::int32_t index) {
    static constexpr const char* kLabels[] = {"1", "10", "100", "1k", "10k", "100k", "1M", "10M"};
    return index >= 0 && index <= kLastDecade ? kLabels[index] : "";
}

bool AfterStartIndexChanged(std::int32_t& start, std::int32_t& end) {
    if (start < end)
        return false;
    // Start 5 with end 3 gives end 6. At start 7 the end cannot go higher, so the next line pulls
    // the start back to 6 and start < end still holds.
    end = std::min(start + 1, kLastDecade);
    start = std::min(start, end - 1);
    return true;
}

bool AfterEndIndexChanged(std::int32_t& start, std::int32_t& end) {
    if (end > start)
        return false;
    // End 3 with start 5 gives start 2. At end 0 the start stops at 0 and the next line raises the
    // end to 1.
    start = std::max(end - 1, 0);
    end = std::max(end, start + 1);
    return true;
}

std::vector<DisplaySwitch> CountRateConfiguration(std::int32_t type, bool channel1, bool channel2) {
    const bool shown[2] = {channel1, channel2};
    const bool both = channel1 && channel2;
    std::vector<DisplaySwitch> calls;
    const std::int32_t kinds[3] = {kSwitchCountRate, kSwitchCorrelation, kSwitchCountsPerMolecule};
    // The display types and the switch kinds number differently: type 2 is kind 3, since kind 2 is
    // the cross-correlation. The table maps them, and the clamp keeps an odd type inside it.
    const std::int32_t own = kinds[std::clamp(type, 0, 2)];
    for (std::int32_t c = 0; c < 2; ++c)
        if (shown[c])
            calls.push_back({own, c, true});
    if (type == kDisplayCorrelation && both)
        calls.push_back({kSwitchCrossCorrelation, 0, true});
    for (std::int32_t c = 0; c < 2; ++c)
        if (!shown[c])
            calls.push_back({own, c, false});
    if (!(type == kDisplayCorrelation && both))
        calls.push_back({kSwitchCrossCorrelation, 0, false});
    // The cross-correlation is not in kinds because it was handled above. Each result thus has
    // seven entries: two of the own kind, one cross-correlation and four of the other kinds.
    for (const std::int32_t kind : kinds) {
        if (kind == own)
            continue;
        for (std::int32_t c = 0; c < 2; ++c)
            calls.push_back({kind, c, false});
    }
    return calls;
}

std::vector<DisplaySwitch> CountRateDisplaysOff() {
    return {{kSwitchCountRate, 0, false},        {kSwitchCountRate, 1, false},
            {kSwitchCorrelation, 0, false},      {kSwitchCorrelation, 1, false},
            {kSwitchCrossCorrelation, 0, false}, {kSwitchCountsPerMolecule, 0, false},
            {kSwitchCountsPerMolecule, 1, false}};
}

bool CrossPanelShown(std::int32_t type, bool channel1, bool channel2) {
    return type == kDisplayCorrelation && channel1 && channel2;
}

StoredWindowPlacement ReadCountRateWindowPlacement() {
    const char* s = kCountRateDisplaySection;
    StoredWindowPlacement p;
    p.centerX = GetProfileLong(s, "WindowCenterX", kPlacementDefault, -100000, 100000);
    p.centerY = GetProfileLong(s, "WindowCenterY", kPlacementDefault, -100000, 100000);
    p.sizeX = GetProfileLong(s, "WindowSizeX", kPlacementDefault, -100000, 100000);
    p.sizeY = GetProfileLong(s, "WindowSizeY", kPlacementDefault, -100000, 100000);
    return p;
}

void WriteCountRateWindowPlacement(const QRect& frame) {
    const char* s = kCountRateDisplaySection;
    (void)WriteProfileLong(s, "WindowSizeX", frame.width());
    (void)WriteProfileLong(s, "WindowSizeY", frame.height());
    (void)WriteProfileLong(s, "WindowCenterX", frame.x() + frame.width() / 2);
    (void)WriteProfileLong(s, "WindowCenterY", frame.y() + frame.height() / 2);
}

QRect PlaceCountRateWindow(const StoredWindowPlacement& stored, const QRect& current,
                           const QRect& desktop) {
    const bool usable =
        stored.centerX >= 0 && stored.centerY >= 0 && stored.sizeX >= 0 && stored.sizeY >= 0;
    int cx = current.x() + current.width() / 2;
    int cy = current.y() + current.height() / 2;
    int w = current.width();
    int h = current.height();
    if (usable) {
        cx = stored.centerX;
        cy = stored.centerY;
        w = stored.sizeX;
        h = stored.sizeY;
    }
    // The minimum is applied before the corner is computed, so a window that has to grow does so
    // evenly around its centre.
    w = std::max(w, kMinimumCountRateWidth);
    h = std::max(h, kMinimumCountRateHeight);
    int left = cx - w / 2;
    int top = cy - h / 2;
    if (left + w > RightOf(desktop))
        left = RightOf(desktop) - w;
    // The left edge is tested after the right one, so it wins when the window is wider than the
    // desktop: width 440 on a desktop from 0 to 400 first gives left -40, then 0. The top edge
    // wins over the bottom in the same way.
    if (left < desktop.x())
        left = desktop.x();
    if (top + h > BottomOf(desktop))
        top = BottomOf(desktop) - h;
    if (top < desktop.y())
        top = desktop.y();
    return QRect(left, top, w, h);
}

CountRateLayout ComputeCountRateLayout(const QSize& client, const CountRateControlSizes& sizes,
                                       bool channel1, bool channel2, bool cross) {
    CountRateLayout out;
    out.close = QRect(QPoint(client.width() - kMargin - sizes.close.width(), kMargin), sizes.close);
    const int barBottom = client.height() - kMargin;
    out.bottomBar =
        Box(kMargin, barBottom - sizes.bottomBarHeight, out.close.x() - kMargin, barBottom);
    const int middle = out.bottomBar.y() + out.bottomBar.height() / 2;
    out.firstRowBottom = middle - 5;
    out.secondRowTop = middle + 5;
    // The area ends where the bottom bar ends, left of the close button, so no panel runs under
    // that button.
    const QRect area = Box(kMargin, kMargin, RightOf(out.bottomBar), out.bottomBar.y() - kMargin);
    std::vector<int> panels;
    if (channel1)
        panels.push_back(0);
    if (channel2)
        panels.push_back(1);
    if (cross && channel1 && channel2)
        panels.push_back(kCrossPanel);
    const int count = static_cast<int>(panels.size());
    if (count == 0)
        return out;
    const int gaps = (count - 1) * kMargin;
    // Integer division leaves spare pixels below the last panel: height 400 with three panels
    // gives (400 - 20) / 3 = 126 and 2 over.
    const int height = (area.height() - gaps) / count;
    for (int i = 0; i < count; ++i) {
        const int top = area.y() + i * (height + kMargin);
        const QRect panel = Box(area.x(), top, RightOf(area), top + height);
        // Stored by panel number, not by row: with only channel 2 shown, the first row goes to
        // panels[1] and the others stay empty, which means hidden.
        out.panels[static_cast<std::size_t>(panels[static_cast<std::size_t>(i)])] =
            PanelLayout(panel, sizes);
    }
    return out;
}

} // namespace ostra
