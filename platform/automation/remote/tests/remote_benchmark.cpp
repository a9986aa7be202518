// Round trips per second to a local server, a small call and a 256 KB byte array echoed both
// ways, each beside a raw ping-pong of frames of the same sizes over a Unix socket pair with a
// forked peer, measured in interleaved rounds of the same run.
//   remote_benchmark [seconds per measurement] [rounds]
// Uses its own runtime and registry folders and the test server beside it.
#include "test_server_interface.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/safe_array.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform;
using namespace platform::remote::testing;

namespace {

// Repeats `call` until the time is up and gives the rate, or -1 as soon as one call fails. The
// last call may run past the end, so the divisor is the time that really passed: 500 calls
// finishing after 1250 ms count as 400 per second.
template <class F>
double callsPerSecond(double seconds, F&& call) {
    const std::int64_t start = tickCountMilliseconds();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1000);
    long calls = 0;
    while (tickCountMilliseconds() < end) {
        if (!call()) {
            return -1;
        }
        ++calls;
    }
    return static_cast<double>(calls) * 1000.0 /
           static_cast<double>(tickCountMilliseconds() - start);
}

// recv may hand over part of what was asked, so this loops until `size` bytes are in. A closed
// peer and an error both give false, and a size of 0 succeeds without touching the socket.
bool readExactly(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeExactly(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // MSG_NOSIGNAL turns a peer that has gone into a false result here instead of a SIGPIPE
        // that ends the process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One length-prefixed frame: the length, then the body, as the calls' frames travel.
bool readFrame(int fd, std::vector<std::uint8_t>& body) {
    std::uint32_t length = 0;
    if (!readExactly(fd, reinterpret_cast<std::uint8_t*>(&length), sizeof length)) {
        return false;
    }
    // The vector keeps its capacity between frames, so repeated frames of one size allocate only
    // the first time.
    body.resize(length);
    return readExactly(fd, body.data(), length);
}

// The raw baseline: a forked peer answers each frame with a frame of the same size.
class RawPeer {
public:
    RawPeer() {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
            std::perror("socketpair");
            std::exit(1);
        }
        m_pid = ::fork();
        // The child closes its copy of the parent's end first. While it held that copy, its own
        // read would not see the stream end when the parent closes.
        if (m_pid == 0) {
            ::close(fds[0]);
            std::vector<std::uint8_t> frame;
            std::vector<std::uint8_t> body;
            // Each frame is read whole before its answer is written, so the two blocking ends
            // don't both get stuck sending a large frame. The loop ends when the parent closes,
            // and _exit then skips the destructors and stdio buffers inherited from the parent.
            while (readFrame(fds[1], body)) {
                const auto length = static_cast<std::uint32_t>(body.size());
                frame.resize(4 + body.size());
                std::memcpy(frame.data(), &length, 4);
                std::memcpy(frame.data() + 4, body.data(), body.size());
                if (!writeExactly(fds[1], frame.data(), frame.size())) {
                    break;
                }
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        m_fd = fds[0];
    }
    // The close has to come first, because it is what ends the child's loop. Waiting before it
    // would block forever.
    ~RawPeer() {
        ::close(m_fd);
        ::waitpid(m_pid, nullptr, 0);
    }
    // One frame is under way at a time, so the rate counts full round trips. The body read back
    // lands in m_body, which is reused across calls.
    bool exchange(const std::vector<std::uint8_t>& frame) {
        return writeExactly(m_fd, frame.data(), frame.size()) && readFrame(m_fd, m_body);
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    std::vector<std::uint8_t> m_body;
};

std::vector<std::uint8_t> rawFrame(std::size_t body) {
    std::vector<std::uint8_t> frame(4 + body, 0x5a);
    const auto length = static_cast<std::uint32_t>(body);
    std::memcpy(frame.data(), &length, 4);
    return frame;
}

// Sorts its own copy, so the caller's rounds keep their order. An even count averages the middle
// two: 1, 2, 3, 4 gives 2.5. At least one value is needed.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
    // At least one round is run, which median() relies on.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    char pattern[] = "/tmp/kyr-remote-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directory(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    ::setenv("KYR_REGISTRY_DIR", (folder / "reg").c_str(), 1);
    const std::string server = REMOTE_TEST_SERVER;
    // The command inherits the two variables set above, so they have to be in place before it
    // runs.
    if (std::system((server + " /register").c_str()) != 0) {
        std::fprintf(stderr, "cannot register %s\n", server.c_str());
        return 1;
    }
    uiQueue().attachToCurrentThread();
    remote::installActivation();
    auto doc = createObject(kDocumentProgId);
    if (!doc) {
        std::fprintf(stderr, "%s\n", doc.error().message.c_str());
        return 1;
    }
    // Asked while the document is still held, since no object is left to ask once it is released
    // at the end.
    const pid_t pid = getProperty(*doc, ITestDocument::lProcessId.id)->toI4().valueOr(0);
    RawPeer raw;
    // The frames of the calls measured: a property get (its request; the reply is a little
    // larger) and a 256 KB byte array with its call header.
    constexpr std::size_t kSmallBody = 38;
    constexpr std::size_t kArrayBytes = 256 * 1024;
    const std::vector<std::uint8_t> smallFrame = rawFrame(kSmallBody);
    const std::vector<std::uint8_t> largeFrame = rawFrame(kArrayBytes + 48);
    const Variant bytes(SafeArray::fromBytes(std::vector<std::uint8_t>(kArrayBytes, 0x5a)));

    // Ratios are kept per round and their median is taken, which need not equal the ratio of the
    // two median rates.
    std::vector<double> smallRatios, largeRatios, smallCalls, largeCalls, smallRaw, largeRaw;
    std::printf("round  small: calls/s    raw/s  ratio   256 KB: calls/s    raw/s  ratio\n");
    // Each raw measurement runs right before the call it is compared with, so a slow spell of the
    // machine tends to hit both sides of a ratio.
    for (int round = 0; round < rounds; ++round) {
        const double rs = callsPerSecond(seconds, [&] { return raw.exchange(smallFrame); });
        const double cs = callsPerSecond(
            seconds, [&] { return getProperty(*doc, ITestDocument::lProcessId.id).ok(); });
        const double rl = callsPerSecond(seconds, [&] { return raw.exchange(largeFrame); });
        const double cl = callsPerSecond(
            seconds, [&] { return callMethod(*doc, ITestDocument::vEcho.id, bytes).ok(); });
        smallRaw.push_back(rs);
        smallCalls.push_back(cs);
        largeRaw.push_back(rl);
        largeCalls.push_back(cl);
        // The share of the raw rate that the calls reach: 20,000 calls against 100,000 raw
        // exchanges gives 0.20.
        smallRatios.push_back(cs / rs);
        largeRatios.push_back(cl / rl);
        std::printf("%5d  %14.0f %8.0f  %5.2f  %15.0f %8.0f  %5.2f\n", round + 1, cs, rs, cs / rs,
                    cl, rl, cl / rl);
    }
    std::printf("median %13.0f %8.0f  %5.2f  %15.0f %8.0f  %5.2f   (%d rounds of %.1f s)\n",
                median(smallCalls), median(smallRaw), median(smallRatios), median(largeCalls),
                median(largeRaw), median(largeRatios), rounds, seconds);
    doc->reset();
    ::kill(pid, SIGKILL);
    std::error_code ignored;
    // With the error_code overload a folder that can't be removed neither throws nor changes the
    // exit status.
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
