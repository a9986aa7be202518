// Reads and writes owner records and decides from /proc whether their process still runs.
#include <platform/mapping/owner_record_p.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace platform::internal {

namespace {

template <class T>
std::optional<T> parseNumber(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// Reads a small file in one go; /proc files report size 0, so no fstat.
std::optional<std::string> readSmallFile(const char* path, std::size_t limit) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 512> buffer{};
    while (text.size() < limit) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

struct ProcStat {
    char state = '?';
    std::uint64_t startTime = 0;
};

// /proc/<pid>/stat: "pid (comm) state ppid ...", where comm may hold blanks and parentheses,
// so the fields are counted from the last ')'. The start time is field 22.
std::optional<ProcStat> readProcStat(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const auto text = readSmallFile(path, 4096);
    if (!text) {
        return std::nullopt;
    }
    const auto close = text->rfind(')');
    if (close == std::string::npos || close + 2 >= text->size()) {
        return std::nullopt;
    }
    std::string_view rest(*text);
    rest.remove_prefix(close + 2);
    ProcStat stat;
    stat.state = rest.front();
    // Fields 3 to 21 come before the start time.
    for (int field = 3; field < 22; ++field) {
        const auto blank = rest.find(' ');
        if (blank == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(blank + 1);
    }
    const auto start = parseNumber<std::uint64_t>(rest);
    if (!start) {
        return std::nullopt;
    }
    stat.startTime = *start;
    return stat;
}

} // namespace

OwnerRecord currentProcessRecord() {
    OwnerRecord record;
    record.pid = ::getpid();
    record.startTime = processStartTime(record.pid).value_or(0);
    return record;
}

std::string formatOwnerRecord(const OwnerRecord& record) {
    return std::to_string(record.pid) + " " + std::to_string(record.startTime) + "\n";
}

std::optional<OwnerRecord> parseOwnerRecord(std::string_view text) {
    auto pid = parseNumber<pid_t>(text);
    auto start = parseNumber<std::uint64_t>(text);
    if (!pid || !start || *pid <= 0 || text != "\n") {
        return std::nullopt;
    }
    return OwnerRecord{*pid, *start};
}

std::optional<OwnerRecord> readOwnerRecord(const std::filesystem::path& file) {
    const auto text = readSmallFile(file.c_str(), 128);
    if (!text) {
        return std::nullopt;
    }
    return parseOwnerRecord(*text);
}

std::optional<std::uint64_t> processStartTime(pid_t pid) {
    const auto stat = readProcStat(pid);
    if (!stat || stat->state == 'Z' || stat->state == 'X') {
        return std::nullopt;
    }
    return stat->startTime;
}

bool ownerIsAlive(const OwnerRecord& record) {
    if (record.pid <= 0) {
        return false;
    }
    if (const auto stat = readProcStat(record.pid)) {
        if (stat->state == 'Z' || stat->state == 'X') {
            return false;
        }
        return record.startTime == 0 || stat->startTime == record.startTime;
    }
    // Without /proc only the id can be asked; EPERM still means that the process exists.
    return ::kill(record.pid, 0) == 0 || errno == EPERM;
}

} // namespace platform::internal
