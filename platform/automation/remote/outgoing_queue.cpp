// Non-blocking sending of frames with a bounded backlog.
#include <platform/automation/remote/outgoing_queue.h>

#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace platform::remote {

namespace {

// writev without SIGPIPE: sendmsg of the same pieces. -1 with errno on failure.
ssize_t sendPieces(int fd, iovec* pieces, std::size_t count) {
    msghdr message{};
    message.msg_iov = pieces;
    message.msg_iovlen = count;
    for (;;) {
        const ssize_t n = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

bool wouldBlock() {
    return errno == EAGAIN || errno == EWOULDBLOCK;
}

} // namespace

OutgoingQueue::Result OutgoingQueue::flush(int fd) {
    constexpr std::size_t kBatch = 16;
    while (!m_waiting.empty()) {
        std::array<iovec, kBatch> pieces{};
        std::size_t count = 0;
        for (auto it = m_waiting.begin(); it != m_waiting.end() && count < kBatch; ++it, ++count) {
            const std::size_t skip = count == 0 ? m_sentOfFirst : 0;
            pieces[count] = {it->data() + skip, it->size() - skip};
        }
        ssize_t n = sendPieces(fd, pieces.data(), count);
        if (n < 0) {
            return wouldBlock() ? Result::Queued : Result::Failed;
        }
        m_bytes -= static_cast<std::size_t>(n);
        while (n > 0) {
            const std::size_t left = m_waiting.front().size() - m_sentOfFirst;
            if (static_cast<std::size_t>(n) < left) {
                m_sentOfFirst += static_cast<std::size_t>(n);
                break;
            }
            n -= static_cast<ssize_t>(left);
            m_waiting.pop_front();
            m_sentOfFirst = 0;
        }
    }
    return Result::Sent;
}

OutgoingQueue::Result OutgoingQueue::send(int fd, const EncodedFrame& frame) {
    std::size_t sent = 0;
    if (m_waiting.empty()) {
        constexpr std::size_t kMaxPieces = 64;
        std::array<iovec, kMaxPieces> pieces{};
        std::size_t first = 0;  // first piece not yet sent in full
        std::size_t offset = 0; // bytes of it already sent
        while (first < frame.pieces.size()) {
            std::size_t count = 0;
            for (std::size_t i = first; i < frame.pieces.size() && count < kMaxPieces; ++i) {
                const auto bytes = frame.piece(frame.pieces[i]);
                const std::size_t skip = i == first ? offset : 0;
                pieces[count++] = {const_cast<std::uint8_t*>(bytes.data()) + skip,
                                   bytes.size() - skip};
            }
            const ssize_t n = sendPieces(fd, pieces.data(), count);
            if (n < 0) {
                if (!wouldBlock()) {
                    return Result::Failed;
                }
                break;
            }
            sent += static_cast<std::size_t>(n);
            std::size_t advance = static_cast<std::size_t>(n);
            while (advance > 0 && first < frame.pieces.size()) {
                const std::size_t left = frame.pieces[first].size - offset;
                if (advance < left) {
                    offset += advance;
                    advance = 0;
                } else {
                    advance -= left;
                    ++first;
                    offset = 0;
                }
            }
        }
        if (sent == frame.size) {
            return Result::Sent;
        }
    } else if (m_bytes > kLimit) {
        return Result::Overflow;
    }
    // What the socket did not take is copied: the pieces may belong to the caller.
    std::vector<std::uint8_t> rest;
    rest.reserve(frame.size - sent);
    std::size_t skip = sent;
    for (const EncodedFrame::Piece& piece : frame.pieces) {
        auto bytes = frame.piece(piece);
        if (skip >= bytes.size()) {
            skip -= bytes.size();
            continue;
        }
        rest.insert(rest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
        skip = 0;
    }
    m_bytes += rest.size();
    m_waiting.push_back(std::move(rest));
    return Result::Queued;
}

void OutgoingQueue::clear() {
    m_waiting.clear();
    m_sentOfFirst = 0;
    m_bytes = 0;
}

} // namespace platform::remote
