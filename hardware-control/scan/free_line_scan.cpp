// The free-line scans and the scanner read-back.
#include <hardware-control/scan/free_line_scan.h>

#include <hardware-control/scan/scan_controller_services.h>
#include <hardware-control/scan/scan_devices.h>
#include <hardware-control/scan/scan_setup.h>
#include <hardware-control/scan/scanner_outputs.h>

#include <hardware-control/dsp/dsp_command_builders.h>

#include <platform/automation/safe_array.h>

#include <cstring>

namespace mavik {

namespace {
// Turns the client's raw position bytes into a checked scanner path and brings the processor and
// the zoom and offset DACs into line with it. SetScannerPositions stores the points and
// ComputeFreeLinePath does the work at the line rate ScannerOutputs currently holds.
// FitFreeLineSpeed repeats that computation at falling speeds, steered by the refusal reason left
// in m_freeLineState, which GetReadBackState also reports.
constexpr std::size_t kPositionBytes = 2 * sizeof(double);
// A count whose bytes would not fit a reasonable array (also keeps count x 16 from overflowing).
constexpr std::int32_t kMaxPositions = 1 << 20;
// The most samples a free line is divided into (samples per line x subdivision): far more than
// a line of the largest frame, and a table of a few megabytes.
constexpr std::int64_t kMostFreeLineSamples = std::int64_t{1} << 20;
} // namespace

FreeLineScan::FreeLineScan(ScanDevices& devices, CScanRecording& recording, ScannerOutputs& outputs,
                           ScanControllerServices& services)
    : m_devices(&devices), m_recording(&recording), m_outputs(&outputs), m_services(&services) {}

bool FreeLineScan::SetScannerPositions(const platform::Variant& positions, std::int32_t count) {
    if (count < 0 || count > kMaxPositions)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(count) * kPositionBytes;
    std::vector<std::uint8_t> copy;
    if (bytes > 0) {
        const platform::SafeArray* array = positions.array();
        if (!array)
            return false;
        // The array may be longer than needed; the excess is ignored, while a shorter one is
        // refused before any member changes.
        const auto data = array->data<std::uint8_t>();
        if (data.size() < bytes)
            return false;
        copy.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bytes));
    }
    if (copy == m_positionBytes && count == static_cast<std::int32_t>(m_positions.size()))
        return true;
    // The raw bytes are kept so that the next call can tell by a plain comparison whether anything
    // changed.
    m_positionBytes = std::move(copy);
    m_positions.assign(static_cast<std::size_t>(count), CurvePoint{});
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        // Copied bytewise because a byte buffer need not be aligned for doubles; point i starts at
        // byte 16 * i, with y 8 bytes after x.
        std::memcpy(&m_positions[i].x, m_positionBytes.data() + i * kPositionBytes, sizeof(double));
        std::memcpy(&m_positions[i].y, m_positionBytes.data() + i * kPositionBytes + sizeof(double),
                    sizeof(double));
    }
    // An empty list clears the stored points and leaves the processor, the DACs and the last state
    // as they were.
    if (count == 0)
        return true;
    return ComputeFreeLinePath(true, false);
}

// Returns that come before the state is stored leave m_freeLineState untouched, which
// FitFreeLineSpeed uses to tell "not computed" from a refusal. The path is checked in full before
// anything is sent, so a refused one changes neither processor nor DACs.
bool FreeLineScan::ComputeFreeLinePath(bool download, bool sendParameters) {
    IScanProcessorRole* processor = m_devices->Processor();
    IDacRole* offsetX = m_devices->Dac("DAC351");
    IDacRole* offsetY = m_devices->Dac("DAC361");
    IDacRole* zoomX = m_devices->Dac("DAC350");
    IDacRole* zoomY = m_devices->Dac("DAC360");
    if (m_positions.size() < 2 || !processor || !offsetX || !offsetY || !zoomX || !zoomY)
        return false;
    const scan::ScanTiming t = m_outputs->Timing();
    const wire::ScanRecordingRecord& r = m_recording->values;
    scan::FreeLineInput in;
    in.positions = m_positions;
    // In 64 bits: both come from the recording the client set.
    const std::int64_t pathSamples = std::int64_t{r.SamplesPerLine} * t.dead.subdivision;
    // Has to precede the narrowing to 32 bits below.
    if (pathSamples > kMostFreeLineSamples)
        return false;
    in.pathSamples = static_cast<std::int32_t>(pathSamples);
    in.dead = t.dead.dead;
    in.lineRate = m_outputs->ScanSpeed();
    in.metresPerUnit = t.umPerUnitX * 1e-6;
    in.offsetRangeX = offsetX->ReadMaxValue();
    in.offsetRangeY = offsetY->ReadMaxValue();
    const scan::FreeLinePath path = scan::ComputeFreeLinePath(in);
    if (!path.computed)
        return false;
    m_freeLineState = path.state;
    if (path.state != scan::kFreeLineValid)
        return false;
    if (sendParameters) {
        scan::ScanParameterInput p;
        p.samplesPerLine = r.SamplesPerLine;
        p.subdivision = t.dead.subdivision;
        p.dead = t.dead.dead;
        p.linesPerPlane = r.LinesPerPlane;
        if (!processor->SetScanParameters(
                scan::BuildScanParameters(scan::ScanParameterVariant::Simple, p)))
            return false;
    }
    const auto size = static_cast<std::int32_t>(path.table.size());
    // The table holds two words per sample, forward and back, so its size changes with the samples
    // or the lead-in. The size is noted after the processor has accepted the table, so a failed
    // transfer does not count as downloaded.
    if (download || size != m_downloadedTableSize) {
        if (!processor->SetNegatedSwitch(1) || !processor->SendValueList(size, path.table))
            return false;
        m_downloadedTableSize = size;
    }
    // A larger zoom means a smaller DAC value: a maximum of 4095 at zoom 2 gives 2047. The path's
    // zoom is at least 1, so the value stays within the range.
    const auto zoom = static_cast<std::int32_t>(zoomX->ReadMaxValue() / path.zoom);
    (void)m_outputs->WriteDac("DAC350", zoom);
    (void)m_outputs->WriteDac("DAC360", zoom);
    (void)m_outputs->WriteDac("DAC351", path.offsetX);
    (void)m_outputs->WriteDac("DAC361", path.offsetY);
    m_freeLineState = scan::kFreeLineValid;
    return true;
}

std::int32_t FreeLineScan::FitFreeLineSpeed(IScannerRole& scanner, std::int32_t speed) {
    constexpr std::int32_t kNotComputed = -1;
    for (;;) {
        // The speed has to be set first, because the path computation reads the line rate back
        // from m_outputs.
        m_outputs->KeepScanSpeed(scanner.GetScannerFrequencyFromSpeed(speed));
        const std::int32_t before = m_freeLineState;
        // A marker no computation produces: if it is still there afterwards, no path was computed
        // and the earlier state is put back.
        m_freeLineState = kNotComputed;
        const bool fits = ComputeFreeLinePath(false, false);
        const std::int32_t state = m_freeLineState;
        if (state == kNotComputed)
            m_freeLineState = before;
        // Only a path that is too fast or turns too sharply gets better when slower.
        if (fits || speed <= 1 ||
            (state != scan::kFreeLineTooFast && state != scan::kFreeLineAccelerationTooHigh))
            return speed;
        m_services->Beep();
        --speed;
    }
}

std::int32_t FreeLineScan::GetReadBackState() const {
    // The stored reason outlives a change of scan mode, so it is hidden outside the free-line
    // modes.
    return IsFreeLine(ScanModeOf(m_recording->values.ScanMode)) ? m_freeLineState : 0;
}

bool FreeLineScan::SetReadBackAveraging(std::int32_t average) {
    if (!IsValidAveragingCount(average))
        return false;
    m_readBackAveraging = average;
    return true;
}

} // namespace mavik
