// The lines of the adjustment history and the append of one entry.
#include <pinhole/shared/history_line.h>

#include <pinhole/shared/x_string.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/sync/report.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pinhole {

namespace {

constexpr const char* kSeparator = " | ";
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kNotUsed = "Not Used";
constexpr std::int32_t kRemarkWidth = 30;
constexpr std::int32_t kFilterWidth = 20;
constexpr std::int32_t kPositionWidth = 3;
constexpr const char* kHistoryRelative = "bin/PINHOLE.ADJ";

// Widths count the characters of the file, one byte each in Windows-1252.
std::string Padded(const std::string& text, std::int32_t width) {
    CXString padded(platform::utf8ToCp1252(text));
    padded.PadRight(width);
    return platform::cp1252ToUtf8(padded);
}

// Padded to the width and cut to it (digits only).
std::string Fitted(const std::string& text, std::int32_t width) {
    std::string fitted = Padded(text, width);
    fitted.resize(static_cast<std::size_t>(width));
    return fitted;
}

bool UsesNt3(std::int32_t channel) {
    return channel == 1 || channel == 4;
}

std::string TimeText(const std::tm& when, const char* format) {
    char text[64] = {};
    const std::size_t length = std::strftime(text, sizeof text, format, &when);
    return std::string(text, length);
}

// Writes all of `bytes` at the end of the file.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool FolderWritable(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path probe = folder;
    // The nearest folder that exists decides: the missing ones below it are created.
    while (!probe.empty() && !std::filesystem::exists(probe, error)) {
        const std::filesystem::path parent = probe.parent_path();
        if (parent == probe)
            break;
        probe = parent;
    }
    return !probe.empty() && std::filesystem::is_directory(probe, error) &&
           ::access(probe.c_str(), W_OK | X_OK) == 0;
}

} // namespace

std::string HistoryHeaderLine1() {
    return std::string("Key  | X   | Y   |Intens | Date       | Time  | ") +
           Padded("Remark", kRemarkWidth) + kSeparator + Padded("HT", kFilterWidth) + kSeparator +
           Padded("NT1", kFilterWidth) + kSeparator + Padded("NT2", kFilterWidth) + kSeparator +
           Padded("NT3", kFilterWidth);
}

std::string HistoryHeaderLine2() {
    std::string line = "-----+-----+-----+-------+------------+-------+-";
    line += std::string(kRemarkWidth, '-');
    for (int i = 0; i < 4; ++i)
        line += "-+-" + std::string(kFilterWidth, '-');
    return line;
}

std::int32_t HistoryKey(const HistoryEntry& entry) {
    const WheelFilters& f = entry.filters;
    if (entry.veltanEdition)
        return 111 * f.lPositionHT + 1000 * entry.channel;
    const std::int32_t p = UsesNt3(entry.channel) ? f.lPositionNT3 : f.lPositionNT2;
    return f.lPositionHT + 10 * f.lPositionNT1 + 100 * p + 1000 * entry.channel;
}

std::string FormatHistoryEntry(const HistoryEntry& entry, IntensDigits intens) {
    const WheelFilters& f = entry.filters;
    const bool nt3Column = UsesNt3(entry.channel) && !entry.veltanEdition;
    const bool nt2Column = !UsesNt3(entry.channel) && !entry.veltanEdition;
    std::string ratio;
    if (intens == IntensDigits::Cut) {
        ratio = FormatFixed(entry.ratio, 3);
    } else {
        char text[64] = {};
        std::snprintf(text, sizeof text, "%.3f", entry.ratio);
        ratio = text;
    }
    std::string line = std::to_string(HistoryKey(entry));
    for (const std::string& field : {
             Fitted(std::to_string(entry.x), kPositionWidth),
             Fitted(std::to_string(entry.y), kPositionWidth),
             ratio,
             TimeText(entry.when, "%d.%m.%Y"),
             TimeText(entry.when, "%H:%M"),
             Padded(entry.remark, kRemarkWidth),
             Padded(f.strFilterHT, kFilterWidth),
             Padded(f.strFilterNT1, kFilterWidth),
             Padded(nt2Column ? f.strFilterNT2 : kNotUsed, kFilterWidth),
             Padded(nt3Column ? f.strFilterNT3 : kNotUsed, kFilterWidth),
         })
        line += kSeparator + field;
    return line;
}

bool HistoryHeadHasKey(std::span<const std::byte> start) {
    const std::size_t limit = std::min(start.size(), kHistoryHeadBytes);
    std::string_view head(reinterpret_cast<const char*>(start.data()), limit);
    const std::size_t end = head.find_first_of("\r\n");
    if (end != std::string_view::npos)
        head = head.substr(0, end);
    return head.find("Key") != std::string_view::npos;
}

bool AppendHistoryEntry(const std::filesystem::path& file, const HistoryEntry& entry,
                        IntensDigits intens) {
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        platform::reportProblem("Can't open the adjustment history " + file.string() + ": " +
                                std::strerror(errno));
        return false;
    }
    bool written = false;
    if (::flock(fd, LOCK_EX) == 0) {
        std::vector<std::byte> head(kHistoryHeadBytes);
        ssize_t got = 0;
        do
            got = ::pread(fd, head.data(), head.size(), 0);
        while (got < 0 && errno == EINTR);
        head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        std::string bytes;
        if (!HistoryHeadHasKey(head))
            bytes = HistoryHeaderLine1() + kLineEnd + HistoryHeaderLine2() + kLineEnd;
        bytes += FormatHistoryEntry(entry, intens) + kLineEnd;
        written = WriteAll(fd, platform::utf8ToCp1252(bytes));
        if (!written)
            platform::reportProblem("Can't write the adjustment history " + file.string() + ": " +
                                    std::strerror(errno));
        ::flock(fd, LOCK_UN);
    } else {
        platform::reportProblem("Can't lock the adjustment history " + file.string());
    }
    ::close(fd);
    return written;
}

std::filesystem::path HistoryFilePath(const std::string& hardwareFolder) {
    const std::filesystem::path userCopy = platform::userDataFolder() / kHistoryRelative;
    if (hardwareFolder.empty())
        return userCopy;
    std::string folder = hardwareFolder;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::filesystem::path own = std::filesystem::path(folder) / kHistoryRelative;
    return FolderWritable(own.parent_path()) ? own : userCopy;
}

} // namespace pinhole
