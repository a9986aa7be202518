// CSimPositioner: the positioner that moves the illumination pattern of the structured-
// illumination (SIM) set-up and times the camera's exposure through its trigger. Four
// operations, each one record of 32-bit values: move and expose, set the output, ask whether a
// move or an exposure still runs, and stop. Positions are signed and centred on 0; the device
// takes them shifted by 32767. A device for this platform does not exist yet: the simulated
// positioner (simulated_sim_positioner.h) stands in for tests and the offline instrument, and a
// driver without one cannot open.
//
// Not thread-safe: the driver calls it from one thread at a time.
#pragma once

#include <platform/base/clock.h>

#include <cstdint>

namespace ostra {

class CWorkerThread;

// The device's control codes, kept for the implementation of a real device.
namespace sim_positioner_code {
inline constexpr std::uint32_t kMoveAndExpose = 0x0FA02408;
inline constexpr std::uint32_t kSetOutput = 0x0FA0240C;
inline constexpr std::uint32_t kBusy = 0x0FA02410;
inline constexpr std::uint32_t kStop = 0x0FA02414;
} // namespace sim_positioner_code

// The input of a move: the shifted position, the exposure and the settle time in milliseconds,
// both made multiples of 10.
struct SimMoveRecord {
    std::uint32_t position = 0;
    std::uint32_t exposureMs = 0;
    std::uint32_t settleMs = 0;
    bool operator==(const SimMoveRecord&) const = default;
};

class CSimPositioner {
public:
    static constexpr std::int32_t kCentre = 32767;
    static constexpr std::uint32_t kSettleMs = 10;
    static constexpr std::int32_t kPollMs = 10;

    virtual ~CSimPositioner() = default;

    virtual bool Open() = 0;
    // Sends the stop first when open, then closes the device.
    void Close();
    virtual bool IsOpen() const = 0;
    virtual bool MoveAndExpose(const SimMoveRecord& record) = 0;
    // The shifted position as the output.
    virtual bool SetOutput(std::uint32_t position) = 0;
    // True while a move or an exposure runs; a failed question counts as idle.
    virtual bool IsBusy() = 0;
    virtual bool Stop() = 0;

    // The device's records of the driver's values.
    static std::uint32_t Shifted(std::int32_t position) {
        return static_cast<std::uint32_t>(position + kCentre);
    }
    static std::uint32_t RoundedToTen(std::uint32_t milliseconds) {
        return (milliseconds + 9) / 10 * 10;
    }
    // The exposure passed is trunc(seconds x 1000); a time that is not a number counts as 0.
    static SimMoveRecord MoveRecord(std::int32_t position, double exposureSeconds,
                                    std::uint32_t settleMs = kSettleMs);
    // Phase n (0, 1, 2) lies at offset + (n - 1) x step, phase 2 corrected by the linearity.
    static std::int32_t PhasePosition(std::int32_t phase, std::int32_t offset, std::int32_t step,
                                      std::int32_t linearity);
    // Polls every 10 ms until the device is idle; false as soon as `stop` asks to stop.
    bool WaitUntilIdle(CWorkerThread* stop, platform::Clock& clock = platform::systemClock());

protected:
    virtual void CloseDevice() = 0;
};

} // namespace ostra
