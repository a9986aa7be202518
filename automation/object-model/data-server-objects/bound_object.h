// Handing out an automation object bound to a server object that a member returned.
#pragma once

#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/automation/unknown.h>

#include <memory>
#include <utility>

namespace kyr7vba {

// A new object of class `T` bound with the root to the server object; none (the object
// released) when there is no server object or the binding fails. The caller owns the reference.
template <class T>
platform::ComPtr<platform::IDispatch> BoundObject(const std::shared_ptr<IKyrRoot>& root,
                                                  platform::ComPtr<platform::IDispatch> server) {
    if (!server)
        return {};
    auto object = platform::makeCom<T>();
    if (!object->Attach(root, std::move(server)))
        return {};
    return platform::ComPtr<platform::IDispatch>(object);
}

} // namespace kyr7vba
