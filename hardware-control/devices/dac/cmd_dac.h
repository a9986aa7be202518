// The command sets of the analogue channels: the common base and its two transports.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

// Both operations carry channel values, not volts. The base answers with the misuse report.
// Accessible: in dummy mode, or while the link's status text is "connected".
class CCmdDAC : public CCmdObject {
public:
    explicit CCmdDAC(const char* className = "CCmdDAC") : CCmdObject(className) {}

    virtual bool SetVoltage(std::int32_t value);
    virtual bool GetVoltage(std::int32_t& value);

    bool IsHwAccessible() override;
    // The command set is simulated exactly when its channel is.
    void SetDummy(bool dummy) { m_dummy = dummy; }
};

// A channel of a CAN controller: "CV<address>,<value>\r" writes, "Cv<address>\r" reads. It
// talks to the link directly, without the command lock or the address gap.
class CCmdDACCan : public CCmdDAC {
public:
    CCmdDACCan() : CCmdDAC("CCmdDACCan") {}

    bool SetVoltage(std::int32_t value) override;
    bool GetVoltage(std::int32_t& value) override;
};

// A channel behind the signal processor. By command code: 0 writes the channel with record
// 26, 21 and 22 go to the signal processor's register and offset operations, any other code
// is sent as a record of that code carrying the channel and the value.
class CCmdDACDsp : public CCmdDAC {
public:
    static constexpr std::int32_t kChannelWriteCode = 26;
    static constexpr std::int32_t kRegisterCode = 21;
    static constexpr std::int32_t kOffsetValueCode = 22;

    CCmdDACDsp(std::int32_t bits, std::int32_t fullScale, std::int32_t commandCode,
               std::int32_t channel);

    bool SetVoltage(std::int32_t value) override;
    // The signal processor's analogue-input word without its four low bits; 0 while the
    // channel is not accessible or the signal processor is not there yet. Always TRUE.
    bool GetVoltage(std::int32_t& value) override;

private:
    std::int32_t m_fullScale;
    std::int32_t m_commandCode; // 16 bits
    std::int32_t m_channel;
};

} // namespace mavik
