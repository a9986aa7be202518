// The command sets of the lamps: the base, the halogen lamp's CAN commands and the fixed-stage
// lamp's variant of them.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

// Status codes of the lamp controller ("Ct<code>\r" asks, "CT<code>,<value>\r" sets).
namespace lamp_status {
inline constexpr std::int32_t kRemote = 6;      // non-zero: computer control
inline constexpr std::int32_t k3200K = 7;       // non-zero: 3200 K colour temperature
inline constexpr std::int32_t kLampOff = 8;     // 0 on, 1 off
inline constexpr std::int32_t kStatusWord = 10; // bit 0 off, bit 1 remote, bit 2 3200 K
} // namespace lamp_status

// The base answers every command with the misuse report. Set-points and read-backs are
// device values 0 .. 255.
class CCmdLamp : public CCmdObject {
public:
    explicit CCmdLamp(const char* className = "CCmdLamp") : CCmdObject(className) {}

    virtual bool GetLampVolt(std::int32_t& value);
    virtual bool SetLampVolt(std::int32_t value);
    virtual bool WriteLampStatus(std::int32_t value, std::int32_t code);
    virtual bool ReadLampStatus(std::int32_t& value, std::int32_t code);
    virtual double VoltageToPercent(double volts);
    virtual double PercentToVoltage(double percent);
};

// The stand's halogen lamp. Commands go to the link as they are (no command lock, no
// sub-bus delay: the lamp is only driven from the user-interface thread); an answer's first
// two characters are dropped and the rest read as a decimal number. While the controller is
// not accessible every command fails. A simulated set keeps the states it was given and
// answers them.
class CCmdLampHalogen : public CCmdLamp {
public:
    explicit CCmdLampHalogen(bool dummy, const char* className = "CCmdLampHalogen");

    bool IsHwAccessible() override;
    bool GetLampVolt(std::int32_t& value) override;
    bool SetLampVolt(std::int32_t value) override;
    bool WriteLampStatus(std::int32_t value, std::int32_t code) override;
    bool ReadLampStatus(std::int32_t& value, std::int32_t code) override;
    double VoltageToPercent(double volts) override;
    double PercentToVoltage(double percent) override;

protected:
    // The command that reads the lamp voltage back.
    virtual const char* VoltageQuery() const { return "Cv1\r"; }
    bool usable() const { return m_accessible || IsDummy(); }
    bool query(const std::string& command, std::int32_t& value);

    bool m_accessible = false;
    std::int32_t m_remote = 0;
    std::int32_t m_3200K = 0;
    std::int32_t m_off = 0;
    std::int32_t m_statusWord = 0;
};

// The fixed-stage stand's lamp: its own voltage read-back, no remote-control status (the lamp
// is always under computer control), and its own intensity table over the lamp's output scale.
class CCmdLampQuintelo : public CCmdLampHalogen {
public:
    CCmdLampQuintelo(bool dummy, double minOutput, double maxOutput);

    bool WriteLampStatus(std::int32_t value, std::int32_t code) override;
    bool ReadLampStatus(std::int32_t& value, std::int32_t code) override;
    double VoltageToPercent(double volts) override;
    double PercentToVoltage(double percent) override;

protected:
    const char* VoltageQuery() const override { return "Cv9\r"; }

private:
    double m_minOutput;
    double m_maxOutput;
};

} // namespace mavik
