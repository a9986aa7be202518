// The session's event pipe: what every object of a session calls to raise an event to the
// session's client.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace ostra {

class IEventPipe {
public:
    // The client's ThrowEvent with the number and the data as given; false without a handler.
    virtual bool FireEventVariant(std::int32_t eventNumber, const platform::Variant& data) = 0;
    // The same with the value as a VT_I4.
    virtual bool FireEventLong(std::int32_t eventNumber, std::int32_t value) = 0;
    // A hardware property event: looked at by the session, then relayed to the client's
    // ThrowObjectPropertyChanged; false when there was no handler to relay it to.
    virtual bool FirePropertyChanged(std::int32_t eventNumber, const std::string& objectName,
                                     std::int32_t propertyNumber,
                                     const platform::Variant& data) = 0;

protected:
    ~IEventPipe() = default;
};

} // namespace ostra
