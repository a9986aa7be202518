// The count-rate display's polling loop.
#include <data-server/correlation/dialogs/count_rate_display_thread.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/model/fcs_worker_connection.h>

#include <cmath>
#include <limits>

namespace ostra {
namespace {

// Runs the worker that polls the correlation controller and publishes one snapshot per cycle. Run
// opens the connection and configures the displays, then loops: check the measuring state, take
// over changed settings, read the values, wait. Settings arrive through the shared atomics; the
// snapshot leaves under the shared lock, followed by a mailbox message. Once the loop has been
// entered, every way out of it leads to the code that switches the displays off and releases the
// connection.
constexpr double kCountRateDisplayThreadNoValue = std::numeric_limits<double>::quiet_NaN();

// A failed read becomes NaN and does not end the cycle; FormatCountRateValue turns it into "-" and
// DecadeFill into 0.
double ValueOr(platform::Expected<double> read) {
    return read ? *read : kCountRateDisplayThreadNoValue;
}

} // namespace

// Results are ignored, so one failed call does not keep the remaining switches from being sent,
// which matters most when everything is turned off at the end.
void SwitchControllerDisplays(const CMavikFcsControllerDriver& controller,
                              const std::vector<DisplaySwitch>& switches) {
    using I = IFcsController;
    for (const DisplaySwitch& s : switches) {
        const std::int16_t on = s.on ? 1 : 0;
        switch (s.kind) {
        case kSwitchCountRate:
            (void)controller.Call<I::EnableCountRateDetection>(s.channel, on);
            break;
        case kSwitchCorrelation:
            (void)controller.Call<I::EnableCorrelationDisplay>(s.channel, on);
            break;
        case kSwitchCrossCorrelation:
            (void)controller.Call<I::EnableCrossCorrelationDisplay>(std::int32_t{0},
                                                                    std::int32_t{1}, on);
            break;
        case kSwitchCountsPerMolecule:
            (void)controller.Call<I::EnableCountsPerMoleculeDisplay>(s.channel, on);
            break;
        default:
            break;
        }
    }
}

CCountRateDisplayThread::CCountRateDisplayThread(std::shared_ptr<CCountRateDisplayShared> shared,
                                                 std::shared_ptr<CFcsDialogMailbox> mailbox,
                                                 MavikDocumentFactory createDocument)
    : m_shared(std::move(shared)), m_mailbox(std::move(mailbox)),
      m_createDocument(std::move(createDocument)) {}

void CCountRateDisplayThread::configure(const CMavikFcsControllerDriver& controller) {
    // The settings are copied once and used from the copies. If the window changes one meanwhile,
    // the switches and the next readings still agree, and Run sees the difference on its next
    // pass.
    m_configuredType = m_shared->type.load();
    m_configured1 = m_shared->channel1.load();
    m_configured2 = m_shared->channel2.load();
    SwitchControllerDisplays(
        controller, CountRateConfiguration(m_configuredType, m_configured1, m_configured2));
}

void CCountRateDisplayThread::readCycle(const CMavikFcsControllerDriver& controller) {
    using I = IFcsController;
    CountRateSnapshot next;
    next.type = m_configuredType;
    next.shown = {m_configured1, m_configured2,
                  CrossPanelShown(m_configuredType, m_configured1, m_configured2)};
    next.value = {kCountRateDisplayThreadNoValue, kCountRateDisplayThreadNoValue,
                  kCountRateDisplayThreadNoValue};
    for (std::int32_t c = 0; c < 2; ++c) {
        if (!next.shown[static_cast<std::size_t>(c)])
            continue;
        double& v = next.value[static_cast<std::size_t>(c)];
        switch (m_configuredType) {
        case kDisplayCountRate:
            v = ValueOr(controller.Call<I::GetAverageCountRate>(c));
            break;
        case kDisplayCorrelation:
            v = ValueOr(controller.Call<I::GetAverageCorrelation>(c));
            break;
        default:
            v = ValueOr(controller.Call<I::GetAverageCountsPerMolecule>(c));
            break;
        }
    }
    if (next.shown[kCrossPanel])
        next.value[kCrossPanel] = ValueOr(
            controller.Call<I::GetAverageCrossCorrelation>(std::int32_t{0}, std::int32_t{1}));
    {
        // The controller calls are finished before the lock is taken, so the window never waits
        // for them. Reading the old cycle number and storing the new snapshot under one lock keeps
        // the count rising by one; the first snapshot is cycle 1.
        std::lock_guard guard(m_shared->lock);
        next.cycle = m_shared->snapshot.cycle + 1;
        m_shared->snapshot = next;
    }
    (void)m_mailbox->PostSnapshotChanged();
}

std::uint32_t CCountRateDisplayThread::Run() {
    using I = IFcsController;
    const ErrorCodeWord noConnection =
        ErrorCode::kSystemResources | ErrorCode::kBoxOk | StringId::kFcsNoHardwareForCountRate;
    CFcsWorkerConnection connection;
    // A controller missing after the connection is not used: the display shows no values.
    if (!connection.Open(m_createDocument) || !connection.controller) {
        (void)ReportError(noConnection);
        return 1;
    }
    const CMavikFcsControllerDriver& controller = connection.controller;
    configure(controller);
    // A timeout of 0 only checks for a stop request; the pause between cycles is at the bottom of
    // the loop.
    while (!WaitForStopRequest(0)) {
        auto state = controller.Call<I::GetMeasureState>();
        if (!state) {
            (void)ShowErrorText(ErrorCode::kSystemResources | ErrorCode::kBoxOk,
                                state.error().message);
            (void)controller.Call<I::StopMeasure>();
            break;
        }
        if (*state == kFcsStateOverload) {
            (void)m_mailbox->Post(kCountRateOverloadCommand);
            break;
        }
        if (*state == kFcsStateOverTemperature) {
            (void)m_mailbox->Post(kCountRateOverTemperatureCommand);
            break;
        }
        // Must come before readCycle, which chooses its calls and labels the snapshot by the
        // configured values.
        if (m_shared->type.load() != m_configuredType ||
            m_shared->channel1.load() != m_configured1 ||
            m_shared->channel2.load() != m_configured2)
            configure(controller);
        const std::int32_t average = m_shared->average.load();
        // appliedAverage starts at -1, which no valid choice equals, so the first pass sends the
        // averaging time; later passes send it only after a change.
        if (average != m_shared->appliedAverage.load()) {
            (void)controller.Call<I::SetCountRateAverageTime>(CountRateAverageSeconds(average));
            m_shared->appliedAverage.store(average);
        }
        readCycle(controller);
        // This wait sets the pace: a cycle lasts 100 ms plus the time of its controller calls.
        if (WaitForStopRequest(kCountRatePollMs))
            break;
    }
    // Has to precede Release, because controller is a reference into the connection.
    SwitchControllerDisplays(controller, CountRateDisplaysOff());
    connection.Release();
    return 0;
}

} // namespace ostra
