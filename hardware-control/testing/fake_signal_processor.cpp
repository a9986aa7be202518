// A stand-in for the signal processor "Dsp1" that records every command.
#include <hardware-control/testing/fake_signal_processor.h>

#include <hardware-control/core/dsp_command.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace mavik::test_support {

// Turns each command into one line of text, so a test can compare a whole sequence at once. An
// operation formats its arguments and hands the line to log, which appends it under the lock and
// returns the accept flag as the operation's answer; a refused command is therefore recorded too.
// Lines returns a copy, so the list may grow while a test reads it.
std::vector<std::string> FakeSignalProcessor::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

void FakeSignalProcessor::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

bool FakeSignalProcessor::log(std::string line) {
    std::lock_guard lock(m_mutex);
    m_lines.push_back(std::move(line));
    return accept;
}

bool FakeSignalProcessor::SendCmd(std::span<const std::byte, kDspRecordSize> record) {
    const DspCommand command = DspCommand::FromBytes(record);
    // Finds the last non-zero word among 1 to 7. Words 5 0 3 0 0 0 0 stop at 3 and print "5 0 3",
    // keeping the inner zero; with all words zero the loop stops at 1 and prints a single "0".
    int last = 7;
    while (last > 1 && command.GetInt(last) == 0)
        --last;
    std::string line = platform::formatC("cmd %u/%u:", command.GetCode(), command.GetSubcode());
    for (int w = 1; w <= last; ++w)
        line += platform::formatC(" %d", command.GetInt(w));
    return log(std::move(line));
}

bool FakeSignalProcessor::WritePort(std::int32_t value, std::int32_t mask) {
    return log(platform::formatC("port %d %d", value, mask));
}

bool FakeSignalProcessor::WriteRegister(std::int32_t index, std::int32_t value) {
    return log(platform::formatC("register %d %d", index, value));
}

bool FakeSignalProcessor::SetOffsetValue(std::int32_t kind, std::int32_t value) {
    return log(platform::formatC("offset-value %d %d", kind, value));
}

bool FakeSignalProcessor::SetAmplifierGain(std::int32_t setting, std::int32_t channel,
                                           std::int32_t raw) {
    return log(platform::formatC("gain %d %d %d", setting, channel, raw));
}

bool FakeSignalProcessor::SetAmplifierOffset(std::int32_t setting, std::int32_t channel,
                                             std::int32_t raw) {
    return log(platform::formatC("offset %d %d %d", setting, channel, raw));
}

bool FakeSignalProcessor::SetIntegrationWindow(std::int32_t integrating, double percent) {
    // %g drops trailing zeros: 50.0 is recorded as 50 and 12.5 as 12.5.
    return log(platform::formatC("window %d %g", integrating, percent));
}

} // namespace mavik::test_support
