// The command sets of the digital ports.
#include <hardware-control/devices/dio/cmd_dio.h>

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/devices/dsp_command_sink.h>
#include <hardware-control/devices/link_status.h>

#include <hardware-control/core/link_operations.h>
#include <hardware-control/core/links/dsp_interface.h>

#include <platform/base/cformat.h>

namespace mavik {

// Turns port operations into traffic for one of two transports. The CAN set sends text commands
// and keeps the last value, because its write command carries the whole port. The signal-processor
// set sends bits and mask together, either straight to the named output port or as a command
// record, and keeps no value of its own. Dummy mode is tested before any link call, since a dummy
// port also counts as accessible.
bool CCmdDIO::WriteValue(std::int32_t) {
    BaseClassCalled("CCmdDIO", "WriteValue()");
    return false;
}

bool CCmdDIO::WriteBits(std::int32_t, std::int32_t) {
    BaseClassCalled("CCmdDIO", "WriteBits()");
    return false;
}

// Emptying the optional keeps a caller from taking an older value for a fresh reading.
bool CCmdDIO::ReadValue(std::optional<std::int32_t>& value) {
    BaseClassCalled("CCmdDIO", "ReadValue()");
    value.reset();
    return false;
}

bool CCmdDIO::IsHwAccessible() {
    return IsDummy() || IsLinkConnected(m_link);
}

// ---- CAN ----

bool CCmdDIOCan::WriteValue(std::int32_t value) {
    if (IsDummy()) {
        // A simulated port holds what was written, so that reads give it back.
        m_lastValue = value;
        return true;
    }
    if (!IsHwAccessible())
        return true;
    const bool sent = m_link->SendCmd(platform::formatC("CB%d,%d\r", m_address, value));
    if (sent)
        m_lastValue = value;
    return sent;
}

// Merges the masked bits into the last known value and writes the result as a whole. With 0x00F1
// stored, bits 0x0004 and mask 0x0006 give 0x00F5, sent as 245. Mask bits above the sixteenth are
// dropped, so those positions keep their stored state.
bool CCmdDIOCan::WriteBits(std::int32_t bits, std::int32_t mask) {
    mask &= 0xFFFF;
    m_lastValue = (bits & mask) | (m_lastValue & ~mask);
    return WriteValue(m_lastValue);
}

// The link is asked only outside dummy mode and while connected; in the other cases the stored
// value is the answer, which is how a simulated port returns what was written.
bool CCmdDIOCan::ReadValue(std::optional<std::int32_t>& value) {
    bool result = true;
    if (!IsDummy() && IsHwAccessible()) {
        std::string answer;
        result = m_link->SendCmdWait4Answer(platform::formatC("Cb%d\r", m_address), answer);
        if (result)
            m_lastValue = AnswerToLong(answer);
    }
    value = m_lastValue;
    return result;
}

// ---- signal processor ----

namespace {

// Word 1 combines group and port into one number: group 4, address 1 gives 4 * 64 + 1 = 257. Words
// 2 and 3 are value and full scale for a whole write, bits and mask for a bit write.
DspCommand portRecord(std::int32_t group, std::int32_t address, std::int32_t word2,
                      std::int32_t word3) {
    DspCommand command;
    command.SetCode(CCmdDIODsp::kPortWriteCode);
    command.SetInt(1, group * 64 + address);
    command.SetInt(2, word2);
    command.SetInt(3, word3);
    return command;
}

// Largest value that fits the given number of bits: 4 gives 15, 8 gives 255. The shift is done in
// 64 bits because 1 << 31 would not fit the signed 32-bit type; widths outside 1-31 give 0.
std::int32_t cmdDioFullScaleOf(std::int32_t bits) {
    if (bits <= 0 || bits > 31)
        return 0;
    return static_cast<std::int32_t>((std::int64_t{1} << bits) - 1);
}

} // namespace

bool CCmdDIODsp::WriteValue(std::int32_t value) {
    if (IsDummy() || !IsHwAccessible())
        return true;
    if (m_portName == kOutputPort) {
        // The output port needs the processor's own interface; a link of another type makes the
        // write fail instead of falling back to a record.
        auto* link = dynamic_cast<CiDsp*>(m_link);
        return link && link->WritePortAll(value);
    }
    // The link value is the group address: 64 ports per group.
    return SendDspRecord(m_link,
                         portRecord(m_linkValue, m_address, value, cmdDioFullScaleOf(m_bits)));
}

bool CCmdDIODsp::WriteBits(std::int32_t bits, std::int32_t mask) {
    if (IsDummy() || !IsHwAccessible())
        return true;
    if (m_portName == kOutputPort) {
        auto* link = dynamic_cast<CiDsp*>(m_link);
        return link && link->WritePort(bits & 0xFFFF, mask);
    }
    return SendDspRecord(m_link, portRecord(m_linkValue, m_address, bits & 0xFFFF, mask & 0xFFFF));
}

// Success with an empty optional means that no new value arrived; CDIO::ReadValue then stays with
// its cached one.
bool CCmdDIODsp::ReadValue(std::optional<std::int32_t>& value) {
    value.reset();
    if (IsDummy() || !IsHwAccessible())
        return true;
    if (m_portName == kInputPort) {
        // While the transfer to the board is stopped there is no input word to give.
        std::int32_t word = 0;
        if (auto* link = dynamic_cast<CiDsp*>(m_link); link && link->ReadPort(word))
            value = word;
        return true;
    }
    ReportError("Command >ReadValue< not yet implemented!");
    return true;
}

} // namespace mavik
