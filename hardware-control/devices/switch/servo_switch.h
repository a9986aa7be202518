// A switch realised by a servo that is driven between two fixed values.
#pragma once

#include <hardware-control/devices/switch/switch.h>

#include <platform/automation/unknown.h>

#include <cstdint>
#include <string>

namespace mavik {

class CServoColl;

// "Control Position" names the servo (in "Mavik Servos"), "Open" its value for on and "Close"
// its value for off. The state is read back from the servo: a value that is neither gives
// -1. A simulated switch keeps state 0. It has no command set of its own and is never polled.
//
// Threads: the user-interface thread; the servo moves on its own worker.
class CServoSwitch : public CSwitch {
public:
    explicit CServoSwitch(std::int32_t hardwareType);

    void ReadFieldsData() override;
    bool Init() override;
    void Update() override {}

    bool ReadPosition(std::int16_t& state) override;
    // Sends the servo to "Open" for any non-zero position, else to "Close"; the state is
    // learnt from the servo afterwards. Refused (error "Select Position") without a servo.
    bool SelectPosition(std::int16_t position) override;

    CServoColl* GetServo() const { return m_servo.get(); }

private:
    // Held by reference, so that a switch kept by a client never reaches a freed servo.
    platform::ComPtr<CServoColl> m_servo;
    std::string m_servoName;
    std::int32_t m_openValue = 0;
    std::int32_t m_closeValue = 0;
};

} // namespace mavik
