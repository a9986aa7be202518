// CMavikStatusSource: what the information window's poller reads, on the poller's thread: the
// stand's mode, the focus and stage positions and the scan time from the hardware control
// program over a connection of its own, the scan set-up's figures under the set-up's lock, the
// rows and the image-memory option through the options pipe, and the system's free memory.
#pragma once

#include <data-server/hardware/mavik_proxy.h>
#include <data-server/recording/status_poller.h>

#include <platform/automation/dispatch_client.h>

#include <functional>
#include <memory>

namespace ostra {

class COleRecording;
class COptionsPipe;

class CMavikStatusSource final : public IStatusSource {
public:
    // Makes a new "Mavik.Document" client; called on the poller's thread.
    using DocumentFactory =
        std::function<platform::Expected<platform::ComPtr<platform::IDispatch>>()>;

    // The set-up and the pipe are held for as long as the poller runs.
    CMavikStatusSource(DocumentFactory createDocument, platform::ComPtr<COleRecording> setup,
                       std::shared_ptr<COptionsPipe> options);
    ~CMavikStatusSource() override;

    // Walks to the hardware tree and its scan controller; false when either is missing.
    bool Connect() override;
    std::pair<bool, std::int32_t> ReadSystemState() override;
    std::optional<double> ReadFocus() override;
    std::optional<std::pair<double, double>> ReadStage() override;
    std::optional<double> ReadScanTime() override;
    StatusFigures ReadFigures(double x, double y, double z, double scanTime) override;
    bool GetUseDiskForImageMemory() override;
    std::time_t Now() override;

private:
    DocumentFactory m_createDocument;
    platform::ComPtr<COleRecording> m_setup;
    std::shared_ptr<COptionsPipe> m_options;
    CMavikHardwareDriver m_hardware;
    CMavikScanControllerDriver m_scanController;
};

} // namespace ostra
