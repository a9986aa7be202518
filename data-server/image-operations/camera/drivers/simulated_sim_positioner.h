// CSimulatedSimPositioner: the SIM positioner of the tests and the offline instrument. It keeps
// every record it was given, in order, and is busy for a set number of questions after each move
// (or for ever, to test stops); it can be made to refuse opening or moving.
#pragma once

#include <data-server/image-operations/camera/drivers/sim_positioner.h>

#include <mutex>
#include <string>
#include <vector>

namespace ostra {

class CSimulatedSimPositioner final : public CSimPositioner {
public:
    struct Call {
        std::uint32_t code = 0;
        SimMoveRecord record; // the move's; the output in `position` for kSetOutput
        bool operator==(const Call&) const = default;
    };
    static constexpr std::int32_t kBusyForEver = -1;

    bool Open() override;
    bool IsOpen() const override;
    bool MoveAndExpose(const SimMoveRecord& record) override;
    bool SetOutput(std::uint32_t position) override;
    bool IsBusy() override;
    bool Stop() override;

    // Questions answered busy after each move; kBusyForEver for a device that never ends.
    void SetBusyAnswers(std::int32_t answers);
    void SetRefuseOpen(bool refuse);
    void SetRefuseMove(bool refuse);
    std::vector<Call> Calls() const;
    // The calls that reached a closed device: none when the driver keeps to the order.
    std::int32_t CallsWhileClosed() const;

private:
    void CloseDevice() override;

    mutable std::mutex m_lock;
    bool m_open = false;
    bool m_refuseOpen = false;
    bool m_refuseMove = false;
    std::int32_t m_busyAnswers = 2;
    std::int32_t m_busyLeft = 0;
    std::int32_t m_callsWhileClosed = 0;
    std::vector<Call> m_calls;
};

} // namespace ostra
