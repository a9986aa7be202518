// The command sets of the relay switches: the common base and the CAN transport.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

// The base answers every command with the misuse report.
class CCmdSwitch : public CCmdObject {
public:
    explicit CCmdSwitch(const char* className = "CCmdSwitch") : CCmdObject(className) {}

    // Relay states as the module counts them: 0 and 1.
    virtual bool SetRelais(std::int16_t relay);
    virtual bool ReadRelais(std::int16_t& relay);
};

// "CK<address>,<relay>\r" switches, "Ck<address>\r" asks. A relay module is accessible while
// its link reports itself "connected". Both commands go straight to the link, without the
// command set's lock and address gap, and are followed by a query of the module's error byte,
// which is reported when it is not zero.
class CCmdSwitchCan : public CCmdSwitch {
public:
    explicit CCmdSwitchCan(bool dummy) : CCmdSwitch("CCmdSwitchCan") { m_dummy = dummy; }

    bool IsHwAccessible() override;
    // A simulated relay switches at once; one whose link is not connected is refused.
    bool SetRelais(std::int16_t relay) override;
    // Always true; `relay` is left as it was when the module gives no answer.
    bool ReadRelais(std::int16_t& relay) override;

private:
    void reportErrorByte();
};

} // namespace mavik
