// CDetachableSink: where a worker thread hands its results (a frame index, a reading) to the
// window that shows them. The window sets a sink that posts to its own thread and detaches it
// before it goes; once SetSink returns, the previous sink is not running and is never called
// again, so a worker that outlives the window reaches nothing of it.
#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace ostra {

template <class Value>
class CDetachableSink {
public:
    using Sink = std::function<void(Value)>;

    // An empty sink detaches.
    void SetSink(Sink sink) {
        std::lock_guard guard(m_lock);
        m_sink = std::move(sink);
    }
    // On the worker: calls the sink, when one is set.
    void Deliver(Value value) {
        std::lock_guard guard(m_lock);
        if (m_sink)
            m_sink(std::move(value));
    }

private:
    std::mutex m_lock;
    Sink m_sink;
};

} // namespace ostra
