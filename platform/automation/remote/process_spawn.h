// Starting a server program detached from its client: no shell, its own session, stdio away.
#pragma once

#include <platform/base/result.h>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::remote {

// Starts `executable` with `arguments` (argv[1]...) in a new session, stdin and stdout on
// /dev/null and stderr appended to `logFile`. The program is not a child of the caller (it is
// started through an intermediate process that ends at once), so a client never leaves a zombie
// behind; a subreaper (prctl PR_SET_CHILD_SUBREAPER) receives it as its child. Fails with the
// errno text when the program cannot be executed. Returns its process id.
Expected<pid_t> startDetached(const std::filesystem::path& executable,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& logFile);

} // namespace platform::remote
