// The frames a connection still has to send: written at once while the socket takes them,
// otherwise kept (bounded) until the socket can take more, so that no writer ever blocks.
#pragma once

#include <platform/automation/remote/wire_format.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace platform::remote {

class OutgoingQueue {
public:
    enum class Result {
        Sent,     // everything is on the socket
        Queued,   // some bytes wait for the socket to take them
        Overflow, // the peer takes nothing and the queue is full: cut it off
        Failed,   // the socket is broken (the peer went away)
    };

    // Above this many waiting bytes a further frame is refused. A single frame of any allowed
    // size is always taken into an empty queue, and a peer that reads may have a few large
    // replies on their way at once.
    static constexpr std::size_t kLimit = 32u * 1024u * 1024u;

    // Sends the frame after what waits, copying what the socket does not take at once.
    Result send(int fd, const EncodedFrame& frame);
    // Sends what waits, as far as the socket takes it.
    Result flush(int fd);
    bool empty() const { return m_waiting.empty(); }
    std::size_t bytes() const { return m_bytes; }
    void clear();

private:
    std::deque<std::vector<std::uint8_t>> m_waiting;
    std::size_t m_sentOfFirst = 0; // bytes of the front block already sent
    std::size_t m_bytes = 0;       // bytes waiting
};

} // namespace platform::remote
