// Names, folder and free-space rule of the temporary image files.
#include <data-server/recording/temp_file_placement.h>

#include <platform/mapping/named_mapping.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include <sys/statvfs.h>
#include <unistd.h>

namespace ostra {

namespace {

std::mutex& probeLock() {
    static std::mutex lock;
    return lock;
}

FreeSpaceProbe& probeSlot() {
    static FreeSpaceProbe probe;
    return probe;
}

} // namespace

std::string MappingNameOfPath(std::string_view path) {
    std::string name(path);
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::optional<std::filesystem::path> TemporaryImageFolder() {
    auto folder = platform::NamedMapping::folder();
    if (!folder)
        return std::nullopt;
    return *folder;
}

std::string NextTemporaryFileName(const std::filesystem::path& folder) {
    // The process id keeps two processes apart; the counter keeps the files of one apart. The
    // mapping layer refuses a name that a live process holds, so a clash only costs a retry.
    static std::atomic<std::uint32_t> counter{0};
    const std::uint32_t serial = counter.fetch_add(1, std::memory_order_relaxed);
    char stem[48];
    std::snprintf(stem, sizeof stem, "kyr%X%05X.TMP", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned>(serial));
    return MappingNameOfPath((folder / stem).string());
}

std::optional<std::uint64_t> FreeBytesIn(const std::filesystem::path& folder) {
    {
        std::lock_guard guard(probeLock());
        if (probeSlot())
            return probeSlot()(folder);
    }
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

void SetFreeSpaceProbeForTesting(FreeSpaceProbe probe) {
    std::lock_guard guard(probeLock());
    probeSlot() = std::move(probe);
}

bool HasMoreFreeBytesThan(const std::filesystem::path& folder, std::uint64_t needed) {
    const auto free = FreeBytesIn(folder);
    return free && *free > needed;
}

} // namespace ostra
