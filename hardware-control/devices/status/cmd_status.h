// The command-set base of status items and its CAN transport, which reads a module's status
// byte with "Cz<address>".
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

class CCmdStatus : public CCmdObject {
public:
    // Reads the status byte of the module at `address` into `byte` (when given). The base
    // reports that it was not overridden.
    virtual bool ReadStatusSignals(std::int32_t address, std::uint8_t* byte);
    virtual bool IsAccessible() const { return false; }

protected:
    // Shares the dummy flag of the item it serves.
    CCmdStatus(const char* className, bool dummy);
};

// In dummy mode every read succeeds and gives the next value of a counter shared by all status
// command sets (0, 1, 2, ... wrapping at 256), so that clients see the byte change. Outside
// dummy mode a command set whose first read failed reads nothing.
class CCmdStatusCan : public CCmdStatus {
public:
    explicit CCmdStatusCan(bool dummy) : CCmdStatus("CCmdStatusCan", dummy) {}

    // Reads the byte once outside dummy mode; the result becomes the accessible flag. In dummy
    // mode true with the flag left clear.
    bool IsHwAccessible() override;
    bool ReadStatusSignals(std::int32_t address, std::uint8_t* byte) override;
    bool IsAccessible() const override { return m_accessible; }

    // The dummy counter starts again at 0; for tests.
    static void ResetDummyCounter();

private:
    bool m_accessible = false;
};

} // namespace mavik
