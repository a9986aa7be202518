// CMavikStatusSource: what the information window's poller reads, on the poller's thread: the
// stand's mode, the focus and stage positions and the scan time from the hardware control
// program over a connection of its own, the scan set-up's figures under the set-up's lock, and
// the system's free memory. It holds nothing of the session but the counted scan set-up, so a
// poller that outlives its session reaches nothing that is gone.
#pragma once

#include <data-server/hardware/mavik_proxy.h>
#include <data-server/recording/status_poller.h>

#include <platform/automation/dispatch_client.h>

#include <functional>

namespace ostra {

class COleRecording;

class CMavikStatusSource final : public IStatusSource {
public:
    // Makes a new "Mavik.Document" client; called on the poller's thread.
    using DocumentFactory = MavikDocumentFactory;

    // The set-up is held for as long as the poller runs.
    CMavikStatusSource(DocumentFactory createDocument, platform::ComPtr<COleRecording> setup);
    ~CMavikStatusSource() override;

    // Walks to the hardware tree and its scan controller; false when either is missing.
    bool Connect() override;
    std::pair<bool, std::int32_t> ReadSystemState() override;
    std::optional<double> ReadFocus() override;
    std::optional<std::pair<double, double>> ReadStage() override;
    std::optional<double> ReadScanTime() override;
    StatusFigures ReadFigures(double x, double y, double z, double scanTime) override;
    std::time_t Now() override;

private:
    DocumentFactory m_createDocument;
    platform::ComPtr<COleRecording> m_setup;
    CMavikHardwareDriver m_hardware;
    CMavikScanControllerDriver m_scanController;
};

} // namespace ostra
