// The scan and system information poller.
#include <data-server/recording/status_poller.h>

namespace ostra {

namespace {

// Polls the hardware and the scan set-up on a worker thread and hands the window only differences.
// Run seeds the shared state with the starting positions and mode, then calls Poll between waits
// for a stop. Poll lays out the figures, compares each cell with m_sent, which mirrors what was
// last delivered, and passes a StatusUpdate to the feed.
std::string FormatTime(std::time_t now, const char* format) {
    std::tm local{};
    if (!localtime_r(&now, &local))
        return {};
    char text[64];
    // strftime follows the C locale unless the program sets another; %p is then AM/PM.
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace

std::string StatusDateText(std::time_t now) {
    return FormatTime(now, "%m/%d/%y");
}

std::string StatusTimeText(std::time_t now) {
    return FormatTime(now, "%I:%M %p");
}

CStatusPoller::CStatusPoller(std::shared_ptr<CStatusFeed> feed,
                             std::unique_ptr<IStatusSource> source)
    : m_feed(std::move(feed)), m_source(std::move(source)) {}

// Returns 0 when there is no source or it does not connect, and 1 after a stop request.
std::uint32_t CStatusPoller::Run() {
    if (!m_source || !m_source->Connect())
        return 0;
    CStatusHardwareState& state = m_feed->State();
    if (const auto z = m_source->ReadFocus())
        state.OnPosition(CStatusHardwareState::Axis::Z, *z);
    if (const auto stage = m_source->ReadStage()) {
        state.OnPosition(CStatusHardwareState::Axis::X, stage->first);
        state.OnPosition(CStatusHardwareState::Axis::Y, stage->second);
    }
    const auto [read, systemState] = m_source->ReadSystemState();
    state.SetMode(MicroscopeModeOf(read, systemState));
    // The wait for a stop also sets the pace. While the window is hidden, nothing is read.
    while (!WaitForStopRequest(kPollMs)) {
        if (m_feed->IsVisible())
            Poll();
    }
    return 1;
}

void CStatusPoller::Poll() {
    CStatusHardwareState& state = m_feed->State();
    if (state.TakeReReadMode()) {
        const auto [read, systemState] = m_source->ReadSystemState();
        state.SetMode(MicroscopeModeOf(read, systemState));
    }
    // A failed read keeps the last known scan time, 0 at the start.
    if (const auto seconds = m_source->ReadScanTime())
        m_scanTime = *seconds;

    StatusUpdate update;
    StatusFigures figures = m_source->ReadFigures(state.X(), state.Y(), state.Z(), m_scanTime);
    figures.shown = m_feed->RowsShown();
    const StatusLayout layout = LayOutStatus(figures);
    // A window that changes its size is painted anew, as is one the UI thread asks for.
    const bool resized = layout.clientNeeded != m_sentClient;
    m_sentClient = layout.clientNeeded;
    if (state.TakeRepaintAll() || resized) {
        // This comes before TakeModeChanged below, so that the mode text can go out with the same
        // full update. Clearing m_sent makes every cell count as new.
        state.RequestModeField();
        m_sent.clear();
        update.discardAll = true;
    }
    // Forgets cells that are gone: if 12 cells shrink to 9 and later grow back, 9 to 11 are sent
    // again.
    if (m_sent.size() > layout.cells.size())
        m_sent.resize(layout.cells.size());
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const StatusCell& cell = layout.cells[i];
        std::pair<std::string, double> shown{cell.text, cell.fraction};
        if (i < m_sent.size() && m_sent[i] == shown)
            continue;
        if (i >= m_sent.size())
            m_sent.resize(i + 1);
        m_sent[i] = std::move(shown);
        update.cells.emplace_back(i, cell);
    }
    update.cellCount = layout.cells.size();
    update.clientNeeded = layout.clientNeeded;
    update.modeField = layout.modeField;
    update.dateField = layout.dateField;
    update.timeField = layout.timeField;
    if (state.TakeModeChanged())
        update.mode = MicroscopeModeText(state.Mode());
    // One clock reading serves both fields, so they cannot straddle midnight.
    const std::time_t now = m_source->Now();
    update.date = StatusDateText(now);
    update.time = StatusTimeText(now);
    m_feed->Deliver(std::move(update));
}

} // namespace ostra
