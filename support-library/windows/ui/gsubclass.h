// gSubclass: attaching and detaching subclassing clients from automation ("Calivox.gSubclass");
// each member forwards to the module mSubclass. The object has no state of its own.
#pragma once

#include <support-library/interface/windows_rows.h>

#include <platform/automation/dispatch_map.h>

namespace calivox {

class gSubclass : public platform::DispatchObject<gSubclass> {
public:
    static const platform::DispatchMap& dispatchMap();
};

} // namespace calivox
