// Same-user checks on the automation sockets.
#include <platform/automation/remote/peer_check.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/socket.h>

namespace platform::remote {

bool peerAllowed(uid_t peer, uid_t self) {
    return peer == self;
}

Expected<uid_t> peerUid(int fd) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return Error{errno,
                     std::string("Cannot read the peer's credentials: ") + std::strerror(errno)};
    }
    return credentials.uid;
}

} // namespace platform::remote
