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
//
// Typed sinks: an event interface may declare `Sink`, an abstract class with one method per
// event whose parameters are typed as a dispatch map's handler of the row takes them (a
// by-reference parameter a non-const reference). A sink advised as IDispatch that also derives
// from it is called through that method, with no Variant made and no DISPID looked up; any
// other sink (a macro's) is called through Invoke as before, in the order of advising:
//   struct ITickEvents { ...; class Sink { public: virtual void Tick(bool& bCancel) = 0; ... }; };
//   bool cancel = false;
//   Status s = raiseEvent<ITickEvents::Tick>(&ITickEvents::Sink::Tick, cancel);
// A by-reference argument is the raiser's variable itself for a typed sink; for another it is
// a Variant of it, whose value comes back into the variable after the sink returned when it
// converts to the variable's type (else the variable keeps what it held).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>
#include <platform/automation/member_info.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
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
    // A sink's typed face (null when it has none), found once as it is advised.
    using FaceOf = void* (*)(IDispatch& sink);
    explicit ConnectionPoint(EventInterface events, FaceOf faceOf = nullptr)
        : m_events(events), m_faceOf(faceOf) {}

    const EventInterface& GetConnectionInterface() const override { return m_events; }
    Expected<std::uint32_t> Advise(ComPtr<IDispatch> sink) override;
    Status Unadvise(std::uint32_t cookie) override;
    std::size_t connections() const { return m_sinks.size(); }

    // Calls every sink with the event's DISPID; by-reference arguments stay references.
    Status raise(const MemberInfo& event, std::span<const Variant> args);
    // Calls `call` with every sink and its typed face, as EventSinkList::fireEach does.
    Status raiseEach(EventSinkList::SinkCall call, void* context) {
        return m_sinks.fireEach(call, context);
    }

private:
    EventInterface m_events;
    FaceOf m_faceOf;
    EventSinkList m_sinks;
};

namespace connection_detail {
bool equalsIid(std::string_view a, std::string_view b);

template <class Events>
concept HasTypedSinks = requires {
    typename Events::Sink;
};

template <class Events>
void* typedFaceOf(IDispatch& sink) {
    return dynamic_cast<typename Events::Sink*>(&sink);
}

template <class Events>
constexpr ConnectionPoint::FaceOf faceFinderOf() {
    if constexpr (HasTypedSinks<Events>) {
        return &typedFaceOf<Events>;
    } else {
        return nullptr;
    }
}

// After a sink without the typed face returned: a by-reference argument's Variant back into
// the raiser's variable, when it converts.
template <class P, class A>
void readBack(const Variant& held, A& arg) {
    if constexpr (dispatch_detail::isOutType<P>) {
        using Plain = dispatch_detail::Plain<P>;
        if constexpr (std::is_same_v<Plain, Variant>) {
            arg = held;
        } else if (auto value = dispatch_detail::fromVariant<Plain>(held)) {
            arg = std::move(*value);
        }
    }
}

// A typed event through Invoke: each argument a Variant, a by-reference one passed as a
// reference to its Variant and read back.
template <class... P, class... A, std::size_t... I>
Status invokeWithVariants(IDispatch& sink, DispId id, std::index_sequence<I...>, A&... args) {
    std::array<Variant, sizeof...(A)> held{Variant(args)...};
    std::array<Variant, sizeof...(A)> list{
        (dispatch_detail::isOutType<P> ? Variant::byRef(held[I]) : Variant(std::move(held[I])))...};
    const Status status = callSink(sink, id, list);
    (readBack<P>(held[I], args), ...);
    return status;
}
} // namespace connection_detail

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
    // The event `Row` to typed sinks through `typed`, to the others through Invoke; the
    // arguments are the raiser's variables (a by-reference one is read after the call).
    template <const MemberInfo& Row, class Sink, class... P, class... A>
    Status raiseEvent(void (Sink::*typed)(P...), A&&... args) {
        static_assert(std::is_same_v<Sink, typename Events::Sink>, "a method of the typed face");
        static_assert(sizeof...(P) == sizeof...(A), "one argument for each of the event's");
        static_assert(dispatch_detail::fits(Row, false, static_cast<std::tuple<P...>*>(nullptr)),
                      "the typed face's parameters do not match the event's row");
        struct Call {
            void (Sink::*method)(P...);
            std::tuple<std::remove_reference_t<A>&...> args;
        } call{typed, {args...}};
        return m_eventPoint.raiseEach(
            [](void* context, IDispatch& sink, void* face) -> Status {
                auto& c = *static_cast<Call*>(context);
                if (face == nullptr) {
                    return std::apply(
                        [&](auto&... a) {
                            return connection_detail::invokeWithVariants<P...>(
                                sink, Row.id, std::index_sequence_for<A...>{}, a...);
                        },
                        c.args);
                }
                try {
                    std::apply([&](auto&... a) { (static_cast<Sink*>(face)->*c.method)(a...); },
                               c.args);
                } catch (...) {
                    return sinkFailure();
                }
                return {};
            },
            &call);
    }

private:
    ConnectionPoint m_eventPoint{eventInterfaceOf<Events>(),
                                 connection_detail::faceFinderOf<Events>()};
};

} // namespace platform
