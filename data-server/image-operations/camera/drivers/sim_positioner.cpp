// The SIM positioner's records and waits.
#include <data-server/image-operations/camera/drivers/sim_positioner.h>

#include <data-server/core/worker_thread.h>

#include <algorithm>
#include <cmath>

namespace ostra {

SimMoveRecord CSimPositioner::MoveRecord(std::int32_t position, double exposureSeconds,
                                         std::uint32_t settleMs) {
    const double ms = !(exposureSeconds >= 0) ? 0.0 : std::min(exposureSeconds * 1000.0, 4.0e9);
    return {Shifted(position), RoundedToTen(static_cast<std::uint32_t>(std::trunc(ms))),
            RoundedToTen(settleMs)};
}

std::int32_t CSimPositioner::PhasePosition(std::int32_t phase, std::int32_t offset,
                                           std::int32_t step, std::int32_t linearity) {
    return offset + (phase - 1) * step + (phase == 2 ? linearity : 0);
}

void CSimPositioner::Close() {
    if (IsOpen())
        (void)Stop();
    CloseDevice();
}

bool CSimPositioner::WaitUntilIdle(CWorkerThread* stop, platform::Clock& clock) {
    while (IsBusy()) {
        if (stop != nullptr) {
            if (stop->WaitForStopRequest(kPollMs))
                return false;
        } else {
            clock.sleepMilliseconds(kPollMs);
        }
    }
    return true;
}

} // namespace ostra
