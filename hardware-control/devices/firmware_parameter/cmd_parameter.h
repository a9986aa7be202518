// The command-set base of firmware parameters: the operations every transport provides.
#pragma once

#include <hardware-control/core/cmd_object.h>

#include <cstdint>

namespace mavik {

// Each operation of this base reports that it was not overridden and fails.
class CCmdParameter : public CCmdObject {
public:
    virtual bool ReadValue(std::int32_t& value);
    virtual bool WriteValue(std::int32_t value);
    virtual bool SetDefaultValue();
    // The value as two halves of its hexadecimal digits, high half first.
    virtual bool WriteDoubleHexValue(std::int32_t value);
    virtual bool ReadDoubleHexValue(std::int32_t& value);

    // Whether the device answered when the parameter was initialised.
    virtual bool IsAccessible() const { return false; }

protected:
    // Shares the dummy flag of the parameter it serves.
    CCmdParameter(const char* className, bool dummy);
};

} // namespace mavik
