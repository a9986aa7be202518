// The signal-processor link "Dsp": hands command records and port accesses to the signal
// processor "Dsp1".
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>

#include <atomic>

namespace mavik {

// Always named "Dsp", of hardware type 509 and connected, whatever its row says. The signal
// processor itself is found through the environment on first use, and again on later uses
// while it is missing; without it the operations report "no Interface" and fail. In dummy
// mode every operation succeeds at once.
class CiDsp : public CInterfacesOle {
public:
    explicit CiDsp(std::shared_ptr<const LinkEnvironment> environment);

    void ReadFieldsData() override {}
    bool Init() override { return true; }

    bool SendDspCommand(std::span<const std::byte, kDspRecordSize> record) override;
    bool SendDspRecord(std::span<const std::byte, kDspRecordSize> record) override;

    bool WritePort(std::int32_t value, std::int32_t mask);
    bool WritePortAll(std::int32_t value) { return WritePort(value, 255); }
    // The input-port word; false while the transfer to the board is stopped.
    bool ReadPort(std::int32_t& value);

private:
    ISignalProcessorPort* signalProcessor();

    std::atomic<ISignalProcessorPort*> m_signalProcessor{nullptr};
};

} // namespace mavik
