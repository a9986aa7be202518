// CCountRateDisplayThread: the count-rate display's worker. It opens its own connection to the
// hardware control program, configures the correlation controller's displays for the type and
// the shown channels, and ten times a second reads the values of the shown panels into the
// shared snapshot and tells the window. The overload and over-temperature states post commands
// 1457 and 1458 and end the thread; so does a controller that cannot be reached (28913, once).
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/correlation/dialogs/count_rate_display_model.h>
#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>
#include <data-server/hardware/mavik_proxy.h>

#include <cstdint>
#include <memory>

namespace ostra {

inline constexpr std::uint32_t kCountRateOverloadCommand = 1457;
inline constexpr std::uint32_t kCountRateOverTemperatureCommand = 1458;
inline constexpr std::int64_t kCountRatePollMs = 100;

class CCountRateDisplayThread : public CWorkerThread {
public:
    CCountRateDisplayThread(std::shared_ptr<CCountRateDisplayShared> shared,
                            std::shared_ptr<CFcsDialogMailbox> mailbox,
                            MavikDocumentFactory createDocument);

protected:
    std::uint32_t Run() override;

private:
    void configure(const CMavikFcsControllerDriver& controller);
    void readCycle(const CMavikFcsControllerDriver& controller);

    std::shared_ptr<CCountRateDisplayShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    MavikDocumentFactory m_createDocument;
    // What the controller was configured for (the worker's thread only).
    std::int32_t m_configuredType = -1;
    bool m_configured1 = false;
    bool m_configured2 = false;
};

// Sends the switches to the controller.
void SwitchControllerDisplays(const CMavikFcsControllerDriver& controller,
                              const std::vector<DisplaySwitch>& switches);

} // namespace ostra
