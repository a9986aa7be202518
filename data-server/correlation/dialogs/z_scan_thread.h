// CZScanThread: the z-scan run's worker. Over its own connection to the hardware control
// program it starts the correlation controller's z-scan, polls it every 100 ms, hands each
// longer profile to the run dialog, stops the controller at the end and posts command 1486.
#pragma once

#include <data-server/core/worker_thread.h>
#include <data-server/correlation/dialogs/fcs_dialog_mailbox.h>
#include <data-server/correlation/dialogs/z_scan_model.h>
#include <data-server/hardware/mavik_proxy.h>

#include <cstdint>
#include <memory>

namespace ostra {

inline constexpr std::uint32_t kZScanEndedCommand = 1486;
inline constexpr std::int64_t kZScanPollMs = 100;

class CZScanThread : public CWorkerThread {
public:
    CZScanThread(std::shared_ptr<CZScanShared> shared, std::shared_ptr<CFcsDialogMailbox> mailbox,
                 MavikDocumentFactory createDocument);

protected:
    std::uint32_t Run() override;

private:
    void scan(const CMavikFcsControllerDriver& controller);

    std::shared_ptr<CZScanShared> m_shared;
    std::shared_ptr<CFcsDialogMailbox> m_mailbox;
    MavikDocumentFactory m_createDocument;
};

} // namespace ostra
