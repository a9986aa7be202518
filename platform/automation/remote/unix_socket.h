// Where the automation sockets live and how they are opened, read and written.
//
// Sockets are in the user's runtime folder (mode 0700), with mode 0600:
//   srv-<class id as 32 hex digits>.sock   the local server of a class (CreateObject)
//   srv-<...>.lock                         taken while a client starts that server
//   rot-<class id, or a hash of the ProgID>.sock   an object registered as running
// No text from a peer ever becomes part of a path: names derive from normalised class IDs or
// a hash.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace platform::remote {

// The file-name stem for a class ID ("srv-0123...") or, for a name that is no class ID, a hash
// of the name in lower case.
std::string endpointStem(std::string_view prefix, std::string_view classIdOrName);
Expected<std::filesystem::path> serverSocketPath(std::string_view classId);
Expected<std::filesystem::path> activeObjectSocketPath(std::string_view classIdOrName);

// A listening socket at `path`. A socket file left by a dead process is replaced; one that
// answers belongs to a live server and gives EADDRINUSE.
Expected<int> listenAt(const std::filesystem::path& path);
// A connected socket, after checking that the listener is of our user.
Expected<int> connectTo(const std::filesystem::path& path);

// Writes everything (no SIGPIPE on a closed peer).
Status writeAll(int fd, std::span<const std::uint8_t> bytes);
// One frame's body. Error code 0 means the peer closed between frames; other failures
// (truncated frame, a length over the limit) mean the stream cannot be trusted any more.
Expected<std::vector<std::uint8_t>> readFrame(int fd);

} // namespace platform::remote
