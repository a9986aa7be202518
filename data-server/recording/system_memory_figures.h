// The system's free memory as the information window shows it: RAM and swap (the "Pagefile"
// row) from /proc/meminfo, and one row per local filesystem from /proc/mounts and statvfs.
#pragma once

#include <data-server/recording/status_layout.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

// RAM (MemAvailable, or MemFree on kernels without it, of MemTotal) and swap (SwapFree of
// SwapTotal) from the text of /proc/meminfo; false when MemTotal is missing or 0. Without swap
// the page-file row shows 0 MByte free and an empty bar.
bool ParseMemInfo(std::string_view text, StatusMemory& ram, StatusMemory& pageFile);

struct MountEntry {
    std::string device;
    std::string mountPoint; // octal escapes of /proc/mounts (\040 for a space) decoded
    std::string type;
};
std::vector<MountEntry> ParseMounts(std::string_view text);

// Network, memory and kernel filesystems are no disks.
bool IsLocalDiskType(std::string_view type);

struct DiskSpace {
    std::uint64_t blockSize = 0;
    std::uint64_t totalBlocks = 0;
    std::uint64_t availableBlocks = 0; // to an unprivileged user
    std::uint64_t filesystemId = 0;
};
using DiskSpaceReader = std::function<std::optional<DiskSpace>(const std::string& mountPoint)>;

// One row per local filesystem with a non-zero size, named by its mount point, in the order of
// the mount table; a filesystem mounted more than once shows once.
std::vector<StatusMemory> DiskRows(std::string_view mounts, const DiskSpaceReader& space);

// Fills ram, pageFile and disks of `figures` from this system; rows it cannot read stay empty.
void ReadSystemMemory(StatusFigures& figures);

} // namespace ostra
