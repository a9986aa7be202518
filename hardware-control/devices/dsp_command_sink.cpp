// Reaching the signal processor "Dsp1" and sending command records through its link.
#include <hardware-control/devices/dsp_command_sink.h>

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/interfaces.h>

#include <span>

namespace mavik {

// Finds the signal processor by name in the device table and passes command records to its link as
// raw bytes. Both steps rest on a dynamic_cast, so a device or link of another type gives null or
// FALSE.
IDspCommandSink* FindSignalProcessor() {
    return dynamic_cast<IDspCommandSink*>(FindDevice(device_table::kDsps, kSignalProcessorName));
}

bool SendDspRecord(ILinkOperations* link, const DspCommand& command) {
    auto* carrier = dynamic_cast<CInterfaces*>(link);
    if (!carrier)
        return false;
    // The span only refers to this local array, so the bytes are valid no longer than the
    // SendDspCommand call.
    const auto bytes = command.ToBytes();
    return carrier->SendDspCommand(std::span<const std::byte, kDspRecordSize>(bytes));
}

} // namespace mavik
