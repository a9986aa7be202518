// The simulated instrument's board and the lines its scans deliver.
#include <hardware-control/dsp/simulated_instrument_board.h>

#include <hardware-control/dsp/dsp_grab.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace mavik {

namespace {
// Command codes of the start-up questions.
constexpr std::uint32_t kResetInterfaces = 1;
constexpr std::uint32_t kProcessorInformation = 13;
constexpr std::uint32_t kProcessorTime = 14;
constexpr std::uint32_t kScannerFrequencies = 54;
constexpr std::int32_t kAcceptedFirmware = 2100;

} // namespace

// Only a reference to the clock is kept, so the clock must outlive the source.
SimulatedLightSource::SimulatedLightSource(platform::Clock& clock) : m_clock(clock) {}

void SimulatedLightSource::SetParameters(int index, const PinholeLightParameters& parameters) {
    if (index < 0 || index >= kPinholes)
        return;
    std::lock_guard lock(m_mutex);
    m_parameters[static_cast<std::size_t>(index)] = parameters;
}

void SimulatedLightSource::SetState(int index, const PinholeLightState& state) {
    if (index < 0 || index >= kPinholes)
        return;
    std::lock_guard lock(m_mutex);
    m_states[static_cast<std::size_t>(index)] = state;
}

// The callback runs with m_mutex held, and that mutex is not recursive: it must not call back into
// this object. An index out of range means the callback is not run.
void SimulatedLightSource::ChangeState(int index,
                                       const std::function<void(PinholeLightState&)>& change) {
    if (index < 0 || index >= kPinholes)
        return;
    std::lock_guard lock(m_mutex);
    change(m_states[static_cast<std::size_t>(index)]);
}

// Unlike the setters, which ignore a wrong index, this one clamps it: -1 reads pinhole 0 and 7
// reads pinhole 3.
PinholeLightState SimulatedLightSource::GetState(int index) const {
    std::lock_guard lock(m_mutex);
    return m_states[static_cast<std::size_t>(std::clamp(index, 0, kPinholes - 1))];
}

void SimulatedLightSource::OnHardwareGrab(const HardwareGrabGeometry* geometry) {
    std::lock_guard lock(m_mutex);
    // A null geometry ends the grab, and so does one without a positive unit size. appendUnit
    // relies on this, since it divides by unitBytes.
    if (!geometry || geometry->unitBytes <= 0) {
        m_grab.reset();
        return;
    }
    m_grab = *geometry;
    m_grabStartMs = m_clock.tickMilliseconds();
    m_unitsThisGrab = 0;
    m_lineInPlane = 0;
}

bool SimulatedLightSource::IsGrabbing() const {
    std::lock_guard lock(m_mutex);
    return m_grab.has_value();
}

std::int64_t SimulatedLightSource::UnitsProduced() const {
    std::lock_guard lock(m_mutex);
    return m_unitsProduced;
}

// The board calls this through its pixel source with its own lock held, so the order is board lock
// first, then m_mutex. Code that holds m_mutex must not call into the board.
void SimulatedLightSource::Produce(std::deque<std::byte>& pixels, std::int32_t& unitSize) {
    std::lock_guard lock(m_mutex);
    if (!m_grab) {
        // Without a grab the answer blocks report a unit size of 0; pixels already waiting are
        // left alone.
        unitSize = 0;
        return;
    }
    const auto unitBytes = static_cast<std::size_t>(m_grab->unitBytes);
    unitSize = static_cast<std::int32_t>(unitBytes);
    // The lower bound keeps a scan time of zero out of the division below and limits the rate to
    // 500 units per second.
    const double unitSeconds = std::max(m_grab->unitSeconds, kShortestUnitSeconds);
    // Whole units since the grab began: at 0.002 s per unit, 11 ms make 5.5, rounded down to 5.
    const auto due = static_cast<std::int64_t>(std::floor(
        static_cast<double>(m_clock.tickMilliseconds() - m_grabStartMs) / 1000.0 / unitSeconds));
    // A host that fell behind gets the newest lines, not the backlog.
    const std::int64_t room =
        static_cast<std::int64_t>(kMostWaitingUnits) -
        static_cast<std::int64_t>(pixels.size() / std::max<std::size_t>(unitBytes, 1));
    const std::int64_t n = std::min(due - m_unitsThisGrab, room);
    for (std::int64_t u = 0; u < n; ++u)
        appendUnit(pixels);
}

// Needs m_mutex held and m_grab set, as Produce ensures. The source's states are read here, so a
// whole unit is made from one consistent set of them.
void SimulatedLightSource::appendUnit(std::deque<std::byte>& pixels) {
    const HardwareGrabGeometry& g = *m_grab;
    // One byte a sample: a unit holds the line of each channel in turn.
    const std::int64_t channelLine = g.samplesPerLine > 0 && g.unitBytes % g.samplesPerLine == 0
                                         ? g.samplesPerLine
                                         : g.unitBytes;
    // A unit of 1024 bytes with 512 samples per line holds two channels. If the unit is not a
    // multiple of the line, as with 1000 and 512, it is taken as one channel of 1000 samples.
    const std::int64_t channels = std::max<std::int64_t>(1, g.unitBytes / channelLine);
    // A plane smaller than a unit also counts as one line and so gets the uniform light of the
    // pinhole model.
    const std::int64_t linesPerPlane = std::max<std::int64_t>(1, g.planeBytes / g.unitBytes);
    std::vector<std::byte> unit(static_cast<std::size_t>(g.unitBytes), std::byte{0});
    for (std::int64_t c = 0; c < channels; ++c) {
        std::byte* out = unit.data() + static_cast<std::size_t>(c * channelLine);
        const auto samples = static_cast<std::int32_t>(channelLine);
        if (linesPerPlane == 1) {
            // Channels beyond the fourth share the last pinhole's light.
            const auto index = static_cast<std::size_t>(std::min<std::int64_t>(c, kPinholes - 1));
            const std::uint8_t value = PinholeLineSample(m_parameters[index], m_states[index]);
            std::fill_n(out, samples, static_cast<std::byte>(value));
        } else {
            // The line number moves on only after the loop, so all channels of a unit show the
            // same line of the plane.
            FillSimulatedLine(out, samples, 1, static_cast<std::int32_t>(c), m_lineInPlane,
                              static_cast<std::int32_t>(linesPerPlane), m_rampOffset);
        }
    }
    pixels.insert(pixels.end(), unit.begin(), unit.end());
    ++m_unitsProduced;
    // At the end of a plane the line number starts over and the ramp moves on by 8, wrapping at
    // the line length (504 goes to 0 for 512 samples), so successive planes pass different
    // offsets.
    if (++m_lineInPlane >= linesPerPlane) {
        m_lineInPlane = 0;
        m_rampOffset =
            (m_rampOffset + 8) % std::max<std::int32_t>(1, static_cast<std::int32_t>(channelLine));
    }
}

void AnswerProcessorStartUp(SimulatedDspBoard& board) {
    board.setAnswer(kResetInterfaces, AnswerWords({0, 0, 0, 0, 0, 1}));
    board.setAnswer(kProcessorInformation, AnswerWords({205, 100, 100}));
    board.setAnswer(kProcessorTime, AnswerWords({0xFFFFFFF0u, 0, 0xFFFFFFFFu, 0x3FFF}));
    // The frequencies are floats, so their bit patterns are passed on as words; a plain conversion
    // would send rounded integers instead.
    board.setAnswer(kScannerFrequencies, AnswerWords({std::bit_cast<std::uint32_t>(400000.0f),
                                                      std::bit_cast<std::uint32_t>(321.5f),
                                                      std::bit_cast<std::uint32_t>(2e-6f)}));
}

std::unique_ptr<SimulatedDspBoard>
MakeSimulatedInstrumentBoard(std::shared_ptr<SimulatedLightSource> source) {
    auto board = std::make_unique<SimulatedDspBoard>();
    // A firmware the processor accepts without a warning.
    platform::hwlink::BoardInformation information = SimulatedDspBoard::defaultInformation();
    information.firmwareVersion = kAcceptedFirmware;
    board->setInformation(information);
    AnswerProcessorStartUp(*board);
    if (source)
        board->setPixelSource([source](std::deque<std::byte>& pixels, std::int32_t& unitSize) {
            // The lambda holds its own shared pointer, so the source lives at least as long as the
            // board's use of it. With a null source no pixel source is set, and the board delivers
            // just the pixels queued on it.
            source->Produce(pixels, unitSize);
        });
    return board;
}

} // namespace mavik
