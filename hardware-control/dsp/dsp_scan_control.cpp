// The signal processor's scan set-up and scan control: the set-up commands with their shadows,
// start, continuation and stop, the time interval, beam parking and correlation mode.
#include <hardware-control/devices/laser_line/laser_line_family.h>
#include <hardware-control/dsp/dsp.h>

#include <hardware-control/core/registry_settings.h>

#include <hardware-control/core/kyr_root.h>
#include <hardware-control/core/registry_access.h>

#include <platform/automation/variant.h>

#include <cmath>

namespace mavik {

namespace {
// Turns scan settings and scan control into commands for the signal processor. A typical setter
// stores the setting under m_stateMutex, compares it with a shadow of the last one and sends the
// command after releasing the lock. StartScan builds the plane counters from the stored geometry,
// hands them to the transport and then sends the start. StopScan raises the transport's stop
// request, which ContinueScan and a StartScan without bleaching check before they send.
// Correlation mode has its own start and stop, which are refused while m_fcsMode is off.
constexpr std::int32_t kEventDspStop = 18;

// Parameter numbers count from 1 and the array from 0, so number 10 reads p[9].
std::int32_t parameter(const DspScanParameters& p, int number) {
    return static_cast<std::int32_t>(p[static_cast<std::size_t>(number - 1)]);
}
} // namespace

// Reads the geometry without locking: the caller must already hold m_stateMutex.
std::int32_t CDsp::planesPerVolumeLocked() const {
    if (m_planesByRecords)
        return parameter(m_geometry.parameters, 10);
    // A parameter 17 below 1 counts as one plane. 4 planes, 2 frame averages and a parameter21 of
    // 3 give 24 planes per volume.
    const std::int32_t planes = std::max(parameter(m_geometry.parameters, 17), 1);
    return planes * m_geometry.frameAverages * m_geometry.parameter21;
}

// Returns a copy taken under the lock, so the fields belong to one another even while a setter
// runs.
CDsp::ScanGeometry CDsp::GetScanGeometry() const {
    std::lock_guard lock(m_stateMutex);
    return m_geometry;
}

double CDsp::GetScanRotationAngle() const {
    std::lock_guard lock(m_stateMutex);
    return m_rotationAngle;
}

float CDsp::GetTimeIntervalCopy() const {
    std::lock_guard lock(m_stateMutex);
    return m_timeIntervalCopy;
}

CDsp::SeriesTiming CDsp::GetSeriesTiming() const {
    std::lock_guard lock(m_stateMutex);
    return m_seriesTiming;
}

void CDsp::SetPlaneCountingByRecords(bool on) {
    std::lock_guard lock(m_stateMutex);
    m_planesByRecords = on;
    // The flag selects the rule in planesPerVolumeLocked, so the stored count has to be worked out
    // again with it.
    m_geometry.planesPerVolume = planesPerVolumeLocked();
}

// ---- set-up ----------------------------------------------------------------------------------

bool CDsp::SetScanParameters(const DspScanParameters& p) {
    // A refused averaging count leaves geometry and processor untouched, yet the answer is true;
    // the caller cannot tell this from a completed set-up.
    if (!IsValidAveragingCount(parameter(p, 11)))
        return true;
    std::vector<DspCommand> records;
    {
        std::lock_guard lock(m_stateMutex);
        m_geometry.parameters = p;
        // For example, parameters 5 and 6 of 10 each, parameter 3 of 2 and parameter 4 of 256 give
        // 10 + 512 + 10 = 532 positions.
        m_geometry.positionsPerLine =
            parameter(p, 5) + parameter(p, 3) * parameter(p, 4) + parameter(p, 6);
        m_geometry.lineAverages = parameter(p, 11);
        m_geometry.frameAverages = parameter(p, 18);
        m_geometry.parameter21 = parameter(p, 21);
        m_geometry.volumes = parameter(p, 20);
        m_geometry.planesPerVolume = planesPerVolumeLocked();
        // Cleared before the shadow is compared, so it happens for unchanged parameters too.
        m_speedSent = false;
        // The direction flag is part of the key because the set-up records are built with it: the
        // same parameters with the other direction are a new set-up.
        if (!shadowChanges(m_setupSent, std::make_pair(p, m_geometry.bidirectional)))
            return true;
        records = MakeScanSetup(p, m_geometry.bidirectional, m_phaseX, m_phaseY);
    }
    if (sendRecords(records))
        return true;
    std::lock_guard lock(m_stateMutex);
    // After a failed send the shadow is dropped; otherwise a repeat of the same call would count
    // as already sent.
    m_setupSent.reset();
    return false;
}

bool CDsp::SetDataFormat(std::int32_t bytesPerPixel, std::int32_t count, std::int32_t subdivision,
                         std::int32_t method) {
    if (!IsValidAveragingCount(count))
        return true;
    DspCommand command;
    {
        std::lock_guard lock(m_stateMutex);
        m_geometry.bytesPerPixel = bytesPerPixel;
        m_geometry.subdivision = subdivision;
        m_averagingCount = count;
        m_averagingMethod = method;
        const std::array<std::int32_t, 4> key{bytesPerPixel, subdivision, count, method};
        if (!shadowChanges(m_samplingSent, key))
            return true;
        command = MakeSampling(SamplingWords(bytesPerPixel, count, method), subdivision, count,
                               bytesPerPixel);
    }
    return sendCommand(command);
}

bool CDsp::SetAveraging(std::int32_t lineAverages, std::int32_t count, std::int32_t method) {
    if (!IsValidAveragingCount(count))
        return true;
    DspCommand command;
    {
        std::lock_guard lock(m_stateMutex);
        m_geometry.lineAverages = lineAverages;
        const std::array<std::int32_t, 3> key{lineAverages, count, method};
        if (!shadowChanges(m_averagingSent, key))
            return true;
        // Shift and clip depend on the pixel width, which is taken from the geometry as
        // SetDataFormat last stored it.
        const DspSamplingWords words = SamplingWords(m_geometry.bytesPerPixel, count, method);
        command = MakeLineAveraging(lineAverages, count, words.shift, words.clip);
    }
    return sendCommand(command);
}

bool CDsp::SetBiDirectional(bool on) {
    {
        std::lock_guard lock(m_stateMutex);
        // Stored even when the command is not repeated, because SetScanParameters builds its
        // records from this flag.
        m_geometry.bidirectional = on;
        if (!shadowChanges(m_bidirectionalSent, on ? 1 : 0))
            return true;
    }
    return sendCommand(MakeBiDirectional(on));
}

bool CDsp::SetScanRotation(const DspScanRotation& rotation) {
    {
        std::lock_guard lock(m_stateMutex);
        m_rotationAngle = rotation.angleDegrees;
        if (!shadowChanges(m_rotationSent, rotation))
            return true;
    }
    const auto records = MakeScanRotation(rotation);
    return sendRecords(records);
}

bool CDsp::SetLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& values) {
    // The Veltan laser module switches the lines of each track itself: the laser lines send
    // the first track's settings before the sequence goes out.
    if (IsVeltanLaserModule()) {
        if (platform::ComPtr<CLaserLines> lines = FindRootLaserLines())
            lines->SelectTrack(count, values[0]);
    }
    {
        std::lock_guard lock(m_stateMutex);
        m_geometry.lineMultiplex = count;
    }
    return sendCommand(MakeLineMultiplex(count, values));
}

bool CDsp::SetTriggerAssignment(std::int32_t track, const std::array<std::int32_t, 4>& inputs) {
    // The track indexes m_triggerInputs, so the range is checked before anything is stored.
    if (track < 0 || track >= kTracks)
        return false;
    {
        std::lock_guard lock(m_stateMutex);
        m_triggerInputs[static_cast<std::size_t>(track)] = inputs;
    }
    return sendCommand(MakeChannelRouting(track, inputs));
}

bool CDsp::SetTriggerValue(std::int32_t track, std::int32_t input, std::int32_t channel,
                           bool flag) {
    if (track < 0 || track >= kTracks || channel < 1 || channel > 4)
        return false;
    std::array<std::int32_t, 4> inputs;
    {
        std::lock_guard lock(m_stateMutex);
        auto& stored = m_triggerInputs[static_cast<std::size_t>(track)];
        // Channels and inputs count from 1 in the call but from 0 in the table, with -1 for a
        // cleared entry: input 3 on channel 2 stores 2 in slot 1.
        stored[static_cast<std::size_t>(channel - 1)] = flag ? input - 1 : -1;
        // The command carries all four inputs of the track, so the whole row is copied while the
        // lock still keeps it consistent.
        inputs = stored;
    }
    return sendCommand(MakeChannelRouting(track, inputs));
}

bool CDsp::SetTriggerSwitch(std::int32_t flag) {
    return sendOnChange(m_triggerSwitchSent, flag, MakeTriggerSwitch(flag));
}

bool CDsp::SetBleachCount(std::int32_t count) {
    return sendOnChange(m_bleachCountSent, count, MakeBleachCount(count));
}

bool CDsp::SetNegatedSwitch(std::int32_t flag) {
    return sendOnChange(m_negatedSwitchSent, flag, MakeScanTableSelection(flag));
}

bool CDsp::SendValueList(std::int32_t count, std::span<const std::int32_t> values) {
    if (count < 0 || (count > 0 && values.empty()))
        return false;
    // The shorter of count and list wins: a count of 10 with 6 values sends 6. A count of 0 passes
    // the check above and gives an empty list.
    const auto n = std::min(values.size(), static_cast<std::size_t>(count));
    const auto records = MakeValueList(values.first(n));
    return sendRecords(records);
}

bool CDsp::SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set, std::int32_t integer,
                           float value, std::int32_t mask) {
    return sendCommand(MakeTriggerTableEntry(entry, flags, set, integer, value, mask));
}

bool CDsp::SetControlPair(std::int32_t command, std::int32_t lineMask) {
    return sendCommand(MakeTriggerCommand(command, lineMask));
}

bool CDsp::SetFineZParameters(float a, float b, float c) {
    return sendCommand(MakeFineZParameters(a, b, c));
}

bool CDsp::SetFineZPosition(std::int32_t position) {
    if (!canSend())
        return true;
    // EnterFcsMode holds the same lock, so the mode cannot be switched on between the check below
    // and the send.
    std::lock_guard fineZLock(m_lock2);
    if (m_fcsMode.load())
        return false;
    return sendOnChange(m_fineZSent, position, MakeFineZPosition(position));
}

bool CDsp::SetScannerOffsets(std::int32_t w1, std::int32_t w2, std::int32_t w3) {
    return sendCommand(MakeScannerOffsets(w1, w2, w3));
}

bool CDsp::SetAotfValue(std::int32_t channel, std::int32_t line, std::int32_t value) {
    return sendCommand(MakeAotfValue(channel, line, value));
}

bool CDsp::SetAotfMode(std::int32_t mode) {
    // Switching the modulator's mode during a pixel transfer would tear the running lines.
    if (m_transport.IsGrabRunning())
        return false;
    return sendCommand(MakeAotfMode(mode));
}

bool CDsp::SetAotfLine(std::int32_t channel, std::int32_t line, bool on) {
    return sendCommand(MakeAotfLine(channel, line, on));
}

bool CDsp::SetAotfBlanking(std::int32_t line, std::int32_t value) {
    return sendCommand(MakeAotfBlanking(line, value));
}

// ---- the time interval -----------------------------------------------------------------------

bool CDsp::SetTimeIntervalGate(std::int32_t gate) {
    return sendOnChange(m_gateSent, gate, MakeTimeIntervalGate(gate));
}

bool CDsp::SetTimeInterval(float seconds) {
    {
        std::lock_guard lock(m_stateMutex);
        // A value of -1 s or less is no interval but a pause; intervalSeconds then keeps the last
        // real interval.
        m_seriesTiming.paused = seconds <= -1.0f;
        if (!m_seriesTiming.paused)
            m_seriesTiming.intervalSeconds = seconds;
    }
    if (!canSend())
        return true;
    if (seconds <= -1.0f) {
        {
            std::lock_guard lock(m_stateMutex);
            // The gate is remembered even if it is not sent now: StartScan picks it up when the
            // start flags or a bleach start make it relevant.
            m_gateFlag = 1;
        }
        if (m_gateRelevant.load() || m_bleachB.load())
            return SetTimeIntervalGate(1);
        return true;
    }
    bool reopen = false;
    {
        std::lock_guard lock(m_stateMutex);
        // Gate 0 is sent only when leaving a pause, so a plain change of interval does not touch
        // the gate.
        reopen = m_gateFlag == 1;
        m_gateFlag = 0;
    }
    if (reopen)
        (void)SetTimeIntervalGate(0);
    {
        std::lock_guard lock(m_stateMutex);
        // Changes below 0.0001 s send nothing, for example 1.00005 after 1.0. The check comes
        // after the gate, so resuming with the same interval still opens it.
        if (std::abs(seconds - m_timeIntervalCopy) < 0.0001f)
            return true;
        m_timeIntervalCopy = seconds;
    }
    return sendCommand(MakeTimeInterval(seconds));
}

// ---- start, continuation, stop ---------------------------------------------------------------

bool CDsp::StartScan(std::int32_t flags, std::int32_t value, std::int32_t lines, double startTime) {
    const bool bleach = (flags & kStartBleach) != 0;
    m_transport.OnScanStart();
    m_bleachB.store(bleach);
    if (bleach) {
        m_bleachA.store(true);
        // A bleach start withdraws a pending stop request; for other starts the check below
        // refuses to run while one is pending.
        m_transport.SetStopRequested(false);
    }
    m_gateRelevant.store((flags & kStartGateMask) != 0);
    if (m_transport.IsStopRequested() && !bleach)
        return false;

    std::int32_t gate = 0;
    DspPlaneCounters counters;
    std::int32_t bytesPerPixel = 1;
    std::int32_t samplesPerLine = 1;
    {
        std::lock_guard lock(m_stateMutex);
        m_planeStarted = false;
        m_continuous = (flags & kStartContinuous) != 0;
        m_seriesTiming.timeSeries = (flags & kStartTimeSeries) != 0;
        m_seriesTiming.delayMode = (flags & kStartDelayMode) != 0;
        m_moreThanOneVolume = m_geometry.volumes > 1;
        m_planeEndProtocol = (flags & kStartPlaneEnd) != 0;
        if (m_gateRelevant.load() || bleach)
            gate = m_gateFlag;
        // restBytes stays 0 here, which means "between planes"; the transport's StartPlaneIfIdle
        // later fills in the first plane.
        counters.restVolumes = m_geometry.volumes;
        counters.restPlanes = planesPerVolumeLocked();
        counters.planesPerVolume = counters.restPlanes;
        bytesPerPixel = m_geometry.bytesPerPixel;
        samplesPerLine = m_geometry.subdivision * m_geometry.lineAverages;
    }
    (void)SetTimeIntervalGate(gate);
    {
        std::lock_guard lock(m_stateMutex);
        // The counters must be in place before the start command goes out, or the first blocks
        // would be counted against the previous run. The transport takes its pixel mutex inside
        // this call, so the lock order is m_stateMutex first, then the pixel mutex.
        m_transport.ConfigurePlanes(
            counters, m_planeEndProtocol || m_moreThanOneVolume || m_planesByRecords, m_continuous);
    }
    if (!canSend())
        return true;

    // For 512 lines the word is 512 with two bytes per pixel and 256 with another width.
    const std::int32_t word6 = bytesPerPixel == 2 ? lines : lines / 2;
    // The start time goes out in whole milliseconds, cut and not rounded: 1.2345 s becomes 1234.
    const DspCommand command =
        MakeStartScan(flags, value, static_cast<std::int32_t>(std::trunc(startTime * 1000.0)),
                      !bleach, word6, samplesPerLine * lines);
    bool sent = false;
    {
        // ContinueScan takes the same lock, so a start and a continuation are queued one after the
        // other.
        std::lock_guard startLock(m_lock1);
        sent = m_transport.SendCmd(command);
    }
    // Wakes the transfer thread, so that the start does not sit in the ring until an idle wait
    // runs out.
    m_transport.WakeEvent().set();
    return sent;
}

bool CDsp::ContinueScan() {
    if (!canSend() || m_transport.IsStopRequested())
        return true;
    std::lock_guard continueLock(m_lock1);
    return m_transport.SendCmd(MakeContinueScan());
}

bool CDsp::StopScan(std::int32_t answerTimeoutMs) {
    // Inside an active DspDataThreadScope nothing is sent or waited for: the stop is fired as an
    // event at the root object, and that call's result is returned. Without a root the stop fails.
    if (DspDataThreadScope::Active()) {
        IKyrRoot* root = CurrentRoot();
        if (!root)
            return false;
        return root->FireEvent(kEventDspStop, GetName(), 0, platform::Variant());
    }
    bool result = true;
    // A repeated stop skips the command and returns true after waking the waiter below.
    if (!m_transport.IsStopRequested()) {
        m_stopAcknowledged.store(false);
        // Raised before the command is sent, so that no continuation slips in while the answer is
        // awaited.
        m_transport.SetStopRequested(true);
        std::array<std::byte, 4> none{};
        // The empty span says that only the acknowledgement is awaited and no answer data.
        if (!sendAndWait(MakeStopScan(), std::span<std::byte>(none).first(0), answerTimeoutMs)) {
            ReportError("Time Out ScanStop");
            result = false;
        }
        m_stopAcknowledged.store(true);
        // After a bleach start, and with no grab running, the stop request is withdrawn here; left
        // standing, it would make the next ordinary StartScan return false.
        if (m_bleachA.load() && !m_transport.IsGrabRunning())
            m_transport.SetStopRequested(false);
        m_bleachA.store(false);
        m_bleachB.store(false);
    }
    // Set on every path that gets here, so a thread waiting for the next pixel block wakes up and
    // can see the stop.
    m_transport.BlockReadyEvent().set();
    return result;
}

void CDsp::ClearScanActive() {
    m_transport.SetGrabRunning(false);
}

bool CDsp::SetScannerShutter(bool open) {
    if (!canSend())
        return true;
    if (m_transport.IsGrabRunning())
        (void)StopScan();
    const std::int32_t offset = ReadDwordSetting(settings::kScannerShutterOffset);
    const std::array<std::int32_t, 7> beam =
        open ? std::array<std::int32_t, 7>{1, 4095, 4095, -1, offset, offset, -1}
             : std::array<std::int32_t, 7>{0, 4095, 4095, -1, 2047, 2047, -1};
    // Both commands are sent even if the first one fails; the results are combined only at the
    // end.
    const bool beamSent = sendCommand(MakeBeamPosition(beam));
    const bool offsetsSent = open ? sendCommand(MakeScannerOffsets(0, 0, -1))
                                  : sendCommand(MakeScannerOffsets(2047, 2047, -1));
    return beamSent && offsetsSent;
}

// ---- correlation mode ------------------------------------------------------------------------

bool CDsp::EnterFcsMode() {
    // With nothing to send to, the mode is still switched here and in the transport, so later
    // checks see the same state as with a processor.
    if (!canSend()) {
        m_fcsMode.store(true);
        m_transport.SetCorrelationMode(true);
        return true;
    }
    std::lock_guard fcsLock(m_lock2);
    // Set before the command goes out: from here on SetFineZPosition is refused.
    m_fcsMode.store(true);
    m_transport.SetCorrelationMode(true);
    return sendCommand(MakeEnterFcsMode());
}

bool CDsp::LeaveFcsMode() {
    m_fcsMode.store(false);
    m_transport.SetCorrelationMode(false);
    const bool left = sendCommand(MakeLeaveFcsMode());
    bool pending = false;
    float x = 0.0f;
    float y = 0.0f;
    {
        std::lock_guard lock(m_stateMutex);
        pending = m_phasePending;
        x = m_phaseX;
        y = m_phaseY;
    }
    // The pending shift is sent even if the leave command failed; the method returns true only
    // when both succeeded or no shift was pending.
    const bool phase = !pending || SetBiDirShift(x, y);
    return left && phase;
}

bool CDsp::SetFcsBlockSize(std::int32_t bytes) {
    // The size is stored only after the command was accepted, so a failed send leaves the
    // transport computing requests with the old record size.
    if (!sendCommand(MakeFcsBlockSize(bytes)))
        return false;
    {
        std::lock_guard lock(m_stateMutex);
        m_fcsBlockSize = bytes;
    }
    m_transport.SetFcsRecordSize(bytes);
    return true;
}

bool CDsp::StartFcs() {
    if (!m_fcsMode.load())
        return false;
    if (!sendCommand(MakeStartFcs()))
        return false;
    // Switched on only after the start was accepted; a failed start leaves the transfer flag as it
    // was.
    m_transport.SetCorrelationTransfer(true);
    return true;
}

bool CDsp::StopFcs() {
    if (!m_fcsMode.load()) {
        ReportError("FCS stop command while not in FCS mode");
        return false;
    }
    if (m_transport.IsStopRequested())
        return true;
    m_transport.SetStopRequested(true);
    if (!sendCommand(MakeStopFcs())) {
        ReportError("Send FCS stop command failed");
        return false;
    }
    return true;
}

bool CDsp::SetFcsInputs(bool a, bool b, bool c) {
    if (!m_fcsMode.load())
        return false;
    // Packs the three flags into one value for the shadow: a and c together give 1 + 0x800 = 2049.
    const std::int32_t word = (a ? 1 : 0) + (b ? 2 : 0) + (c ? 0x800 : 0);
    return sendOnChange(m_fcsInputsSent, word, MakeFcsInputs(a, b, c));
}

bool CDsp::SetFcsPair(std::int32_t a, std::int32_t b) {
    if (!m_fcsMode.load())
        return false;
    return sendCommand(MakeFcsPair(a, b));
}

double CDsp::GetSimulationFrequency(std::int32_t input) const {
    // A negative answer means that no frequency has been set, and the value from the row applies
    // instead.
    const double hz = m_fcsGrab->GetSimulationFrequency(input);
    if (hz >= 0.0)
        return hz;
    return input == 0 ? m_row.simulationFrequencyA : m_row.simulationFrequencyB;
}

void CDsp::SetSimulationFrequency(std::int32_t input, double hz) {
    // Inputs are 0 and 1. Setting one also fixes the other at its value from the row if it had
    // none: setting input 0 first stores simulationFrequencyB for input 1.
    if (m_fcsGrab->GetSimulationFrequency(1 - input) < 0.0)
        m_fcsGrab->SetSimulationFrequency(1 - input, GetSimulationFrequency(1 - input));
    m_fcsGrab->SetSimulationFrequency(input, hz);
}

} // namespace mavik
