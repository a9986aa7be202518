// WithEvents variables' sinks and their connections.
#include <platform/macro/event_connections.h>

#include <platform/base/strings.h>
#include <platform/macro/run_error.h>

namespace platform::macro {

// Turns the events of COM objects into calls of macro procedures. connect advises one sink per
// variable index; the sink's Invoke finds the event's name by DISPID, puts the variable's prefix
// before it and passes the call to its owner's dispatch, which runs the dispatcher. A sink points
// to its owner without holding it, so it is detached before it is unadvised.
EventHandlerSink::EventHandlerSink(EventConnections* owner, const EventVariable& variable,
                                   const EventInterface& events)
    : m_owner(owner), m_module(variable.module), m_prefix(variable.name + "_"), m_events(events) {}

Expected<DispId> EventHandlerSink::GetIDsOfNames(std::string_view name) {
    for (const MemberInfo* row : m_events.rows) {
        if (equalsNoCase(row->name, name)) {
            return row->id;
        }
    }
    return automationError(DISP_E_UNKNOWNNAME, std::string(name));
}

Status EventHandlerSink::Invoke(DispId id, InvokeKind, std::span<Variant> args, Variant* result) {
    if (result) {
        result->clear();
    }
    const MemberInfo* event = m_events.event(id);
    // A detached sink or an unknown DISPID answers with success, so the raiser sees no error.
    if (!m_owner || !event) {
        return {};
    }
    // The handler's ByRef parameters write through to the raiser's values.
    std::vector<Variant> refs;
    refs.reserve(args.size());
    for (Variant& arg : args) {
        refs.push_back(Variant::byRef(arg));
    }
    // Variable Button and event Click give the procedure Button_Click.
    return m_owner->dispatch(m_module, m_prefix + event->name, std::move(refs));
}

EventConnections::~EventConnections() {
    disconnectAll();
}

Status EventConnections::checkHasEvents(IDispatch* object) {
    IConnectionPointContainer* container = connectionPoints(object);
    // Null passes: a variable may be set to Nothing.
    if (object && (!container || !container->defaultConnectionPoint())) {
        return runError(kErrNoEvents);
    }
    return {};
}

Status EventConnections::connect(std::int32_t index, const EventVariable& variable,
                                 ComPtr<IDispatch> object) {
    // Tested before the old connection is touched, so a refused object leaves the variable
    // connected as it was.
    if (Status s = checkHasEvents(object.get()); !s) {
        return s;
    }
    if (auto found = m_connections.find(index); found != m_connections.end()) {
        if (found->second.source == object) {
            return {};
        }
        // Leaves the map before Unadvise, which may run code that changes the map. The local also
        // holds the source, and so keeps the raw point good until Unadvise returns.
        Connection old = std::move(found->second);
        m_connections.erase(found);
        disconnect(old);
    }
    if (!object) {
        return {};
    }
    IConnectionPoint* point = connectionPoints(object.get())->defaultConnectionPoint();
    auto sink = makeCom<EventHandlerSink>(this, variable, point->GetConnectionInterface());
    auto cookie = point->Advise(sink);
    if (!cookie) {
        // The variable now has no connection, as the old one has already ended.
        sink->detach();
        return runError(kErrNoEvents);
    }
    m_connections[index] = Connection{std::move(object), point, *cookie, std::move(sink)};
    return {};
}

void EventConnections::disconnect(Connection& connection) {
    // Detached first, so an event raised during Unadvise reaches nothing.
    connection.sink->detach();
    (void)connection.point->Unadvise(connection.cookie);
}

void EventConnections::disconnectAll() {
    // An object's Unadvise may run code that sets another variable: take the list first.
    std::map<std::int32_t, Connection> connections = std::move(m_connections);
    // A moved-from map has unspecified content; this makes it empty for certain.
    m_connections.clear();
    for (auto& [index, connection] : connections) {
        disconnect(connection);
    }
}

Status EventConnections::dispatch(std::string_view module, std::string_view procedure,
                                  std::vector<Variant> args) {
    if (!m_dispatcher) {
        return {};
    }
    // The procedure may end the project's variables, and these connections with them (End in
    // it): the call runs on a copy, and nothing of this object is touched after it.
    const Dispatcher dispatcher = m_dispatcher;
    return dispatcher(module, procedure, std::move(args));
}

} // namespace platform::macro
