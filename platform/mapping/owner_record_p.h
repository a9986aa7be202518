// Who owns a mapping's backing file: the owner's process id and start time, kept in a small
// side file so that leftovers of ended processes can be told from live mappings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace platform::internal {

struct OwnerRecord {
    pid_t pid = 0;
    // Clock ticks after boot at which the process started (0 when unknown); it tells a
    // process apart from a later one that was given the same id.
    std::uint64_t startTime = 0;

    bool operator==(const OwnerRecord&) const = default;
};

OwnerRecord currentProcessRecord();

// "<pid> <start time>\n".
std::string formatOwnerRecord(const OwnerRecord& record);
std::optional<OwnerRecord> parseOwnerRecord(std::string_view text);
std::optional<OwnerRecord> readOwnerRecord(const std::filesystem::path& file);

// The start time of a running process; nullopt when it has ended (a zombie has ended too) or
// its start time cannot be read.
std::optional<std::uint64_t> processStartTime(pid_t pid);

// True while the process of the record runs and is the same process (same start time).
bool ownerIsAlive(const OwnerRecord& record);

} // namespace platform::internal
