// The connections of a project's WithEvents variables: each variable that holds an object has a
// sink advised on the object's default event interface, and each event the object raises runs
// `<variable>_<event>` of the variable's module through the project's dispatcher.
//
// A Set of the variable moves its sink from the old object to the new one (Nothing: to none);
// the connections end, unadvised, with the module variables (a reset, a change of source, the
// project's close). A sink whose connection ended answers events with nothing, so an object
// that raises from an older list of its sinks reaches no project that is gone.
#pragma once

#include <platform/automation/connection_point.h>
#include <platform/macro/bytecode.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace platform::macro {

class EventConnections;

// The IDispatch a WithEvents variable advises: an event's DISPID names the procedure to run.
class EventHandlerSink final : public IDispatch {
public:
    EventHandlerSink(EventConnections* owner, const EventVariable& variable,
                     const EventInterface& events);
    Expected<DispId> GetIDsOfNames(std::string_view name) override;
    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override;
    // The connection ended: later events reach nothing.
    void detach() { m_owner = nullptr; }

private:
    EventConnections* m_owner;
    std::string m_module;
    std::string m_prefix;
    EventInterface m_events;
};

class EventConnections {
public:
    // Runs the procedure of the module with the event's arguments (references to the raiser's
    // values); a module without that procedure is no failure.
    using Dispatcher = std::function<Status(std::string_view module, std::string_view procedure,
                                            std::vector<Variant> args)>;

    EventConnections() = default;
    EventConnections(const EventConnections&) = delete;
    EventConnections& operator=(const EventConnections&) = delete;
    ~EventConnections();

    void setDispatcher(Dispatcher dispatcher) { m_dispatcher = std::move(dispatcher); }
    // Error 459 when `object` raises no events; null disconnects the variable.
    static Status checkHasEvents(IDispatch* object);
    // Connects variable `index` to `object` (null: to none); the old connection ends first.
    Status connect(std::int32_t index, const EventVariable& variable, ComPtr<IDispatch> object);
    void disconnectAll();
    // Whether the variable is connected now.
    bool isConnected(std::int32_t index) const { return m_connections.count(index) != 0; }

    // From a sink: the event arrived.
    Status dispatch(std::string_view module, std::string_view procedure, std::vector<Variant> args);

private:
    struct Connection {
        ComPtr<IDispatch> source;
        IConnectionPoint* point = nullptr; // good while `source` is held
        std::uint32_t cookie = 0;
        ComPtr<EventHandlerSink> sink;
    };
    void disconnect(Connection& connection);

    std::map<std::int32_t, Connection> m_connections;
    Dispatcher m_dispatcher;
};

} // namespace platform::macro
