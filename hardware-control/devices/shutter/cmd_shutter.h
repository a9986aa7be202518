// The command sets of the shutters and sliders: the common base and the CAN transport.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

// The base answers every command with the misuse report.
class CCmdShutter : public CCmdObject {
public:
    explicit CCmdShutter(const char* className = "CCmdShutter") : CCmdObject(className) {}

    // Motor positions 0 to 3 as the device counts them.
    virtual bool SetMotor(std::int32_t motorPosition);
    virtual bool ReadMotor(std::int32_t& motorPosition);
    virtual bool ReadKind(std::int32_t& kind);
};

// "CM<address>,<position>\r" moves the motor; "Cm<address>,1\r" asks its position and
// "Cm<address>,0\r" its kind, which also tells whether the device is there (non-zero).
// While the device is not accessible nothing is sent: moves and reads fail.
class CCmdShutterCan : public CCmdShutter {
public:
    explicit CCmdShutterCan(bool dummy) : CCmdShutter("CCmdShutterCan") { m_dummy = dummy; }

    bool IsHwAccessible() override;
    bool SetMotor(std::int32_t motorPosition) override;
    bool ReadMotor(std::int32_t& motorPosition) override;
    bool ReadKind(std::int32_t& kind) override;

private:
    bool query(char subcode, std::int32_t& value);
};

} // namespace mavik
