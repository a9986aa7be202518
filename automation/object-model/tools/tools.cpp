// The registry access, macro buttons, window positions and file checks of CTools.
#include <automation/object-model/tools/tools.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>

#include <platform/registry/registry_errors.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace kyr7vba {

namespace {
// Keeps the program's settings below one fixed root in the current user's hive. Most calls go
// through CTools::Open, which checks the subkey, adds the root and reports a refusal like any
// failed open; the callers turn failures into false, zero or empty text. DeleteKey and
// ReplaceKeyWith act on whole trees and build the full path themselves, so they need their own
// checks. CKeyDraft gathers values under the same rules as the setters until ReplaceKeyWith puts
// them in place of a key. Window positions and macro buttons are plain values written through the
// general getters and setters.
std::string FullPath(std::string_view subKey) {
    return std::string(kSettingsRoot) + std::string(subKey);
}
std::string MacroValue(std::int32_t n, std::string_view suffix) {
    // Button 20 with the suffix File gives Macro20File; the caption has an empty suffix and is
    // stored as Macro20.
    return "Macro" + std::to_string(n) + std::string(suffix);
}
constexpr std::string_view kCaptionSuffix = "";
constexpr std::string_view kPathSuffix = "File";
constexpr std::string_view kNameSuffix = "Name";
// A number with a fraction as the stores keep it: exponent form, six digits after the point.
std::string FormatStoredDouble(double value) {
    return platform::formatC("%le", value);
}
std::string WindowKey(std::string_view windowName) {
    return std::string(kWindowPositionKey) + "\\" + std::string(windowName);
}
// The empty subkey (the settings root itself) or segments that each name one key below it.
bool StaysBelowTheRoot(std::string_view subKey) {
    if (subKey.empty())
        return true;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = subKey.find('\\', start);
        const std::string_view segment = subKey.substr(start, cut - start);
        if (segment.empty() || segment == "..")
            return false;
        if (cut == std::string_view::npos)
            return true;
        start = cut + 1;
    }
}
} // namespace

// A null store selects the default one. The pointer is tested before it is moved from, so the
// order in the initialiser matters.
CTools::CTools(std::shared_ptr<platform::RegistryStore> store)
    : m_store(store ? std::move(store) : platform::RegistryStore::defaultStore()) {}

platform::Expected<platform::RegistryKey> CTools::Open(std::string_view subKey, bool create) const {
    // The check has to precede the joining with the root, since a \"..\" segment in the joined
    // path could lead out of the settings.
    if (!StaysBelowTheRoot(subKey))
        return platform::Error{platform::registry_error::invalidParameter,
                               "the subkey \"" + std::string(subKey) +
                                   "\" leaves the settings root or has an empty segment"};
    return platform::RegistryKey::open(m_store, platform::Hive::CurrentUser, FullPath(subKey),
                                       create);
}

bool CTools::CreateKey(std::string_view subKey) const {
    return Open(subKey, true).ok();
}

// False also covers a refused subkey and an open that failed for another reason.
bool CTools::ExistKey(std::string_view subKey) const {
    return Open(subKey, false).ok();
}

std::int32_t CTools::CountSubKeys(std::string_view subKey) const {
    const auto key = Open(subKey, false);
    if (!key)
        return 0;
    const auto names = key->subKeys();
    return names ? static_cast<std::int32_t>(names->size()) : 0;
}

// The names are read anew on each call, so an index is good only while no subkey is added or
// removed. A loop that deletes keys by index has to allow for the shift.
std::string CTools::SubKeyName(std::int32_t index, std::string_view subKey) const {
    const auto key = Open(subKey, false);
    if (!key || index < 0)
        return {};
    const auto names = key->subKeys();
    if (!names || static_cast<std::size_t>(index) >= names->size())
        return {};
    return (*names)[static_cast<std::size_t>(index)];
}

bool CTools::DeleteKey(std::string_view subKey) const {
    // ExistKey also applies the subkey check through Open, which matters because deleteKeyTree
    // below gets the full path directly.
    if (subKey.empty() || !ExistKey(subKey))
        return false; // the root of every program's settings stays
    return platform::deleteKeyTree(*m_store, platform::Hive::CurrentUser, FullPath(subKey)).ok();
}

bool CTools::ReplaceKeyWith(std::string_view target, const CKeyDraft& draft) const {
    // The empty target needs its own test, because StaysBelowTheRoot accepts it as the root
    // itself, and replacing that would drop all settings below it.
    if (target.empty() || !StaysBelowTheRoot(target))
        return false;
    return platform::replaceKeyTree(*m_store, platform::Hive::CurrentUser, FullPath(target),
                                    draft.Draft())
        .ok();
}

bool CKeyDraft::CreateKey(std::string_view subKey) {
    return StaysBelowTheRoot(subKey) && m_draft.createKey(subKey).ok();
}

bool CKeyDraft::SetString(std::string_view subKey, std::string_view valueName,
                          std::string_view text) {
    if (!StaysBelowTheRoot(subKey))
        return false;
    // An empty text removes the value from the draft, as CTools::SetString does in the store, but
    // here the result of the deletion is returned.
    if (text.empty())
        return m_draft.deleteValue(subKey, valueName).ok();
    return m_draft.setString(subKey, valueName, text).ok();
}

bool CKeyDraft::SetLong(std::string_view subKey, std::string_view valueName, std::int32_t value) {
    return StaysBelowTheRoot(subKey) &&
           m_draft.setDword(subKey, valueName, static_cast<std::uint32_t>(value)).ok();
}

bool CKeyDraft::SetDouble(std::string_view subKey, std::string_view valueName, double value) {
    // The formatted number is never empty, so this cannot fall into the deleting branch of
    // SetString.
    return SetString(subKey, valueName, FormatStoredDouble(value));
}

bool CTools::ExistValue(std::string_view subKey, std::string_view valueName) const {
    const auto key = Open(subKey, false);
    if (!key)
        return false;
    const auto names = key->valueNames();
    // Only names are compared, so a value of any type counts as present.
    return names && std::any_of(names->begin(), names->end(), [&](const std::string& name) {
               return platform::equalsNoCase(name, valueName);
           });
}

std::string CTools::GetString(std::string_view subKey, std::string_view valueName) const {
    // Opening with creation means that even a read leaves the key behind; ExistValue is the call
    // that does not.
    const auto key = Open(subKey, true);
    if (!key)
        return {};
    return key->queryString(valueName).valueOr(std::string());
}

bool CTools::SetString(std::string_view subKey, std::string_view valueName,
                       std::string_view text) const {
    auto key = Open(subKey, true);
    if (!key)
        return false;
    if (text.empty()) {
        (void)key->deleteValue(valueName);
        // Deleting a value that was not there counts as success, so the result of deleteValue is
        // dropped.
        return true;
    }
    return key->setString(valueName, text).ok();
}

std::int32_t CTools::GetLong(std::string_view subKey, std::string_view valueName) const {
    const auto key = Open(subKey, true);
    if (!key)
        return 0;
    return static_cast<std::int32_t>(key->queryDword(valueName).valueOr(0));
}

bool CTools::SetLong(std::string_view subKey, std::string_view valueName,
                     std::int32_t value) const {
    auto key = Open(subKey, true);
    // Negative numbers are kept as their unsigned 32-bit pattern, -1 as 0xFFFFFFFF, and GetLong
    // casts them back.
    return key && key->setDword(valueName, static_cast<std::uint32_t>(value)).ok();
}

double CTools::GetDouble(std::string_view subKey, std::string_view valueName) const {
    // A missing value, a number stored by SetLong and a text that does not parse all read as 0.0.
    return platform::parseDouble(GetString(subKey, valueName)).value_or(0.0);
}

bool CTools::SetDouble(std::string_view subKey, std::string_view valueName, double value) const {
    return SetString(subKey, valueName, FormatStoredDouble(value));
}

bool CTools::ReadWindowPosition(std::string_view windowName, std::int32_t& top,
                                std::int32_t& left) const {
    // A position never stored reads as 0 and 0, and the result is true all the same, so callers
    // cannot tell it from a stored corner position.
    top = GetLong(WindowKey(windowName), "Top");
    left = GetLong(WindowKey(windowName), "Left");
    return true;
}

bool CTools::WriteWindowPosition(std::string_view windowName, std::int32_t top,
                                 std::int32_t left) const {
    (void)SetLong(WindowKey(windowName), "Top", top);
    (void)SetLong(WindowKey(windowName), "Left", left);
    return true;
}

std::string CTools::GetMacroButtonCaption(std::int32_t n) const {
    return GetString(kMacroButtonKey, MacroValue(n, kCaptionSuffix));
}

bool CTools::SetMacroButtonCaption(std::int32_t n, std::string_view text) const {
    return SetString(kMacroButtonKey, MacroValue(n, kCaptionSuffix), text);
}

std::string CTools::GetMacroButtonPath(std::int32_t n) const {
    return GetString(kMacroButtonKey, MacroValue(n, kPathSuffix));
}

bool CTools::SetMacroButtonPath(std::int32_t n, std::string_view text) const {
    return SetString(kMacroButtonKey, MacroValue(n, kPathSuffix), text);
}

std::string CTools::GetMacroButtonName(std::int32_t n) const {
    return GetString(kMacroButtonKey, MacroValue(n, kNameSuffix));
}

bool CTools::SetMacroButtonName(std::int32_t n, std::string_view text) const {
    return SetString(kMacroButtonKey, MacroValue(n, kNameSuffix), text);
}

// Passes empty texts to the three setters, which delete the values; the numbers of other buttons
// do not move up.
void CTools::DeleteMacroButton(std::int32_t n) const {
    (void)SetMacroButtonCaption(n, "");
    (void)SetMacroButtonPath(n, "");
    (void)SetMacroButtonName(n, "");
}

std::string CTools::UserPath() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

bool CTools::IsFileExist(std::string_view fileName, std::int16_t mode) {
    const std::string path = platform::pathFromStored(fileName).string();
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes while a folder does not.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A file that nobody may write is read-only, also for the superuser, whom open() would let
    // write it.
    constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    if (mode == 1 && (info.st_mode & kAnyWrite) == 0)
        return false;
    // Opening tests the access that the calling process really has. Neither flag set creates or
    // truncates the file, and the descriptor is closed at once, so the answer holds only for this
    // moment.
    const int fd = ::open(path.c_str(), (mode == 1 ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace kyr7vba
