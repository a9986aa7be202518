// The buffered frame reader: frames however the bytes are cut, memory that follows what
// arrived, and streams that end or lie.
#include <platform/automation/remote/frame_reader.h>
#include <platform/automation/remote/wire_format.h>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace platform::remote {
namespace {

// Holds a connected pair of stream sockets: the reader under test gets end 0 and the test writes
// into end 1. Both ends are non-blocking, so a fill on an empty socket returns instead of hanging
// this single-threaded test.
class SocketPair {
public:
    SocketPair() {
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_fds), 0);
        // Nobody reads while write() runs, so one send has to take all its bytes. The larger
        // buffer makes room for the uncut stream, whose bodies alone come to 270,390 bytes.
        const int size = 4 * 1024 * 1024;
        ::setsockopt(m_fds[1], SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    }
    ~SocketPair() {
        ::close(m_fds[0]);
        closeWriter();
    }
    int reader() const { return m_fds[0]; }
    void write(std::span<const std::uint8_t> bytes) {
        ASSERT_EQ(::send(m_fds[1], bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (m_fds[1] >= 0) {
            ::close(m_fds[1]);
            // The destructor calls closeWriter() again after a test has closed the writer, and -1
            // keeps that second call from closing a descriptor number that may have been reused.
            m_fds[1] = -1;
        }
    }

private:
    int m_fds[2] = {-1, -1};
};

std::vector<std::uint8_t> frameOfBody(std::size_t size, std::uint8_t fill) {
    // The fill value covers the header too until the length is copied over it. The length counts
    // the body alone, without the header.
    std::vector<std::uint8_t> frame(kFrameHeaderSize + size, fill);
    const auto length = static_cast<std::uint32_t>(size);
    std::memcpy(frame.data(), &length, sizeof length);
    return frame;
}

// Fills until the socket has nothing more and takes every complete frame, as a connection does:
// until a receive finds nothing or, `untilDrained`, takes less than it had room for.
std::vector<std::vector<std::uint8_t>>
readAll(FrameReader& reader, int fd, FrameReader::Fill* last = nullptr, bool untilDrained = false) {
    std::vector<std::vector<std::uint8_t>> bodies;
    // `filled` stays false until this call has received once, so a drained() answer left from an
    // earlier call can't end the loop before newly written bytes are read.
    for (bool filled = false;; filled = true) {
        while (auto body = reader.frame()) {
            bodies.emplace_back(body->begin(), body->end());
            reader.consume();
        }
        if (untilDrained && filled && reader.drained()) {
            return bodies;
        }
        const FrameReader::Fill fill = reader.fill(fd);
        if (fill != FrameReader::Fill::Read) {
            // Only an end reported by fill() is stored. Leaving through drained() keeps the
            // caller's value as it was.
            if (last) {
                *last = fill;
            }
            return bodies;
        }
    }
}

TEST(FrameReader, FramesComeOutWholeAndInOrderHoweverTheBytesAreCut) {
    std::vector<std::uint8_t> stream;
    const std::size_t sizes[] = {25, 300, 70000, 25, 200000, 40};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto frame = frameOfBody(sizes[i], static_cast<std::uint8_t>(i + 1));
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    // A cut of 1 splits every header and body at each possible place, and 65537 is one byte more
    // than 64 KiB. The reader lives across all pieces of one run, so a partial frame has to
    // survive from one readAll to the next.
    for (const bool untilDrained : {false, true})
        for (std::size_t cut :
             {stream.size(), std::size_t{1}, std::size_t{7}, std::size_t{65537}}) {
            SocketPair pair;
            FrameReader reader;
            std::vector<std::vector<std::uint8_t>> bodies;
            for (std::size_t at = 0; at < stream.size(); at += cut) {
                pair.write(std::span(stream).subspan(at, std::min(cut, stream.size() - at)));
                // A reader that stops at a short receive leaves nothing of what was sent behind.
                auto more = readAll(reader, pair.reader(), nullptr, untilDrained);
                bodies.insert(bodies.end(), more.begin(), more.end());
            }
            ASSERT_EQ(bodies.size(), std::size(sizes)) << "cut every " << cut << " bytes";
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                EXPECT_EQ(bodies[i],
                          std::vector<std::uint8_t>(sizes[i], static_cast<std::uint8_t>(i + 1)))
                    << "frame " << i << ", cut every " << cut << " bytes";
            }
        }
}

TEST(FrameReader, AnAnnouncedLengthCostsOnlyWhatArrived) {
    SocketPair pair;
    FrameReader reader;
    auto frame = frameOfBody(kMaxFrameBody, 0);
    pair.write(std::span(frame).first(kFrameHeaderSize + 1000));
    EXPECT_TRUE(readAll(reader, pair.reader()).empty());
    // The header announces a body of kMaxFrameBody, yet about a thousand bytes came, so the buffer
    // may not be sized from the announcement.
    EXPECT_LE(reader.capacity(), 64u * 1024);
}

TEST(FrameReader, StreamsThatEndOrLieAreTold) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        FrameReader::Fill last;
        int code;
    };
    auto cutShort = frameOfBody(100, 1);
    // The header still announces 100 bytes after the cut, but fewer follow it.
    cutShort.resize(50);
    const Case cases[] = {
        {"closed between frames", frameOfBody(30, 1), FrameReader::Fill::Closed, 0},
        {"closed within a frame", cutShort, FrameReader::Fill::Closed, EPROTO},
        {"length below a header", {3, 0, 0, 0, 1, 2, 3}, FrameReader::Fill::Failed, EMSGSIZE},
        {"length over the limit", {0, 0, 0, 0x10, 1}, FrameReader::Fill::Failed, EMSGSIZE},
    };
    for (const Case& c : cases) {
        SocketPair pair;
        FrameReader reader;
        pair.write(c.bytes);
        // Bytes already sent stay readable after the close, so the reader meets them first and the
        // end of the stream afterwards.
        pair.closeWriter();
        // readAll stores no Read, so this start value would fail the comparison if nothing had
        // been stored.
        FrameReader::Fill last = FrameReader::Fill::Read;
        readAll(reader, pair.reader(), &last);
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(reader.error().code, c.code) << c.what;
    }
}

} // namespace
} // namespace platform::remote
