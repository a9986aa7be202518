// The events of the controls the module's dialogs place, by DISPID: a handler gets the event's
// arguments in the order the control fires them. CControlEventSink is the dispatch object a
// dialog hands a control's connection point: the control calls it by event DISPID and it runs
// the handler entered for that DISPID. User-interface thread only.
#pragma once

#include <platform/automation/dispatch.h>

#include <functional>
#include <map>
#include <span>

namespace fluctor {

using ControlEventArgs = std::span<const platform::Variant>;
using ControlEventHandler = std::function<void(ControlEventArgs)>;

class CControlEventSink : public platform::IDispatch {
public:
    // Replaces the handler of `event`; an empty handler removes it.
    void On(platform::DispId event, ControlEventHandler handler);

    // A handler that throws fails the event's call with the exception's code and text.
    // Events nobody handles are answered S_OK, as an event map answers an event it lacks; a
    // property access is no event (DISP_E_MEMBERNOTFOUND).
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override;
    platform::Status Invoke(platform::DispId id, platform::InvokeKind kind,
                            std::span<platform::Variant> args, platform::Variant* result) override;
    const platform::DispatchMap* GetTypeInfo() const override { return nullptr; }

private:
    std::map<platform::DispId, ControlEventHandler> m_handlers;
};

} // namespace fluctor
