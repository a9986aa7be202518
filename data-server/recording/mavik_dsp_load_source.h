// CMavikDspLoadSource: the signal-processor loads read from the hardware control program, over
// a connection of the poller's own: the first signal processor of its hardware tree.
#pragma once

#include <data-server/hardware/mavik_proxy.h>
#include <data-server/recording/dsp_load_poller.h>

#include <platform/automation/dispatch_client.h>

#include <functional>

namespace ostra {

class CMavikDspLoadSource final : public IDspLoadSource {
public:
    // Makes a new "Mavik.Document" client; called on the poller's thread.
    using DocumentFactory = MavikDocumentFactory;

    explicit CMavikDspLoadSource(DocumentFactory createDocument);

    bool Connect() override;
    // None when any of the three calls fails.
    std::optional<DspLoads> Read() override;

private:
    DocumentFactory m_createDocument;
    CMavikDspDriver m_dsp;
};

} // namespace ostra
