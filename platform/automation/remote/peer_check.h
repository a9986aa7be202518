// Who may talk to our automation sockets: only processes of the same user.
#pragma once

#include <platform/base/result.h>

#include <sys/types.h>

namespace platform::remote {

// The decision alone, so that it is tested directly: the same user, and nobody else (not even
// root talking to a user's server, nor a user talking to root's).
bool peerAllowed(uid_t peer, uid_t self);

// The user at the other end of a connected Unix socket (SO_PEERCRED).
Expected<uid_t> peerUid(int fd);

} // namespace platform::remote
