// The scan-controller board of the simulated instrument, on which mavik boots in mode 1 without
// a board attached: a simulated signal-processor board that answers the processor's start-up,
// and whose hardware grabs are fed with lines as a scan head would deliver them. In a scan of
// one line per plane every channel's line is uniform, the pinhole light model's sample for the
// channel's pinhole (channel c of the unit behind pinhole c + 1); other scans get the offline
// patterns of FillSimulatedLine. Samples are one byte each.
//
// Threads: the light source is shared by the board (the transport's threads read it), the grab
// observer (the grab thread) and whoever feeds it the devices' state (the threads on which the
// devices change); every member takes its lock.
#pragma once

#include <hardware-control/dsp/hardware_grab_observer.h>
#include <hardware-control/dsp/pinhole_light_model.h>
#include <hardware-control/dsp/simulated_dsp_board.h>

#include <platform/base/clock.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace mavik {

class SimulatedLightSource {
public:
    static constexpr int kPinholes = 4;
    // Lines are produced no faster than one per this time, whatever the scan's timing.
    static constexpr double kShortestUnitSeconds = 0.002;
    // Units that may wait on the board: the newest line is never older than a few.
    static constexpr std::size_t kMostWaitingUnits = 4;

    explicit SimulatedLightSource(platform::Clock& clock = platform::systemClock());

    // Pinhole `index` 0..3.
    void SetParameters(int index, const PinholeLightParameters& parameters);
    void SetState(int index, const PinholeLightState& state);
    // Changes the state in place under the lock, so that no line is made from half a change.
    void ChangeState(int index, const std::function<void(PinholeLightState&)>& change);
    PinholeLightState GetState(int index) const;

    // The hardware grab observer's side.
    void OnHardwareGrab(const HardwareGrabGeometry* geometry);
    // The board's side: units due since the last call are added to `pixels`.
    void Produce(std::deque<std::byte>& pixels, std::int32_t& unitSize);
    // Whether a hardware grab is running.
    bool IsGrabbing() const;
    // Lines produced since the source was made.
    std::int64_t UnitsProduced() const;

private:
    void appendUnit(std::deque<std::byte>& pixels);

    platform::Clock& m_clock;
    mutable std::mutex m_mutex;
    std::array<PinholeLightParameters, kPinholes> m_parameters{};
    std::array<PinholeLightState, kPinholes> m_states{};
    std::optional<HardwareGrabGeometry> m_grab;
    std::int64_t m_grabStartMs = 0;
    std::int64_t m_unitsThisGrab = 0;
    std::int64_t m_unitsProduced = 0;
    std::int32_t m_lineInPlane = 0;
    std::int32_t m_rampOffset = 0;
};

// The processor's start-up questions answered: reset (PAL revision 1), information (version
// 2.05, queues of 100), time and scanner frequencies.
void AnswerProcessorStartUp(SimulatedDspBoard& board);

// A board of firmware 2.100 that answers the start-up, with its pixels from `source`.
std::unique_ptr<SimulatedDspBoard>
MakeSimulatedInstrumentBoard(std::shared_ptr<SimulatedLightSource> source);

} // namespace mavik
