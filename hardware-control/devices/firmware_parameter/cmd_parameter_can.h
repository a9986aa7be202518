// The command set of a firmware parameter on a controller of the CAN bus: "AX" register
// sequences that select a sub-bus module, a parameter block and a parameter, then read or
// write its value.
#pragma once

#include <hardware-control/devices/firmware_parameter/cmd_parameter.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// What the command set copies from its parameter when it is bound.
struct ParameterSettings {
    std::int32_t numberBase = 10; // 16: values travel as hexadecimal digits
    std::int32_t maximum = 0;
    std::int32_t minimum = 0; // negative: hexadecimal answers are signed
    std::int32_t parameterNumber = 0;
    std::int32_t digits = 0; // hexadecimal digits of a value
};

// The address given to SetInterface is the sub-bus address of the module behind the
// controller (0: none), the link value the parameter block.
//
// One sub-bus selection is shared by every command set of the process: the module last
// selected, 0 at start. A read, write or reset selects its module first unless it is the
// selected one; the double-hex operations never select. Destroying a command set while a
// module is selected deselects it ("AX6,255").
//
// In dummy mode, and while the accessible flag is clear, every operation succeeds without
// traffic and reads give 0.
//
// Threads: the automation thread only (the shared selection has no lock of its own).
class CCmdParameterCan : public CCmdParameter {
public:
    explicit CCmdParameterCan(bool dummy);
    ~CCmdParameterCan() override;

    void SetSettings(const ParameterSettings& settings) { m_settings = settings; }

    // Reads the value once (outside dummy mode); the result becomes the accessible flag.
    bool IsHwAccessible() override;
    bool ReadValue(std::int32_t& value) override;
    // Writes, reads back, and commits only when the read-back equals the value.
    bool WriteValue(std::int32_t value) override;
    bool SetDefaultValue() override;
    bool WriteDoubleHexValue(std::int32_t value) override;
    bool ReadDoubleHexValue(std::int32_t& value) override;
    bool IsAccessible() const override { return m_accessible; }

    // The value read by the last IsHwAccessible.
    std::int32_t GetLastReadValue() const { return m_lastRead; }

    // The answer's text after its two prefix characters as hexadecimal; with `isSigned` an
    // answer whose first digit is 8 to F is extended to 32 bits with F digits.
    static std::int32_t HexAnswerToLong(std::string_view answer, bool isSigned);
    // Exactly `digits` upper-case hexadecimal digits of the value: padded with 0 on the left,
    // or its last `digits` digits (a negative value travels in two's complement).
    static std::string HexDigits(std::int32_t value, std::int32_t digits);

    // The module selected on the controllers; for tests, which start from a known state.
    static std::int32_t SelectedSubBus();
    static void ResetSelectedSubBus();

private:
    // Whether an operation goes on to the link: false with `result` set in dummy mode, while
    // not accessible (true) and without a link (false, reported).
    bool mayTalk(bool& result);
    bool selectSubBus();
    bool send(std::string command);
    bool query(std::string command, std::string& answer);
    bool selectParameter();
    bool isSigned() const { return m_settings.minimum < 0; }
    bool failNoAnswer();

    ParameterSettings m_settings;
    bool m_accessible = false;
    std::int32_t m_lastRead = 0;
    std::string m_lastCommand; // the last command sent, for the "No answer from" report
};

} // namespace mavik
