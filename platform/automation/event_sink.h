// Event sinks: the IDispatch a client hands a server, kept by the server and called by DISPID.
//
// Usage (server side):
//   EventSink m_sink;
//   short bOleSetEventHandler(ComPtr<IDispatch> sink) { m_sink.advise(sink); return sink ? 1 : 0; }
//   void OleReleaseEventHandler() { m_sink.unadvise(); }
//   m_sink.fire(2, code, name, value, data);   // method DISPID 2, arguments in order
//
// A sink that fails is reported through the returned Status and never stops the server; a
// sink whose peer is gone (disconnected) is dropped so that later events do not wait on it.
// Safe to use from several threads; the sink is called without any lock held, so it may call
// advise or unadvise itself.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

namespace platform {

// True for the codes that mean the sink's object no longer exists.
bool isDisconnectedSink(HResult code);

class EventSink {
public:
    // Replaces the present sink (a null one just releases it).
    void advise(ComPtr<IDispatch> sink);
    void unadvise();
    bool isConnected() const;
    ComPtr<IDispatch> sink() const;

    // Calls the sink's method `id`; success when there is no sink.
    Status fireArgs(DispId id, std::vector<Variant> args);
    template <class... A>
    Status fire(DispId id, A&&... args) {
        return fireArgs(id, makeArgs(std::forward<A>(args)...));
    }

private:
    mutable std::mutex m_mutex;
    ComPtr<IDispatch> m_sink; // guarded by m_mutex
};

// Calls the sink's method `id` with `args` through Invoke; whatever the sink throws becomes the
// failed Status (DISP_E_EXCEPTION).
Status callSink(IDispatch& sink, DispId id, std::span<Variant> args);
// The failed Status of the exception being handled (inside a catch), as a dispatch map makes
// it of its handler's: a DispatchException's own code, else DISP_E_EXCEPTION.
Status sinkFailure();

// Several sinks, each with its cookie (a connection point).
class EventSinkList {
public:
    // 0 is never a cookie; a null sink is refused with cookie 0. `face` is what the owner of
    // the list knows the sink as besides IDispatch (a connection point's typed face), handed
    // back with the sink by fireEach; it lives as long as the sink.
    std::uint32_t advise(ComPtr<IDispatch> sink, void* face = nullptr);
    bool unadvise(std::uint32_t cookie);
    std::size_t size() const;

    // Calls every sink; the first failure is returned after all were called. Each sink gets
    // its own copy of the by-value arguments; a Variant::byRef argument reaches every sink as a
    // reference to the caller's variable.
    Status fireArgs(DispId id, std::span<const Variant> args);
    template <class... A>
    Status fire(DispId id, A&&... args) {
        return fireArgs(id, makeArgs(std::forward<A>(args)...));
    }

    // The sinks as the event starts, in the order they were advised, each held while `call`
    // runs with it and its face (`context` passed through); the first failure is returned after
    // all were called, and a sink whose peer is gone is dropped. A sink may advise or unadvise.
    using SinkCall = Status (*)(void* context, IDispatch& sink, void* face);
    Status fireEach(SinkCall call, void* context);

private:
    struct Connection {
        std::uint32_t cookie = 0;
        ComPtr<IDispatch> sink;
        void* face = nullptr;
    };
    mutable std::mutex m_mutex;
    std::vector<Connection> m_sinks; // guarded by m_mutex
    std::uint32_t m_nextCookie = 1;  // guarded by m_mutex
};

} // namespace platform
