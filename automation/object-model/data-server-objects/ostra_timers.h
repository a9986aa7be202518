// OstraTimers: one timer of the recording's scan set-up (an interval with triggers and an
// activation point), and COstraTimers, its binding object.
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/ostra_object.h>

namespace kyr7vba {

class COstraTimers : public COstraItemHelper<OleTimerFace> {
public:
    COstraTimers() : COstraItemHelper("COstraTimers", "Timer") {}
    // The values of a timer just added and named: no description, no interval, no triggers
    // ("None"), activated at once. False while unbound.
    bool SetDefaultValues();
};

class OstraTimers : public COstraObject<OstraTimers, COstraTimers> {
public:
    static constexpr std::string_view kVariable = kMacroTimersVar;
    OstraTimers() : COstraObject("OstraTimers") {}
    static const platform::DispatchMap& dispatchMap();
};

} // namespace kyr7vba
