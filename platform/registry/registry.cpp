// Keys and values of the file-backed registry, and its export and import.
#include <platform/registry/registry.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/registry/hive_file.h>
#include <platform/registry/key_path.h>
#include <platform/registry/reg_text.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <type_traits>

namespace platform {

using internal::HiveFile;
using internal::RegChanges;
using internal::RegKeyEntry;
using internal::RegTree;
using internal::RegValue;

namespace {

Error registryInvalid(std::string message) {
    return Error{registry_error::invalidParameter, std::move(message)};
}

std::string fullKeyName(Hive hive, const std::vector<std::string>& components) {
    std::string name(hiveName(hive));
    for (const auto& part : components) {
        name += '\\';
        name += part;
    }
    return name;
}

Error keyDeleted(Hive hive, const std::vector<std::string>& components) {
    return Error{registry_error::keyDeleted,
                 "registry key " + fullKeyName(hive, components) + " has been deleted"};
}

} // namespace

// ---- RegistryStore ----

RegistryStore::RegistryStore(std::filesystem::path folder)
    : m_folder(std::move(folder)),
      m_localMachine(std::make_unique<HiveFile>(Hive::LocalMachine, m_folder)),
      m_currentUser(std::make_unique<HiveFile>(Hive::CurrentUser, m_folder)) {}

RegistryStore::~RegistryStore() = default;

HiveFile& RegistryStore::hiveFile(Hive hive) {
    switch (hive) {
    case Hive::LocalMachine:
        return *m_localMachine;
    case Hive::CurrentUser:
        return *m_currentUser;
    }
    return *m_currentUser;
}

std::filesystem::path RegistryStore::defaultFolder() {
    const char* folder = std::getenv("KYR_REGISTRY_DIR");
    if (folder != nullptr && *folder != '\0') {
        return folder;
    }
    return userConfigFolder() / "registry";
}

std::shared_ptr<RegistryStore> RegistryStore::defaultStore() {
    static std::mutex mutex;
    static std::shared_ptr<RegistryStore> store;
    const std::filesystem::path folder = defaultFolder();
    std::lock_guard lock(mutex);
    if (!store || store->folder() != folder) {
        store = std::make_shared<RegistryStore>(folder);
    }
    return store;
}

// ---- RegistryKey ----

RegistryKey::RegistryKey(std::shared_ptr<RegistryStore> store, Hive hive,
                         std::vector<std::string> components)
    : m_store(std::move(store)), m_hive(hive), m_components(std::move(components)) {}

Expected<RegistryKey> RegistryKey::open(Hive hive, std::string_view path, bool create) {
    return open(RegistryStore::defaultStore(), hive, path, create);
}

Expected<RegistryKey> RegistryKey::open(std::shared_ptr<RegistryStore> store, Hive hive,
                                        std::string_view path, bool create) {
    auto components = internal::splitKeyPath(path);
    if (!components) {
        return components.error();
    }
    HiveFile& file = store->hiveFile(hive);
    auto tree = file.snapshot();
    if (!tree) {
        return tree.error();
    }
    if (const RegKeyEntry* entry = (*tree)->find(*components)) {
        return RegistryKey(std::move(store), hive, entry->components);
    }
    if (!create) {
        return Error{registry_error::fileNotFound,
                     "registry key " + fullKeyName(hive, *components) + " not found"};
    }
    std::vector<std::string> spelling;
    Status made = file.modify([&](const RegTree& content, RegChanges& changes) {
        spelling = content.spelling(*components);
        if (content.find(spelling) == nullptr) {
            changes.createKey(spelling);
        }
        return Status::success();
    });
    if (!made) {
        return made.error();
    }
    return RegistryKey(std::move(store), hive, std::move(spelling));
}

Expected<RegistryKey> RegistryKey::openSubKey(std::string_view path, bool create) const {
    if (path.empty()) {
        return RegistryKey(m_store, m_hive, m_components);
    }
    std::string full = internal::joinKeyPath(m_components);
    if (!full.empty()) {
        full += '\\';
    }
    full += path;
    return open(m_store, m_hive, full, create);
}

std::string RegistryKey::path() const {
    return internal::joinKeyPath(m_components);
}

std::string RegistryKey::fullName() const {
    return fullKeyName(m_hive, m_components);
}

template <class Read>
auto RegistryKey::withValue(std::string_view name, Read&& read) const
    -> decltype(read(std::declval<const RegValue&>())) {
    auto tree = m_store->hiveFile(m_hive).snapshot();
    if (!tree) {
        return tree.error();
    }
    const RegKeyEntry* entry = (*tree)->find(m_components);
    if (entry == nullptr) {
        return keyDeleted(m_hive, m_components);
    }
    const RegValue* value = entry->findValue(name);
    if (value == nullptr) {
        return Error{registry_error::fileNotFound,
                     "value \"" + std::string(name) + "\" not found in " + fullName()};
    }
    return read(*value);
}

template <class T>
Expected<T> RegistryKey::query(std::string_view name, RegistryValueType type) const {
    return withValue(name, [&](const RegValue& value) -> Expected<T> {
        if constexpr (std::is_same_v<T, RegistryValueType>) {
            return value.type;
        } else {
            if (value.type != type) {
                return Error{registry_error::unsupportedType,
                             "value \"" + value.name + "\" of " + fullName() + " is " +
                                 valueTypeName(value.type) + ", expected " + valueTypeName(type)};
            }
            if constexpr (std::is_same_v<T, std::string>) {
                return value.text;
            } else if constexpr (std::is_same_v<T, std::uint32_t>) {
                return value.dword;
            } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
                return value.bytes;
            } else {
                return value.strings;
            }
        }
    });
}

Expected<std::string> RegistryKey::queryString(std::string_view name) const {
    return query<std::string>(name, RegistryValueType::String);
}

Expected<std::uint32_t> RegistryKey::queryDword(std::string_view name) const {
    return query<std::uint32_t>(name, RegistryValueType::Dword);
}

Expected<std::vector<std::uint8_t>> RegistryKey::queryBinary(std::string_view name) const {
    return query<std::vector<std::uint8_t>>(name, RegistryValueType::Binary);
}

Expected<std::vector<std::string>> RegistryKey::queryMultiString(std::string_view name) const {
    return query<std::vector<std::string>>(name, RegistryValueType::MultiString);
}

Expected<std::vector<std::uint8_t>> RegistryKey::queryBytes(std::string_view name) const {
    auto type = valueType(name);
    if (!type) {
        return type.error();
    }
    if (Status bytes = internal::checkBytesType(name, *type); !bytes) {
        return Error{registry_error::unsupportedType, bytes.message()};
    }
    return query<std::vector<std::uint8_t>>(name, *type);
}

Expected<RegistryValueType> RegistryKey::valueType(std::string_view name) const {
    return query<RegistryValueType>(name, RegistryValueType::None);
}

Expected<RegistryData> RegistryKey::queryData(std::string_view name) const {
    return withValue(name, [](const RegValue& value) -> Expected<RegistryData> {
        // Types the store keeps without interpreting them (codes beyond the enum's names as well)
        // hand out their bytes as stored.
        RegistryData data{value.type, value.bytes};
        auto appendText = [&data](std::string_view utf8) {
            const std::string ansi = utf8ToCp1252(utf8);
            data.bytes.insert(data.bytes.end(), ansi.begin(), ansi.end());
            data.bytes.push_back(0);
        };
        switch (value.type) {
        case RegistryValueType::String:
            data.bytes.clear();
            appendText(value.text);
            break;
        case RegistryValueType::Dword:
            data.bytes.clear();
            for (int shift = 0; shift < 32; shift += 8) {
                data.bytes.push_back(static_cast<std::uint8_t>(value.dword >> shift));
            }
            break;
        case RegistryValueType::MultiString:
            data.bytes.clear();
            for (const std::string& text : value.strings) {
                appendText(text);
            }
            data.bytes.push_back(0);
            break;
        case RegistryValueType::None:
        case RegistryValueType::ExpandString:
        case RegistryValueType::Binary:
            break;
        }
        return data;
    });
}

Status RegistryKey::storeValue(const RegValue& value) {
    if (Status name = internal::checkValueName(value.name); !name) {
        return name;
    }
    return m_store->hiveFile(m_hive).modify([&](const RegTree& content, RegChanges& changes) {
        const RegKeyEntry* entry = content.find(m_components);
        if (entry == nullptr) {
            return Status(keyDeleted(m_hive, m_components));
        }
        if (const RegValue* existing = entry->findValue(value.name)) {
            RegValue same = value;
            same.name = existing->name;
            if (*existing == same) {
                return Status::success();
            }
        }
        changes.setValue(entry->components, value);
        return Status::success();
    });
}

Status RegistryKey::setString(std::string_view name, std::string_view text) {
    if (Status checked = internal::checkValueText(name, text); !checked) {
        return checked;
    }
    RegValue value;
    value.name = name;
    value.type = RegistryValueType::String;
    value.text = text;
    return storeValue(value);
}

Status RegistryKey::setDword(std::string_view name, std::uint32_t number) {
    RegValue value;
    value.name = name;
    value.type = RegistryValueType::Dword;
    value.dword = number;
    return storeValue(value);
}

Status RegistryKey::setBinary(std::string_view name, std::span<const std::uint8_t> bytes) {
    RegValue value;
    value.name = name;
    value.type = RegistryValueType::Binary;
    value.bytes.assign(bytes.begin(), bytes.end());
    return storeValue(value);
}

Status RegistryKey::setMultiString(std::string_view name, const std::vector<std::string>& strings) {
    if (Status checked = internal::checkMultiStringValue(name, strings); !checked) {
        return checked;
    }
    RegValue value;
    value.name = name;
    value.type = RegistryValueType::MultiString;
    value.strings = strings;
    return storeValue(value);
}

Status RegistryKey::setTypedBytes(std::string_view name, RegistryValueType type,
                                  std::span<const std::uint8_t> bytes) {
    if (Status checked = internal::checkBytesType(name, type); !checked) {
        return checked;
    }
    RegValue value;
    value.name = name;
    value.type = type;
    value.bytes.assign(bytes.begin(), bytes.end());
    return storeValue(value);
}

Status RegistryKey::deleteValue(std::string_view name) {
    return m_store->hiveFile(m_hive).modify([&](const RegTree& content, RegChanges& changes) {
        const RegKeyEntry* entry = content.find(m_components);
        if (entry == nullptr) {
            return Status(keyDeleted(m_hive, m_components));
        }
        if (entry->findValue(name) == nullptr) {
            return Status(Error{registry_error::fileNotFound,
                                "value \"" + std::string(name) + "\" not found in " + fullName()});
        }
        changes.deleteValue(entry->components, name);
        return Status::success();
    });
}

Expected<std::vector<std::string>> RegistryKey::subKeys() const {
    auto tree = m_store->hiveFile(m_hive).snapshot();
    if (!tree) {
        return tree.error();
    }
    if ((*tree)->find(m_components) == nullptr) {
        return keyDeleted(m_hive, m_components);
    }
    return (*tree)->subKeyNames(m_components);
}

Expected<std::vector<std::string>> RegistryKey::valueNames() const {
    auto tree = m_store->hiveFile(m_hive).snapshot();
    if (!tree) {
        return tree.error();
    }
    const RegKeyEntry* entry = (*tree)->find(m_components);
    if (entry == nullptr) {
        return keyDeleted(m_hive, m_components);
    }
    std::vector<std::string> names;
    for (const RegValue& value : entry->values) {
        names.push_back(value.name);
    }
    return names;
}

// ---- whole keys ----

Status deleteKeyTree(Hive hive, std::string_view path) {
    return deleteKeyTree(*RegistryStore::defaultStore(), hive, path);
}

Status deleteKeyTree(RegistryStore& store, Hive hive, std::string_view path) {
    auto components = internal::splitKeyPath(path);
    if (!components) {
        return components.error();
    }
    if (components->empty()) {
        return registryInvalid("the root key " + std::string(hiveName(hive)) +
                               " cannot be deleted");
    }
    return store.hiveFile(hive).modify([&](const RegTree& content, RegChanges& changes) {
        if (content.find(*components) == nullptr) {
            return Status(Error{registry_error::fileNotFound,
                                "registry key " + fullKeyName(hive, *components) + " not found"});
        }
        changes.deleteKey(*components);
        return Status::success();
    });
}

Status moveKeyTree(RegistryStore& store, Hive hive, std::string_view from, std::string_view to) {
    auto source = internal::splitKeyPath(from);
    if (!source) {
        return source.error();
    }
    auto target = internal::splitKeyPath(to);
    if (!target) {
        return target.error();
    }
    if (source->empty() || target->empty()) {
        return registryInvalid("the root key " + std::string(hiveName(hive)) + " cannot be moved");
    }
    const auto folded = [](const std::vector<std::string>& components) {
        std::string path;
        for (const std::string& component : components) {
            path += toLowerAscii(component);
            path += '\\';
        }
        return path;
    };
    if (folded(*target).starts_with(folded(*source))) {
        return registryInvalid("registry key " + fullKeyName(hive, *target) + " lies below " +
                               fullKeyName(hive, *source));
    }
    return store.hiveFile(hive).modify([&](const RegTree& content, RegChanges& changes) {
        const std::vector<const RegKeyEntry*> moved = content.keysFrom(*source);
        if (moved.empty()) {
            return Status(Error{registry_error::fileNotFound,
                                "registry key " + fullKeyName(hive, *source) + " not found"});
        }
        if (content.find(*target) != nullptr) {
            changes.deleteKey(*target);
        }
        changes.deleteKey(*source);
        for (const RegKeyEntry* entry : moved) {
            std::vector<std::string> components = *target;
            components.insert(components.end(),
                              entry->components.begin() +
                                  static_cast<std::ptrdiff_t>(source->size()),
                              entry->components.end());
            changes.createKey(components);
            for (const RegValue& value : entry->values) {
                changes.setValue(components, value);
            }
        }
        return Status::success();
    });
}

Status exportKey(Hive hive, std::string_view path, const std::filesystem::path& file) {
    return exportKey(*RegistryStore::defaultStore(), hive, path, file);
}

Status exportKey(RegistryStore& store, Hive hive, std::string_view path,
                 const std::filesystem::path& file) {
    auto components = internal::splitKeyPath(path);
    if (!components) {
        return components.error();
    }
    auto tree = store.hiveFile(hive).snapshot();
    if (!tree) {
        return tree.error();
    }
    if ((*tree)->find(*components) == nullptr) {
        return Error{registry_error::fileNotFound,
                     "registry key " + fullKeyName(hive, *components) + " not found"};
    }
    const std::string text = internal::writeRegText(hive, **tree, *components);
    if (Status written = writeFileAtomically(file, utf8ToCp1252(text)); !written) {
        return Error{registry_error::ioFailed, written.message()};
    }
    return Status::success();
}

Status importFile(const std::filesystem::path& file) {
    return importFile(*RegistryStore::defaultStore(), file);
}

Status importFile(RegistryStore& store, const std::filesystem::path& file) {
    auto bytes = readWholeFile(file);
    if (!bytes) {
        return Error{registry_error::ioFailed, bytes.error().message};
    }
    auto operations = internal::parseRegText(cp1252ToUtf8(*bytes), file.string());
    if (!operations) {
        return operations.error();
    }
    for (Hive hive : {Hive::LocalMachine, Hive::CurrentUser}) {
        const bool touches =
            std::any_of(operations->begin(), operations->end(),
                        [&](const internal::RegOperation& op) { return op.hive == hive; });
        if (!touches) {
            continue;
        }
        Status applied = store.hiveFile(hive).modify([&](const RegTree&, RegChanges& changes) {
            for (const internal::RegOperation& op : *operations) {
                changes.add(op);
            }
            return Status::success();
        });
        if (!applied) {
            return applied;
        }
    }
    return Status::success();
}

} // namespace platform
