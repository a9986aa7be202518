// Buffered frame reading for the connections.
#include <platform/automation/remote/frame_reader.h>

#include <platform/automation/remote/wire_format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>

namespace platform::remote {

std::size_t FrameReader::announcedLength() const {
    std::uint32_t length = 0;
    std::memcpy(&length, m_buffer.data() + m_begin, sizeof length);
    return length;
}

// Moves what is buffered to the front and grows the buffer by what the frame in progress may
// still need, at most doubling what it has; false when the announced length is out of range.
bool FrameReader::makeRoom() {
    if (m_begin == m_end) {
        m_begin = m_end = 0;
        if (m_buffer.size() > kKeep) {
            m_buffer.resize(kKeep);
            m_buffer.shrink_to_fit();
        }
    }
    std::size_t needed = kChunk;
    if (buffered() >= kFrameHeaderSize) {
        const std::size_t length = announcedLength();
        if (length < kFixedBodySize || length > kMaxFrameBody) {
            m_error = Error{EMSGSIZE, "Message length " + std::to_string(length) + " out of range"};
            return false;
        }
        needed = kFrameHeaderSize + length;
    }
    if (m_begin > 0 && m_buffer.size() - m_end < kChunk) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, buffered());
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_end == m_buffer.size()) {
        // Full of bytes of a frame not yet complete: grown to hold the frame, but at most
        // doubled, so that memory follows what arrived.
        const std::size_t doubled = std::max(m_buffer.size() * 2, kChunk);
        m_buffer.resize(std::min(doubled, std::max(m_buffer.size() + kChunk, m_begin + needed)));
    }
    if (m_buffer.size() < kChunk) {
        m_buffer.resize(kChunk);
    }
    return true;
}

FrameReader::Fill FrameReader::fill(int fd) {
    if (!makeRoom()) {
        return Fill::Failed;
    }
    m_drained = false;
    for (;;) {
        const std::size_t room = m_buffer.size() - m_end;
        const ssize_t n = ::recv(fd, m_buffer.data() + m_end, room, 0);
        if (n > 0) {
            m_end += static_cast<std::size_t>(n);
            m_drained = static_cast<std::size_t>(n) < room;
            return Fill::Read;
        }
        if (n == 0) {
            m_error = buffered() == 0
                          ? Error{0, "The peer closed the connection"}
                          : Error{EPROTO, "The peer closed the connection within a message"};
            return Fill::Closed;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            return Fill::WouldBlock;
        }
        m_error = Error{errno, std::string("Cannot receive: ") + std::strerror(errno)};
        return Fill::Failed;
    }
}

std::optional<std::span<const std::uint8_t>> FrameReader::frame() const {
    if (buffered() < kFrameHeaderSize) {
        return std::nullopt;
    }
    const std::size_t length = announcedLength();
    if (length < kFixedBodySize || length > kMaxFrameBody ||
        buffered() < kFrameHeaderSize + length) {
        return std::nullopt; // an out-of-range length fails in the next fill()
    }
    return std::span(m_buffer.data() + m_begin + kFrameHeaderSize, length);
}

bool FrameReader::corrupt() {
    if (buffered() < kFrameHeaderSize) {
        return false;
    }
    const std::size_t length = announcedLength();
    if (length >= kFixedBodySize && length <= kMaxFrameBody) {
        return false;
    }
    m_error = Error{EMSGSIZE, "Message length " + std::to_string(length) + " out of range"};
    return true;
}

void FrameReader::consume() {
    if (auto body = frame()) {
        m_begin += kFrameHeaderSize + body->size();
    }
}

} // namespace platform::remote
