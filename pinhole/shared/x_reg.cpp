// xReg over the registry store.
#include <pinhole/shared/x_reg.h>

#include <platform/base/codepage.h>
#include <platform/base/strings.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace pinhole {

namespace {

// Offers registry-style calls, each answering with a bool and leaving an error code, on top of a
// platform registry store. Connect picks a hive and a path prefix, OpenKey or CreateKey then makes
// one key current, and the value and enumeration calls work on that key. Value reads go through
// QueryValue, which takes raw bytes from ValueBytes; value writes go through SetValue, which turns
// raw bytes back into typed store calls, so both must keep to the same byte layout. DeleteKey
// walks a tree through RegistryTree, and RestoreKey rewrites a saved file so that it lands in the
// open key.
const char* RootName(RootKey root) {
    switch (root) {
    case RootKey::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RootKey::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RootKey::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RootKey::Users:
        return "HKEY_USERS";
    case RootKey::PerformanceData:
        return "HKEY_PERFORMANCE_DATA";
    case RootKey::CurrentConfig:
        return "HKEY_CURRENT_CONFIG";
    case RootKey::DynData:
        return "HKEY_DYN_DATA";
    }
    return "Unknown";
}

// The local host name, or an empty text when the system gives none. Connect compares a requested
// machine with it, so after a failure here any named machine is refused for LocalMachine.
std::string LocalComputerName() {
    std::array<char, 260> name{};
    // The array starts as zeros and its last byte is withheld from the call, so even a name cut to
    // 259 characters ends in a zero.
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

// Joins two key paths with one backslash, leaving it out when either side is empty. An empty child
// therefore yields the parent itself, which is why the deleting code has to refuse empty child
// names.
std::string Joined(std::string_view parent, std::string_view child) {
    if (parent.empty())
        return std::string(child);
    if (child.empty())
        return std::string(parent);
    return std::string(parent) + '\\' + std::string(child);
}

// The value's bytes as the registry functions hand them out: a text with its terminating zero,
// a double word in little-endian order, a multi-string's texts each with its zero and one more.
platform::Expected<std::vector<std::uint8_t>>
ValueBytes(const platform::RegistryKey& key, std::string_view name, std::uint32_t& type) {
    auto stored = key.valueType(name);
    if (!stored)
        return stored.error();
    // Set before the value is read, so the caller's variable holds the stored type even when the
    // read below fails. QueryValue passes a local for this reason and hands the type on only after
    // success.
    type = static_cast<std::uint32_t>(*stored);
    std::vector<std::uint8_t> bytes;
    switch (*stored) {
    case platform::RegistryValueType::String: {
        auto text = key.queryString(name);
        if (!text)
            return text.error();
        bytes.assign(text->begin(), text->end());
        bytes.push_back(0);
        return bytes;
    }
    case platform::RegistryValueType::Dword: {
        auto value = key.queryDword(name);
        if (!value)
            return value.error();
        // Lowest byte first: 0x12345678 becomes 78 56 34 12. SetValue and ReadDword put the number
        // together in the same order.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(*value >> shift));
        return bytes;
    }
    case platform::RegistryValueType::Binary:
        return key.queryBinary(name);
    case platform::RegistryValueType::MultiString: {
        auto strings = key.queryMultiString(name);
        if (!strings)
            return strings.error();
        // The texts "ab" and "c" give six bytes: 61 62 00 63 00 and the closing 00. An empty list
        // gives the closing zero alone.
        for (const std::string& text : *strings) {
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
        bytes.push_back(0);
        return bytes;
    }
    case platform::RegistryValueType::None:
    case platform::RegistryValueType::ExpandString:
        break;
    }
    // Types the store keeps without interpreting them are not read.
    return platform::Error{platform::registry_error::unsupportedType,
                           "value \"" + std::string(name) + "\" of " + key.fullName() +
                               " is of type " + platform::valueTypeName(*stored)};
}

// The texts of a multi-string block: each ends with a zero, an empty one ends the list.
std::vector<std::string> MultiStringTexts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts;
    std::size_t at = 0;
    while (at < size) {
        const auto* start = reinterpret_cast<const char*>(data + at);
        // The search is bounded by what is left of the block, so a last text without its zero ends
        // at the block's end. For the six bytes of "ab" and "c", the position goes 0, 3, 5, and
        // the zero at 5 stops the loop.
        const std::size_t length = ::strnlen(start, size - at);
        if (length == 0)
            break;
        texts.emplace_back(start, length);
        at += length + 1;
    }
    return texts;
}

// Turns a store status into the plain codes used here, where 0 means success.
std::int32_t CodeOf(const platform::Status& status) {
    return status ? 0 : status.error().code;
}

} // namespace

RegistryTree::RegistryTree(std::shared_ptr<platform::RegistryStore> store, platform::Hive hive)
    : m_store(std::move(store)), m_hive(hive) {}

// Tells whether the path can be opened without creating it: 0 if so, else the store's error code.
// The key is let go at once.
std::int32_t RegistryTree::OpenCode(const std::string& path) const {
    auto key = platform::RegistryKey::open(m_store, m_hive, path, false);
    return key ? 0 : key.error().code;
}

// Reads the list of children afresh on each call, so DeleteKeyTree can ask again after every
// deletion. No child is told as kNoMoreItems, and name is written only on success.
std::int32_t RegistryTree::FirstSubKey(const std::string& path, std::string& name) const {
    auto key = platform::RegistryKey::open(m_store, m_hive, path, false);
    if (!key)
        return key.error().code;
    auto children = key->subKeys();
    if (!children)
        return children.error().code;
    if (children->empty())
        return reg_error::kNoMoreItems;
    name = children->front();
    return 0;
}

// Emptiness is not checked here. The callee takes a whole tree, so it is DeleteKeyTree that
// empties the key first.
std::int32_t RegistryTree::DeleteEmptyKey(const std::string& path) const {
    return CodeOf(platform::deleteKeyTree(*m_store, m_hive, path));
}

// Deletes depth first: for "A" and "B" with the children C and D, it removes A\B\C, then A\B\D,
// then A\B. The first error stops the work and is returned; what was deleted before it stays
// deleted. A key that cannot be opened gives its open error with nothing touched.
std::int32_t DeleteKeyTree(const RegistryTree& tree, const std::string& parent,
                           const std::string& name) {
    const std::string path = Joined(parent, name);
    if (const std::int32_t opened = tree.OpenCode(path); opened != 0)
        return opened;
    std::string child;
    // Any nonzero code ends the loop, not just kNoMoreItems. After another error the result is
    // that of the final deletion below.
    while (tree.FirstSubKey(path, child) == 0) {
        // The same first child would come back for ever: one that stays ends the deletion.
        if (const std::int32_t deleted = DeleteKeyTree(tree, path, child); deleted != 0)
            return deleted;
    }
    return tree.DeleteEmptyKey(path);
}

xReg::xReg() {
    ClearState();
}

xReg::~xReg() {
    if (m_connected)
        (void)xReg::Close();
    ClearState();
}

// Brings the object back to its unconnected state, the error code included. Connect calls it
// before filling in the new connection, since it would wipe the store, hive and prefix set
// earlier.
void xReg::ClearState() {
    m_currentKey.reset();
    m_connected = false;
    m_errorCode = 0;
    m_keyClass.clear();
    m_machineName.clear();
    m_keyName.clear();
    m_rootName.clear();
    m_subkeyCount = m_valueCount = m_longestSubkeyName = m_longestClassName = 0;
    m_longestValueName = m_longestValueData = m_securityDescriptorSize = 0;
    m_lastWriteTime = {};
    m_store.reset();
    m_hive = platform::Hive::LocalMachine;
    m_prefix.clear();
}

// Records the code and returns false, so that a failing path can be written as a single return;
// Succeed is its counterpart and clears the code.
bool xReg::Fail(std::int32_t code) {
    m_errorCode = code;
    return false;
}

bool xReg::Succeed() {
    m_errorCode = 0;
    return true;
}

template <class F>
bool xReg::Guarded(F&& call) {
    try {
        return call();
    } catch (...) {
        return Fail(reg_error::kExceptionInService);
    }
}

// The store path of something below the open key or, with no key open, below the connected root.
// An empty argument gives that starting point itself.
std::string xReg::StorePath(std::string_view below) const {
    return Joined(m_currentKey ? m_currentKey->path() : m_prefix, below);
}

// Without a connection this succeeds and leaves the error code as it was; otherwise the whole
// state goes, so names and counts have to be fetched before closing.
bool xReg::Close() {
    m_currentKey.reset();
    if (!m_connected)
        return true;
    ClearState();
    return true;
}

// Checks everything before touching the state, so a refused call changes the error code alone and
// an earlier connection with its open key lives on. A successful call drops the earlier
// connection.
bool xReg::Connect(RootKey root, const char* machine) {
    return Guarded([&] {
        const bool named = machine != nullptr && *machine != '\0';
        const std::string local = LocalComputerName();
        platform::Hive hive = platform::Hive::LocalMachine;
        std::string prefix;
        switch (root) {
        case RootKey::ClassesRoot:
        case RootKey::CurrentUser:
            // Windows refuses a remote connection to these two.
            if (machine != nullptr)
                return Fail(reg_error::kInvalidHandle);
            hive = root == RootKey::CurrentUser ? platform::Hive::CurrentUser
                                                : platform::Hive::LocalMachine;
            // Classes have no hive of their own here: with this prefix, opening ".txt" reaches
            // Software\Classes\.txt in the local machine hive.
            prefix = root == RootKey::ClassesRoot ? "Software\\Classes" : "";
            break;
        case RootKey::LocalMachine:
            // A null or empty name means this computer, and its own name is accepted in any letter
            // case. Any other name is refused, as no remote store is reached.
            if (named && !platform::equalsNoCase(machine, local))
                return Fail(reg_error::kBadNetPath);
            break;
        case RootKey::Users:
        case RootKey::PerformanceData:
        case RootKey::CurrentConfig:
        case RootKey::DynData:
            return Fail(reg_error::kInvalidHandle);
        }
        ClearState();
        m_store = platform::RegistryStore::defaultStore();
        m_hive = hive;
        m_prefix = std::move(prefix);
        m_connected = true;
        // Keeps the caller's spelling when a machine was named, else the host name.
        m_machineName = named ? std::string(machine) : local;
        m_rootName = RootName(root);
        return Succeed();
    });
}

bool xReg::CreateKey(const char* path, const char* /*keyClass*/, std::uint32_t /*options*/,
                     std::uint32_t /*access*/, const void* /*security*/,
                     std::uint32_t* disposition) {
    if (path == nullptr)
        return Fail(reg_error::kInvalidParameter);
    // The former key is given up before the new one is tried, so a failure after this point leaves
    // no key open. A null path, refused above, does not cost the open key.
    m_currentKey.reset();
    if (!m_connected)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        const std::string full = Joined(m_prefix, path);
        // Has to be asked before the creating open in the next step; afterwards the key would
        // exist in either case and the disposition could not be told.
        const bool existed = platform::RegistryKey::open(m_store, m_hive, full, false).ok();
        auto key = platform::RegistryKey::open(m_store, m_hive, full, true);
        if (!key)
            return Fail(key.error().code);
        m_currentKey = std::move(*key);
        // The name is kept as given, without the prefix. Unlike OpenKey, this does not call
        // QueryInfo, so the counts stay those of the last query.
        m_keyName = path;
        if (disposition != nullptr)
            *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
        return Succeed();
    });
}

// A path with a backslash starts at the connected root and one without starts at the open key. For
// "A\B\C" the key A\B is opened and stays the current key, then C is deleted below it; for plain
// "C" the child of the open key goes, or of the root if none is open.
bool xReg::DeleteKey(const char* path) {
    // An empty path would name the open key itself.
    if (path == nullptr || *path == '\0')
        return Fail(reg_error::kInvalidParameter);
    if (!m_connected)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        const std::string text(path);
        const std::size_t split = text.rfind('\\');
        std::string child = text;
        if (split != std::string::npos) {
            const std::string remembered = m_keyName;
            if (!OpenKey(text.substr(0, split).c_str(), KEY_ALL_ACCESS)) {
                m_keyName = remembered;
                return false;
            }
            child = text.substr(split + 1);
            // With a path such as "A\B\" nothing follows the last backslash. Joined would then
            // give A\B itself and its whole tree would be deleted.
            if (child.empty())
                return Fail(reg_error::kInvalidParameter);
        }
        const RegistryTree tree(m_store, m_hive);
        m_errorCode = DeleteKeyTree(tree, StorePath(""), child);
        return m_errorCode == 0;
    });
}

bool xReg::DeleteValue(const char* name) {
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        // A null name stands for the empty one, which in the registry is the key's default value.
        const platform::Status deleted = m_currentKey->deleteValue(name != nullptr ? name : "");
        return deleted ? Succeed() : Fail(deleted.error().code);
    });
}

// The children are listed anew on each call, so creating or deleting keys between calls can change
// what an index refers to. The end of the list is told as kNoMoreItems; the class is handed out
// empty.
bool xReg::EnumKey(std::uint32_t index, std::string& name, std::string& keyClass) {
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        auto children = m_currentKey->subKeys();
        if (!children)
            return Fail(children.error().code);
        if (index >= children->size())
            return Fail(reg_error::kNoMoreItems);
        name = (*children)[index].substr(0, kEnumNameCharacters);
        keyClass.clear();
        m_lastWriteTime = {};
        return Succeed();
    });
}

// Finds the name by its index, then leaves type, data and size to QueryValue. If that second step
// fails, for instance with kMoreData, false is returned although name is already filled in.
bool xReg::EnumValue(std::uint32_t index, std::string& name, std::uint32_t* type,
                     std::uint8_t* data, std::uint32_t* size) {
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    const bool listed = Guarded([&] {
        auto names = m_currentKey->valueNames();
        if (!names)
            return Fail(names.error().code);
        if (index >= names->size())
            return Fail(reg_error::kNoMoreItems);
        name = (*names)[index].substr(0, kEnumNameCharacters);
        return Succeed();
    });
    if (!listed)
        return false;
    // Without a size the capacity of data is unknown, so data is dropped and a local takes the
    // size. QueryValue then reports just the type.
    std::uint32_t none = 0;
    return QueryValue(name.c_str(), type, size != nullptr ? data : nullptr,
                      size != nullptr ? size : &none);
}

// Writes nothing; it only tells whether a key is open.
bool xReg::Flush() {
    return m_currentKey ? Succeed() : Fail(reg_error::kInvalidHandle);
}

// Reads a value of unknown length in one go by making the buffer as large as the longest value in
// the key. The caller's bytes are replaced only on success.
bool xReg::ReadSized(const char* name, std::uint32_t type, std::vector<std::uint8_t>& bytes) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    // The buffer holds the longest value of the key.
    (void)QueryInfo();
    // At least one byte, because an empty vector may give a null pointer, which QueryValue takes
    // as a question for the size alone. A failed QueryInfo needs no check here: QueryValue below
    // reports its own error.
    std::vector<std::uint8_t> buffer(std::max<std::uint32_t>(m_longestValueData, 1));
    if (!Typed(name, type, buffer))
        return false;
    bytes = std::move(buffer);
    return true;
}

bool xReg::ReadBinary(const char* name, std::vector<std::uint8_t>& bytes) {
    return ReadSized(name, REG_BINARY, bytes);
}

// The size of bytes on entry is the capacity, and on success it shrinks to what was read. The type
// argument is a local copy that QueryValue overwrites; it is not compared with the stored type.
bool xReg::Typed(const char* name, std::uint32_t type, std::vector<std::uint8_t>& bytes) {
    auto size = static_cast<std::uint32_t>(bytes.size());
    if (!QueryValue(name, &type, bytes.data(), &size))
        return false;
    bytes.resize(size);
    return true;
}

void xReg::GetKeyClass(std::string& keyClass) const {
    keyClass = m_keyClass;
}

void xReg::GetMachineName(std::string& name) const {
    name = m_machineName;
}

bool xReg::ReadDword(const char* name, std::uint32_t& value) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    std::array<std::uint8_t, 4> bytes{};
    // The bytes start out as the caller's value, so a stored value of fewer than four bytes
    // replaces just the low ones: 0x11223344 with the single stored byte AA becomes 0x112233AA.
    // More than four bytes fail with kMoreData and leave value alone.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    std::uint32_t type = REG_DWORD;
    std::uint32_t size = 4;
    if (!QueryValue(name, &type, bytes.data(), &size))
        return false;
    value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return true;
}

// The outcome of the latest call that recorded one. OpenKey may return true with a nonzero code
// here, when the key was opened but its information could not be read.
std::int32_t xReg::GetErrorCode() const {
    return m_errorCode;
}

void xReg::GetKeyName(std::string& name) const {
    name = m_keyName;
}

// This and the other counts come from the last successful QueryInfo, which OpenKey and the sized
// reads run. They do not follow later writes or deletions by themselves.
std::uint32_t xReg::GetSubkeyCount() const {
    return m_subkeyCount;
}

std::uint32_t xReg::GetValueCount() const {
    return m_valueCount;
}

void xReg::GetRootName(std::string& name) const {
    name = m_rootName;
}

bool xReg::GetKeySecurity(std::uint32_t /*information*/, void* descriptor, std::uint32_t* size) {
    if (descriptor == nullptr || size == nullptr)
        return Fail(reg_error::kInvalidParameter);
    return Fail(reg_error::kNotSupported);
}

// Uses a buffer of fixed size, so a text that does not fit together with its zero fails with
// kMoreData. Every failure clears text, whereas the list and binary reads leave their output as it
// was.
bool xReg::ReadString(const char* name, std::string& text) {
    if (name == nullptr) {
        text.clear();
        return Fail(reg_error::kInvalidParameter);
    }
    std::vector<std::uint8_t> buffer(kReadStringBufferBytes, 0);
    if (!Typed(name, REG_SZ, buffer)) {
        text.clear();
        return false;
    }
    const auto* data = reinterpret_cast<const char*>(buffer.data());
    // Takes the text up to its first zero, or the whole buffer content if it has none.
    text.assign(data, ::strnlen(data, buffer.size()));
    return true;
}

bool xReg::ReadMultiString(const char* name, std::vector<std::string>& list) {
    std::vector<std::uint8_t> block;
    if (!ReadSized(name, REG_MULTI_SZ, block))
        return false;
    list = MultiStringTexts(block.data(), block.size());
    return true;
}

// The Read overloads choose the typed reader by the kind of output variable, as the Write
// overloads do by the kind of input.
bool xReg::Read(const char* name, std::vector<std::string>& list) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : ReadMultiString(name, list);
}

bool xReg::Read(const char* name, std::string& text) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : ReadString(name, text);
}

bool xReg::Read(const char* name, std::uint32_t& value) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : ReadDword(name, value);
}

bool xReg::Read(const char* name, std::vector<std::uint8_t>& bytes) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : ReadBinary(name, bytes);
}

// Hive operations check their arguments first, so a null one gives kInvalidParameter and a proper
// call gives kNotSupported.
bool xReg::LoadHive(const char* subkey, const char* file) {
    if (subkey == nullptr || file == nullptr)
        return Fail(reg_error::kInvalidParameter);
    return Fail(reg_error::kNotSupported);
}

bool xReg::NotifyChange(void* /*event*/, std::uint32_t /*filter*/, bool /*watchSubtree*/,
                        bool /*asynchronous*/) {
    return Fail(reg_error::kNotSupported);
}

// Opens an existing key below the connected root, not below the key open before; a null or empty
// path means the root itself. The former key is released first, so after a failure none is open,
// while the remembered key name stays the old one.
bool xReg::OpenKey(const char* path, std::uint32_t /*access*/) {
    m_currentKey.reset();
    if (!m_connected)
        return Fail(reg_error::kInvalidHandle);
    const std::string below = path != nullptr ? path : "";
    const bool opened = Guarded([&] {
        auto key = platform::RegistryKey::open(m_store, m_hive, Joined(m_prefix, below), false);
        if (!key)
            return Fail(key.error().code);
        m_currentKey = std::move(*key);
        return Succeed();
    });
    if (!opened)
        return false;
    m_keyName = below;
    // Only the error code tells of a failure here.
    (void)QueryInfo();
    return true;
}

// Gathers the counts and greatest lengths of the open key. Everything is worked out in locals and
// stored at the end, so a failed query leaves the earlier numbers whole.
bool xReg::QueryInfo() {
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        auto children = m_currentKey->subKeys();
        if (!children)
            return Fail(children.error().code);
        auto names = m_currentKey->valueNames();
        if (!names)
            return Fail(names.error().code);
        std::uint32_t longestName = 0, longestValue = 0, longestData = 0;
        for (const std::string& child : *children)
            longestName = std::max(longestName, static_cast<std::uint32_t>(child.size()));
        for (const std::string& value : *names) {
            longestValue = std::max(longestValue, static_cast<std::uint32_t>(value.size()));
            std::uint32_t type = 0;
            auto bytes = ValueBytes(*m_currentKey, value, type);
            // Values of types that ValueBytes does not read are skipped here rather than failing
            // the query. Lengths include the terminating zeros: the text "abcd" counts 5, a double
            // word 4.
            if (bytes)
                longestData = std::max(longestData, static_cast<std::uint32_t>(bytes->size()));
        }
        m_keyClass.clear();
        m_subkeyCount = static_cast<std::uint32_t>(children->size());
        m_valueCount = static_cast<std::uint32_t>(names->size());
        m_longestSubkeyName = longestName;
        // The store calls used here supply no class, security descriptor or write time, so these
        // are reported as empty or 0.
        m_longestClassName = 0;
        m_longestValueName = longestValue;
        m_longestValueData = longestData;
        m_securityDescriptorSize = 0;
        m_lastWriteTime = {};
        return Succeed();
    });
}

// Every value read ends here. With null data it gives type and size only, and the incoming size is
// not looked at. Otherwise size is the capacity on entry and the length on return.
bool xReg::QueryValue(const char* name, std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* size) {
    if (name == nullptr || size == nullptr)
        return Fail(reg_error::kInvalidParameter);
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        std::uint32_t stored = REG_NONE;
        auto bytes = ValueBytes(*m_currentKey, name, stored);
        if (!bytes)
            return Fail(bytes.error().code);
        const auto needed = static_cast<std::uint32_t>(bytes->size());
        // A buffer that is too small gets nothing copied, but size tells what is needed. For the
        // text "abc" and a size of 3, size becomes 4 and the code kMoreData, so the caller can
        // enlarge and repeat; type is not set.
        if (data != nullptr && needed > *size) {
            *size = needed;
            return Fail(reg_error::kMoreData);
        }
        if (data != nullptr)
            std::copy(bytes->begin(), bytes->end(), data);
        *size = needed;
        if (type != nullptr)
            *type = stored;
        return Succeed();
    });
}

bool xReg::ReplaceHive(const char* subkey, const char* newFile, const char* oldFile) {
    if (subkey == nullptr || newFile == nullptr || oldFile == nullptr)
        return Fail(reg_error::kInvalidParameter);
    return Fail(reg_error::kNotSupported);
}

// Works in two stages: the whole file is first read and rewritten in memory, and only if every
// section is acceptable is the open key emptied and the rewritten text imported. A file refused in
// the first stage therefore leaves the key as it was.
bool xReg::RestoreKey(const char* file, std::uint32_t /*flags*/) {
    if (file == nullptr)
        return Fail(reg_error::kInvalidParameter);
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Fail(reg_error::kFileNotFound);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        // The saved key is the first section; every section lies below it and moves with it
        // to the open key. Lines are taken as the store's reader takes them: a line ending in a
        // backslash goes on in the next one, so only a line that starts a logical line can be a
        // section, and a section runs to its line's last "]".
        const std::string target = platform::utf8ToCp1252(m_currentKey->fullName());
        std::string saved;
        std::string rewritten;
        bool continuing = false;
        std::string logical;
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            // The line keeps its newline, so lines that are not sections are copied unchanged. A
            // last line without one runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(at, end - at);
            at = end;
            // A view into line: it must not be used once line is given its new text below. The
            // logical line and the section name are copies for that reason.
            std::string_view trimmed(line);
            while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r' ||
                                        trimmed.back() == ' ' || trimmed.back() == '\t'))
                trimmed.remove_suffix(1);
            // A bracket at the start of a continuation line belongs to the value begun before it,
            // so it must not be rewritten as a section.
            const bool section = !continuing && !trimmed.empty() && trimmed.front() == '[';
            if (continuing) {
                std::string_view left = trimmed;
                while (!left.empty() && (left.front() == ' ' || left.front() == '\t'))
                    left.remove_prefix(1);
                logical += left;
            } else {
                logical = trimmed;
            }
            // A comment line ending in a backslash does not go on. For a value ending in "01,\"
            // followed by "  02", the backslash is dropped and the indentation skipped, so the
            // logical line ends in "01,02".
            continuing = !logical.empty() && logical.back() == '\\' && logical.front() != ';';
            if (continuing)
                logical.pop_back();
            if (section) {
                // A section must be closed on its own line. One starting with "[-" asks for a key
                // to be deleted, which has no place in a saved key, so the whole file is refused.
                if (continuing || trimmed.size() < 2 || trimmed.back() != ']' ||
                    trimmed.compare(0, 2, "[-") == 0)
                    return Fail(reg_error::kInvalidParameter);
                const std::string name(trimmed.substr(1, trimmed.size() - 2));
                if (saved.empty())
                    saved = name;
                // The backslash is added before comparing so that only true descendants match:
                // with the saved key X\Ab, the section X\Ab\C lies below it but X\Abc does not.
                const bool below = platform::toLowerAscii(name).rfind(
                                       platform::toLowerAscii(saved + "\\"), 0) == 0;
                if (!platform::equalsNoCase(name, saved) && !below)
                    return Fail(reg_error::kInvalidParameter);
                // Swaps the saved key's name for the open key's and keeps the rest. With X\Old
                // saved and Y\New open, [X\Old\Sub] becomes [Y\New\Sub].
                line = "[" + target + name.substr(saved.size()) + "]\r\n";
            }
            rewritten += line;
        }
        // No section means no key to restore; stopping here keeps the open key from being emptied
        // for nothing.
        if (saved.empty())
            return Fail(reg_error::kInvalidParameter);
        // The open key keeps nothing of its own: what it held is replaced.
        const std::string path = m_currentKey->path();
        // Both lists are taken before the first deletion, so an error in listing still leaves the
        // key untouched. From the deletions on, a failure does not bring back what has gone.
        auto children = m_currentKey->subKeys();
        auto values = m_currentKey->valueNames();
        if (!children || !values)
            return Fail(!children ? children.error().code : values.error().code);
        for (const std::string& child : *children)
            if (const platform::Status gone =
                    platform::deleteKeyTree(*m_store, m_hive, Joined(path, child));
                !gone)
                return Fail(gone.error().code);
        for (const std::string& value : *values)
            if (const platform::Status gone = m_currentKey->deleteValue(value); !gone)
                return Fail(gone.error().code);
        // The import reads from a file, so the rewritten text goes through a temporary one.
        // mkstemp replaces the six X in place, which is why the name is a modifiable string.
        std::string temporary =
            (std::filesystem::temp_directory_path() / "xreg-restore-XXXXXX").string();
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0)
            return Fail(platform::registry_error::ioFailed);
        // A short write counts as a failure, so a file cut off in the middle is not imported.
        const bool written = ::write(fd, rewritten.data(), rewritten.size()) ==
                             static_cast<ssize_t>(rewritten.size());
        ::close(fd);
        const platform::Status imported =
            written ? platform::importFile(*m_store, temporary)
                    : platform::Status(platform::Error{platform::registry_error::ioFailed,
                                                       "cannot write " + temporary});
        // The file is removed whether or not the import succeeded; the outcome is already held in
        // imported.
        std::remove(temporary.c_str());
        return imported ? Succeed() : Fail(imported.error().code);
    });
}

// Exports the open key to the file, in the form RestoreKey reads back. An open key is required.
bool xReg::SaveKey(const char* file, const void* /*security*/) {
    if (file == nullptr)
        return Fail(reg_error::kInvalidParameter);
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        const platform::Status saved =
            platform::exportKey(*m_store, m_hive, m_currentKey->path(), file);
        return saved ? Succeed() : Fail(saved.error().code);
    });
}

bool xReg::WriteBinary(const char* name, const std::vector<std::uint8_t>& bytes) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    // A buffer of its own, never null, even for no bytes.
    std::vector<std::uint8_t> copy(bytes);
    // An empty vector may have a null data pointer, and SetValue refuses null data; with room for
    // one byte, an empty binary value can be written.
    copy.reserve(1);
    return SetValue(name, REG_BINARY, copy.data(), static_cast<std::uint32_t>(bytes.size()));
}

bool xReg::WriteDword(const char* name, std::uint32_t value) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    return SetValue(name, REG_DWORD, bytes.data(), 4);
}

bool xReg::SetKeySecurity(std::uint32_t /*information*/, const void* descriptor) {
    if (descriptor == nullptr)
        return Fail(reg_error::kInvalidParameter);
    return Fail(reg_error::kNotSupported);
}

bool xReg::WriteString(const char* name, const std::string& text) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.c_str());
    // The size counts the terminating zero. SetValue stops at the first zero, so a text holding
    // one inside is stored up to that point.
    return SetValue(name, REG_SZ, bytes, static_cast<std::uint32_t>(text.size() + 1));
}

// Builds the block that MultiStringTexts takes apart again in SetValue. Since an empty text marks
// the end there, {"a", "", "b"} is stored as "a" alone; an empty list becomes a single zero and is
// stored as no texts.
bool xReg::WriteMultiString(const char* name, const std::vector<std::string>& list) {
    if (name == nullptr)
        return Fail(reg_error::kInvalidParameter);
    std::vector<std::uint8_t> block;
    for (const std::string& text : list) {
        block.insert(block.end(), text.begin(), text.end());
        block.push_back(0);
    }
    block.push_back(0);
    return SetValue(name, REG_MULTI_SZ, block.data(), static_cast<std::uint32_t>(block.size()));
}

// Every value write ends here. Raw bytes are turned into the typed call of the store, and types
// outside the four below give kNotSupported. Data must not be null even when size is 0.
bool xReg::SetValue(const char* name, std::uint32_t type, const std::uint8_t* data,
                    std::uint32_t size) {
    if (name == nullptr || data == nullptr)
        return Fail(reg_error::kInvalidParameter);
    if (!m_currentKey)
        return Fail(reg_error::kInvalidHandle);
    return Guarded([&] {
        platform::Status written;
        switch (type) {
        case REG_SZ:
            written = m_currentKey->setString(
                name, std::string_view(reinterpret_cast<const char*>(data),
                                       ::strnlen(reinterpret_cast<const char*>(data), size)));
            break;
        case REG_DWORD: {
            // A double word has to be exactly four bytes, lowest first: 78 56 34 12 is stored as
            // 0x12345678.
            if (size != 4)
                return Fail(reg_error::kInvalidParameter);
            std::uint32_t value = 0;
            for (std::size_t i = 0; i < 4; ++i)
                value |= static_cast<std::uint32_t>(data[i]) << (8 * i);
            written = m_currentKey->setDword(name, value);
            break;
        }
        case REG_BINARY:
            written = m_currentKey->setBinary(name, std::span<const std::uint8_t>(data, size));
            break;
        case REG_MULTI_SZ:
            written = m_currentKey->setMultiString(name, MultiStringTexts(data, size));
            break;
        default:
            return Fail(reg_error::kNotSupported);
        }
        return written ? Succeed() : Fail(written.error().code);
    });
}

bool xReg::Write(const char* name, const std::string& text) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : WriteString(name, text);
}

bool xReg::Write(const char* name, const std::vector<std::string>& list) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : WriteMultiString(name, list);
}

bool xReg::Write(const char* name, std::uint32_t value) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : WriteDword(name, value);
}

bool xReg::Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    return name == nullptr ? Fail(reg_error::kInvalidParameter) : WriteBinary(name, bytes);
}

bool xReg::UnloadHive(const char* subkey) {
    if (subkey == nullptr)
        return Fail(reg_error::kInvalidParameter);
    return Fail(reg_error::kNotSupported);
}

} // namespace pinhole
