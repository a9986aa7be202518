// Reaching the signal processor "Dsp1" and sending command records through its link.
#include <hardware-control/devices/dsp_command_sink.h>

#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/dsp_command_record.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/interfaces.h>

#include <span>

namespace mavik {

IDspCommandSink* FindSignalProcessor() {
    return dynamic_cast<IDspCommandSink*>(FindDevice(device_table::kDsps, kSignalProcessorName));
}

bool SendDspRecord(ILinkOperations* link, const DspCommandRecord& command) {
    auto* carrier = dynamic_cast<CInterfaces*>(link);
    if (!carrier)
        return false;
    static_assert(DspCommandRecord::kBytes == kDspCommandBytes);
    const auto bytes = command.Bytes();
    return carrier->SendDspCommand(std::span<const std::byte, kDspCommandBytes>(bytes));
}

} // namespace mavik
