// Registry access and file associations over the registry store.
#include <support-library/windows/registry.h>

#include <support-library/core/errors.h>
#include <support-library/interface/calivox_classes.h>
#include <support-library/interface/calivox_errors.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/safe_array.h>
#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/registry/registry.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace calivox {

namespace {

using platform::Hive;
using platform::RegistryKey;
using platform::Variant;
using platform::VarType;

constexpr const char* kWhere = "cRegistry";
// The classes root is this key of the store's HKEY_LOCAL_MACHINE.
constexpr const char* kClassesPath = "Software\\Classes";
// A sub-key name that does not fit this many characters with its terminator ends a listing.
constexpr std::size_t kSectionBuffer = 255;

struct Root {
    Hive hive;
    std::string path;
};

std::optional<Root> rootOf(std::int32_t classKey) {
    switch (classKey) {
    case cRegistry::HKEY_CLASSES_ROOT:
        return Root{Hive::LocalMachine, kClassesPath};
    case cRegistry::HKEY_CURRENT_USER:
        return Root{Hive::CurrentUser, {}};
    case cRegistry::HKEY_LOCAL_MACHINE:
        return Root{Hive::LocalMachine, {}};
    default:
        return std::nullopt;
    }
}

[[noreturn]] void raiseKeyError(std::string text) {
    throw platform::DispatchException(runTimeErrorCode(cRegistry::kKeyError), std::move(text),
                                      std::string(kProgIdPrefix) + kWhere);
}

// The text a value shows in the set-failure description: "" for arrays and objects.
std::string shownText(const Variant& value) {
    const Variant& v = value.deref();
    if (v.isArray() || v.isObject())
        return {};
    return v.toString().valueOr(std::string());
}

// Whether a text written as REG_SZ or REG_EXPAND_SZ holds an environment reference: a "%" and
// another at least two characters after it.
bool holdsReference(std::string_view ansi) {
    const auto first = ansi.find('%');
    return first != std::string_view::npos && ansi.find('%', first + 2) != std::string_view::npos;
}

std::int32_t littleEndian32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        value |= std::uint32_t{bytes[i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

std::string textOf(const std::vector<std::uint8_t>& bytes) {
    // The stored bytes less the last one, the terminator.
    if (bytes.empty())
        return {};
    return platform::cp1252ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1));
}

Variant stringArray(const std::vector<std::string>& names) {
    auto array =
        platform::SafeArray::create1D(VarType::Bstr, static_cast<std::uint32_t>(names.size()), 1);
    if (!array)
        raiseError(array.error());
    for (std::size_t i = 0; i < names.size(); ++i)
        throwIfFailed(array->put(static_cast<std::int32_t>(i + 1), Variant(names[i])));
    return Variant(std::move(*array));
}

} // namespace

cRegistry::cRegistry(std::shared_ptr<platform::RegistryStore> store) : m_store(std::move(store)) {}

platform::Expected<RegistryKey> cRegistry::openKey(bool create) const {
    const auto root = rootOf(m_classKey);
    if (!root)
        return platform::Error{2, "no such root key"};
    std::string path = root->path;
    if (!m_sectionKey.empty())
        path += (path.empty() ? "" : "\\") + m_sectionKey;
    auto store = m_store ? m_store : platform::RegistryStore::defaultStore();
    return RegistryKey::open(std::move(store), root->hive, path, create);
}

std::string cRegistry::location() const {
    return std::to_string(m_classKey) + "'// ,Section: '// " + m_sectionKey;
}

void cRegistry::raiseSetFailure(const Variant& value) const {
    raiseLibraryError(kSetValueError, kWhere,
                      "Failed to set registry value Key: '// " + location() + "'// ,Key: '// " +
                          m_valueKey + "'//  to value: '// " + shownText(value) + "'// ");
}

std::uint32_t cRegistry::ReverseBytes(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::string cRegistry::ExpandEnvironment(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto close = text[i] == '%' ? text.find('%', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            const std::string name(text.substr(i + 1, close - i - 1));
            if (const char* value = std::getenv(name.c_str())) {
                out += value;
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

bool cRegistry::KeyExists() const {
    return openKey(false).ok();
}

bool cRegistry::CreateKey() {
    if (!openKey(true))
        raiseKeyError("Failed to create registry Key: '// " + m_sectionKey);
    return true;
}

bool cRegistry::DeleteKey() {
    const std::string failure = "Failed to delete registry Key: '// " + location();
    // An empty SectionKey names the root itself, which is never deleted.
    if (m_sectionKey.empty())
        raiseKeyError(failure);
    auto key = openKey(false);
    const auto children =
        key ? key->subKeys() : platform::Expected<std::vector<std::string>>(key.error());
    if (!children || !children->empty())
        raiseKeyError(failure); // as the system's key deletion, only a key without sub-keys
    auto store = m_store ? m_store : platform::RegistryStore::defaultStore();
    if (!platform::deleteKeyTree(*store, key->hive(), key->path()))
        raiseKeyError(failure);
    return true;
}

bool cRegistry::DeleteValue() {
    auto key = openKey(false);
    if (!key)
        raiseKeyError("Failed to open key '// " + location() + "'//  for delete access");
    if (!key->deleteValue(m_valueKey))
        raiseKeyError("Failed to delete registry Key: '// " + location() + "'// ,Key: '// " +
                      m_valueKey);
    return true;
}

Variant cRegistry::Value() {
    auto key = openKey(false);
    if (!key)
        return m_default;
    auto data = key->queryData(m_valueKey);
    if (!data)
        return m_default;
    m_valueType = static_cast<std::int32_t>(data->type);
    switch (m_valueType) {
    case REG_SZ:
    case REG_MULTI_SZ:
        return Variant(textOf(data->bytes));
    case REG_EXPAND_SZ:
        return Variant(ExpandEnvironment(textOf(data->bytes)));
    case REG_DWORD:
        return Variant(littleEndian32(data->bytes));
    case REG_DWORD_BIG_ENDIAN:
        return Variant(static_cast<std::int32_t>(
            ReverseBytes(static_cast<std::uint32_t>(littleEndian32(data->bytes)))));
    default:
        return Variant(platform::SafeArray::fromBytes(data->bytes));
    }
}

void cRegistry::SetValue(const Variant& value) {
    const Variant& v = value.deref();
    auto key = openKey(true);
    if (!key)
        raiseKeyError("Failed to set registry value Key: '// " + location() + "'// ,Key: '// " +
                      m_valueKey + "'//  to value: '// " + shownText(v) + "'// ");
    platform::Status written = platform::Status::failure(13, "this type cannot be written");
    switch (m_valueType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        auto text = v.toString();
        if (!text) {
            written = text.status();
            break;
        }
        const std::string ansi = platform::utf8ToCp1252(*text);
        if (holdsReference(ansi)) {
            std::vector<std::uint8_t> bytes(ansi.begin(), ansi.end());
            bytes.push_back(0);
            written =
                key->setTypedBytes(m_valueKey, platform::RegistryValueType::ExpandString, bytes);
        } else {
            written = key->setString(m_valueKey, *text);
        }
        break;
    }
    case REG_BINARY:
        if (!(v.isArray() && v.array()->elementType() == VarType::UI1 &&
              v.array()->dimensions() == 1))
            throw platform::DispatchException(runTimeErrorCode(kKeyError),
                                              runTimeErrorText(kKeyError));
        written = key->setBinary(m_valueKey, v.array()->data<std::uint8_t>());
        break;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        // Only a 16- or 32-bit integer is a double word; anything else is a failed write.
        if (v.type() == VarType::I2 || v.type() == VarType::I4)
            written = key->setDword(m_valueKey, static_cast<std::uint32_t>(v.integerValue()));
        break;
    default:
        break;
    }
    if (!written)
        raiseSetFailure(v);
    m_lastWritten = v;
}

bool cRegistry::EnumerateValues(Variant& keyNames, std::int32_t& keyCnt) const {
    keyCnt = 0;
    keyNames = Variant();
    auto key = openKey(false);
    if (!key)
        return true;
    auto names = key->valueNames();
    if (!names || names->empty())
        return true;
    keyNames = stringArray(*names);
    keyCnt = static_cast<std::int32_t>(names->size());
    return true;
}

bool cRegistry::EnumerateSections(Variant& sSect, std::int32_t& iSectCount) const {
    iSectCount = 0;
    sSect = Variant();
    auto key = openKey(false);
    if (!key)
        return true;
    auto names = key->subKeys();
    if (!names)
        return true;
    try {
        std::vector<std::string> listed;
        for (const std::string& name : *names) {
            if (platform::utf8ToCp1252(name).size() >= kSectionBuffer)
                break;
            listed.push_back(name);
        }
        if (!listed.empty())
            sSect = stringArray(listed);
        iSectCount = static_cast<std::int32_t>(listed.size());
    } catch (const platform::DispatchException& e) {
        raiseLibraryError(kEnumerateError, kWhere, e.description());
    }
    return true;
}

void cRegistry::writeDefault(const std::string& section, std::string_view text) {
    m_sectionKey = section;
    m_valueKey.clear();
    m_valueType = REG_SZ;
    SetValue(Variant(text));
}

void cRegistry::CreateEXEAssociation(std::string_view sExePath, std::string_view sClassName,
                                     std::string_view sClassDescription,
                                     std::string_view sAssociation, std::string_view sOpenMenuText,
                                     bool bSupportPrint, std::string_view sPrintMenuText,
                                     bool bSupportNew, std::string_view sNewMenuText,
                                     bool bSupportInstall, std::string_view sInstallMenuText,
                                     std::int32_t lDefaultIconIndex) {
    std::string program(platform::trim(sExePath));
    if (program.empty() || program.front() != '"')
        program.insert(program.begin(), '"');
    if (program.size() < 2 || program.back() != '"')
        program.push_back('"');
    const std::string klass(sClassName);
    const std::string shell = klass + "\\shell\\";
    auto command = [&](std::string_view suffix) {
        return program + std::string(suffix) + " \"%1\"";
    };
    auto orDefault = [](std::string_view text, std::string fallback) {
        return text.empty() ? fallback : std::string(text);
    };
    m_classKey = HKEY_CLASSES_ROOT;
    writeDefault("." + std::string(sAssociation), klass);
    writeDefault(klass, sClassDescription);
    writeDefault(shell + "open", orDefault(sOpenMenuText, "&Open"));
    writeDefault(shell + "open\\command", command(""));
    if (bSupportPrint) {
        writeDefault(shell + "print", orDefault(sPrintMenuText, "&Print"));
        writeDefault(shell + "print\\command", command(" /p"));
    }
    if (bSupportInstall) {
        writeDefault(shell + "add",
                     orDefault(sInstallMenuText, "&Install " + std::string(sAssociation)));
        writeDefault(shell + "add\\command", command(" /a"));
    }
    if (bSupportNew) {
        writeDefault(shell + "new", orDefault(sNewMenuText, "&New"));
        writeDefault(shell + "new\\command", command(" /n"));
    }
    if (lDefaultIconIndex > -1)
        writeDefault(klass + "\\DefaultIcon", program + "," + std::to_string(lDefaultIconIndex));
}

void cRegistry::CreateAdditionalEXEAssociations(std::string_view sClassName,
                                                std::span<const Variant> vItems) {
    if (vItems.size() % 3 != 0)
        raiseLibraryError(kItemListError, kWhere,
                          "Invalid parameter list passed to CreateAdditionalEXEAssociations - "
                          "expected Name/Text/Command");
    m_sectionKey = sClassName;
    if (!KeyExists())
        raiseLibraryError(
            kNoClassError, kWhere,
            "Error - attempt to create additional associations before class defined.");
    const std::string shell = std::string(sClassName) + "\\shell\\";
    for (std::size_t i = 0; i + 2 < vItems.size(); i += 3) {
        const std::string name = vItems[i].toString().valueOr(std::string());
        for (const auto& [section, text] : {std::pair{shell + name, vItems[i + 1]},
                                            std::pair{shell + name + "\\command", vItems[i + 2]}}) {
            try {
                m_sectionKey = section;
                m_valueKey.clear();
                m_valueType = REG_SZ;
                SetValue(text);
            } catch (const platform::DispatchException&) {
                // A verb that cannot be written is passed over; the next one is tried.
            }
        }
    }
}

} // namespace calivox
