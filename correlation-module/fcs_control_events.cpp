/*
 * Runs a stored handler for an event that a control fires, keyed by DISPID. On fills or clears the
 * map entry; Invoke looks it up, passes the handler plain copies of the arguments and turns its
 * exception into an error status. Names are not resolved here, so a caller has to come with the
 * numeric DISPID.
 */
#include <correlation-module/fcs_control_events.h>

#include <platform/automation/hresult.h>

#include <exception>
#include <string>
#include <vector>

namespace fluctor {

void CControlEventSink::On(platform::DispId event, ControlEventHandler handler) {
    if (handler)
        m_handlers[event] = std::move(handler);
    else
        m_handlers.erase(event);
}

platform::Expected<platform::DispId> CControlEventSink::GetIDsOfNames(std::string_view name) {
    return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
}

platform::Status CControlEventSink::Invoke(platform::DispId id, platform::InvokeKind kind,
                                           std::span<platform::Variant> args, platform::Variant*) {
    if (!platform::hasKind(kind, platform::InvokeKind::Method))
        return platform::automationError(platform::DISP_E_MEMBERNOTFOUND,
                                         "event " + std::to_string(id));
    const auto it = m_handlers.find(id);
    if (it == m_handlers.end())
        return {};
    // By-reference arguments reach the handler as their values; the handler may replace
    // itself (or let the sink go) while it runs.
    std::vector<platform::Variant> values;
    values.reserve(args.size());
    for (const platform::Variant& arg : args)
        values.push_back(arg.deref());
    // Calling through the map entry would let On destroy the function object whose body is still
    // running. The iterator is not used after this copy, because the handler may erase its entry.
    const ControlEventHandler handler = it->second;
    const platform::ComPtr<CControlEventSink> keep(this);
    try {
        handler(values);
    } catch (const platform::DispatchException& e) {
        return platform::automationError(e.code(), e.description());
    } catch (const std::exception& e) {
        return platform::automationError(platform::DISP_E_EXCEPTION, e.what());
    }
    return {};
}

} // namespace fluctor
