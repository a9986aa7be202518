// The automation rows of a turret that answer with one of its children (a filter of a wheel,
// an objective of a revolver), built over the turret's lookup members.
#pragma once

#include <hardware-control/core/family_dispatch.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <functional>
#include <string>
#include <utility>

namespace mavik {

// What a turret's lookup member (`bool Owner::lookup(ComPtr<Child>& found, params...)`) finds
// for the automation rows: null for nothing.
template <class Turret, class Owner, class Child, class... Params, class... Args>
platform::ComPtr<Child> LookUpChild(Turret& turret,
                                    bool (Owner::*lookup)(platform::ComPtr<Child>&, Params...),
                                    Args&&... args) {
    platform::ComPtr<Child> found;
    (void)(turret.*lookup)(found, std::forward<Args>(args)...);
    return found;
}

// The automation object of a child, null for none.
template <class Child>
platform::ComPtr<platform::IDispatch> ChildDispatch(const platform::ComPtr<Child>& child) {
    return platform::ComPtr<platform::IDispatch>(child.get());
}

// The handler of a row that answers whether `lookup` finds a child (TRUE 1).
template <class Owner, class Child, class... Params>
auto ChildExists(bool (Owner::*lookup)(platform::ComPtr<Child>&, Params...)) {
    return [lookup](Owner& turret, Params... args) {
        return family_detail::asShort(LookUpChild(turret, lookup, args...) != nullptr);
    };
}

// The handler of a row that answers the automation object of the child `lookup` finds, null
// for none.
template <class Owner, class Child, class... Params>
auto ChildObject(bool (Owner::*lookup)(platform::ComPtr<Child>&, Params...)) {
    return [lookup](Owner& turret, Params... args) {
        return ChildDispatch(LookUpChild(turret, lookup, args...));
    };
}

// The handler of a row that answers a text of the child `lookup` finds (`text`, a member of
// the child), empty for none.
template <class Owner, class Child, class... Params, class Text>
auto ChildText(bool (Owner::*lookup)(platform::ComPtr<Child>&, Params...), Text text) {
    return [lookup, text](Owner& turret, Params... args) -> std::string {
        const auto child = LookUpChild(turret, lookup, args...);
        return child ? std::invoke(text, *child) : std::string();
    };
}

} // namespace mavik
