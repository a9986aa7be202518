// Unix domain sockets of the automation layer: names, listen, connect and framed reads.
#include <platform/automation/remote/unix_socket.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/peer_check.h>
#include <platform/automation/remote/wire_format.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::remote {

namespace {

// Builds file names for per-user socket files, opens listening and connected stream sockets at
// them, and moves bytes over them. A name goes from a class ID or program name through a stem into
// a path in the runtime folder, whose length is tested before the path is handed out. Listening
// first tries to connect to the same path, so both directions share the address check and the peer
// check. Failures come back as values carrying an errno code. A descriptor that is returned
// belongs to the caller, who has to close it; on the error paths it is closed here.
Error systemError(const std::string& what) {
    return Error{errno, what + ": " + std::strerror(errno)};
}

// The text needs room for its terminating zero as well, hence >= in the test: where sun_path has
// 108 bytes, as on Linux, 107 bytes of path pass and 108 are refused.
Expected<sockaddr_un> addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) {
        return Error{ENAMETOOLONG,
                     "Socket path too long (" + std::to_string(text.size()) + " bytes): " + text};
    }
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// A socket path that cannot be bound or connected to is refused here, before anybody waits
// for a server to listen at it.
Expected<std::filesystem::path> inRuntimeFolder(const std::string& fileName) {
    auto folder = userRuntimeFolder();
    if (!folder) {
        return folder.error();
    }
    std::filesystem::path path = *folder / fileName;
    // The address is built only to test the length and is then dropped. listenAt and connectTo
    // build it again from the path.
    if (auto address = addressOf(path); !address) {
        return Error{address.error().code,
                     address.error().message + ". The runtime folder " + folder->string() +
                         " is too deep for Unix sockets (at most " +
                         std::to_string(sizeof(sockaddr_un::sun_path) - 1) +
                         " bytes for the whole path): set XDG_RUNTIME_DIR to a shorter one"};
    }
    return path;
}

} // namespace

std::string endpointStem(std::string_view prefix, std::string_view classIdOrName) {
    std::string stem(prefix);
    stem += '-';
    // Only the hex digits are kept, in lower case, so braces, hyphens and letter case make no
    // difference to the file name, and client and server arrive at the same one.
    if (auto id = normalizeClassId(classIdOrName)) {
        for (char c : *id) {
            if (std::isxdigit(static_cast<unsigned char>(c))) {
                stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        return stem;
    }
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a: stable across processes and runs
    for (char c : toLowerAscii(classIdOrName)) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    // Sixteen hex digits and the terminator. The "name-" before them holds letters that are no hex
    // digits, so a hashed name cannot coincide with the stem of a class ID.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return stem + "name-" + hex;
}

Expected<std::filesystem::path> serverSocketPath(std::string_view classId) {
    auto id = normalizeClassId(classId);
    if (!id) {
        return id.error();
    }
    return inRuntimeFolder(endpointStem("srv", *id) + ".sock");
}

Expected<std::filesystem::path> activeObjectSocketPath(std::string_view classIdOrName) {
    return inRuntimeFolder(endpointStem("rot", classIdOrName) + ".sock");
}

Expected<int> connectTo(const std::filesystem::path& path) {
    auto address = addressOf(path);
    if (!address) {
        return address.error();
    }
    // Close-on-exec keeps the descriptor out of programs this process starts; an inherited copy
    // would hold the connection open after it is closed here.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return systemError("Cannot create a socket");
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        // The error is built before close, which may itself change errno.
        Error error = systemError("Cannot connect to " + path.string());
        ::close(fd);
        return error;
    }
    // The peer can be asked for only once connected. A user ID that cannot be read counts as a
    // refusal, just like one that peerAllowed rejects.
    auto uid = peerUid(fd);
    if (!uid || !peerAllowed(*uid, ::geteuid())) {
        ::close(fd);
        return Error{EACCES, "The socket " + path.string() + " belongs to another user"};
    }
    return fd;
}

Expected<int> listenAt(const std::filesystem::path& path) {
    auto address = addressOf(path);
    if (!address) {
        return address.error();
    }
    // The probe is a real connection, closed at once. A live server sees a client that leaves
    // before its first byte, which readFrame reports with code 0.
    if (auto live = connectTo(path)) {
        ::close(*live);
        return Error{EADDRINUSE, "A server already listens at " + path.string()};
    }
    ::unlink(path.c_str()); // a leftover of a process that died
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return systemError("Cannot create a socket");
    }
    // Created without any access for others from the first moment, then bound.
    const mode_t old = ::umask(0177);
    // bind creates the socket file, with the mode 0777 less the mask 0177, that is 0600. The mask
    // belongs to the whole process, so it is put back straight after.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::umask(old);
    // The first call that fails ends the chain and leaves its errno for the message. listen comes
    // last, so no client gets a connection before the mode is set.
    if (bound != 0 || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) {
        Error error = systemError("Cannot listen at " + path.string());
        ::close(fd);
        return error;
    }
    return fd;
}

Status writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        // send may take only part of the data: of 100 bytes with 60 taken, the next round sends
        // the remaining 40. An interrupted call took nothing and is simply repeated.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemError("Cannot send");
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return {};
}

namespace {

// 1: all read; 0: the peer closed before the first byte; -1: failure or closed midway.
int readExactly(int fd, std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::recv(fd, data + done, size - done, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Three bytes of a four-byte header followed by a close give -1, not 0: only an end before
        // the first byte is an orderly one.
        if (n <= 0) {
            return n == 0 && done == 0 ? 0 : -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return 1;
}

} // namespace

Expected<std::vector<std::uint8_t>> readFrame(int fd) {
    std::uint32_t length = 0;
    const int head = readExactly(fd, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
    if (head == 0) {
        return Error{0, "The peer closed the connection"};
    }
    if (head < 0) {
        return Error{EPROTO, "Truncated message header"};
    }
    // Checked before any of the body is read. The length counts the body alone, without these four
    // bytes.
    if (length < kFixedBodySize || length > kMaxFrameBody) {
        return Error{EMSGSIZE, "Message length " + std::to_string(length) + " out of range"};
    }
    // Grown with what arrives, so that a length announced alone costs nothing.
    std::vector<std::uint8_t> body;
    while (body.size() < length) {
        const std::size_t done = body.size();
        // A body of 200000 bytes is read up to 65536, then 131072, then 200000 bytes. Doubling
        // keeps the number of reallocations small.
        body.resize(std::min<std::size_t>(length, std::max<std::size_t>(2 * done, 64 * 1024)));
        // The header has already arrived, so a close at this point is a truncated message even
        // when readExactly returns 0.
        if (readExactly(fd, body.data() + done, body.size() - done) != 1) {
            return Error{EPROTO, "Truncated message of " + std::to_string(length) + " bytes"};
        }
    }
    return body;
}

} // namespace platform::remote
