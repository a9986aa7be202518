// Reads frames from a non-blocking stream socket through one buffer whose size follows the
// bytes that actually arrived, never the length a peer announces.
#pragma once

#include <platform/base/result.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::remote {

class FrameReader {
public:
    enum class Fill {
        Read,       // bytes arrived (maybe not a whole frame yet)
        WouldBlock, // nothing there now
        Closed,     // the peer closed; error() says whether in the middle of a frame
        Failed,     // a receive error or a length out of range: error() says which
    };

    // One receive into the buffer.
    Fill fill(int fd);
    // The last receive took fewer bytes than it had room for: the socket held no more then,
    // so a reader may go back to waiting for it rather than receive again to learn that.
    bool drained() const { return m_drained; }
    // The body of the next complete frame, valid until the next fill() or consume().
    std::optional<std::span<const std::uint8_t>> frame() const;
    // Drops the frame frame() returned.
    void consume();
    // True when the next frame announces a length out of range (error() then says so): the
    // stream cannot be trusted any more.
    bool corrupt();
    // Why the stream ended or failed.
    const Error& error() const { return m_error; }
    // Bytes held, for tests and checks.
    std::size_t capacity() const { return m_buffer.size(); }

private:
    // The buffer never grows beyond twice what holds the bytes received so far (plus one
    // chunk), so announcing a huge frame and sending a few bytes costs a few bytes.
    static constexpr std::size_t kChunk = 64 * 1024;
    // After a large frame the buffer shrinks back to this.
    static constexpr std::size_t kKeep = 1024 * 1024;

    std::size_t buffered() const { return m_end - m_begin; }
    std::size_t announcedLength() const;
    bool makeRoom();

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_begin = 0; // first unconsumed byte
    std::size_t m_end = 0;   // one past the last received byte
    bool m_drained = false;
    Error m_error;
};

} // namespace platform::remote
