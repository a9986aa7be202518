// The lines of the adjustment history and the append of one entry.
#include <pinhole/shared/history_line.h>

#include <pinhole/shared/server_folder.h>

#include <pinhole/shared/x_string.h>

#include <platform/base/cformat.h>
#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/sync/report.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace pinhole {

namespace {

// Turns an adjustment entry into a line of fixed columns, cuts such lines back into fields and
// keeps them in a file. An append runs from AppendHistoryEntry through FormatHistoryEntry, which
// chooses the columns, to FormatHistoryLine, which lays them out; text stays UTF-8 until just
// before the write. Appending and rewriting both hold an exclusive flock on the file, so neither
// sees the other's work half done. The file is the only state they share.
constexpr const char* kSeparator = " | ";
constexpr const char* kLineEnd = "\r\n";
// These widths serve header and data lines alike. The columns before the remark are spelled out in
// the header literals and have to be changed there by hand.
constexpr std::int32_t kRemarkWidth = 30;
constexpr std::int32_t kFilterWidth = 20;
constexpr std::int32_t kPositionWidth = 3;
constexpr const char* kHistoryRelative = "bin/PINHOLE.ADJ";

// The cast matters where char is signed: there the byte 0xE9 is negative and would pass as below
// 0x80.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Widths count the characters of the file, one byte each in Windows-1252 (and in UTF-8 when all
// of them are ASCII, as nearly every field is).
std::string Padded(const std::string& text, std::int32_t width) {
    if (IsAscii(text)) {
        std::string padded = text;
        if (padded.size() < static_cast<std::size_t>(std::max(width, 0)))
            padded.resize(static_cast<std::size_t>(width), ' ');
        return padded;
    }
    // Blanks are counted on the Windows-1252 bytes: "é" takes two bytes in UTF-8 but one in the
    // file, so padding by the UTF-8 size would leave the column one short.
    CXString padded(platform::utf8ToCp1252(text));
    padded.PadRight(width);
    return platform::cp1252ToUtf8(padded);
}

// Padded to the width and cut to it (digits only).
std::string Fitted(const std::string& text, std::int32_t width) {
    std::string fitted = Padded(text, width);
    // Cutting by bytes is right only because the text is ASCII. At width 3, 7 gets two blanks and
    // 1250 would become 125; the width must not be negative.
    fitted.resize(static_cast<std::size_t>(width));
    return fitted;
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

// Tests without creating anything whether a file could be made in the folder: with /hw present and
// /hw/bin missing, /hw is what gets tested.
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
    // Making an entry in a directory takes both write and search permission. A relative path of
    // which no part exists has climbed to an empty path and counts as not writable.
    return !probe.empty() && std::filesystem::is_directory(probe, error) &&
           ::access(probe.c_str(), W_OK | X_OK) == 0;
}

} // namespace

// The word "Key" in this line is what HistoryHeadHasKey looks for; without it each append would
// write the headers again.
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

// Packs channel and wheel positions into one decimal number, a digit each while positions stay
// within 0 to 9. Channel 2 with HT 3, NT1 1 and NT2 2 gives 3 + 10 + 200 + 2000 = 2213; a position
// of 10 would carry into the next digit.
std::int32_t HistoryKey(const HistoryEntry& entry) {
    const WheelFilters& f = entry.filters;
    // The HT position alone fills the three lower digits: channel 2 with HT 3 gives 333 + 2000 =
    // 2333.
    if (entry.veltanEdition)
        return 111 * f.lPositionHT + 1000 * entry.channel;
    const std::int32_t p = UsesNt3Column(entry.channel) ? f.lPositionNT3 : f.lPositionNT2;
    return f.lPositionHT + 10 * f.lPositionNT1 + 100 * p + 1000 * entry.channel;
}

bool UsesNt3Column(std::int32_t channel) {
    return channel == 1 || channel == 4;
}

std::string IntensText(double ratio, IntensDigits intens) {
    return intens == IntensDigits::Cut ? FormatFixed(ratio, 3) : FormatDecimals(ratio, 3);
}

std::string FormatHistoryLine(const HistoryLineFields& fields) {
    std::string line = std::to_string(fields.key);
    line.reserve(256);
    // Appends straight to the line, without the temporary string of Padded, unless the text goes
    // beyond ASCII; "ok" as the remark gets 28 blanks.
    const auto padded = [&line](const std::string& text, std::int32_t width) {
        line += kSeparator;
        if (!IsAscii(text)) {
            line += Padded(text, width);
            return;
        }
        line += text;
        if (text.size() < static_cast<std::size_t>(width))
            line.append(static_cast<std::size_t>(width) - text.size(), ' ');
    };
    const auto plain = [&line](const std::string& text) {
        line += kSeparator;
        line += text;
    };
    line += kSeparator;
    line += Fitted(std::to_string(fields.x), kPositionWidth);
    line += kSeparator;
    line += Fitted(std::to_string(fields.y), kPositionWidth);
    plain(fields.intens);
    plain(fields.date);
    plain(fields.time);
    padded(fields.remark, kRemarkWidth);
    padded(fields.ht, kFilterWidth);
    padded(fields.nt1, kFilterWidth);
    padded(fields.nt2, kFilterWidth);
    padded(fields.nt3, kFilterWidth);
    line += fields.suffix;
    return line;
}

std::string FormatHistoryEntry(const HistoryEntry& entry, IntensDigits intens) {
    const WheelFilters& f = entry.filters;
    // For the veltan edition both flags are false and both columns read "Not Used"; otherwise
    // exactly one column gets its filter's name, chosen by the channel.
    const bool nt3Column = UsesNt3Column(entry.channel) && !entry.veltanEdition;
    const bool nt2Column = !UsesNt3Column(entry.channel) && !entry.veltanEdition;
    HistoryLineFields fields;
    fields.key = HistoryKey(entry);
    fields.x = entry.x;
    fields.y = entry.y;
    fields.intens = IntensText(entry.ratio, intens);
    fields.date = TimeText(entry.when, "%d.%m.%Y");
    fields.time = TimeText(entry.when, "%H:%M");
    fields.remark = entry.remark;
    fields.ht = f.strFilterHT;
    fields.nt1 = f.strFilterNT1;
    fields.nt2 = nt2Column ? f.strFilterNT2 : kNotUsedFilter;
    fields.nt3 = nt3Column ? f.strFilterNT3 : kNotUsedFilter;
    return FormatHistoryLine(fields);
}

// Blanks around the text are kept, so field 1 of "2213 | 7   | 125" is " 7   ". In a line from
// FormatHistoryLine, field 0 is the key and field 10 is NT3 together with the suffix.
std::string HistoryField(std::string_view line, std::int32_t n) {
    std::size_t begin = 0;
    for (std::int32_t bar = 0; bar < n; ++bar) {
        const std::size_t at = line.find('|', begin);
        if (at == std::string_view::npos)
            return {};
        begin = at + 1;
    }
    const std::size_t end = line.find('|', begin);
    return std::string(line.substr(begin, end == std::string_view::npos ? end : end - begin));
}

// Collects the leading characters that form a plain decimal number and parses only those. " 12,5
// mm" gives 12.5; a second separator ends the number, so "1.234,5" gives 1.234, and exponents are
// not read, so "1e5" gives 1.
double LeadingReal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    std::string number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number += text[at++];
    bool separator = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            number += c;
        } else if ((c == '.' || c == ',') && !separator) {
            number += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!number.empty() && number.back() == '.')
        number.pop_back(); // "5." is 5
    return platform::parseDouble(number).value_or(0.0);
}

// An empty file, or one that starts with a line end, has an empty first line and so counts as
// having no header.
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
    // O_RDWR because the head is read through the same descriptor. O_APPEND puts the write at the
    // end as it is then, even if the file was rewritten during the wait for the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        platform::reportProblem("Can't open the adjustment history " + file.string() + ": " +
                                std::strerror(errno));
        return false;
    }
    bool written = false;
    // The head is read only once the lock is held: otherwise two appenders to a new file could
    // both find it empty and both write the headers.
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

namespace {

// Reads all of the file from its start.
bool ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

// Writes over the file from offset 0, so the caller truncates first; otherwise the tail of longer
// old content would stay behind the new.
bool WriteAllAt(int fd, std::string_view bytes) {
    for (off_t at = 0; !bytes.empty();) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return true;
}

} // namespace

// The callback gets the file's Windows-1252 bytes unconverted, and its result is written as it is.
// It must not call AppendHistoryEntry for the same file: that opens a second descriptor, whose
// flock would wait for the lock held here.
bool RewriteHistoryFile(const std::filesystem::path& file, const HistoryRewrite& rewrite,
                        std::string* error) {
    const auto fail = [&](const std::string& what) {
        if (error != nullptr)
            *error = what + " " + file.string() + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    // No O_APPEND here: on Linux, pwrite on such a descriptor appends whatever offset it is given.
    // No O_TRUNC either, since the old content still has to be read.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("Can't open");
    bool done = false;
    if (::flock(fd, LOCK_EX) != 0) {
        fail("Can't lock");
    } else {
        std::string current;
        if (!ReadAll(fd, current)) {
            fail("Can't read");
        } else {
            // The same file, never a new one renamed over it: an appender that waits for the
            // lock holds this one open.
            const std::string replaced = rewrite(current);
            if (::ftruncate(fd, 0) != 0 || !WriteAllAt(fd, replaced) || ::fsync(fd) != 0)
                fail("Can't write");
            else
                done = true;
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return done;
}

std::vector<std::filesystem::path> HistoryReadPaths(const std::string& hardwareFolder) {
    return HardwareFileReadPaths(hardwareFolder, kHistoryRelative);
}

std::filesystem::path HistoryFilePath(const std::string& hardwareFolder) {
    const std::filesystem::path userCopy = platform::userDataFolder() / kHistoryRelative;
    if (hardwareFolder.empty())
        return userCopy;
    std::string folder = hardwareFolder;
    // A backslash is an ordinary file name character on POSIX, so a folder given with Windows
    // separators would otherwise be taken as one single name.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    const std::filesystem::path own = std::filesystem::path(folder) / kHistoryRelative;
    return FolderWritable(own.parent_path()) ? own : userCopy;
}

} // namespace pinhole
