/*
 * Turns the controller's running counters into finished and started points and passes them to the
 * container, the evaluation and the views. Run connects, poll prepares point 0 and loops over
 * Tick, and the closing steps then release the evaluation and the connection. m_last ties these
 * together: it is the point being measured, and the points before it have already been handed on.
 * Prepare must have linked the operation before the thread starts, because Run gives up at once
 * when a link is missing.
 */
#include <data-server/correlation/jobs/measure/fcs_measure_operation.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <new>
#include <span>
#include <utility>

namespace ostra {

namespace {

constexpr ErrorCodeWord kInvalidThreadInfo = 0x70E4; // the report adds the category
constexpr ErrorCodeWord kLightTooHigh = 0x805A;
constexpr ErrorCodeWord kApdTooHot = 0x8061;
constexpr ErrorCodeWord kNoHardwareForDisplay = StringId::kFcsNoHardwareForMeasureDisplay;
constexpr std::uint32_t kTimeLeftText = 787;

// A whole time above this many seconds is no count of the controller's but a broken value.
constexpr double kMaxSecondsLeft = 1.0e9;

std::int32_t clampCounter(std::int32_t value, std::int32_t count) {
    // The inner max keeps the upper bound at 0 or more, as std::clamp is undefined when its bounds
    // are reversed.
    return std::clamp(value, 0, std::max(count - 1, 0));
}

} // namespace

std::string FormatTimeLeft(double seconds) {
    if (!std::isfinite(seconds) || seconds < 1.0 || seconds > kMaxSecondsLeft)
        return {};
    // The range test above makes this conversion defined. 3725.9 becomes 3725 and gives 01:02:05;
    // the largest accepted value gives 277777:46:40, which still fits the buffer.
    const auto s = static_cast<long>(seconds);
    char clock[32];
    (void)std::snprintf(clock, sizeof clock, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    const char* prefix = FindResourceText(kTimeLeftText);
    return std::string(prefix ? prefix : "") + clock;
}

double ClampProgressFraction(double fraction) {
    if (!std::isfinite(fraction) && fraction > 0.0)
        return 1.0;
    // Written as a negation so that NaN, for which each comparison is false, ends as 0 together
    // with negative values.
    if (!(fraction > 0.0))
        return 0.0;
    return std::min(fraction, 1.0);
}

CFcsMeasureOperation::CFcsMeasureOperation() {
    SetBusy(true);
    SetNotifyViews(false);
    SetStatusTextId(kStatusMeasureRunning);
}

CFcsMeasureOperation::~CFcsMeasureOperation() = default;

bool CFcsMeasureOperation::Prepare(Links links, const FcsMeasureDimensions& dimensions) {
    // Dimensions below 1 are refused because the index arithmetic divides by them; the data set is
    // an index and may be 0. A refused call leaves the earlier links and dimensions in place.
    if (!links.controller || !links.points || !links.evaluation || !links.views ||
        dimensions.positions < 1 || dimensions.kinetics < 1 || dimensions.repeats < 1 ||
        dimensions.correlations < 1 || dimensions.dataSet < 0)
        return ReportInternalError(kInvalidThreadInfo);
    {
        // GetEvaluation may read the links from another thread.
        std::lock_guard guard(Lock());
        m_links = std::move(links);
    }
    m_dims = dimensions;
    ResetProgress(1.0);
    return true;
}

std::int32_t CFcsMeasureOperation::pointCount() const {
    return m_dims.positions * m_dims.kinetics * m_dims.repeats;
}

// With 2 positions, 3 kinetics steps and 4 repeats, position 1 and counter 6 give (1 * 3 + 1) * 4
// + 2 = 18. Counters out of range are moved to the nearest valid one, so a counter of 99 counts as
// 11.
std::int32_t CFcsMeasureOperation::PointIndexOf(std::int32_t position,
                                                std::int32_t repeatCounter) const {
    const std::int32_t p = clampCounter(position, m_dims.positions);
    const std::int32_t h = clampCounter(repeatCounter, m_dims.kinetics * m_dims.repeats);
    return (p * m_dims.kinetics + h / m_dims.repeats) * m_dims.repeats + h % m_dims.repeats;
}

// The inverse of PointIndexOf: with 3 kinetics steps and 4 repeats, index 18 gives repeat 2,
// kinetics step 1 and position 1. The correlation is only passed through; -1 stands for the point
// as a whole.
FcsItem CFcsMeasureOperation::pointAt(std::int32_t index, std::int32_t correlation) const {
    const std::int32_t r = index % m_dims.repeats;
    const std::int32_t k = (index / m_dims.repeats) % m_dims.kinetics;
    const std::int32_t p = index / (m_dims.repeats * m_dims.kinetics);
    return {p, k, r, correlation, m_dims.dataSet};
}

bool CFcsMeasureOperation::finishItem(const FcsItem& item) {
    // The state is set first, so the evaluation does not receive a curve still marked as being
    // measured.
    if (!m_links.points->SetPointState(item, 2) || !m_links.evaluation->Enqueue(item))
        return false;
    // Repeats of one kinetics step follow each other, so at the last one all its curves are
    // already queued and the average, marked by repeat -1, can follow. A single repeat has no
    // average.
    if (m_dims.repeats > 1 && item.repeat == m_dims.repeats - 1) {
        FcsItem average = item;
        average.repeat = -1;
        if (!m_links.evaluation->Enqueue(average) || !Items().Push(average))
            return false;
    }
    return true;
}

bool CFcsMeasureOperation::collectPoints(std::int32_t first, std::int32_t last) {
    // Clearing keeps the capacity, so later ticks seldom allocate.
    m_points.clear();
    const FcsItem start = pointAt(first, -1);
    std::int32_t p = start.position, k = start.kinetics, r = start.repeat;
    const std::int32_t correlations = m_dims.correlations, dataSet = m_dims.dataSet;
    try {
        for (std::int32_t q = first; q <= last; ++q) {
            // Each item is made where it is kept, field by field, and handed on only once all
            // are made: an item stored and read back at once would wait for the store to drain.
            for (std::int32_t j = 0; j < correlations; ++j) {
                FcsItem& item = m_points.emplace_back();
                item.position = p;
                item.kinetics = k;
                item.repeat = r;
                item.correlation = j;
                item.dataSet = dataSet;
            }
            // The next point without a division: repeats first, then kinetics, then positions.
            if (++r == m_dims.repeats) {
                r = 0;
                if (++k == m_dims.kinetics) {
                    k = 0;
                    ++p;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        // Callers hand items on only after a true result, so running out of memory here leaves no
        // range half recorded.
        return false;
    }
    return true;
}

bool CFcsMeasureOperation::finishPoints(std::int32_t first, std::int32_t last) {
    if (first > last)
        return true;
    if (!collectPoints(first, last))
        return false;
    for (const FcsItem& item : m_points)
        if (!finishItem(item))
            return false;
    return true;
}

bool CFcsMeasureOperation::advancePoints(std::int32_t first, std::int32_t last) {
    // The usual tick stays within one point and has nothing to record.
    if (first >= last)
        return true;
    // The items of `first` .. `last`: all but the last point's are finished, all but the first
    // point's started.
    if (!collectPoints(first, last))
        return false;
    // With 2 correlations, points 4 to 6 give six items: the first four finish points 4 and 5, and
    // the last four start points 5 and 6.
    const std::span<const FcsItem> items(m_points);
    const auto correlations = static_cast<std::size_t>(m_dims.correlations);
    for (const FcsItem& item : items.first(items.size() - correlations))
        if (!finishItem(item))
            return false;
    // Under one lock of the queue, so a tick costs in proportion to the points it records.
    return Items().Push(items.subspan(correlations));
}

// Point 0 is started here because advancePoints starts only the points after its first one.
bool CFcsMeasureOperation::prepareFirstPoint() {
    for (std::int32_t j = 0; j < m_dims.correlations; ++j) {
        const FcsItem item = pointAt(0, j);
        if (!m_links.points->SetPointState(item, 1))
            return ReportInternalError(kInvalidThreadInfo);
        if (!Items().Push(item) || !m_links.points->SetPointMeasureDate(item))
            return ReportLowMemory();
    }
    m_last = 0;
    return true;
}

// The progress counts whole points plus the part of the current one: with 24 points, index 18 and
// a fraction of 0.5 give 18.5 / 24, about 0.77. A false result makes loop throw, and poll then
// reports and stops the controller.
bool CFcsMeasureOperation::Tick() {
    IFcsMeasurePollController& controller = *m_links.controller;
    std::int32_t p = 0;
    std::int32_t h = 0;
    const double f = ClampProgressFraction(controller.GetMeasureProgress(p, h));
    controller.ActualizeBuffers();
    // A counter that goes back would hand finished points to the evaluation twice.
    const std::int32_t i = std::max(PointIndexOf(p, h), m_last);
    const FcsItem current = pointAt(i, -1);
    // Only the point now being measured gets state 1; points passed over since the last tick go
    // straight to finished in advancePoints.
    if (i != m_last) {
        FcsItem item = current;
        for (std::int32_t j = 0; j < m_dims.correlations; ++j) {
            item.correlation = j;
            if (!m_links.points->SetPointState(item, 1) ||
                !m_links.points->SetPointMeasureDate(item))
                return false;
        }
    }
    if (!advancePoints(m_last, i))
        return false;
    // Set after the push, so the views find the current point already among the items.
    Items().SetCurrent(current);
    m_last = i;
    // Only this thread writes the progress (its step is 1): move it to the new value.
    AdvanceProgressBy((i + f) / pointCount() - GetProgress());
    SetStatusText(FormatTimeLeft(controller.GetTimeLeft()));
    m_links.views->NotifyActiveView(this);
    return true;
}

void CFcsMeasureOperation::stopController() {
    m_links.controller->StopMeasure();
    m_links.controller->ActualizeBuffers();
}

CFcsMeasureOperation::LoopEnd CFcsMeasureOperation::loop() {
    IFcsMeasurePollController& controller = *m_links.controller;
    for (;;) {
        // A wait of 0 only tests for the request. It comes first, so a stop wins over the other
        // ways to end.
        if (WaitForStopRequest(0)) {
            stopController();
            return LoopEnd::Aborted;
        }
        if (!controller.IsMeasureRunning()) {
            controller.ActualizeBuffers();
            controller.StopMeasure();
            return LoopEnd::Normal;
        }
        const std::int32_t state = controller.GetMeasureState();
        if (state == kStateOverload || state == kStateOverTemperature) {
            // The controller is stopped before the report, so the time a report takes does not
            // prolong the overload.
            stopController();
            ReportSystemResourceError(state == kStateOverload ? kLightTooHigh : kApdTooHot);
            return LoopEnd::Aborted;
        }
        // The sleep of the tick; a stop arriving meanwhile is seen at the next tick.
        (void)WaitForStopRequest(m_pollIntervalMs);
        // An exception takes the failure past the closing read in poll to its handler.
        if (!Tick())
            throw std::bad_alloc();
    }
}

std::uint32_t CFcsMeasureOperation::Run() {
    if (!m_links.controller || !m_links.points || !m_links.evaluation || !m_links.views) {
        ReportInternalError(kInvalidThreadInfo);
        return kExitAborted;
    }
    // Stays this way when no connection is made; the closing steps below run all the same.
    std::uint32_t exitCode = kExitAborted;
    if (!m_links.controller->Connect()) {
        ReportSystemResourceError(kNoHardwareForDisplay);
    } else {
        exitCode = poll();
    }
    // Also after an error: an evaluation waiting for more would never end.
    m_links.evaluation->SetInputComplete();
    m_links.views->NotifyActiveView(this);
    {
        // GetEvaluation copies this pointer on other threads, so it is dropped under the lock; a
        // copy taken earlier stays valid.
        std::lock_guard guard(Lock());
        m_links.evaluation.reset();
    }
    m_links.views->PostScanStopped();
    m_links.views->NotifyActiveView(nullptr);
    // Last, and on this thread, because the connection belongs to it.
    m_links.controller->Disconnect();
    return exitCode;
}

std::uint32_t CFcsMeasureOperation::poll() {
    try {
        if (!prepareFirstPoint()) {
            stopController();
            return kExitAborted;
        }
        const LoopEnd end = loop();
        // The counters may have moved since the last tick, so they are read once more.
        std::int32_t p = 0;
        std::int32_t h = 0;
        (void)m_links.controller->GetMeasureProgress(p, h);
        m_links.controller->ActualizeBuffers();
        // A failed read gives 0, and the maximum then keeps the last point seen.
        const std::int32_t i = std::max(PointIndexOf(p, h), m_last);
        // The range includes the point still being measured, so its curves reach the evaluation
        // after an abort too.
        if (!finishPoints(m_last, i))
            throw std::bad_alloc();
        m_last = i;
        return end == LoopEnd::Normal ? kExitNormal : kExitAborted;
    } catch (...) {
        // Whatever was thrown is reported as low memory and does not leave the thread; the
        // controller is stopped because the loop may have ended without doing so.
        ReportLowMemory();
        stopController();
        return kExitAborted;
    }
}

// Null once Run has let the evaluation go, so callers must test the result; the returned copy
// keeps the evaluation alive while they use it.
std::shared_ptr<IFcsMeasureEvaluation> CFcsMeasureOperation::GetEvaluation() {
    std::lock_guard guard(Lock());
    return m_links.evaluation;
}

} // namespace ostra
