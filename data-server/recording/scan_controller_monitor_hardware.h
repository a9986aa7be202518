// The scan monitor's calls on the hardware's scan controller, through the monitor's own client.
#pragma once

#include <data-server/hardware/mavik_proxy.h>
#include <data-server/recording/scan_monitor.h>

namespace ostra {

class CScanControllerMonitorHardware final : public IScanMonitorHardware {
public:
    explicit CScanControllerMonitorHardware(CMavikScanControllerDriver controller);

    // A call that fails (the hardware program went away) counts as the end of grabbing, so
    // that the monitor ends instead of polling a peer that cannot answer.
    bool GetTotalNumberBytesGrabbed(std::uint64_t& count) override;
    std::int32_t GetReadBackState() override;
    std::int32_t GetNumberEvents() override;
    platform::Variant GetEvents(std::int32_t first, std::int32_t last) override;
    void Halt() override;

private:
    CMavikScanControllerDriver m_controller;
};

} // namespace ostra
