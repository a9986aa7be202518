// Keys made in memory and put in place in one change.
#include <platform/registry/registry_draft.h>

#include <platform/registry/hive_file.h>
#include <platform/registry/key_path.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_errors.h>

#include <utility>

namespace platform {

using internal::RegKeyEntry;
using internal::RegTree;
using internal::RegValue;

RegistryDraft::RegistryDraft() : m_content(std::make_unique<RegTree>()) {}
RegistryDraft::~RegistryDraft() = default;
RegistryDraft::RegistryDraft(RegistryDraft&&) noexcept = default;
RegistryDraft& RegistryDraft::operator=(RegistryDraft&&) noexcept = default;

namespace {

// The draft's key `subKey`, made when missing; or why the path is refused.
Expected<RegKeyEntry*> keyOf(RegTree& content, std::string_view subKey) {
    auto components = internal::splitKeyPath(subKey);
    if (!components) {
        return components.error();
    }
    return &content.create(*components);
}

Status setValue(RegTree& content, std::string_view subKey, RegValue value) {
    if (Status name = internal::checkValueName(value.name); !name) {
        return name;
    }
    auto key = keyOf(content, subKey);
    if (!key) {
        return key.status();
    }
    (*key)->setValue(std::move(value));
    return Status::success();
}

} // namespace

Status RegistryDraft::createKey(std::string_view subKey) {
    return keyOf(*m_content, subKey).status();
}

Status RegistryDraft::setString(std::string_view subKey, std::string_view name,
                                std::string_view value) {
    if (Status text = internal::checkValueText(name, value); !text) {
        return text;
    }
    RegValue stored;
    stored.name = name;
    stored.type = RegistryValueType::String;
    stored.text = value;
    return setValue(*m_content, subKey, std::move(stored));
}

Status RegistryDraft::setDword(std::string_view subKey, std::string_view name,
                               std::uint32_t value) {
    RegValue stored;
    stored.name = name;
    stored.type = RegistryValueType::Dword;
    stored.dword = value;
    return setValue(*m_content, subKey, std::move(stored));
}

Status RegistryDraft::setMultiString(std::string_view subKey, std::string_view name,
                                     const std::vector<std::string>& value) {
    if (Status strings = internal::checkMultiStringValue(name, value); !strings) {
        return strings;
    }
    RegValue stored;
    stored.name = name;
    stored.type = RegistryValueType::MultiString;
    stored.strings = value;
    return setValue(*m_content, subKey, std::move(stored));
}

Status RegistryDraft::setTypedBytes(std::string_view subKey, std::string_view name,
                                    RegistryValueType type, std::span<const std::uint8_t> value) {
    if (Status bytes = internal::checkBytesType(name, type); !bytes) {
        return bytes;
    }
    RegValue stored;
    stored.name = name;
    stored.type = type;
    stored.bytes.assign(value.begin(), value.end());
    return setValue(*m_content, subKey, std::move(stored));
}

Expected<std::uint32_t> RegistryDraft::queryDword(std::string_view subKey,
                                                  std::string_view name) const {
    auto components = internal::splitKeyPath(subKey);
    if (!components) {
        return components.error();
    }
    const RegKeyEntry* key = std::as_const(*m_content).find(*components);
    const RegValue* value = key ? key->findValue(name) : nullptr;
    if (value == nullptr) {
        return Error{registry_error::fileNotFound,
                     "value \"" + std::string(name) + "\" not found in the key read"};
    }
    if (value->type != RegistryValueType::Dword) {
        return Error{registry_error::unsupportedType, "value \"" + value->name + "\" is no DWORD"};
    }
    return value->dword;
}

Status RegistryDraft::deleteValue(std::string_view subKey, std::string_view name) {
    auto key = keyOf(*m_content, subKey);
    if (!key) {
        return key.status();
    }
    (void)(*key)->removeValue(name);
    return Status::success();
}

Status replaceKeyTree(RegistryStore& store, Hive hive, std::string_view path,
                      const RegistryDraft& draft) {
    auto target = internal::splitKeyPath(path);
    if (!target) {
        return target.error();
    }
    if (target->empty()) {
        return Error{registry_error::invalidParameter,
                     "the root key " + std::string(hiveName(hive)) + " cannot be replaced"};
    }
    return store.hiveFile(hive).modify([&](const RegTree&, internal::RegChanges& changes) {
        changes.deleteKey(*target);
        for (const RegKeyEntry* entry : draft.content().keysFrom({})) {
            std::vector<std::string> components = *target;
            components.insert(components.end(), entry->components.begin(), entry->components.end());
            changes.createKey(components);
            for (const RegValue& value : entry->values) {
                changes.setValue(components, value);
            }
        }
        return Status::success();
    });
}

Status mergeKeyTree(RegistryStore& store, Hive hive, std::string_view path,
                    const RegistryDraft& draft) {
    auto target = internal::splitKeyPath(path);
    if (!target) {
        return target.error();
    }
    return store.hiveFile(hive).modify([&](const RegTree& content, internal::RegChanges& changes) {
        for (const RegKeyEntry* entry : draft.content().keysFrom({})) {
            std::vector<std::string> components = *target;
            components.insert(components.end(), entry->components.begin(), entry->components.end());
            // An existing key keeps the case of its name, as when it is opened.
            components = content.spelling(components);
            if (entry->values.empty() && content.find(components) == nullptr) {
                changes.createKey(components);
            }
            for (const RegValue& value : entry->values) {
                changes.setValue(components, value);
            }
        }
        return Status::success();
    });
}

Expected<RegistryDraft> readKeyTree(RegistryStore& store, Hive hive, std::string_view path) {
    auto target = internal::splitKeyPath(path);
    if (!target) {
        return target.error();
    }
    auto tree = store.hiveFile(hive).snapshot();
    if (!tree) {
        return tree.error();
    }
    if ((*tree)->find(*target) == nullptr) {
        return Error{registry_error::fileNotFound,
                     "registry key " + std::string(path) + " not found"};
    }
    RegistryDraft draft;
    for (const RegKeyEntry* entry : (*tree)->keysFrom(*target)) {
        const std::vector<std::string> below(
            entry->components.begin() + std::ptrdiff_t(target->size()), entry->components.end());
        draft.m_content->create(below).values = entry->values;
    }
    return draft;
}

} // namespace platform
