// Calling clients' event sinks without letting a failed or vanished sink harm the server.
#include <platform/automation/event_sink.h>

#include <platform/automation/variant_slots.h>

#include <exception>

namespace platform {
Status sinkFailure() {
    // As a dispatch map reports its handler's failure, so that a sink fails alike called
    // either way.
    try {
        throw;
    } catch (const DispatchException& e) {
        return automationError(e.code(), e.source().empty() ? e.description()
                                                            : e.source() + ": " + e.description());
    } catch (const std::exception& e) {
        return automationError(DISP_E_EXCEPTION, std::string("Event sink failed: ") + e.what());
    } catch (...) {
        return automationError(DISP_E_EXCEPTION, "Event sink failed");
    }
}

// A sink is a client's object: whatever it does, the server goes on.
Status callSink(IDispatch& sink, DispId id, std::span<Variant> args) {
    try {
        Variant ignored;
        return sink.Invoke(id, InvokeKind::Method, args, &ignored);
    } catch (const std::exception& e) {
        return automationError(DISP_E_EXCEPTION, std::string("Event sink failed: ") + e.what());
    } catch (...) {
        return automationError(DISP_E_EXCEPTION, "Event sink failed");
    }
}

bool isDisconnectedSink(HResult code) {
    return code == RPC_E_DISCONNECTED || code == CO_E_OBJNOTCONNECTED || code == RPC_E_SERVERFAULT;
}

void EventSink::advise(ComPtr<IDispatch> sink) {
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_sink, sink);
    }
    // `sink` now holds the previous one and releases it here, outside the lock: its last
    // release may run code that calls back into this object.
}

void EventSink::unadvise() {
    advise(nullptr);
}

bool EventSink::isConnected() const {
    std::lock_guard lock(m_mutex);
    return static_cast<bool>(m_sink);
}

ComPtr<IDispatch> EventSink::sink() const {
    std::lock_guard lock(m_mutex);
    return m_sink;
}

Status EventSink::fireArgs(DispId id, std::vector<Variant> args) {
    ComPtr<IDispatch> sink = this->sink();
    if (!sink) {
        return {};
    }
    Status status = callSink(*sink, id, args);
    if (!status && isDisconnectedSink(status.code())) {
        std::unique_lock lock(m_mutex);
        if (m_sink == sink) {
            ComPtr<IDispatch> dropped = std::move(m_sink);
            lock.unlock();
        }
    }
    return status;
}

std::uint32_t EventSinkList::advise(ComPtr<IDispatch> sink, void* face) {
    if (!sink) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    const std::uint32_t cookie = m_nextCookie++;
    m_sinks.push_back({cookie, std::move(sink), face});
    return cookie;
}

bool EventSinkList::unadvise(std::uint32_t cookie) {
    ComPtr<IDispatch> released;
    std::lock_guard lock(m_mutex);
    for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
        if (it->cookie == cookie) {
            released = std::move(it->sink);
            m_sinks.erase(it);
            return true;
        }
    }
    return false;
}

std::size_t EventSinkList::size() const {
    std::lock_guard lock(m_mutex);
    return m_sinks.size();
}

Status EventSinkList::fireEach(SinkCall call, void* context) {
    // The sinks as the event starts (a sink may advise or unadvise): most events have one.
    Connection single;
    std::vector<Connection> several;
    {
        std::lock_guard lock(m_mutex);
        if (m_sinks.empty()) {
            return {};
        }
        if (m_sinks.size() == 1) {
            single = m_sinks.front();
        } else {
            several = m_sinks;
        }
    }
    const std::span<Connection> snapshot =
        single.sink ? std::span<Connection>(&single, 1) : std::span<Connection>(several);
    Status first;
    for (Connection& connection : snapshot) {
        Status status = call(context, *connection.sink, connection.face);
        if (status) {
            continue;
        }
        if (isDisconnectedSink(status.code())) {
            (void)unadvise(connection.cookie);
        }
        if (first) {
            first = status;
        }
    }
    return first;
}

Status EventSinkList::fireArgs(DispId id, std::span<const Variant> args) {
    struct Event {
        DispId id;
        std::span<const Variant> args;
    } event{id, args};
    return fireEach(
        [](void* context, IDispatch& sink, void*) {
            const Event& e = *static_cast<const Event*>(context);
            // Each sink gets its own by-value slots (it may write into them); a by-reference
            // argument stays a reference to the caller's Variant, so that what a sink writes
            // there (an event's Cancel) comes back. A plain copy would copy the value referred
            // to.
            VariantSlots copy;
            copy.reserve(e.args.size());
            for (const Variant& arg : e.args) {
                if (arg.isByRef())
                    copy.pushReference(const_cast<Variant&>(arg));
                else
                    copy.push_back(arg);
            }
            return callSink(sink, e.id, copy.view());
        },
        &event);
}

} // namespace platform
