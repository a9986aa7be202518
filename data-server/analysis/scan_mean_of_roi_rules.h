// The scan mean-of-regions display's rules apart from its windows: which of the scan's regions
// exist, are available and are plotted and in which plane of the data each lies, how many
// diagram panes the arrangement wants, the time window a diagram shows (automatic, a time range
// or a number of cycles, sliding with the newest time points while it is at the end) and the
// horizontal scroll bar of that window. Curve styles, legends and table titles are the
// mean-of-ROIs display's (mean_of_roi_rules.h), with the available regions in place of the
// enabled ones.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

// The regions of a mean-of-regions scan: with `useRois` the elements of the recording's region
// list (the data hold one plane per enabled element, in element order), else the data's planes
// stand for one region.
struct ScanRoiSet {
    bool useRois = false;
    std::vector<bool> enabled; // one per element of the region list
    bool hasPlanes = false;    // the data container has planes
    // The bar's check boxes, one per element; none without the bar.
    std::optional<std::vector<bool>> used;

    // With regions: the elements when one is enabled, else 1; without: 1 with planes, else 0.
    std::int32_t Count() const;
    bool IsAvailable(std::int32_t j) const;
    bool IsPlotted(std::int32_t j) const;
    // The plane region j's means are stored in.
    std::int32_t Plane(std::int32_t j) const;
    std::int32_t CountAvailable() const;
    std::int32_t CountPlotted() const;
    // The element index of the (m + 1)-th available region; none past the last.
    std::optional<std::int32_t> AvailableAt(std::int32_t m) const;
};

enum class ScanMeanOfRoiArrangement : std::int32_t { AllInOne, PerChannel, PerRegion };

// 1, the data's channels or the data's planes, at least 1; 1 without the bar.
std::int32_t ScanMeanOfRoiDiagramCount(std::optional<ScanMeanOfRoiArrangement> arrangement,
                                       std::int32_t channels, std::int32_t planes);

enum class ScanAbscissa : std::int32_t { Automatic, TimeRange, Cycles };

struct ScanTimeWindow {
    double start = 0;
    double end = 0;
    friend bool operator==(const ScanTimeWindow&, const ScanTimeWindow&) = default;
};

struct ScanAbscissaSettings {
    ScanAbscissa mode = ScanAbscissa::Automatic;
    double range = 10;       // seconds; below 0.001 it is 0.001 for the scroll bar
    std::int32_t cycles = 2; // below 2 it is 2
};

// The diagram's time window before a rebuild: its full X range and its largest X value.
struct ScanOldWindow {
    ScanTimeWindow window;
    std::optional<double> largestX; // none without X values
};

// Whether the old window lies at the end of the data (`times`: the stamps of the time points
// shown); false without an old window or its X values.
bool ScanWindowAtEnd(const ScanAbscissaSettings& settings, const std::vector<double>& times,
                     const std::optional<ScanOldWindow>& old);
// The window of a rebuilt diagram; `times` holds at least one stamp.
ScanTimeWindow ScanRebuiltWindow(const ScanAbscissaSettings& settings,
                                 const std::vector<double>& times,
                                 const std::optional<ScanOldWindow>& old);
// The window after the bar's abscissa mode or values changed, from the current one.
ScanTimeWindow ScanAppliedWindow(const ScanAbscissaSettings& settings,
                                 const std::vector<double>& times, const ScanOldWindow& current);

struct ScanScrollBar {
    std::int32_t minimum = 0, maximum = 0, page = 0, position = 0;
    friend bool operator==(const ScanScrollBar&, const ScanScrollBar&) = default;
};
// The scroll bar of the last pane; none (hidden) in automatic mode, when the data fit the range
// or the cycles, and for the other panes. `windowStart` none without a diagram.
std::optional<ScanScrollBar> ScanTimeScrollBar(const ScanAbscissaSettings& settings,
                                               const std::vector<double>& times,
                                               std::optional<double> windowStart, bool lastPane);
// The window a scroll position shows; none in automatic mode. `smallestX` and `largestX` are the
// diagram's X values' extremes.
std::optional<ScanTimeWindow> ScanScrolledWindow(const ScanAbscissaSettings& settings,
                                                 const std::vector<double>& times,
                                                 const ScanScrollBar& bar, double smallestX,
                                                 double largestX);

} // namespace ostra
