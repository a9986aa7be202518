/*
 * Checks the typed task name and directory, builds the measurement's file name from them, and
 * keeps the recently used directories in the registry. A refused input comes back as an empty
 * optional, an accepted one in its trimmed form. EnsureAutoSaveDirectory splits its path at '/'
 * only, so it expects the form that NormaliseAutoSaveDirectory returns. The recent directories are
 * numbered values without gaps, a rule that Store keeps and Read depends on.
 */
#include <correlation-module/measurement_rules.h>

#include <correlation-module/dialog_input.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fluctor {

namespace {

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast every UTF-8 letter
    // outside ASCII would count as a control character.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsControl);
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

platform::Expected<platform::RegistryKey>
OpenDirectoriesKey(const std::shared_ptr<platform::RegistryStore>& store, bool create) {
    if (store)
        return platform::RegistryKey::open(store, platform::Hive::CurrentUser,
                                           kAutoSaveDirectoriesKey, create);
    return platform::RegistryKey::open(platform::Hive::CurrentUser, kAutoSaveDirectoriesKey,
                                       create);
}

std::string ValueName(std::size_t number) {
    return platform::formatC("Directory%ld", static_cast<long>(number));
}

} // namespace

std::optional<std::string> CheckTaskName(std::string_view typed) {
    std::string task = TrimBlanks(typed);
    if (task.empty() || task.find_first_of("\\:/*?\"<>|") != std::string::npos ||
        HasControl(task) || task.find("..") != std::string::npos)
        return std::nullopt;
    // Windows reserves these names for devices. The whole name is compared, so "con" is refused
    // and "console" passes.
    for (const char* device : {"nul", "aux", "con", "prn", "clock$"})
        if (EqualsIgnoringCase(task, device))
            return std::nullopt;
    if (task.size() == 4 && task[3] >= '1' && task[3] <= '9' &&
        (EqualsIgnoringCase(task.substr(0, 3), "com") ||
         EqualsIgnoringCase(task.substr(0, 3), "lpt")))
        return std::nullopt;
    return task;
}

std::optional<std::string> NormaliseAutoSaveDirectory(std::string_view typed) {
    std::string d = TrimBlanks(typed);
    // The drive goes first, so that "C:\data" can pass the test for a leading separator below;
    // "C:data" becomes "data" and is refused.
    if (d.size() >= 2 && d[1] == ':' && std::isalpha(static_cast<unsigned char>(d[0])))
        d.erase(0, 2);
    std::replace(d.begin(), d.end(), '\\', '/');
    if (d.empty() || d.front() != '/' || d.find_first_of("*?\"<>|") != std::string::npos ||
        HasControl(d) || d.find("//") != std::string::npos)
        return std::nullopt;
    // A trailing separator goes, and blanks it leaves at the end go with it, as often as needed.
    while (d.size() > 1 && (d.back() == '/' || d.back() == ' ' || d.back() == '\t')) {
        // After the first trim "/a / " is "/a /"; the separator goes, then the blank before it,
        // leaving "/a". The size test in the loop keeps a lone "/".
        if (d.back() == '/')
            d.pop_back();
        else
            d = TrimBlanks(d);
    }
    return d;
}

DirectoryCheck EnsureAutoSaveDirectory(const std::string& directory,
                                       const std::function<bool(const std::string&)>& ask) {
    std::error_code error;
    // The overloads with an error code do not throw for a file system error: a path that cannot be
    // examined counts as no directory.
    if (std::filesystem::is_directory(directory, error))
        return {};
    if (!ask || !ask(directory))
        return {DirectoryCheck::Declined, {}};
    // Level by level, so that the message names the part that could not be made.
    std::string part;
    std::size_t at = 0;
    while (at != std::string::npos) {
        // For "/data/runs" the first pass finds 5 and handles "/data"; the second finds no further
        // separator, takes the whole path and ends the loop. The position moves on before the
        // `continue` below, which would otherwise repeat the same level.
        const std::size_t next = directory.find('/', at + 1);
        part = directory.substr(0, next);
        at = next;
        if (part.empty() || std::filesystem::is_directory(part, error))
            continue;
        // create_directory also answers false when the directory already exists, so the second
        // test accepts one that appeared in the meantime. Levels made before a failure stay.
        if (!std::filesystem::create_directory(part, error) &&
            !std::filesystem::is_directory(part, error))
            return {DirectoryCheck::CannotCreate, part};
    }
    return {DirectoryCheck::Created, {}};
}

std::string AutoSaveFileName(std::string_view directory, std::string_view task) {
    std::string name = TrimBlanks(directory);
    if (name.empty() || !IsSeparator(name.back()))
        name += '/';
    name += TrimBlanks(task);
    name += kMeasureFileExtension;
    return name;
}

std::vector<std::string> CAutoSaveDirectories::Read() const {
    std::vector<std::string> list;
    auto key = OpenDirectoriesKey(m_store, false);
    if (!key)
        return list;
    for (std::size_t n = 1; n <= kRecentDirectoryCount; ++n) {
        auto value = key->queryString(ValueName(n));
        // The first missing or overlong value ends the list, so later numbers are not looked at.
        if (!value || value->size() >= kRecentDirectoryBytes)
            break;
        list.push_back(std::move(value).value());
    }
    return list;
}

bool CAutoSaveDirectories::Store(const std::string& used,
                                 const std::vector<std::string>& entries) const {
    auto key = OpenDirectoriesKey(m_store, true);
    // False means only that the key could not be opened; a value that fails to be written stops
    // the storing, but the answer is still true.
    if (!key)
        return false;
    // A value the list could not read back is not written.
    if (used.size() >= kRecentDirectoryBytes || !key->setString(ValueName(1), used).ok())
        return true;
    // Number 1 is taken by `used`, and n advances only after a successful write, so skipped
    // entries leave no gap. With "/b" used and the entries "/a", "/b", "/c", number 2 becomes "/a"
    // and 3 becomes "/c", as far as the count allows.
    std::size_t n = 2;
    for (const std::string& entry : entries) {
        if (n > kRecentDirectoryCount)
            break;
        if (entry == used || entry.size() >= kRecentDirectoryBytes)
            continue;
        if (!key->setString(ValueName(n), entry).ok())
            break;
        ++n;
    }
    return true;
}

} // namespace fluctor
