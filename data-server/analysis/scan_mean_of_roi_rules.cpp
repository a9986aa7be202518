/*
 * Works out which regions of a scan are shown, which data plane holds each, and which stretch of
 * time the charts cover. The region functions rest on the enabled and used flags of a ScanRoiSet,
 * where a set without any enabled element counts as one region. The window functions first ask
 * ScanWindowAtEnd whether the old window showed the newest data; if so the window follows the
 * data, otherwise it tends to stay where the user left it. The scroll bar functions translate
 * between such a window and a bar position. Nothing is stored between calls.
 */
#include <data-server/analysis/scan_mean_of_roi_rules.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr double kLeastRange = 0.001;
constexpr std::int32_t kLeastCycles = 2;
constexpr double kEndTolerance = 0.001;
constexpr std::int32_t kScrollSteps = 10000;

bool ScanMeanOfRoiRulesFlag(const std::vector<bool>& flags, std::int32_t j) {
    return j >= 0 && std::size_t(j) < flags.size() && flags[std::size_t(j)];
}

bool AnyEnabled(const ScanRoiSet& set) {
    return std::find(set.enabled.begin(), set.enabled.end(), true) != set.enabled.end();
}

std::int32_t Cycles(const ScanAbscissaSettings& s) {
    // At least two cycles are used, whatever the setting says.
    return std::max(s.cycles, kLeastCycles);
}

std::int32_t Count(const std::vector<double>& times) {
    return std::int32_t(times.size());
}

double ScanMeanOfRoiRulesAt(const std::vector<double>& times, std::int32_t i) {
    // Indices beyond either end give the first or last stamp. The list must not be empty, as the
    // upper bound of the clamp would then be -1, below the lower one.
    return times[std::size_t(std::clamp<std::int32_t>(i, 0, Count(times) - 1))];
}

// The first index whose time lies at or after `from` (after `from` − 0.001 when `tolerant`); the
// count when none does.
std::int32_t FirstAtOrAfter(const std::vector<double>& times, double from, bool tolerant) {
    for (std::int32_t i = 0; i < Count(times); ++i)
        if (tolerant ? times[std::size_t(i)] > from - kEndTolerance : times[std::size_t(i)] >= from)
            return i;
    return Count(times);
}

ScanTimeWindow RangeWindow(const ScanAbscissaSettings& s, const std::vector<double>& times,
                           bool atEnd, const std::optional<ScanOldWindow>& old) {
    const double first = times.front(), last = times.back(), r = s.range;
    // At the end the window closes on the last stamp: with stamps 0 to 100 and a range of 30 it is
    // 70 to 100. While the data is shorter than the range, it starts at the first stamp and leaves
    // room to the right.
    if (atEnd)
        return last - r <= first ? ScanTimeWindow{first, first + r}
                                 : ScanTimeWindow{last - r, last};
    // A window away from the end keeps its start and takes the current range, unless its old end
    // lies past the last stamp; then it is pulled back to close there.
    if (old) {
        if (old->window.end > last)
            return last - r < 0 ? ScanTimeWindow{0, r} : ScanTimeWindow{last - r, last};
        return {old->window.start, old->window.start + r};
    }
    return {0, r};
}

} // namespace

// With regions in use this is the length of the whole element list, not the number enabled, so
// that it can bound loops over element indices.
std::int32_t ScanRoiSet::Count() const {
    if (useRois)
        return AnyEnabled(*this) ? std::int32_t(enabled.size()) : 1;
    return hasPlanes ? 1 : 0;
}

bool ScanRoiSet::IsAvailable(std::int32_t j) const {
    if (!useRois)
        return hasPlanes;
    return !AnyEnabled(*this) || ScanMeanOfRoiRulesFlag(enabled, j);
}

// Once an element is enabled it must also be marked as used; when `used` is not set, no enabled
// element is plotted.
bool ScanRoiSet::IsPlotted(std::int32_t j) const {
    if (!useRois)
        return hasPlanes;
    if (!AnyEnabled(*this))
        return true;
    return ScanMeanOfRoiRulesFlag(enabled, j) && used && ScanMeanOfRoiRulesFlag(*used, j);
}

// Planes exist only for enabled elements, so an element's plane is the number of enabled ones
// before it: with enabled 1,0,1 element 2 lies in plane 1. The clamp keeps the iterator inside the
// list.
std::int32_t ScanRoiSet::Plane(std::int32_t j) const {
    if (!useRois)
        return hasPlanes ? j : 0;
    const auto end =
        enabled.begin() + std::clamp<std::ptrdiff_t>(j, 0, std::ptrdiff_t(enabled.size()));
    return std::int32_t(std::count(enabled.begin(), end, true));
}

std::int32_t ScanRoiSet::CountAvailable() const {
    std::int32_t n = 0;
    for (std::int32_t j = 0; j < Count(); ++j)
        n += IsAvailable(j) ? 1 : 0;
    return n;
}

std::int32_t ScanRoiSet::CountPlotted() const {
    std::int32_t n = 0;
    for (std::int32_t j = 0; j < Count(); ++j)
        n += IsPlotted(j) ? 1 : 0;
    return n;
}

std::optional<std::int32_t> ScanRoiSet::AvailableAt(std::int32_t m) const {
    // `seen` advances only for available elements, because the left side of the condition is
    // tested first. With enabled 0,1,1 and m = 1 the result is 2; a negative m matches nothing.
    for (std::int32_t j = 0, seen = 0; j < Count(); ++j)
        if (IsAvailable(j) && seen++ == m)
            return j;
    return std::nullopt;
}

// The result is at least 1, so a display without channels or planes still has a diagram.
std::int32_t ScanMeanOfRoiDiagramCount(std::optional<ScanMeanOfRoiArrangement> arrangement,
                                       std::int32_t channels, std::int32_t planes) {
    if (!arrangement)
        return 1;
    switch (*arrangement) {
    case ScanMeanOfRoiArrangement::AllInOne:
        return 1;
    case ScanMeanOfRoiArrangement::PerChannel:
        return std::max(channels, 1);
    case ScanMeanOfRoiArrangement::PerRegion:
        return std::max(planes, 1);
    }
    return 1;
}

bool ScanWindowAtEnd(const ScanAbscissaSettings& s, const std::vector<double>& times,
                     const std::optional<ScanOldWindow>& old) {
    if (!old || !old->largestX)
        return false;
    const double w1 = old->window.end;
    switch (s.mode) {
    case ScanAbscissa::TimeRange:
        // Half a range of slack counts as being at the end: with a largest X of 100 and a range of
        // 30, any window end from 85 on does.
        return *old->largestX - s.range / 2 <= w1;
    case ScanAbscissa::Cycles: {
        const std::int32_t c = Cycles(s), t = Count(times);
        // The same slack in time points: with 20 stamps and 6 cycles the window must reach stamp
        // 16. When the cycles cover all stamps there is no end to follow.
        return c < t && ScanMeanOfRoiRulesAt(times, t - c / 2 - 1) <= w1;
    }
    case ScanAbscissa::Automatic:
        break;
    }
    return *old->largestX - kEndTolerance <= w1;
}

ScanTimeWindow ScanRebuiltWindow(const ScanAbscissaSettings& s, const std::vector<double>& times,
                                 const std::optional<ScanOldWindow>& old) {
    const double first = times.front(), last = times.back();
    const bool atEnd = ScanWindowAtEnd(s, times, old);
    switch (s.mode) {
    case ScanAbscissa::TimeRange:
        return RangeWindow(s, times, atEnd, old);
    case ScanAbscissa::Cycles: {
        const std::int32_t c = Cycles(s), t = Count(times);
        if (c >= t)
            return {first, last};
        // From index t - c - 1 to the last stamp the window spans c intervals: 20 stamps and 6
        // cycles give stamps 13 to 19.
        if (atEnd)
            return {ScanMeanOfRoiRulesAt(times, t - c - 1), last};
        if (old)
            return old->window;
        return {0, ScanMeanOfRoiRulesAt(times, c)};
    }
    case ScanAbscissa::Automatic:
        break;
    }
    return {first, last};
}

// Unlike ScanRebuiltWindow, the cycles mode gives a window away from the end a new width here, so
// a changed cycle count takes effect at once.
ScanTimeWindow ScanAppliedWindow(const ScanAbscissaSettings& s, const std::vector<double>& times,
                                 const ScanOldWindow& current) {
    const double first = times.front(), last = times.back();
    const bool atEnd = ScanWindowAtEnd(s, times, current);
    switch (s.mode) {
    case ScanAbscissa::TimeRange:
        return RangeWindow(s, times, atEnd, current);
    case ScanAbscissa::Cycles: {
        const std::int32_t c = Cycles(s), t = Count(times);
        if (c >= t)
            return {first, last};
        if (atEnd)
            return {ScanMeanOfRoiRulesAt(times, t - c - 1), last};
        // The tolerance lets a window start that lies marginally after a stamp still find that
        // stamp. With 20 stamps and 6 cycles a start at stamp 5 gives 5 to 11, while one at 15 has
        // too few stamps left and gives 13 to 19.
        const std::int32_t i = FirstAtOrAfter(times, current.window.start, true);
        if (i + c < t)
            return {ScanMeanOfRoiRulesAt(times, i), ScanMeanOfRoiRulesAt(times, i + c)};
        return {ScanMeanOfRoiRulesAt(times, t - c - 1), last};
    }
    case ScanAbscissa::Automatic:
        break;
    }
    return {first, last};
}

std::optional<ScanScrollBar> ScanTimeScrollBar(const ScanAbscissaSettings& s,
                                               const std::vector<double>& times,
                                               std::optional<double> windowStart, bool lastPane) {
    if (!lastPane || s.mode == ScanAbscissa::Automatic)
        return std::nullopt;
    const std::int32_t t = Count(times);
    if (s.mode == ScanAbscissa::TimeRange) {
        const double range = std::max(s.range, kLeastRange);
        const double extent = t > 0 ? times.back() - times.front() : 0.0;
        // No bar is needed when everything fits. Past this point the extent is above zero, so the
        // divisions below are valid.
        if (extent <= range)
            return std::nullopt;
        // With a range of 30 in an extent of 120 the range takes 2500 of the 10000 steps, and a
        // window start of 60 becomes 5000.
        return ScanScrollBar{0, kScrollSteps, std::int32_t(range * kScrollSteps / extent),
                             std::int32_t(windowStart.value_or(0.0) * kScrollSteps / extent)};
    }
    const std::int32_t c = Cycles(s);
    if (c >= t)
        return std::nullopt;
    // In cycles mode the bar counts time points, so its position is directly a stamp index.
    return ScanScrollBar{0, t, c, windowStart ? FirstAtOrAfter(times, *windowStart, false) : 0};
}

std::optional<ScanTimeWindow> ScanScrolledWindow(const ScanAbscissaSettings& s,
                                                 const std::vector<double>& times,
                                                 const ScanScrollBar& bar, double smallestX,
                                                 double largestX) {
    const std::int32_t t = Count(times);
    if (s.mode == ScanAbscissa::TimeRange) {
        // Turns the position back into a time: 5000 of 10000 steps over 0 to 120 gives 60. An
        // empty bar span would divide by zero, so it takes the smallest X.
        const double start = bar.maximum > bar.minimum ? (largestX - smallestX) * bar.position /
                                                             double(bar.maximum - bar.minimum)
                                                       : smallestX;
        return ScanTimeWindow{start, start + s.range};
    }
    if (s.mode == ScanAbscissa::Cycles) {
        const std::int32_t i = bar.position, c = Cycles(s);
        const double start = i < t ? ScanMeanOfRoiRulesAt(times, i) : 0.0;
        // Near the end fewer than c intervals remain and the window closes at the last stamp;
        // without stamps it is empty at 0.
        const double end = t < 1       ? start
                           : i + c < t ? ScanMeanOfRoiRulesAt(times, i + c)
                                       : times.back();
        return ScanTimeWindow{start, end};
    }
    return std::nullopt;
}

} // namespace ostra
