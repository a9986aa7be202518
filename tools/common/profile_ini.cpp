// Reading and writing ini files as the profile functions do.
#include <tools/common/profile_ini.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <limits>

namespace tools_common {

namespace {

// Keeps an ini file as its raw lines in Windows-1252 and answers look-ups through an index of line
// numbers that is built on demand. Reading splits the bytes into lines; value finds a line through
// the index and converts the result to UTF-8, and text and number build on value. setValue edits
// the lines and makes the index stale, and bytes joins the lines again. Writes to disk go through
// updateProfile, which holds a folder lock from reading to replacing the file.
std::string_view trimmed(std::string_view text) {
    return platform::trim(text);
}

// The section a line opens, if it opens one.
std::optional<std::string_view> sectionOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (!text.starts_with('[')) {
        return std::nullopt;
    }
    const std::size_t close = text.find(']');
    // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[
    // Files ] x" gives "Files" and "[Files" gives the same.
    return trimmed(
        text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a key line and its value.
std::optional<std::pair<std::string_view, std::string_view>> entryOf(std::string_view line) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.starts_with(';') || text.starts_with('[')) {
        return std::nullopt;
    }
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c". Both
    // results are views into the line and last only as long as it does.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair(trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)));
}

std::string_view unquoted(std::string_view value) {
    // The size check leaves a lone quote as it is, and quotes of two kinds are not a pair. Blanks
    // inside the quotes survive, as trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Holds an exclusive lock on a folder while it lives.
class FolderLock {
public:
    // The parent path of a bare file name is empty, which stands for the current folder. The
    // constructor waits while another process holds the lock.
    explicit FolderLock(const std::filesystem::path& folder)
        : m_fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderLock() {
        // Closing the descriptor also releases the lock.
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would close the same descriptor a second time.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

ProfileFile ProfileFile::read(const std::filesystem::path& file) {
    auto bytes = platform::readWholeFile(file);
    return bytes ? parse(*bytes) : ProfileFile();
}

ProfileFile ProfileFile::parse(std::string_view bytes) {
    ProfileFile profile;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // Without a further newline, end is npos and the rest of the text is the line. "a\r\nb"
        // gives "a" and "b", and a newline at the very end adds no empty line.
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        profile.m_lines.emplace_back(line);
    }
    return profile;
}

// The const look-ups fill the mutable index here, so threads that share one object need a lock of
// their own.
const std::unordered_map<std::string, ProfileFile::KeyLines>& ProfileFile::Index() const {
    if (m_indexed) {
        return m_index;
    }
    m_index.clear();
    KeyLines* section = nullptr;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionOf(m_lines[i])) {
            // A section name that returns later adds to the same map, so its new keys are found
            // too. The pointer stays valid while the map grows, as unordered_map does not move its
            // elements.
            section = &m_index[platform::toUpperAscii(*name)];
            continue;
        }
        if (section == nullptr) {
            continue;
        }
        if (const auto entry = entryOf(m_lines[i])) {
            // emplace leaves an existing key alone, which is how the first of a name wins.
            section->emplace(platform::toUpperAscii(entry->first), i);
        }
    }
    m_indexed = true;
    return m_index;
}

std::optional<std::string> ProfileFile::value(std::string_view section,
                                              std::string_view key) const {
    const auto& index = Index();
    // The name is converted and folded exactly as the index keys were. Only ASCII letters are
    // folded, so an accented letter has to match in case.
    const auto found = index.find(platform::toUpperAscii(platform::utf8ToCp1252(section)));
    if (found == index.end()) {
        return std::nullopt;
    }
    const auto line = found->second.find(platform::toUpperAscii(platform::utf8ToCp1252(key)));
    if (line == found->second.end()) {
        return std::nullopt;
    }
    // The line is split again without a check, because the index holds only lines that entryOf
    // accepted and every setValue makes it stale.
    return platform::cp1252ToUtf8(unquoted(entryOf(m_lines[line->second])->second));
}

void ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    // An inserted line shifts the numbers of those after it, so the index cannot be kept.
    m_indexed = false;
    const std::string wantedSection = platform::utf8ToCp1252(section);
    const std::string wantedKey = platform::utf8ToCp1252(key);
    const std::string text = platform::utf8ToCp1252(value);
    const std::string line = wantedKey + "=" + text;
    std::optional<std::size_t> sectionEnd; // after the last line that belongs to the section
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (const auto name = sectionOf(m_lines[i])) {
            // The next header ends the search, so only the first section of this name is changed,
            // even if the key stands in a later one.
            if (inSection) {
                break;
            }
            inSection = platform::equalsNoCase(*name, wantedSection);
            if (inSection) {
                // A section without entries gets its key directly below the header.
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (const auto entry = entryOf(m_lines[i]);
            entry && platform::equalsNoCase(entry->first, wantedKey)) {
            // The new line is complete before it is assigned, as the key is a view into the line
            // being replaced.
            m_lines[i] = std::string(entry->first) + "=" + text; // the key keeps its spelling
            return;
        }
        // Blank lines at the end of a section do not move the spot. With "[A]", "x=1", an empty
        // line and "[B]", a new key goes to index 2, above the empty line.
        if (!trimmed(m_lines[i]).empty()) {
            sectionEnd = i + 1;
        }
    }
    if (sectionEnd) {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), line);
        return;
    }
    m_lines.push_back("[" + wantedSection + "]");
    m_lines.push_back(line);
}

std::string ProfileFile::bytes() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        // Every line gets this ending, including a last line that had none.
        out += "\r\n";
    }
    return out;
}

platform::Status updateProfile(const std::filesystem::path& file,
                               const std::function<void(ProfileFile&)>& change) {
    // The folder is locked rather than the file, because the rename puts a new file in place and a
    // lock on the old one would not hold back the next writer.
    const FolderLock lock(file.parent_path());
    if (!lock.held()) {
        return platform::Error{EACCES, "cannot lock the folder of " + file.string()};
    }
    // The read has to happen under the lock: two writers starting from the same contents would
    // otherwise lose the keys of whoever wrote first.
    ProfileFile profile = ProfileFile::read(file);
    change(profile);
    return platform::writeFileAtomically(file, profile.bytes());
}

std::string ProfileFile::text(std::string_view section, std::string_view key,
                              std::string_view fallback, std::size_t bufferSize) const {
    const std::optional<std::string> found = value(section, key);
    std::string bytes = platform::utf8ToCp1252(found ? *found : fallback);
    // Cut while each character is one byte, so no UTF-8 sequence is split. A size of 4 turns
    // "abcdef" into "abc", and the test for 0 keeps the subtraction from wrapping.
    bytes.resize(std::min(bytes.size(), bufferSize == 0 ? 0 : bufferSize - 1));
    return platform::cp1252ToUtf8(bytes);
}

std::int32_t ProfileFile::number(std::string_view section, std::string_view key,
                                 std::int32_t fallback) const {
    const std::optional<std::string> found = value(section, key);
    if (!found) {
        return fallback;
    }
    std::string_view digits = *found;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    std::int64_t result = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        // Held at 2147483648, one above the largest result, so that the smallest negative number
        // can still be formed and a long row of digits cannot overflow.
        result = std::min<std::int64_t>(result * 10 + (c - '0'),
                                        std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    }
    // "-99999999999" gives -2147483648, "99999999999" gives 2147483647 and "12abc" gives 12.
    result = negative ? -result
                      : std::min<std::int64_t>(result, std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(result);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t bufferSize,
                                    const std::filesystem::path& file) {
    // The file is read again for each call; for several look-ups in one state of the file, use a
    // single ProfileFile.
    return ProfileFile::read(file).text(section, key, fallback, bufferSize);
}

std::int32_t GetPrivateProfileInt(std::string_view section, std::string_view key,
                                  std::int32_t fallback, const std::filesystem::path& file) {
    return ProfileFile::read(file).number(section, key, fallback);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file) {
    // A folder that cannot be locked and a failed write both come back as false, without the
    // reason that updateProfile gives.
    return updateProfile(file, [&](ProfileFile& profile) { profile.setValue(section, key, value); })
        .ok();
}

} // namespace tools_common
