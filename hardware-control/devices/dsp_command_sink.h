// What the signal-side device families ask of the signal processor "Dsp1" and its link.
#pragma once

#include <cstdint>

namespace mavik {

struct DspCommand;
class ILinkOperations;

// Implemented by the signal-processor object "Dsp1". Each operation builds its command record
// and queues it; in dummy mode, and before the processor is ready, it accepts the command
// without sending and answers TRUE. The families reach it through FindSignalProcessor().
//
// Threads: called from the user-interface thread and the scan set-up; the implementation
// serialises its own commands.
class IDspCommandSink {
public:
    virtual ~IDspCommandSink() = default;

    // Command 21: register index 0-2.
    virtual bool WriteRegister(std::int32_t index, std::int32_t value) = 0;
    // Command 22: offset kind 0-2; only on change, FALSE when the value is unchanged.
    virtual bool SetOffsetValue(std::int32_t kind, std::int32_t value) = 0;
    // Commands 23 and 24: setting index 0-4, amplifier channel counted from 0, raw value.
    virtual bool SetAmplifierGain(std::int32_t setting, std::int32_t channel, std::int32_t raw) = 0;
    virtual bool SetAmplifierOffset(std::int32_t setting, std::int32_t channel,
                                    std::int32_t raw) = 0;
    // Keeps whether the detectors integrate and the share of the pixel time (percent) and
    // sends the last scan speed again so that the board takes the new timing.
    virtual bool SetIntegrationWindow(std::int32_t integrating, double percentOfPixelTime) = 0;
    // The analogue-input word the board reported last.
    virtual std::int32_t AnalogueInputWord() const = 0;
};

// The signal processor "Dsp1" of the current root, or null while it does not exist.
IDspCommandSink* FindSignalProcessor();

// Passes one command record to a signal-processor link. FALSE when `link` is not a link that
// carries command records, or when the link refuses the record.
bool SendDspRecord(ILinkOperations* link, const DspCommand& command);

} // namespace mavik
