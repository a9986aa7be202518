// The pipe mechanism: small interface objects that the data server's documents, views, bars and
// dialogs embed to reach one another. A call on a pipe is carried out by the pipe's owner (which
// overrides the operation) or handed on unchanged to the target of the operation's route, until
// an owner carries it out or a route ends (null target) with the operation's null result.
//
// Every interface is one table (a .def file, one row per operation), listed with its routes in
// pipes.def, from which its class (pipes.h), its forwarding bodies and its catalogue entry
// (pipe_catalogue.h) are generated:
//
//   OSTRA_PIPE_OP(route, result type, null result, name, (parameters), (arguments), "aka")
//
// route: First or Second; null result: Zero (0, false, null, 0.0) or MinusOne; "aka": the names
// other parts of the system use for the same operation ("" when none).
//
// A pipe holds two links (peer and second), never owns what they point to, and lives and dies
// with its owner. Pipes are used on the user-interface thread; the forwarding bodies allocate
// nothing and take no lock.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

namespace ostra {

// Which link a route follows when the owner does not compute it.
enum class PipeLink : std::uint8_t { Peer, Second };
// The route an operation travels on when its pipe's owner does not carry it out.
enum class PipeRoute : std::uint8_t { First, Second };
enum class PipeNullKind : std::uint8_t { Zero, MinusOne };

template <class R>
constexpr R PipeNullResult(PipeNullKind kind) {
    if constexpr (std::is_pointer_v<R> || std::is_same_v<R, bool>) {
        return R{};
    } else {
        return kind == PipeNullKind::MinusOne ? static_cast<R>(-1) : R{};
    }
}

// The head of an interface with the first route only: GetPeer, GetSecond, GetFirstTarget.
template <class Pipe, PipeLink FirstDefault>
class PipeWithOneRoute {
public:
    static constexpr int kCommonOperations = 3;
    static constexpr PipeLink kFirstDefault = FirstDefault;

    PipeWithOneRoute() = default;
    PipeWithOneRoute(const PipeWithOneRoute&) = delete;
    PipeWithOneRoute& operator=(const PipeWithOneRoute&) = delete;
    virtual ~PipeWithOneRoute() = default;

    virtual Pipe* GetPeer() { return m_peer; }
    virtual Pipe* GetSecond() { return m_second; }
    virtual Pipe* GetFirstTarget() { return Link(FirstDefault); }

    // The assigned links: written by the object that made this pipe's owner; null cuts them.
    void SetPeer(Pipe* peer) { m_peer = peer; }
    void SetSecond(Pipe* second) { m_second = second; }

protected:
    Pipe* Link(PipeLink link) const { return link == PipeLink::Peer ? m_peer : m_second; }

private:
    Pipe* m_peer = nullptr;
    Pipe* m_second = nullptr;
};

// The head of an interface with two routes: GetPeer, GetSecond, GetFirstTarget, GetSecondTarget.
template <class Pipe, PipeLink FirstDefault, PipeLink SecondDefault>
class PipeWithTwoRoutes : public PipeWithOneRoute<Pipe, FirstDefault> {
public:
    static constexpr int kCommonOperations = 4;
    static constexpr PipeLink kSecondDefault = SecondDefault;

    virtual Pipe* GetSecondTarget() { return this->Link(SecondDefault); }
};

// The head of an interface by the links its routes default to: one link for an interface with
// the first route only, two for one with both routes.
template <class Pipe, PipeLink... RouteDefaults>
struct PipeHeadOf;
template <class Pipe, PipeLink First>
struct PipeHeadOf<Pipe, First> {
    using type = PipeWithOneRoute<Pipe, First>;
};
template <class Pipe, PipeLink First, PipeLink Second>
struct PipeHeadOf<Pipe, First, Second> {
    using type = PipeWithTwoRoutes<Pipe, First, Second>;
};
template <class Pipe, PipeLink... RouteDefaults>
using PipeHead = typename PipeHeadOf<Pipe, RouteDefaults...>::type;

// One operation of an interface as its table gives it.
struct PipeOperationInfo {
    const char* name;
    PipeRoute route;
    const char* resultType;
    PipeNullKind nullResult;
    const char* alsoKnownAs;
};

// One interface: its name, the names other parts use for it, its routes and its operations
// after the common head.
struct PipeInterfaceInfo {
    const char* name;
    const char* alsoKnownAs;
    int commonOperations;
    PipeLink firstDefault;
    bool hasSecondRoute;
    PipeLink secondDefault;
    std::span<const PipeOperationInfo> operations;

    int OperationCount() const { return commonOperations + static_cast<int>(operations.size()); }
};

} // namespace ostra

// The forwarding body of one row: ask the route for its target (through the virtual table, so
// that an owner's computed route is used), end with the null result without one, otherwise make
// the same call on the target and hand its result back unchanged.
#define OSTRA_PIPE_FORWARD(route, R, null, name, params, args, aka)                                \
    virtual R name params {                                                                        \
        auto* nextPipe = this->Get##route##Target();                                               \
        if (!nextPipe)                                                                             \
            return ::ostra::PipeNullResult<R>(::ostra::PipeNullKind::null);                        \
        return nextPipe->name args;                                                                \
    }

// The catalogue entry of one row.
#define OSTRA_PIPE_DESCRIBE(route, R, null, name, params, args, aka)                               \
    ::ostra::PipeOperationInfo{#name, ::ostra::PipeRoute::route, #R, ::ostra::PipeNullKind::null,  \
                               aka},
