// IServerBinding: how the engine reaches the data server "Ostra.Document": its class identifier
// in the registry store's classes root, a running instance of it, or a new one made in this
// process (the program links the data server module and registers the class at start).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/base/result.h>

#include <optional>
#include <string>
#include <string_view>

namespace irisett {

inline constexpr const char* kOstraDocumentProgId = "Ostra.Document";

class IServerBinding {
public:
    virtual ~IServerBinding() = default;
    // The class identifier the classes root gives the ProgID ("<ProgID>\CLSID"), if any.
    virtual std::optional<std::string> ClassIdOf(std::string_view progId) = 0;
    // The running instance of the class, or null.
    virtual platform::ComPtr<platform::IDispatch> RunningObject(std::string_view classId) = 0;
    // A new instance (the platform's CreateDispatch).
    virtual platform::Expected<platform::ComPtr<platform::IDispatch>>
    CreateObject(std::string_view classId) = 0;
};

// The registry store, the running-object table and the class registry of this process.
IServerBinding& ProcessServerBinding();

} // namespace irisett
