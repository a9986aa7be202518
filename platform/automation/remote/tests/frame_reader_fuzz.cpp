// Fuzz entry: bytes as a peer would send them, read through the connection's frame reader
// and decoded frame by frame. Whatever the bytes, the reader's buffer stays within what
// arrived, and a frame that decodes can be encoded again.
#include <platform/automation/remote/frame_reader.h>
#include <platform/automation/remote/wire_format.h>

#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class NullObjects final : public platform::remote::ObjectMarshaller {
public:
    Ref exportObject(platform::IUnknown*) override { return {}; }
    platform::Expected<platform::ComPtr<platform::IUnknown>> importObject(Ref) override {
        return platform::ComPtr<platform::IUnknown>();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::remote;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) {
        return 0;
    }
    const int sendBuffer = 1024 * 1024;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    const ssize_t written = size ? ::send(fds[1], data, size, MSG_NOSIGNAL) : 0;
    ::close(fds[1]);
    NullObjects objects;
    FrameReader reader;
    for (;;) {
        const FrameReader::Fill fill = reader.fill(fds[0]);
        if (reader.capacity() > 2 * static_cast<std::size_t>(written) + 2 * 64 * 1024) {
            std::abort(); // the buffer grew beyond the bytes that arrived
        }
        while (auto body = reader.frame()) {
            // What decodes can be sent again (decoding normalises some values, so the bytes
            // may differ).
            if (auto message = decodeMessage(*body, objects)) {
                if (!encodeMessage(*message, objects)) {
                    std::abort();
                }
            }
            reader.consume();
        }
        if (fill != FrameReader::Fill::Read || reader.corrupt()) {
            break;
        }
    }
    ::close(fds[0]);
    return 0;
}
