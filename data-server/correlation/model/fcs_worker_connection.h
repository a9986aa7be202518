// The connection a worker of the correlation documents or dialogs opens for itself: its own
// "Mavik.Document" client (the remote layer allows one per thread), the hardware collection
// and the correlation controller, plus the helpers the workers share.
#pragma once

#include <data-server/hardware/mavik_proxy.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

// The default factory: CreateObject("Mavik.Document").
MavikDocumentFactory DefaultMavikDocumentFactory();

struct CFcsWorkerConnection {
    CMavikDriver document;
    CMavikHardwareDriver hardware;
    CMavikFcsControllerDriver controller;

    // False when the document cannot be made (the controller is then empty too).
    bool Open(const MavikDocumentFactory& factory);
    void Release();
};

// The controller's measure states that end a run.
inline constexpr std::int32_t kFcsStateOverload = 5;
inline constexpr std::int32_t kFcsStateOverTemperature = 6;

// The values of a one-dimensional array of doubles with lower bound 0; nothing for anything
// else.
std::optional<std::vector<double>> DoublesOfArray(const platform::Variant& value);

} // namespace ostra
