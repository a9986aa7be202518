// Free memory of this system for the information window.
#include <data-server/recording/system_memory_figures.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/statvfs.h>

namespace ostra {

namespace {

// Works out free RAM, swap and disk space from two proc files and statvfs. ReadSystemMemory
// fetches the texts; ParseMemInfo turns the first into two rows, and DiskRows has ParseMounts
// split the second, drops what is no disk and asks a DiskSpaceReader about the rest. The parsers
// work on text alone, and DiskRows reaches the system only through the reader it is given. What
// cannot be read ends as an empty or absent row, not as a reported error.
constexpr double kMemoryBytesPerMegabyte = 1048576.0;
constexpr double kKilobytesPerMegabyte = 1024.0;

// The value in kB of `key` ("MemTotal:       16318508 kB"); none when missing.
std::optional<std::uint64_t> MemInfoValue(std::string_view text, std::string_view key) {
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a final newline, find gives npos; the clamp makes the rest of the text the last
        // line.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The length test must come first, as it keeps the index of the colon inside the line. The
        // colon ensures a whole key: "Active" does not match "Active(anon):".
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ':')
            continue;
        std::string_view rest = line.substr(key.size() + 1);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        std::uint64_t value = 0;
        // Parsing stops at the first character that is no digit, so " kB" is ignored. No digits,
        // or a number too large for 64 bits, gives none.
        const auto [ptr, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

// With 4096 kB free of 16384 kB the row gets 4 MByte and a used fraction of 1 - 0.25 = 0.75. Free
// is capped at the total to keep the fraction from going negative, and a total of 0 skips the
// division.
StatusMemory MemoryRow(std::uint64_t freeKilobytes, std::uint64_t totalKilobytes) {
    StatusMemory row;
    row.freeMegabytes = static_cast<double>(freeKilobytes) / kKilobytesPerMegabyte;
    if (totalKilobytes > 0)
        row.usedFraction = 1.0 - static_cast<double>(std::min(freeKilobytes, totalKilobytes)) /
                                     static_cast<double>(totalKilobytes);
    return row;
}

// Decodes the \ooo escapes the kernel writes for spaces, tabs, newlines and backslashes.
std::string DecodeMountField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash without three octal digits after it is copied as it stands.
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (!octal) {
            out.push_back(field[i]);
            continue;
        }
        // For \040 this gives 0 * 64 + 4 * 8 + 0 = 32, a space.
        out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                        (field[i + 3] - '0')));
        i += 3;
    }
    return out;
}

// Reads to the end of the stream instead of asking for the size, because proc files report a size
// of 0. A file that cannot be opened gives an empty text.
std::string ReadWholeFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<DiskSpace> StatFilesystem(const std::string& mountPoint) {
    struct statvfs info {};
    if (::statvfs(mountPoint.c_str(), &info) != 0)
        return std::nullopt;
    return DiskSpace{info.f_frsize, info.f_blocks, info.f_bavail, info.f_fsid};
}

} // namespace

// The total is checked before either row is written, so on false both keep their contents.
bool ParseMemInfo(std::string_view text, StatusMemory& ram, StatusMemory& pageFile) {
    const std::optional<std::uint64_t> total = MemInfoValue(text, "MemTotal");
    if (!total || *total == 0)
        return false;
    std::optional<std::uint64_t> available = MemInfoValue(text, "MemAvailable");
    if (!available)
        available = MemInfoValue(text, "MemFree");
    ram = MemoryRow(available.value_or(0), *total);
    pageFile = MemoryRow(MemInfoValue(text, "SwapFree").value_or(0),
                         MemInfoValue(text, "SwapTotal").value_or(0));
    return true;
}

std::vector<MountEntry> ParseMounts(std::string_view text) {
    std::vector<MountEntry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::istringstream line{std::string(text.substr(at, end - at))};
        at = end + 1;
        std::string device, mountPoint, type;
        // Fields are decoded only after the split, or a decoded space would cut a mount point in
        // two. Lines with fewer than three fields are dropped.
        if (line >> device >> mountPoint >> type)
            entries.push_back({DecodeMountField(device), DecodeMountField(mountPoint), type});
    }
    return entries;
}

// Works by exclusion: a type that is not listed, such as ext4, counts as a disk. So does fuseblk,
// which matches neither fuse test.
bool IsLocalDiskType(std::string_view type) {
    static constexpr std::array<std::string_view, 30> kNotDisks = {
        "proc",        "sysfs",    "devtmpfs",   "devpts", "tmpfs",     "ramfs",
        "cgroup",      "cgroup2",  "securityfs", "pstore", "bpf",       "debugfs",
        "tracefs",     "configfs", "fusectl",    "mqueue", "hugetlbfs", "autofs",
        "binfmt_misc", "efivarfs", "squashfs",   "nsfs",   "nfs",       "nfs4",
        "cifs",        "smb3",     "smbfs",      "9p",     "ceph",      "sshfs"};
    if (type.starts_with("fuse.") || type == "fuse")
        return false;
    return std::find(kNotDisks.begin(), kNotDisks.end(), type) == kNotDisks.end();
}

std::vector<StatusMemory> DiskRows(std::string_view mounts, const DiskSpaceReader& space) {
    std::vector<StatusMemory> rows;
    std::set<std::uint64_t> seen;
    for (const MountEntry& entry : ParseMounts(mounts)) {
        // Filtering by type comes before asking for space, since statvfs on a network mount can
        // hang when its server is gone.
        if (!IsLocalDiskType(entry.type))
            continue;
        const std::optional<DiskSpace> disk = space(entry.mountPoint);
        if (!disk || disk->totalBlocks == 0)
            continue;
        // Bind mounts show the same filesystem again; an id of 0 tells nothing.
        if (disk->filesystemId != 0 && !seen.insert(disk->filesystemId).second)
            continue;
        StatusMemory row;
        row.name = entry.mountPoint;
        // Multiplied as doubles, so the byte count cannot wrap. 262144 free blocks of 4096 bytes
        // give 1024 MByte.
        row.freeMegabytes = static_cast<double>(disk->availableBlocks) *
                            static_cast<double>(disk->blockSize) / kMemoryBytesPerMegabyte;
        row.usedFraction =
            1.0 - static_cast<double>(std::min(disk->availableBlocks, disk->totalBlocks)) /
                      static_cast<double>(disk->totalBlocks);
        rows.push_back(std::move(row));
    }
    return rows;
}

void ReadSystemMemory(StatusFigures& figures) {
    // Reset first, so that a failed read shows empty rows instead of the previous figures.
    figures.ram = {};
    figures.pageFile = {};
    (void)ParseMemInfo(ReadWholeFile("/proc/meminfo"), figures.ram, figures.pageFile);
    figures.disks = DiskRows(ReadWholeFile("/proc/mounts"), StatFilesystem);
}

} // namespace ostra
