// The command sets of the digital ports: the common base and its two transports.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>
#include <optional>
#include <string>

namespace mavik {

// The base answers with the misuse report. Accessible: in dummy mode, or while the link's
// status text is "connected".
class CCmdDIO : public CCmdObject {
public:
    explicit CCmdDIO(const char* className = "CCmdDIO") : CCmdObject(className) {}

    virtual bool WriteValue(std::int32_t value);
    virtual bool WriteBits(std::int32_t bits, std::int32_t mask);
    // `value` is set when the port delivered one; a successful read may deliver none.
    virtual bool ReadValue(std::optional<std::int32_t>& value);

    bool IsHwAccessible() override;
    void SetDummy(bool dummy) { m_dummy = dummy; }
    void SetPort(std::string portName, std::int32_t bits) {
        m_portName = std::move(portName);
        m_bits = bits;
    }

protected:
    std::string m_portName;
    std::int32_t m_bits = 0;
};

// A port of a CAN controller: "CB<address>,<value>\r" writes, "Cb<address>\r" reads. Keeps
// the last value it wrote or read, so that bit writes can be made from it.
class CCmdDIOCan : public CCmdDIO {
public:
    CCmdDIOCan() : CCmdDIO("CCmdDIOCan") {}

    bool WriteValue(std::int32_t value) override;
    bool WriteBits(std::int32_t bits, std::int32_t mask) override;
    // Always delivers the last value; a failed read leaves it and reports nothing.
    bool ReadValue(std::optional<std::int32_t>& value) override;

    std::int32_t GetLastValue() const { return m_lastValue; }

private:
    std::int32_t m_lastValue = 0;
};

// A port behind the signal processor. "REG360" is the processor's output port, "REG370" its
// input port; any other port is written with record 26 and cannot be read.
class CCmdDIODsp : public CCmdDIO {
public:
    static constexpr const char* kOutputPort = "REG360";
    static constexpr const char* kInputPort = "REG370";
    static constexpr std::int32_t kPortWriteCode = 26;

    CCmdDIODsp() : CCmdDIO("CCmdDIODsp") {}

    bool WriteValue(std::int32_t value) override;
    bool WriteBits(std::int32_t bits, std::int32_t mask) override;
    bool ReadValue(std::optional<std::int32_t>& value) override;
};

} // namespace mavik
