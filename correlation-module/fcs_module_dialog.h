// What the connection's broadcasts reach of a module dialog: whether its window still exists,
// and its receivers of system events and of object-property events. The dialog base implements
// it; dialogs register with the connection while their window is set up and unregister when
// they are destroyed.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace fluctor {

class IFcsModuleDialog {
public:
    virtual ~IFcsModuleDialog() = default;
    virtual bool HasWindow() const = 0;
    // The value is the caller's: a receiver copies what it keeps. It may be null.
    virtual void OnModuleEvent(std::int32_t event, const platform::Variant* value) = 0;
    virtual void OnModulePropertyEvent(std::int32_t event, const std::string& objectName,
                                       std::int32_t property, const platform::Variant* value) = 0;
};

} // namespace fluctor
