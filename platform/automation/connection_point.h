// Connection points: how an object raises its events to every sink a client advised, C++ or
// macro alike.
//
// Usage (the raising class; one outgoing interface, its rows in a shared header):
//   struct ITickEvents {
//       static constexpr const char* kName = "__cTick";
//       static constexpr const char* kId = "{...}";
//       static constexpr MemberInfo Tick{1, "Tick", kMethod, VarType::Empty,
//                                        {outParam("bCancel", VarType::Bool)}};
//       static constexpr std::array<const MemberInfo*, 1> kRows{&Tick};
//   };
//   class cTick : public DispatchObject<cTick>, public EventSource<ITickEvents> { ... };
//   Variant cancel(false);
//   Status s = raiseEvent(ITickEvents::Tick, Variant::byRef(cancel)); // read `cancel` after
//
// A client finds the container with connectionPoints(object), the connection point of an
// event interface with FindConnectionPoint (its IID, any case) or defaultConnectionPoint, and
// advises its IDispatch sink for a cookie. Each event calls the sink's Invoke with the event's
// DISPID as a method; a by-reference argument reaches every sink as a reference to the raising
// object's variable, which it reads after the sinks returned. A sink that fails is reported in
// the returned Status after every sink was called; none stops the others or the raiser. The
// connection point's pointers are good while the caller holds a reference to the object.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>
#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// No connection point or sink could take the advise (CONNECT_E_CANNOTCONNECT), and a cookie
// that names no connection (CONNECT_E_NOCONNECTION).
inline constexpr HResult CONNECT_E_CANNOTCONNECT = hresult(0x80040202u);
inline constexpr HResult CONNECT_E_NOCONNECTION = hresult(0x80040200u);

// An outgoing (event) interface: its name, IID and event rows.
struct EventInterface {
    std::string_view name;
    std::string_view id;
    InterfaceRows rows;

    // The row of an event by its DISPID, or null.
    const MemberInfo* event(DispId dispid) const;
};

template <class Events>
EventInterface eventInterfaceOf() {
    return {Events::kName, Events::kId, InterfaceRows(Events::kRows)};
}

class IConnectionPoint {
public:
    virtual ~IConnectionPoint() = default;
    virtual const EventInterface& GetConnectionInterface() const = 0;
    // The sink's cookie (never 0), or CONNECT_E_CANNOTCONNECT for a null sink.
    virtual Expected<std::uint32_t> Advise(ComPtr<IDispatch> sink) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that names no sink of this point.
    virtual Status Unadvise(std::uint32_t cookie) = 0;
};

class IConnectionPointContainer {
public:
    virtual ~IConnectionPointContainer() = default;
    // The point of the event interface with this IID (any case), or null.
    virtual IConnectionPoint* FindConnectionPoint(std::string_view interfaceId) = 0;
    // The point of the class's default event interface (what WithEvents sinks), or null.
    virtual IConnectionPoint* defaultConnectionPoint() = 0;
};

// The container of an object, or null when it raises no events.
IConnectionPointContainer* connectionPoints(IDispatch* object);

// The point of one event interface, kept by the object that raises its events.
class ConnectionPoint final : public IConnectionPoint {
public:
    explicit ConnectionPoint(EventInterface events) : m_events(events) {}

    const EventInterface& GetConnectionInterface() const override { return m_events; }
    Expected<std::uint32_t> Advise(ComPtr<IDispatch> sink) override;
    Status Unadvise(std::uint32_t cookie) override;
    std::size_t connections() const { return m_sinks.size(); }

    // Calls every sink with the event's DISPID; by-reference arguments stay references.
    Status raise(const MemberInfo& event, std::span<const Variant> args);

private:
    EventInterface m_events;
    EventSinkList m_sinks;
};

namespace connection_detail {
bool equalsIid(std::string_view a, std::string_view b);
}

// The container of a class with one event interface `Events`, which is its default.
template <class Events>
class EventSource : public IConnectionPointContainer {
public:
    IConnectionPoint* FindConnectionPoint(std::string_view interfaceId) override {
        return connection_detail::equalsIid(interfaceId, Events::kId) ? &m_eventPoint : nullptr;
    }
    IConnectionPoint* defaultConnectionPoint() override { return &m_eventPoint; }
    ConnectionPoint& eventPoint() { return m_eventPoint; }

protected:
    EventSource() = default;
    ~EventSource() override = default;
    template <class... A>
    Status raiseEvent(const MemberInfo& event, A&&... args) {
        // On the stack, each moved in so that Variant::byRef arguments stay references.
        std::array<Variant, sizeof...(A)> list{Variant(std::forward<A>(args))...};
        return m_eventPoint.raise(event, list);
    }

private:
    ConnectionPoint m_eventPoint{eventInterfaceOf<Events>()};
};

} // namespace platform
