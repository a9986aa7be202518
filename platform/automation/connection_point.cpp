// Connection points over the sink list with its cookies.
#include <platform/automation/connection_point.h>

#include <platform/base/strings.h>

#include <algorithm>

namespace platform {

const MemberInfo* EventInterface::event(DispId dispid) const {
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const MemberInfo* row) { return row->id == dispid; });
    return found != rows.end() ? *found : nullptr;
}

IConnectionPointContainer* connectionPoints(IDispatch* object) {
    return dynamic_cast<IConnectionPointContainer*>(object);
}

Expected<std::uint32_t> ConnectionPoint::Advise(ComPtr<IDispatch> sink) {
    if (!sink) {
        return automationError(CONNECT_E_CANNOTCONNECT, "No event sink to connect");
    }
    void* face = m_faceOf != nullptr ? m_faceOf(*sink) : nullptr;
    return m_sinks.advise(std::move(sink), face);
}

Status ConnectionPoint::Unadvise(std::uint32_t cookie) {
    if (!m_sinks.unadvise(cookie)) {
        return automationError(CONNECT_E_NOCONNECTION,
                               "No connection has the cookie " + std::to_string(cookie));
    }
    return {};
}

Status ConnectionPoint::raise(const MemberInfo& event, std::span<const Variant> args) {
    return m_sinks.fireArgs(event.id, args);
}

namespace connection_detail {
bool equalsIid(std::string_view a, std::string_view b) {
    return equalsNoCase(a, b);
}
} // namespace connection_detail

} // namespace platform
