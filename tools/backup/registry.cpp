// CRegistry over the registry store: connection, keys, values, export and import.
#include <tools/backup/registry.h>

#include <tools/backup/reg_export_text.h>
#include <tools/backup/reg_import_text.h>
#include <tools/backup/registry_errors.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/registry/hive_file.h>
#include <platform/registry/key_path.h>
#include <platform/registry/registry_draft.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <system_error>

namespace resquire {

namespace {

using platform::RegistryValueType;
using platform::internal::RegValue;

// Implements CRegistry as a small state machine over the registry store: ConnectRoot picks store
// and root, OpenKey or CreateKey then sets the open key, and values are read, written and listed
// through it. Operations return false on failure and leave the code and a detail text in the
// object; Guarded turns exceptions into such failures, and OnOpenKey adds the check for an open
// key. Data crosses the interface in the byte form of the Windows functions, made by windowsBytes
// and taken apart by stringsOfBytes. Export writes the open key's tree as text, while import
// parses and drafts a whole file before merging it.
constexpr std::string_view kNoKeyText = "Reg ERROR";

// Takes off each trailing "\", so that a caller can append "\name" or print the path in a key
// header without a doubled or dangling separator.
std::string trimmedKeyPath(std::string_view path) {
    while (!path.empty() && path.back() == '\\') {
        path.remove_suffix(1);
    }
    return std::string(path);
}

bool isThisComputer(std::string_view name) {
    // Strips the leading backslashes of the network form, so "\\localhost" is compared as
    // "localhost". An empty name means this computer.
    while (name.starts_with('\\')) {
        name.remove_prefix(1);
    }
    return name.empty() || name == "." || platform::equalsNoCase(name, "localhost") ||
           platform::equalsNoCase(name, localComputerName());
}

// A value with its data, read by its type.
platform::Expected<RegValue> readValue(const platform::RegistryKey& key, std::string_view name) {
    // The type is asked for first because it decides which query fits and which field of RegValue
    // is filled; the other data fields stay at their defaults.
    auto type = key.valueType(name);
    if (!type) {
        return type.error();
    }
    RegValue value;
    value.name = std::string(name);
    value.type = *type;
    switch (*type) {
    case RegistryValueType::String: {
        auto text = key.queryString(name);
        if (!text) {
            return text.error();
        }
        value.text = std::move(*text);
        return value;
    }
    case RegistryValueType::Dword: {
        auto number = key.queryDword(name);
        if (!number) {
            return number.error();
        }
        value.dword = *number;
        return value;
    }
    case RegistryValueType::MultiString: {
        auto strings = key.queryMultiString(name);
        if (!strings) {
            return strings.error();
        }
        value.strings = std::move(*strings);
        return value;
    }
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
        break;
    }
    // Reached by the types kept as raw bytes, and by type numbers that have no case above.
    auto bytes = key.queryBytes(name);
    if (!bytes) {
        return bytes.error();
    }
    value.bytes = std::move(*bytes);
    return value;
}

void appendText(std::vector<std::uint8_t>& bytes, std::string_view utf8) {
    // Lengths and terminators must be those of the Windows-1252 form, so the text is converted
    // before it is appended. The 0 is added for an empty text too.
    const std::string text = platform::utf8ToCp1252(utf8);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// The value's data as the Windows functions hand it over.
std::vector<std::uint8_t> windowsBytes(const RegValue& value) {
    // QueryValue, ReadTyped and QueryKeyInfo all size or copy data through this, so a length
    // reported by one fits the bytes delivered by another.
    std::vector<std::uint8_t> bytes;
    switch (value.type) {
    case RegistryValueType::String:
        appendText(bytes, value.text);
        return bytes;
    case RegistryValueType::Dword:
        // Lowest byte first: 42 becomes 2a 00 00 00. The cast keeps just the low 8 bits of each
        // shifted value.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value.dword >> shift));
        }
        return bytes;
    case RegistryValueType::MultiString:
        for (const std::string& s : value.strings) {
            appendText(bytes, s);
        }
        // The list's own end mark: "a" and "b" give 61 00 62 00 00, and an empty list is a single
        // 0.
        bytes.push_back(0);
        return bytes;
    case RegistryValueType::None:
    case RegistryValueType::ExpandString:
    case RegistryValueType::Binary:
        break;
    }
    return value.bytes;
}

// The zero-terminated Windows-1252 strings of a byte list, up to the first empty one.
std::vector<std::string> stringsOfBytes(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> strings;
    std::size_t start = 0;
    // Bytes 61 00 62 63 give "a" and "bc": a last string without its 0 runs to the end of the
    // data. With size 0 the loop is not entered and data is not touched.
    while (start < size) {
        const auto* end =
            static_cast<const std::uint8_t*>(std::memchr(data + start, 0, size - start));
        const std::size_t stop = end == nullptr ? size : static_cast<std::size_t>(end - data);
        // An empty string is the list's end mark, so whatever follows it is not read.
        if (stop == start) {
            break;
        }
        strings.push_back(platform::cp1252ToUtf8(
            std::string_view(reinterpret_cast<const char*>(data + start), stop - start)));
        start = stop + 1;
    }
    return strings;
}

// True when the imported key is `path` of `root` or lies below it.
bool liesBelow(const ImportedKey& key, const StoredRoot& root, const std::string& path) {
    // Both sides are compared as paths within the hive, because the file may name the same place
    // through another root that is kept in the same hive.
    const auto keyRoot = storedRoot(key.root);
    if (!keyRoot || keyRoot->hive != root.hive) {
        return false;
    }
    // Compared by components, not as text: Software\AB begins with the letters of Software\A but
    // does not lie below it. A path that cannot be split counts as outside.
    const auto inner = platform::internal::splitKeyPath(storedPath(*keyRoot, key.path));
    const auto outer = platform::internal::splitKeyPath(path);
    if (!inner || !outer || inner->size() < outer->size()) {
        return false;
    }
    for (std::size_t i = 0; i < outer->size(); ++i) {
        // Both names are folded the same way before they are compared, so spellings that foldName
        // treats as equal match.
        if (platform::internal::foldName((*inner)[i]) !=
            platform::internal::foldName((*outer)[i])) {
            return false;
        }
    }
    return true;
}

std::uint32_t fileLength(std::string_view utf8) {
    // The length in Windows-1252 bytes, not in UTF-8: "é" counts 1 here though its UTF-8 form has
    // 2 bytes.
    return static_cast<std::uint32_t>(platform::utf8ToCp1252(utf8).size());
}

// The later of the modification times of the root's file and its change log, as local time.
RegistryTime rootWriteTime(platform::RegistryStore& store, platform::Hive hive) {
    // The time belongs to the whole hive, so a change to another key of the same hive moves it as
    // well.
    platform::internal::HiveFile& file = store.hiveFile(hive);
    std::time_t latest = 0;
    bool found = false;
    // Either file may be missing; one that can be read is enough for a time.
    for (const std::filesystem::path& path : {file.file(), file.changeLog()}) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            latest = std::max(latest, info.st_mtime);
            found = true;
        }
    }
    std::tm local{};
    if (!found || ::localtime_r(&latest, &local) == nullptr) {
        // The false flag tells this apart from the zero time with a true flag that Reset sets.
        return RegistryTime{{0.0}, false};
    }
    platform::CalendarTime calendar;
    // struct tm counts years from 1900 and months from 0, so a tm_year of 100 is 2000 and a tm_mon
    // of 0 is January.
    calendar.year = local.tm_year + 1900;
    calendar.month = local.tm_mon + 1;
    calendar.day = local.tm_mday;
    calendar.hour = local.tm_hour;
    calendar.minute = local.tm_min;
    calendar.second = local.tm_sec;
    return RegistryTime{{platform::oleDateFromCalendar(calendar)}, true};
}

} // namespace

std::string localComputerName() {
    char name[260] = {};
    // One byte less than the buffer is offered, so its last byte stays 0 and the name is
    // terminated even if it was cut.
    if (::gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}

CRegistry::CRegistry() = default;

CRegistry::CRegistry(std::shared_ptr<platform::RegistryStore> store)
    : m_givenStore(std::move(store)) {}

CRegistry::~CRegistry() {
    if (m_root) {
        (void)Disconnect();
    } else {
        Reset();
    }
}

// Puts the object back to the unconnected state. m_givenStore is left alone, so a later
// ConnectRoot uses the store handed to the constructor again. m_detail is not cleared here but by
// Succeed or the next Fail.
void CRegistry::Reset() {
    m_store.reset();
    m_root.reset();
    m_storedRoot.reset();
    m_key.reset();
    m_errorCode = 0;
    m_keyClass.clear();
    m_machineName.clear();
    m_keyPath.clear();
    m_rootName.clear();
    m_subKeyCount = m_valueCount = 0;
    m_longestSubKeyName = m_longestClassName = m_longestValueName = m_longestValueData = 0;
    m_securityDescriptorSize = 0;
    m_lastWriteTime = RegistryTime{{0.0}, true};
}

// Returns false so that an operation can record its error and leave in one statement; Succeed is
// the counterpart that returns true.
bool CRegistry::Fail(std::uint32_t code, std::string detail) {
    m_errorCode = code;
    m_detail = std::move(detail);
    return false;
}

bool CRegistry::Succeed() {
    m_errorCode = registry_code::success;
    m_detail.clear();
    return true;
}

bool CRegistry::FailWith(const platform::Error& error) {
    // Passes a positive code from the store on as it is. Codes of 0 or below become
    // exceptionOccurred, so a failure is not recorded as success.
    return Fail(error.code > 0 ? static_cast<std::uint32_t>(error.code)
                               : registry_code::exceptionOccurred,
                error.message);
}

bool CRegistry::NeedRoot() {
    return m_root ? true : Fail(registry_code::invalidHandle, "no registry root is connected");
}

bool CRegistry::NeedKey() {
    return m_key ? true : Fail(registry_code::invalidHandle, "no registry key is open");
}

// Dereferences m_storedRoot, so a root must be connected. It maps a path below the connected root
// to the path inside its hive, the form the store's functions are given here.
std::string CRegistry::StoredKeyPath(std::string_view path) const {
    return storedPath(*m_storedRoot, path);
}

// Needs a connected root like StoredKeyPath: m_store is set in ConnectRoot and dropped by Reset.
platform::RegistryStore& CRegistry::Store() const {
    return *m_store;
}

// Runs an operation that returns bool and turns an exception into a recorded failure. Calls may be
// nested, as when OpenKey runs QueryKeyInfo: the inner one catches first and the outer one sees
// plain false.
template <class Operation>
bool CRegistry::Guarded(Operation&& operation) {
    try {
        return operation();
    } catch (const std::exception& failure) {
        return Fail(registry_code::exceptionOccurred, failure.what());
    } catch (...) {
        return Fail(registry_code::exceptionOccurred, "an unknown exception");
    }
}

// The body runs only when a key is open, so it may dereference m_key without a test of its own.
template <class Body>
bool CRegistry::OnOpenKey(Body&& body) {
    return Guarded([&] { return NeedKey() && body(); });
}

// ---- connection and keys ----

bool CRegistry::ConnectRoot(RootKey root, std::string_view computer) {
    return Guarded([&] {
        // The old connection goes first, so a call that fails on the computer or the root below
        // leaves the object unconnected, not on its former root.
        if (m_root && !Disconnect()) {
            return false;
        }
        if (!isThisComputer(computer)) {
            return Fail(registry_code::badNetPath,
                        "the registry of computer " + std::string(computer) + " is not reachable");
        }
        const auto stored = storedRoot(root);
        if (!stored) {
            return Fail(registry_code::invalidHandle,
                        std::string(rootKeyName(root)) + " is not kept by this registry");
        }
        // Assigned after the checks have passed: m_store, m_root and m_storedRoot are set together
        // and cleared together, and NeedRoot, which looks at m_root alone, relies on that.
        m_store = m_givenStore ? m_givenStore : platform::RegistryStore::defaultStore();
        m_root = root;
        m_storedRoot = stored;
        m_machineName = computer.empty() ? localComputerName() : std::string(computer);
        m_rootName = std::string(rootKeyName(root));
        return Succeed();
    });
}

bool CRegistry::Disconnect() {
    if (!m_root) {
        return Succeed();
    }
    // Reset clears the error code as well, so a caller that wants to report an earlier failure
    // must fetch it before disconnecting.
    CloseKey();
    Reset();
    return Succeed();
}

// Opens a key below the connected root and takes its counts and lengths. The previous key is
// closed first, so after a failure no key is open.
bool CRegistry::OpenKey(std::string_view path, std::uint32_t /*access*/) {
    return Guarded([&] {
        if (!NeedRoot()) {
            return false;
        }
        CloseKey();
        auto key =
            platform::RegistryKey::open(m_store, m_storedRoot->hive, StoredKeyPath(path), true);
        if (!key) {
            return FailWith(key.error());
        }
        // Must be set before QueryKeyInfo, which works on m_key and fails without one. If the
        // query fails the key is dropped again, so a key opened here has its figures filled in.
        m_key = std::move(*key);
        if (!QueryKeyInfo()) {
            m_key.reset();
            return false;
        }
        m_keyPath = std::string(path);
        return Succeed();
    });
}

// Drops the key alone; root, store and m_keyPath stay. The getters test m_key, so the old path is
// no longer shown.
void CRegistry::CloseKey() {
    m_key.reset();
}

// Takes a snapshot of the open key's counts and greatest lengths. It reads the data of each value
// to measure it, so the cost grows with the key's content.
bool CRegistry::QueryKeyInfo() {
    return OnOpenKey([&] {
        auto subKeys = m_key->subKeys();
        if (!subKeys) {
            return FailWith(subKeys.error());
        }
        auto names = m_key->valueNames();
        if (!names) {
            return FailWith(names.error());
        }
        m_subKeyCount = static_cast<std::uint32_t>(subKeys->size());
        m_valueCount = static_cast<std::uint32_t>(names->size());
        m_longestSubKeyName = m_longestValueName = m_longestValueData = 0;
        for (const std::string& sub : *subKeys) {
            // Name lengths leave out a terminator, while data lengths below include those
            // windowsBytes adds: a REG_SZ "abc" counts 4.
            m_longestSubKeyName = std::max(m_longestSubKeyName, fileLength(sub));
        }
        for (const std::string& name : *names) {
            m_longestValueName = std::max(m_longestValueName, fileLength(name));
            auto value = readValue(*m_key, name);
            if (!value) {
                return FailWith(value.error());
            }
            m_longestValueData = std::max(m_longestValueData,
                                          static_cast<std::uint32_t>(windowsBytes(*value).size()));
        }
        m_longestClassName = 0;
        m_securityDescriptorSize = 0;
        m_keyClass.clear();
        m_lastWriteTime = rootWriteTime(Store(), m_storedRoot->hive);
        return Succeed();
    });
}

bool CRegistry::CreateKey(std::string_view path, std::string_view /*keyClass*/,
                          std::uint32_t /*options*/, std::uint32_t /*access*/,
                          const void* /*security*/, std::uint32_t* disposition) {
    return Guarded([&] {
        if (!NeedRoot()) {
            return false;
        }
        if (path.empty()) {
            return Fail(registry_code::invalidParameter, "CreateKey needs a key path");
        }
        CloseKey();
        const std::string stored = StoredKeyPath(path);
        // This look must come before the open below, which makes a missing key; afterwards the key
        // would exist in either case and disposition could not tell the two apart.
        const bool existed =
            platform::RegistryKey::open(m_store, m_storedRoot->hive, stored, false).ok();
        auto key = platform::RegistryKey::open(m_store, m_storedRoot->hive, stored, true);
        if (!key) {
            return FailWith(key.error());
        }
        m_key = std::move(*key);
        m_keyPath = std::string(path);
        // The caller may pass null when it does not care whether the key is new.
        if (disposition != nullptr) {
            *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        }
        return Succeed();
    });
}

bool CRegistry::DeleteKeyTree(std::string_view path) {
    return Guarded([&] {
        if (path.empty()) {
            return Fail(registry_code::invalidParameter, "DeleteKeyTree needs a key path");
        }
        std::string parent;
        std::string_view last = path;
        const std::size_t cut = path.rfind('\\');
        // A path without "\" names a subkey of the open key; any other path is taken from the
        // connected root.
        if (cut == std::string_view::npos) {
            if (!NeedKey()) {
                return false;
            }
            parent = m_keyPath;
        } else {
            const std::string old = m_keyPath;
            // Opening the parent replaces the key that was open, and the parent stays open after
            // the deletion. For Software\A\B the parent is Software\A and last is B. If the parent
            // cannot be opened, no key is left open.
            if (!OpenKey(path.substr(0, cut), KEY_ALL_ACCESS)) {
                m_keyPath = old;
                return false;
            }
            parent = std::string(path.substr(0, cut));
            last = path.substr(cut + 1);
        }
        std::string target = trimmedKeyPath(parent);
        // When the open key is the root itself the parent is empty, and a "\" in front of the name
        // would make a different path.
        if (!target.empty()) {
            target += '\\';
        }
        target += last;
        platform::Status deleted =
            platform::deleteKeyTree(Store(), m_storedRoot->hive, StoredKeyPath(target));
        return deleted ? Succeed() : FailWith(deleted.error());
    });
}

bool CRegistry::DeleteValue(std::string_view name) {
    return OnOpenKey([&] {
        // m_valueCount keeps the figure from the last QueryKeyInfo; a deletion does not lower it.
        platform::Status deleted = m_key->deleteValue(name);
        return deleted ? Succeed() : FailWith(deleted.error());
    });
}

bool CRegistry::FlushKey() {
    // Every change is on disk when it returns.
    return NeedKey() && Succeed();
}

// ---- fields ----

std::string CRegistry::GetKeyClass() const {
    // Without an open key the text getters answer with a fixed text and the counters with 0. They
    // leave the error code as it was.
    return m_key ? m_keyClass : std::string(kNoKeyText);
}

std::string CRegistry::GetMachineName() const {
    return m_key ? m_machineName : std::string(kNoKeyText);
}

std::uint32_t CRegistry::GetLastErrorCode() const {
    return m_errorCode;
}

std::string CRegistry::GetErrorText() const {
    // Built from the code alone; the detail text kept by Fail is not part of it.
    return registryErrorText(m_errorCode);
}

std::string CRegistry::GetKeyPath() const {
    return m_key ? m_keyPath : std::string(kNoKeyText);
}

std::uint32_t CRegistry::GetSubKeyCount() const {
    // The figure of the last QueryKeyInfo, not a live count. A loop over the subkeys is better
    // ended by EnumKey's noMoreItems, which looks at the current list.
    return m_key ? m_subKeyCount : 0;
}

std::uint32_t CRegistry::GetValueCount() const {
    return m_key ? m_valueCount : 0;
}

std::string CRegistry::GetRootName() const {
    return m_key ? m_rootName : std::string(kNoKeyText);
}

RegistryTime CRegistry::GetLastWriteTime() {
    if (!m_key) {
        (void)Fail(registry_code::invalidHandle, "no registry key is open");
        return RegistryTime{{0.0}, true};
    }
    // Returns a time and not a bool, so Guarded does not fit. An exception gives the zero time
    // with a false flag and leaves the error code unchanged.
    try {
        m_lastWriteTime = rootWriteTime(Store(), m_storedRoot->hive);
    } catch (const std::exception&) {
        m_lastWriteTime = RegistryTime{{0.0}, false};
    }
    return m_lastWriteTime;
}

// ---- values ----

bool CRegistry::QueryValue(std::string_view name, std::uint32_t& type, std::uint8_t* data,
                           std::uint32_t& size) {
    return OnOpenKey([&] {
        // With data null the call only asks for type and size. Otherwise size is the buffer's
        // length on entry and the data's length on return.
        auto value = readValue(*m_key, name);
        if (!value) {
            return FailWith(value.error());
        }
        const std::vector<std::uint8_t> bytes = windowsBytes(*value);
        type = static_cast<std::uint32_t>(value->type);
        const auto needed = static_cast<std::uint32_t>(bytes.size());
        // Nothing is copied into a buffer that is too small, but type and the needed size are set.
        // A REG_SZ "abc" with size 3 fails with moreData and size 4, and a second call with 4
        // bytes succeeds.
        if (data != nullptr && size < needed) {
            size = needed;
            return Fail(registry_code::moreData,
                        "the value needs " + std::to_string(needed) + " bytes");
        }
        if (data != nullptr) {
            std::copy(bytes.begin(), bytes.end(), data);
        }
        size = needed;
        return Succeed();
    });
}

// The shared frame of the typed writers. Their lambdas dereference m_key, which holds because
// write runs inside OnOpenKey, after the check.
template <class Change>
bool CRegistry::WriteToKey(Change&& write) {
    return OnOpenKey([&] {
        platform::Status written = write();
        return written ? Succeed() : FailWith(written.error());
    });
}

// Chooses the conversion at compile time by the type of out. On a failure out is left untouched;
// ReadString alone changes that for its callers.
template <class Value>
bool CRegistry::ReadTyped(std::string_view name, Value& out) {
    return OnOpenKey([&] {
        auto value = readValue(*m_key, name);
        if (!value) {
            return FailWith(value.error());
        }
        if constexpr (std::is_same_v<Value, std::vector<std::uint8_t>>) {
            // Accepts a value of any type, in the byte form QueryValue delivers.
            out = windowsBytes(*value);
        } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
            if (value->type != RegistryValueType::Dword) {
                return Fail(registry_code::unsupportedType, "the value is no DWORD");
            }
            out = value->dword;
        } else if constexpr (std::is_same_v<Value, std::string>) {
            if (value->type == RegistryValueType::String) {
                out = value->text;
            } else if (value->type == RegistryValueType::ExpandString) {
                // An expandable text is stored as bytes, so it is cut at its first 0. The
                // variables in it are not replaced. Data that is empty or starts with a 0 gives an
                // empty text.
                const std::vector<std::string> parts =
                    stringsOfBytes(value->bytes.data(), value->bytes.size());
                out = parts.empty() ? std::string() : parts.front();
            } else {
                return Fail(registry_code::unsupportedType, "the value is no text");
            }
        } else {
            if (value->type == RegistryValueType::MultiString) {
                out = value->strings;
            } else {
                // Values that are no list are read as if their bytes were one: a REG_SZ gives its
                // text as a single entry, and a DWORD of 65, bytes 41 00 00 00, gives "A".
                const std::vector<std::uint8_t> bytes = windowsBytes(*value);
                out = stringsOfBytes(bytes.data(), bytes.size());
            }
        }
        return Succeed();
    });
}

bool CRegistry::ReadBinary(std::string_view name, std::vector<std::uint8_t>& bytes) {
    return ReadTyped(name, bytes);
}

bool CRegistry::ReadDword(std::string_view name, std::uint32_t& value) {
    return ReadTyped(name, value);
}

bool CRegistry::ReadString(std::string_view name, std::string& text) {
    // Read into a local first, so text comes back empty after a failure and does not keep the
    // caller's earlier content.
    std::string read;
    const bool ok = ReadTyped(name, read);
    text = ok ? std::move(read) : std::string();
    return ok;
}

bool CRegistry::ReadStringList(std::string_view name, std::vector<std::string>& strings) {
    return ReadTyped(name, strings);
}

// The Read and Write overloads pick the typed function by the argument's type, so the variable a
// caller passes decides which value types are accepted.
bool CRegistry::Read(std::string_view name, std::vector<std::string>& strings) {
    return ReadStringList(name, strings);
}

bool CRegistry::Read(std::string_view name, std::string& text) {
    return ReadString(name, text);
}

bool CRegistry::Read(std::string_view name, std::uint32_t& value) {
    return ReadDword(name, value);
}

bool CRegistry::Read(std::string_view name, std::vector<std::uint8_t>& bytes) {
    return ReadBinary(name, bytes);
}

bool CRegistry::Write(std::string_view name, std::string_view text) {
    return WriteString(name, text);
}

bool CRegistry::Write(std::string_view name, const std::vector<std::string>& strings) {
    return WriteStringList(name, strings);
}

bool CRegistry::Write(std::string_view name, std::uint32_t value) {
    return WriteDword(name, value);
}

bool CRegistry::Write(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    return WriteBinary(name, bytes);
}

// The inverse of QueryValue: takes data in the Windows byte form and stores it by type, so the
// bytes that call returns can be handed back here.
bool CRegistry::WriteValue(std::string_view name, std::uint32_t type, const std::uint8_t* data,
                           std::uint32_t size) {
    return OnOpenKey([&] {
        // Null is refused even with size 0; an empty value needs a valid pointer with size 0.
        if (data == nullptr) {
            return Fail(registry_code::invalidParameter, "WriteValue needs data");
        }
        platform::Status written;
        switch (static_cast<RegistryValueType>(type)) {
        case RegistryValueType::String: {
            const std::vector<std::string> parts = stringsOfBytes(data, size);
            // The text ends at the first 0 or at the end of the data. Anything after that 0 is not
            // stored.
            written = m_key->setString(name, parts.empty() ? std::string() : parts.front());
            break;
        }
        case RegistryValueType::Dword:
            // The four bytes read below must exist; bytes beyond the fourth are ignored.
            if (size < 4) {
                return Fail(registry_code::invalidParameter, "a DWORD needs 4 bytes");
            }
            // Lowest byte first whatever the machine's own order: 2a 01 00 00 gives 42 + 256 =
            // 298. Widening before the shift keeps the top byte out of the sign bit of an int.
            written = m_key->setDword(name, static_cast<std::uint32_t>(data[0]) |
                                                (static_cast<std::uint32_t>(data[1]) << 8) |
                                                (static_cast<std::uint32_t>(data[2]) << 16) |
                                                (static_cast<std::uint32_t>(data[3]) << 24));
            break;
        case RegistryValueType::MultiString:
            written = m_key->setMultiString(name, stringsOfBytes(data, size));
            break;
        case RegistryValueType::None:
        case RegistryValueType::ExpandString:
        case RegistryValueType::Binary:
        // A type number unknown to the enumeration is stored with its bytes unchanged, so it can
        // be read back with the same number.
        default:
            written = m_key->setTypedBytes(name, static_cast<RegistryValueType>(type),
                                           std::span<const std::uint8_t>(data, size));
            break;
        }
        return written ? Succeed() : FailWith(written.error());
    });
}

bool CRegistry::WriteBinary(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    // The lambda holds references to name and bytes, which is enough because WriteToKey calls it
    // before returning.
    return WriteToKey([&] { return m_key->setBinary(name, bytes); });
}

bool CRegistry::WriteDword(std::string_view name, std::uint32_t value) {
    return WriteToKey([&] { return m_key->setDword(name, value); });
}

bool CRegistry::WriteString(std::string_view name, std::string_view text) {
    return WriteToKey([&] { return m_key->setString(name, text); });
}

bool CRegistry::WriteStringList(std::string_view name, const std::vector<std::string>& strings) {
    return WriteToKey([&] { return m_key->setMultiString(name, strings); });
}

// ---- what the store has no counterpart for ----

namespace {
// The functions below fail with notSupported whether or not a key is open; they leave their output
// arguments alone and touch no file.
constexpr const char* kNoSecurity = "the registry store keeps no key security";
constexpr const char* kNoHives = "the registry store has no hive files";
} // namespace

bool CRegistry::GetKeySecurity(std::uint32_t, void*, std::uint32_t&) {
    return Fail(registry_code::notSupported, kNoSecurity);
}

bool CRegistry::SetKeySecurity(std::uint32_t, const void*) {
    return Fail(registry_code::notSupported, kNoSecurity);
}

bool CRegistry::LoadHive(std::string_view, const std::filesystem::path&) {
    return Fail(registry_code::notSupported, kNoHives);
}

bool CRegistry::SaveHive(const std::filesystem::path&, const void*) {
    return Fail(registry_code::notSupported, kNoHives);
}

bool CRegistry::UnloadHive(std::string_view) {
    return Fail(registry_code::notSupported, kNoHives);
}

bool CRegistry::RestoreHive(const std::filesystem::path&, std::uint32_t) {
    return Fail(registry_code::notSupported, kNoHives);
}

bool CRegistry::ReplaceHive(std::string_view, const std::filesystem::path&,
                            const std::filesystem::path&) {
    return Fail(registry_code::notSupported, kNoHives);
}

// ---- export and import ----

bool CRegistry::ExportKey(const std::filesystem::path& file) {
    return Guarded([&] {
        if (!NeedRoot() || !NeedKey()) {
            return false;
        }
        // Read afresh from the store, so the export holds the key as it is now and does not depend
        // on the figures of QueryKeyInfo.
        auto tree = platform::readKeyTree(Store(), m_storedRoot->hive, StoredKeyPath(m_keyPath));
        if (!tree) {
            return FailWith(tree.error());
        }
        // The tree was read from the open key, so the key to export is its root, given as {}. The
        // trimmed path serves only for the headers.
        const std::string text =
            writeExportText(tree->content(), {}, m_rootName, trimmedKeyPath(m_keyPath));
        // A bare file name has no parent path and means the current folder.
        const std::filesystem::path folder =
            file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
        // The overload with an error_code does not throw; a folder that cannot be examined is
        // reported as missing.
        std::error_code ignored;
        if (!std::filesystem::is_directory(folder, ignored)) {
            return Fail(registry_code::pathNotFound, "no folder " + folder.string());
        }
        platform::Status written =
            platform::writeFileAtomically(file, platform::utf8ToCp1252(text));
        if (!written) {
            // Writing the file fails with a system error number, which has to be translated;
            // passed on unchanged it would be read as a registry code of another meaning.
            return Fail(registryCodeFromErrno(written.code()), written.message());
        }
        return Succeed();
    });
}

bool CRegistry::ImportFile(const std::filesystem::path& file, std::string_view computer) {
    return Import(file, computer, false);
}

bool CRegistry::ImportFileBelowOpenKey(const std::filesystem::path& file) {
    // Checked before Import because the comparison with the open key there dereferences
    // m_storedRoot.
    if (!NeedKey()) {
        return false;
    }
    return Import(file, {}, true);
}

// Goes from the cheap checks to the costly ones and writes last: computer, file, parsing, place of
// the keys, drafts, merge. A failure before the merge leaves both the store and this object's
// connection as they were, while success ends with a disconnect.
bool CRegistry::Import(const std::filesystem::path& file, std::string_view computer,
                       bool belowOpenKey) {
    return Guarded([&] {
        if (!isThisComputer(computer)) {
            return Fail(registry_code::badNetPath,
                        "the registry of computer " + std::string(computer) + " is not reachable");
        }
        struct stat info {};
        if (::stat(file.c_str(), &info) != 0) {
            // Saved at once, since building the message calls functions that may change errno.
            const int error = errno;
            return Fail(error == ENOENT ? registry_code::fileNotFound
                                        : registryCodeFromErrno(error),
                        file.string() + ": " + std::strerror(error));
        }
        // stat follows symbolic links, so a link to a regular file is accepted; folders, pipes and
        // devices are refused before any read.
        if (!S_ISREG(info.st_mode)) {
            return Fail(registry_code::accessDenied, file.string() + " is no file");
        }
        // Tested before reading, so an oversized file is not loaded into memory first.
        if (static_cast<std::uint64_t>(info.st_size) > kImportFileLimit) {
            return Fail(registry_code::notEnoughMemory, file.string() + ": larger than " +
                                                            std::to_string(kImportFileLimit) +
                                                            " bytes");
        }
        auto bytes = platform::readWholeFile(file);
        if (!bytes) {
            return Fail(registryCodeFromErrno(bytes.error().code), bytes.error().message);
        }
        auto plan = parseImportText(*bytes);
        if (!plan) {
            // The parser's errors already carry registry codes and are not sent through
            // registryCodeFromErrno, unlike the read error above.
            return Fail(static_cast<std::uint32_t>(plan.error().code),
                        file.string() + ", " + plan.error().message);
        }
        std::optional<ImportTarget> openKey;
        // Offered whenever a key is open, not only for belowOpenKey: ImportFile also puts values
        // before the first key line into the open key.
        if (m_key) {
            openKey = ImportTarget{*m_storedRoot, m_keyPath};
        }
        if (belowOpenKey) {
            // Every key line is checked before anything is drafted, so one key outside refuses the
            // whole file. Leading values need no check, since they go to the open key itself.
            for (const ImportedKey& key : plan->keys) {
                if (!liesBelow(key, *m_storedRoot, StoredKeyPath(m_keyPath))) {
                    return Fail(registry_code::accessDenied,
                                file.string() + ", line " + std::to_string(key.line) +
                                    ": the key lies outside " + m_rootName + "\\" + m_keyPath);
                }
            }
        }
        auto drafts = draftImport(*plan, openKey);
        if (!drafts) {
            return Fail(static_cast<std::uint32_t>(drafts.error().code),
                        file.string() + ", " + drafts.error().message);
        }
        // An import needs no connection: without one it takes the given store, or else the default
        // store. The local shared pointer keeps the store alive past the final disconnect, which
        // clears m_store.
        const std::shared_ptr<platform::RegistryStore> store =
            m_store ? m_store
                    : (m_givenStore ? m_givenStore : platform::RegistryStore::defaultStore());
        // Both drafts are complete at this point, so a line that a draft refuses has been reported
        // before the first merge. A hive the file does not name is not merged at all.
        if (drafts->touchesLocalMachine) {
            platform::Status merged = platform::mergeKeyTree(*store, platform::Hive::LocalMachine,
                                                             "", drafts->localMachine);
            if (!merged) {
                return FailWith(merged.error());
            }
        }
        if (drafts->touchesCurrentUser) {
            platform::Status merged = platform::mergeKeyTree(*store, platform::Hive::CurrentUser,
                                                             "", drafts->currentUser);
            if (!merged) {
                return FailWith(merged.error());
            }
        }
        (void)Disconnect();
        return Succeed();
    });
}

// ---- enumeration ----

bool CRegistry::EnumKey(std::uint32_t index, std::string& name, std::string& keyClass) {
    return OnOpenKey([&] {
        // The list is read anew on each call, so index refers to its present state. Deleting
        // subkey 0 moves subkey 1 to index 0, and a caller that counts up while deleting skips
        // names.
        auto subKeys = m_key->subKeys();
        if (!subKeys) {
            return FailWith(subKeys.error());
        }
        if (index >= subKeys->size()) {
            // The normal end of a listing: callers count index up from 0 until this code appears,
            // which also comes at once for a key without subkeys.
            return Fail(registry_code::noMoreItems);
        }
        name = (*subKeys)[index];
        keyClass.clear();
        m_lastWriteTime = rootWriteTime(Store(), m_storedRoot->hive);
        return Succeed();
    });
}

bool CRegistry::EnumValue(std::uint32_t index, std::string& name, std::uint32_t& type,
                          std::uint8_t* data, std::uint32_t& size) {
    return OnOpenKey([&] {
        auto names = m_key->valueNames();
        if (!names) {
            return FailWith(names.error());
        }
        if (index >= names->size()) {
            return Fail(registry_code::noMoreItems);
        }
        // Set before the data is read, so after moreData the caller has the name and the needed
        // size and can repeat the call with the same index and a larger buffer.
        name = (*names)[index];
        return QueryValue(name, type, data, size);
    });
}

} // namespace resquire
