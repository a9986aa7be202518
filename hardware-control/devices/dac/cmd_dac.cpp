// The command sets of the analogue channels.
#include <hardware-control/devices/dac/cmd_dac.h>

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/devices/link_status.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/string_table.h>

#include <platform/base/cformat.h>

#include <string>

namespace mavik {

bool CCmdDAC::SetVoltage(std::int32_t) {
    BaseClassCalled("CCmdDAC", "SetVoltage()");
    return false;
}

bool CCmdDAC::GetVoltage(std::int32_t& value) {
    BaseClassCalled("CCmdDAC", "GetVoltage()");
    value = 0;
    return false;
}

bool CCmdDAC::IsHwAccessible() {
    return IsDummy() || IsLinkConnected(m_link);
}

// ---- CAN ----

bool CCmdDACCan::SetVoltage(std::int32_t value) {
    if (IsDummy() || !IsHwAccessible())
        return true;
    return m_link->SendCmd(platform::formatC("CV%d,%d\r", m_address, value));
}

bool CCmdDACCan::GetVoltage(std::int32_t& value) {
    value = 0;
    if (IsDummy() || !IsHwAccessible())
        return true;
    const std::string command = platform::formatC("Cv%d\r", m_address);
    std::string answer;
    if (m_link->SendCmdWait4Answer(command, answer)) {
        value = AnswerToLong(answer);
        return true;
    }
    const char* noAnswer = LoadResourceString(228);
    ReportError(std::string(noAnswer ? noAnswer : "") + command.substr(0, command.find('\r')));
    SetLastErrorCode(eErrorCodeNoAnswer);
    return false;
}

// ---- signal processor ----

// The resolution is the signal processor's own; the channel only scales by its full scale.
CCmdDACDsp::CCmdDACDsp(std::int32_t /*bits*/, std::int32_t fullScale, std::int32_t commandCode,
                       std::int32_t channel)
    : CCmdDAC("CCmdDACDsp"), m_fullScale(fullScale), m_commandCode(commandCode & 0xFFFF),
      m_channel(channel) {}

bool CCmdDACDsp::SetVoltage(std::int32_t value) {
    if (!IsHwAccessible())
        return true;
    // The register and offset channels go through the processor's own operations, which keep
    // their shadows also in dummy mode and make the dummy check of their send path.
    const bool throughProcessor =
        m_commandCode == kRegisterCode || m_commandCode == kOffsetValueCode;
    if (IsDummy() && !throughProcessor)
        return true;
    switch (m_commandCode) {
    case 0: {
        // The link value is the group address: 64 channels per group.
        DspCommand command;
        command.SetCode(kChannelWriteCode);
        command.SetInt(1, m_linkValue * 64 + m_address);
        command.SetInt(2, value);
        command.SetInt(3, m_fullScale);
        return SendDspRecord(m_link, command);
    }
    case kRegisterCode:
        if (IDspCommandSink* dsp = FindSignalProcessor())
            (void)dsp->WriteRegister(m_channel, value);
        return true;
    case kOffsetValueCode:
        if (IDspCommandSink* dsp = FindSignalProcessor())
            (void)dsp->SetOffsetValue(m_channel, value);
        return true;
    default: {
        DspCommand command;
        command.SetCode(static_cast<std::uint32_t>(m_commandCode));
        command.SetInt(1, 0);
        command.SetInt(2, m_channel);
        command.SetInt(3, value);
        return SendDspRecord(m_link, command);
    }
    }
}

bool CCmdDACDsp::GetVoltage(std::int32_t& value) {
    value = 0;
    if (!IsHwAccessible())
        return true;
    if (IDspCommandSink* dsp = FindSignalProcessor())
        value = dsp->AnalogueInputWord() >> 4;
    return true;
}

} // namespace mavik
