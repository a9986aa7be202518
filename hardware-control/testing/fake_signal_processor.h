// A stand-in for the signal processor "Dsp1": records every command the device families send,
// both the records that come through the signal-processor link and the direct operations.
#pragma once

#include <hardware-control/devices/dsp_command_sink.h>

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/links/signal_processor_port.h>

#include <mutex>
#include <string>
#include <vector>

namespace mavik::test_support {

// Lines, in order:
//   "cmd <code>/<subcode>: <w1> <w2> ... <wn>"  a record (words up to the last non-zero one)
//   "port <value> <mask>"                       an output-port write
//   "register <index> <value>", "offset-value <kind> <value>",
//   "gain <setting> <channel> <raw>", "offset <setting> <channel> <raw>",
//   "window <integrating> <percent>"
// `accept` decides what every operation answers.
class FakeSignalProcessor : public CKyrObject, public IDspCommandSink, public ISignalProcessorPort {
public:
    FakeSignalProcessor() : CKyrObject("FakeSignalProcessor") { m_name = "Dsp1"; }

    std::vector<std::string> Lines() const;
    void Clear();

    bool accept = true;
    bool transferStopped = false;
    std::int32_t inputPortWord = 0;
    std::int32_t analogueInputWord = 0;

    // ISignalProcessorPort
    bool SendCmd(std::span<const std::byte, kDspRecordSize> record) override;
    bool WritePort(std::int32_t value, std::int32_t mask) override;
    bool IsTransferStopped() const override { return transferStopped; }
    std::int32_t InputPortWord() const override { return inputPortWord; }

    // IDspCommandSink
    bool WriteRegister(std::int32_t index, std::int32_t value) override;
    bool SetOffsetValue(std::int32_t kind, std::int32_t value) override;
    bool SetAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw) override;
    bool SetAmplifierOffset(std::int32_t setting, std::int32_t channel, std::int32_t raw) override;
    bool SetIntegrationWindow(std::int32_t integrating, double percent) override;
    std::int32_t AnalogueInputWord() const override { return analogueInputWord; }

private:
    bool log(std::string line);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

} // namespace mavik::test_support
