// xReg over the registry store.
#include <pinhole/shared/x_reg.h>

#include <platform/base/strings.h>

#include <array>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace pinhole {

namespace {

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

std::string LocalComputerName() {
    std::array<char, 260> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}

// The value's bytes as the registry functions hand them out: a text with its terminating zero,
// a double word in little-endian order, a multi-string's texts each with its zero and one more.
platform::Expected<std::vector<std::uint8_t>> ValueBytes(const platform::RegistryKey& key,
                                                         std::string_view name) {
    auto type = key.valueType(name);
    if (!type)
        return type.error();
    std::vector<std::uint8_t> bytes;
    switch (*type) {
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
                               " is of type " + platform::valueTypeName(*type)};
}

} // namespace

xReg::xReg() {
    ClearState();
}

xReg::~xReg() {
    if (m_connected)
        (void)Close();
    ClearState();
}

void xReg::ClearState() {
    m_connected = false;
    m_hive = platform::Hive::LocalMachine;
    m_prefix.clear();
    m_currentKey.reset();
    m_errorCode = 0;
    m_machineName.clear();
    m_keyName.clear();
    m_rootName.clear();
}

bool xReg::Fail(std::int32_t code) {
    m_errorCode = code;
    return false;
}

bool xReg::Connect(RootKey root, const char* machine) {
    const bool named = machine != nullptr && *machine != '\0';
    const std::string local = LocalComputerName();
    switch (root) {
    case RootKey::ClassesRoot:
    case RootKey::CurrentUser:
        // Windows refuses a remote connection to these two.
        if (machine != nullptr)
            return Fail(reg_error::kInvalidHandle);
        m_hive = root == RootKey::CurrentUser ? platform::Hive::CurrentUser
                                              : platform::Hive::LocalMachine;
        m_prefix = root == RootKey::ClassesRoot ? "Software\\Classes" : "";
        break;
    case RootKey::LocalMachine:
        if (named && !platform::equalsNoCase(machine, local))
            return Fail(reg_error::kBadNetPath);
        m_hive = platform::Hive::LocalMachine;
        m_prefix.clear();
        break;
    case RootKey::Users:
    case RootKey::PerformanceData:
    case RootKey::CurrentConfig:
    case RootKey::DynData:
        return Fail(reg_error::kInvalidHandle);
    }
    m_currentKey.reset();
    m_keyName.clear();
    m_connected = true;
    m_errorCode = 0;
    m_machineName = named ? std::string(machine) : local;
    m_rootName = RootName(root);
    return true;
}

bool xReg::OpenKey(const char* path, std::uint32_t /*access*/) {
    m_currentKey.reset();
    if (!m_connected)
        return Fail(reg_error::kInvalidHandle);
    const std::string below = path != nullptr ? path : "";
    std::string full = m_prefix;
    if (!full.empty() && !below.empty())
        full += '\\';
    full += below;
    auto key = platform::RegistryKey::open(m_hive, full, false);
    if (!key)
        return Fail(key.error().code);
    m_currentKey = std::move(*key);
    m_keyName = below;
    m_errorCode = 0;
    return true;
}

bool xReg::ReadString(const char* name, std::string& text) {
    if (name == nullptr) {
        text.clear();
        return Fail(reg_error::kInvalidParameter);
    }
    if (!m_currentKey) {
        text.clear();
        return Fail(reg_error::kInvalidHandle);
    }
    auto bytes = ValueBytes(*m_currentKey, name);
    if (!bytes) {
        text.clear();
        return Fail(bytes.error().code);
    }
    if (bytes->size() > kReadStringBufferBytes) {
        text.clear();
        return Fail(reg_error::kMoreData);
    }
    const auto* data = reinterpret_cast<const char*>(bytes->data());
    text.assign(data, ::strnlen(data, bytes->size()));
    m_errorCode = 0;
    return true;
}

bool xReg::Close() {
    m_currentKey.reset();
    if (!m_connected)
        return true;
    ClearState();
    return true;
}

} // namespace pinhole
