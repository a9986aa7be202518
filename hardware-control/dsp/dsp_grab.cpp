// The image grab thread of the signal processor and the draining of the processor after a stop.
#include <hardware-control/dsp/dsp_grab.h>

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_run_list_sender.h>
#include <hardware-control/grab/grab_buffers.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/string_table.h>

#include <platform/automation/variant.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <span>
#include <thread>

namespace mavik {

namespace {
constexpr std::int64_t kWaitSliceMs = 100;
constexpr std::int64_t kQueuedCommandsSleepMs = 5;
constexpr std::int32_t kRampStep = 8;
// A simulation that fell this far behind its pace starts a new pace instead of catching up.
constexpr double kMaxLagSeconds = 0.25;
constexpr double kBatchSeconds = 0.005;
constexpr std::int32_t kStatusBusyBits = 0x1 | 0x4;

using SteadyClock = std::chrono::steady_clock;

// Sleeps until `deadline` or a stop; true when a stop was requested.
bool sleepUntil(platform::StopToken& token, SteadyClock::time_point deadline) {
    const auto now = SteadyClock::now();
    if (deadline <= now)
        return token.stopRequested();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    if (ms >= 1 && token.waitForStop(ms))
        return true;
    std::this_thread::sleep_until(deadline);
    return token.stopRequested();
}
} // namespace

void FillSimulatedLine(std::byte* out, std::int32_t samples, std::int32_t bytesPerPixel,
                       std::int32_t channel, std::int32_t line, std::int32_t linesPerPlane,
                       std::int32_t rampOffset) {
    if (samples <= 0)
        return;
    const bool wide = bytesPerPixel == 2;
    const std::int64_t full = wide ? 4096 : 256;
    auto put = [&](std::int32_t i, std::int64_t value) {
        if (wide) {
            const auto v = static_cast<std::uint16_t>(value & 0xFFF);
            out[2 * i] = static_cast<std::byte>(v & 0xFF);
            out[2 * i + 1] = static_cast<std::byte>(v >> 8);
        } else {
            out[i] = static_cast<std::byte>(value & 0xFF);
        }
    };
    if (channel == 1) {
        const std::int64_t value = linesPerPlane > 0 ? line * full / linesPerPlane : 0;
        for (std::int32_t i = 0; i < samples; ++i)
            put(i, value);
        return;
    }
    // Entry i of the two-line pattern is trunc(i x full / samples); a line starts at the offset.
    for (std::int32_t i = 0; i < samples; ++i) {
        const std::int64_t at = (rampOffset + i) % (2 * static_cast<std::int64_t>(samples));
        put(i, at * full / samples);
    }
}

double SimulatedLineSeconds(bool bidirectional, std::int32_t positionsPerLine, double pixelClock) {
    if (!(pixelClock > 0.0) || positionsPerLine <= 0)
        return 0.0;
    const double k = bidirectional ? 1.0 : 2.0;
    return k * positionsPerLine / pixelClock;
}

CDspGrab::CDspGrab(CDsp& dsp) : m_dsp(dsp) {}

std::pair<CGrabBuffers*, ScanRunCallbacks*> CDspGrab::bound() {
    std::lock_guard lock(m_mutex);
    return {m_store, m_callbacks};
}

CDspGrab::~CDspGrab() {
    (void)Abandon(platform::WorkerThread::kDestructorStopTimeoutMs);
}

bool CDspGrab::stopRequested() const {
    return m_dsp.Transport().IsStopRequested();
}

bool CDspGrab::Start(CGrabBuffers* store, bool continuous, ScanRunCallbacks* callbacks) {
    CDspTransport& transport = m_dsp.Transport();
    const bool running = transport.IsGrabRunning();
    if (running)
        m_dsp.ReportError("IsGrabbing!!");
    if (!store)
        return false;
    // Only the offline processor simulates; a real one whose transfer has stopped cannot grab.
    const bool pingPongStopped = !m_dsp.IsDummy() && transport.IsPingPongStopped();
    const bool bound = store->IsReady();
    if (pingPongStopped)
        m_dsp.ReportError("PingPong not running");
    if (!bound)
        m_dsp.ReportError("no MMF File");
    if (pingPongStopped || !bound)
        return false;
    if (running) {
        m_dsp.ReportErrorId(ids::kGrabAlreadyRunning);
        return false;
    }
    // The previous run's thread ends right after raising its event.
    if (!m_thread.join(platform::WorkerThread::kDestructorStopTimeoutMs)) {
        m_dsp.ReportError("The previous grab thread has not ended");
        return false;
    }
    if (!store->BeginScan()) {
        m_dsp.ReportError("no MMF File");
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_store = store;
        m_callbacks = callbacks;
    }
    m_continuous.store(continuous);
    m_abort.store(false);
    transport.SetStopRequested(false);
    transport.SetGrabRunning(true);
    if (!m_thread.start([this](platform::StopToken& token) { run(token); })) {
        // Nothing runs: the scan is not grabbing.
        transport.SetGrabRunning(false);
        (void)store->EndScan();
        std::lock_guard lock(m_mutex);
        m_store = nullptr;
        m_callbacks = nullptr;
        m_dsp.ReportError("Cannot start the grab thread");
        return false;
    }
    return true;
}

bool CDspGrab::Abandon(std::int64_t timeoutMs) {
    if (!m_thread.isRunning())
        return m_thread.join(0);
    m_dsp.Transport().SetStopRequested(true);
    m_dsp.Transport().BlockReadyEvent().set();
    return m_thread.stopAndJoin(timeoutMs);
}

void CDspGrab::run(platform::StopToken& token) {
    DspDataThreadScope scope;
    const auto [store, callbacks] = bound();
    CDspTransport& transport = m_dsp.Transport();
    if (callbacks) {
        transport.SetGrabRunning(true);
        const bool simulate = m_dsp.IsDummy();
        for (;;) {
            const bool result = simulate ? simulationLoop(token) : hardwareLoop(token);
            if (token.stopRequested() || !callbacks->OnGrabEnd(result))
                break;
        }
    }
    double mean = 0.0;
    if (!store || !store->GetMean(0, mean))
        mean = 0.0;
    m_dsp.SetMeanPixelValue(mean);
    // The store is released before the scan end is announced, so that a client that starts
    // the next scan on that event finds it free.
    if (store)
        (void)store->EndScan();
    {
        std::lock_guard lock(m_mutex);
        m_store = nullptr;
        m_callbacks = nullptr;
    }
    m_continuous.store(false);
    IKyrRoot* root = CurrentRoot();
    if (!root || !root->FireEvent(kEventScanEnd, m_dsp.GetName(), 0, platform::Variant()))
        transport.SetGrabRunning(false);
}

bool CDspGrab::waitForBlock(platform::StopToken& token) {
    CDspTransport& transport = m_dsp.Transport();
    platform::Event* events[] = {&transport.BlockReadyEvent(), &token.stopEvent()};
    for (std::int64_t waited = 0; waited < kBlockWaitMs; waited += kWaitSliceMs) {
        const int which = platform::waitForAny(events, kWaitSliceMs);
        if (which == 0)
            return true;
        if (which == 1 || transport.IsPingPongStopped())
            return false;
    }
    m_dsp.ReportError("Time Out BlockReadyEvent");
    return false;
}

bool CDspGrab::hardwareLoop(platform::StopToken& token) {
    CDspTransport& transport = m_dsp.Transport();
    const auto [store, callbacks] = bound();
    transport.BlockReadyEvent().reset();
    transport.PlaneEndEvent().reset();
    if (!callbacks || !store)
        return false;
    if (stopRequested())
        return false;
    const bool fixedClock = m_dsp.BeginHardwareGrab(*store);
    callbacks->OnScanStart();
    transport.PixelProcessedEvent().set();
    transport.WakeEvent().set();
    if (transport.GetQueuedCommands() > 0) {
        (void)token.waitForStop(kQueuedCommandsSleepMs);
        transport.WakeEvent().set();
    }

    bool planeStart = true;
    for (;;) {
        if (planeStart) {
            m_dsp.BeginPlaneIfIdle(static_cast<std::int64_t>(store->GetPlaneBytes()));
            transport.SetPixelTransferActive(true);
            transport.SetProcessorCleared(false);
            transport.WakeEvent().set();
            planeStart = false;
        }
        if (!waitForBlock(token)) {
            store->InvalidateData();
            transport.SetPixelTransferActive(false);
            transport.EndRun();
            transport.PixelProcessedEvent().set();
            m_dsp.EndHardwareGrab(*store, fixedClock);
            return false;
        }
        if (stopRequested())
            break;
        transport.BlockReadyEvent().reset();
        const DspPixelBlock block = transport.GetPixelBlock();
        if (block.lastSet && transport.GetPlaneCounters().restBytes > 0)
            transport.WakeEvent().set();
        if (block.validBytes == 0 && block.unitSize == 0) {
            (void)token.waitForStop(kEmptyBlockSleepMs);
        } else if (block.unitSize > 0) {
            const auto units = static_cast<std::int32_t>(block.validBytes / block.unitSize);
            if (store->GrabData(units, block.unitSize, block.data, block.unitStamps) == -1) {
                transport.SetStopRequested(true);
                m_dsp.ReportError("Error in GrabData");
            }
        }
        transport.PixelProcessedEvent().set();
        const bool planeComplete = block.validBytes > 0 && store->AtPlaneStart();
        if (planeComplete)
            transport.PlaneEndEvent().set();
        if (!stopRequested() && !planeComplete)
            continue;
        if (stopRequested())
            break;
        callbacks->OnPlaneDone();
        if (!store->AtVolumeStart()) {
            planeStart = true;
            continue;
        }
        if (m_abort.exchange(false))
            transport.SetStopRequested(true);
        if (stopRequested())
            break;
        callbacks->OnStackDone();
        if (!store->AtRecordStart()) {
            planeStart = true;
            continue;
        }
        callbacks->OnRecordDone();
        if (m_continuous.load() && !stopRequested()) {
            planeStart = true;
            continue;
        }
        break;
    }
    if (m_abort.exchange(false))
        transport.SetStopRequested(true);
    if (stopRequested())
        ClearDsp();
    transport.PixelProcessedEvent().set();
    transport.SetPixelTransferActive(false);
    m_dsp.EndGrabRun();
    m_dsp.EndHardwareGrab(*store, fixedClock);
    return true;
}

bool CDspGrab::waitForNextStack(platform::StopToken& token, SteadyClock::time_point stackStart) {
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(s));
    };
    // The interval is read again every slice: a change or a pause during the wait counts.
    CDspTransport& transport = m_dsp.Transport();
    const auto ended = [&transport](bool stopped) {
        transport.SetSimulatedIntervalWait(false, 0.0);
        return stopped;
    };
    const auto stackEnd = SteadyClock::now();
    for (;;) {
        if (token.stopRequested() || stopRequested())
            return ended(true);
        const CDsp::SeriesTiming series = m_dsp.GetSeriesTiming();
        if (!series.timeSeries)
            return ended(false);
        const auto now = SteadyClock::now();
        if (!series.paused) {
            const double interval = std::max(series.intervalSeconds, 0.0);
            const auto from = series.delayMode ? stackEnd : stackStart;
            // A stack that took more than two intervals starts the next one at once.
            if (!series.delayMode && now - stackStart > seconds(2.0 * interval))
                return ended(false);
            const auto next = from + seconds(interval);
            if (now >= next)
                return ended(false);
            transport.SetSimulatedIntervalWait(true,
                                               std::chrono::duration<double>(next - now).count());
            if (sleepUntil(token, std::min(next, now + std::chrono::milliseconds(kWaitSliceMs))))
                return ended(true);
            continue;
        }
        transport.SetSimulatedIntervalWait(false, 0.0);
        (void)token.waitForStop(kWaitSliceMs);
    }
}

bool CDspGrab::simulationLoop(platform::StopToken& token) {
    CDspTransport& transport = m_dsp.Transport();
    const auto [store, callbacks] = bound();
    if (!callbacks || !store)
        return false;
    std::uint64_t mask = 0;
    std::uint64_t startStamp = 0;
    double tickSeconds = 0.0;
    m_dsp.GetTimeBase(mask, startStamp, tickSeconds);
    bool fixedClock = false;
    // The integrators' signal at a fixed pixel clock: the pattern's height follows the
    // integration time within the range the mode selects.
    const double integratorResponse = m_dsp.BeginSimulatedGrab(*store, fixedClock);
    callbacks->OnScanStart();

    const auto runStart = SteadyClock::now();
    // The processor's clock: its ticks since the run started, as its line stamps carry them.
    const auto stampNow = [&] {
        const double elapsed = std::chrono::duration<double>(SteadyClock::now() - runStart).count();
        const auto ticks =
            tickSeconds > 0.0 ? static_cast<std::uint64_t>(std::llround(elapsed / tickSeconds)) : 0;
        return (startStamp + ticks) & mask;
    };
    auto pace = runStart;
    auto stackStart = runStart;
    bool stopped = false;
    std::vector<std::byte> pattern;
    std::vector<std::uint64_t> stamps;
    while (!stopped) {
        transport.SetPixelTransferActive(true);
        const CDsp::ScanGeometry geometry = m_dsp.GetScanGeometry();
        double lineSeconds = SimulatedLineSeconds(geometry.bidirectional, geometry.positionsPerLine,
                                                  m_dsp.GetPixelClock());
        // A processor without a clock still paces like the default one rather than spinning.
        if (!(lineSeconds > 0.0))
            lineSeconds = SimulatedLineSeconds(
                geometry.bidirectional, CDsp::kDefaultPositionsPerLine, CDsp::kDefaultPixelClock);
        // The plane's shape, read once: a plane is one track's (or, line-multiplexed, all).
        const auto samples = static_cast<std::int32_t>(store->GetSamplesPerRawLine());
        const std::uint64_t unitBytes = store->GetLineBytes();
        const std::int32_t channels =
            samples > 0 ? static_cast<std::int32_t>(store->GetLineBytesAsWords() /
                                                    (2u * static_cast<std::uint64_t>(samples)))
                        : 0;
        const std::int32_t bytesPerPixel =
            channels > 0
                ? static_cast<std::int32_t>(unitBytes / (static_cast<std::uint64_t>(channels) *
                                                         static_cast<std::uint64_t>(samples)))
                : 0;
        const std::int32_t linesPerPlane = std::max(store->GetStoredLinesPerPlane(), 1);
        const std::size_t channelBytes = static_cast<std::size_t>(std::max(samples, 0)) *
                                         static_cast<std::size_t>(std::max(bytesPerPixel, 0));
        // A read-back line gives the positions the scanner that draws the line takes.
        const bool readBack = store->GetStoreMode() == GrabStoreMode::ReadBackVector;
        const double angle = m_dsp.GetScanRotationAngle() * std::numbers::pi / 180.0;
        const int readBackAxis = std::abs(std::sin(angle)) > std::abs(std::cos(angle)) ? 1 : 0;
        // Two lines' length of the sawtooth; a line is a window into it at the ramp offset.
        pattern.assign(2 * channelBytes, std::byte{0});
        if (bytesPerPixel == 2)
            for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(samples); ++i) {
                // The two-line pattern counts to twice the range; each entry keeps 12 bits.
                const auto v = static_cast<std::uint16_t>(
                    static_cast<double>((static_cast<std::int64_t>(i) * 4096 / samples) & 0xFFF) *
                    integratorResponse);
                pattern[2 * i] = static_cast<std::byte>(v & 0xFF);
                pattern[2 * i + 1] = static_cast<std::byte>(v >> 8);
            }
        else
            for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(samples); ++i)
                pattern[i] = static_cast<std::byte>(static_cast<std::uint8_t>(
                    static_cast<double>((static_cast<std::int64_t>(i) * 256 / samples) & 0xFF) *
                    integratorResponse));
        // Lines are handed over in groups that last a few milliseconds, so that a fast scan
        // does not wake the thread for every line.
        const auto batch = static_cast<std::int32_t>(std::clamp(
            std::ceil(kBatchSeconds / lineSeconds), 1.0, static_cast<double>(linesPerPlane)));
        const auto lineTime = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(lineSeconds));
        std::int32_t line = 0;
        bool planeComplete = false;
        while (!planeComplete) {
            if (stopRequested() || token.stopRequested() || channels <= 0) {
                stopped = true;
                break;
            }
            const std::int32_t n = std::max(1, std::min(batch, linesPerPlane - line));
            m_line.resize(static_cast<std::size_t>(n) * unitBytes);
            for (std::int32_t u = 0; u < n; ++u) {
                std::byte* unit = m_line.data() + static_cast<std::size_t>(u) * unitBytes;
                if (readBack) {
                    // Where the scanners were: two words per position, half a line's samples.
                    m_dsp.OfflineScanners().FillReadBackLine(readBackAxis, 1.0 / lineSeconds,
                                                             std::span<std::byte>(unit, unitBytes),
                                                             static_cast<std::size_t>(samples) / 2);
                    continue;
                }
                for (std::int32_t c = 0; c < channels; ++c) {
                    std::byte* out = unit + static_cast<std::size_t>(c) * channelBytes;
                    if (c == 1)
                        FillSimulatedLine(out, samples, bytesPerPixel, 1,
                                          (line + u) % linesPerPlane, linesPerPlane, 0);
                    else
                        std::memcpy(out,
                                    pattern.data() + static_cast<std::size_t>(m_rampOffset) *
                                                         static_cast<std::size_t>(bytesPerPixel),
                                    channelBytes);
                }
            }
            pace += n * lineTime;
            const auto now = SteadyClock::now();
            if (now - pace > std::chrono::duration<double>(kMaxLagSeconds))
                pace = now;
            if (sleepUntil(token, pace) || stopRequested()) {
                stopped = true;
                break;
            }
            stamps.assign(static_cast<std::size_t>(n), stampNow());
            if (store->GrabData(n, static_cast<std::int32_t>(unitBytes), m_line.data(),
                                stamps.data()) == -1) {
                transport.SetStopRequested(true);
                m_dsp.ReportError("Error in GrabData");
                stopped = true;
                break;
            }
            line += n;
            planeComplete = store->AtPlaneStart();
        }
        if (stopped)
            break;
        m_rampOffset += kRampStep;
        if (m_rampOffset >= samples)
            m_rampOffset = 0;
        callbacks->OnPlaneDone();
        if (!store->AtVolumeStart())
            continue;
        if (m_abort.exchange(false))
            transport.SetStopRequested(true);
        if (stopRequested()) {
            stopped = true;
            break;
        }
        callbacks->OnStackDone();
        if (!store->AtRecordStart()) {
            if (waitForNextStack(token, stackStart)) {
                stopped = true;
                break;
            }
            stackStart = SteadyClock::now();
            pace = stackStart;
            continue;
        }
        callbacks->OnRecordDone();
        if (!m_continuous.load() || stopRequested())
            break;
    }
    m_dsp.EndSimulatedGrab(*store, fixedClock);
    transport.SetPixelTransferActive(false);
    m_dsp.EndGrabRun();
    return true;
}

void CDspGrab::ClearDsp() {
    CDspTransport& transport = m_dsp.Transport();
    if (transport.IsPingPongStopped()) {
        m_dsp.ReportError("ClearDSP impossible because PingPong stopped");
        return;
    }
    transport.SetRequestWord2(0);
    transport.SetPixelTransferActive(true);
    transport.WakeEvent().set();
    while ((transport.GetOutputQueueFill() != 0 ||
            (transport.GetStatusWord() & kStatusBusyBits) != 0 || !m_dsp.IsStopAcknowledged()) &&
           !transport.IsPingPongStopped()) {
        transport.PixelProcessedEvent().set();
        (void)transport.BlockReadyEvent().wait(kClearWaitMs);
        transport.BlockReadyEvent().reset();
        transport.PlaneEndEvent().set();
        transport.WakeEvent().set();
    }
    transport.SetProcessorCleared(true);
    transport.SetRequestWord2(CDspTransport::kNormalWord2);
}

} // namespace mavik

namespace mavik {

bool CDsp::StartGrab(CGrabBuffers* store, bool continuous, ScanRunCallbacks* callbacks) {
    return m_grab->Start(store, continuous, callbacks);
}

bool CDsp::SendRoi(CGrabBuffers& store, bool bleach) {
    DspRunListSender sender(*this);
    return bleach ? store.SendBleachRoi(&sender, 1) : store.SendRoi(&sender, 1);
}

void CDsp::BeginPlaneIfIdle(std::int64_t planeBytes) {
    bool first = false;
    {
        std::lock_guard lock(m_stateMutex);
        first = !m_planeStarted;
        m_planeStarted = true;
    }
    if (first)
        m_transport.StartPlaneIfIdle(planeBytes);
}

void CDsp::EndGrabRun() {
    // Before the next run's scan start can reset the counters.
    m_transport.EndRun();
    std::lock_guard lock(m_stateMutex);
    m_continuous = false;
    m_planesByRecords = false;
    m_geometry.planesPerVolume = planesPerVolumeLocked();
}

void CDsp::GetTimeBase(std::uint64_t& mask, std::uint64_t& start, double& tickSeconds) const {
    std::lock_guard lock(m_stateMutex);
    mask = (static_cast<std::uint64_t>(m_startMask.high) << 32) | m_startMask.low;
    start = (static_cast<std::uint64_t>(m_startTime.high) << 32) | m_startTime.low;
    tickSeconds = m_clock.TickMilliseconds() * 0.001;
}

} // namespace mavik
