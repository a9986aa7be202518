// cRegistry: one location of the registry store, a root key (ClassKey), a key path below it
// (SectionKey) and a value name (ValueKey), through which a C++ client tests, creates and
// deletes the key, reads and writes the value with conversion between registry types and
// variants, lists values and sub-keys, and writes the keys of a file-type association. It is a
// class of the library for C++ clients, not an automation class.
//
// Root keys are the system's numbers: HKEY_CLASSES_ROOT (the store's HKEY_LOCAL_MACHINE
// "Software\Classes"), HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE; HKEY_USERS and any other
// number are no key, like 0. Texts pass through Windows-1252, the store's code page. Each
// operation opens what it needs and holds nothing between calls.
//
// Errors are DispatchExceptions with the source "Calivox.cRegistry": 26001 (as a run-time
// number) when a key cannot be created, deleted or opened, 0x80040000 + 27049 when a value
// cannot be written, + 27050 when listing sub-keys fails, + 27052 and + 27053 for additional
// associations without their triples or their class.
#pragma once

#include <platform/automation/variant.h>
#include <platform/base/result.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class RegistryKey;
class RegistryStore;
} // namespace platform

namespace calivox {

class cRegistry {
public:
    static constexpr std::int32_t HKEY_CLASSES_ROOT = static_cast<std::int32_t>(0x80000000u);
    static constexpr std::int32_t HKEY_CURRENT_USER = static_cast<std::int32_t>(0x80000001u);
    static constexpr std::int32_t HKEY_LOCAL_MACHINE = static_cast<std::int32_t>(0x80000002u);
    static constexpr std::int32_t HKEY_USERS = static_cast<std::int32_t>(0x80000003u);

    static constexpr std::int32_t REG_NONE = 0;
    static constexpr std::int32_t REG_SZ = 1;
    static constexpr std::int32_t REG_EXPAND_SZ = 2;
    static constexpr std::int32_t REG_BINARY = 3;
    static constexpr std::int32_t REG_DWORD = 4;
    static constexpr std::int32_t REG_DWORD_BIG_ENDIAN = 5;
    static constexpr std::int32_t REG_LINK = 6;
    static constexpr std::int32_t REG_MULTI_SZ = 7;

    static constexpr int kKeyError = 26001;
    static constexpr int kSetValueError = 27049;
    static constexpr int kEnumerateError = 27050;
    static constexpr int kItemListError = 27052;
    static constexpr int kNoClassError = 27053;

    // The store of $KYR_REGISTRY_DIR (looked up at each call) unless one is given.
    explicit cRegistry(std::shared_ptr<platform::RegistryStore> store = nullptr);

    bool KeyExists() const;
    bool CreateKey();
    // Deletes the key, which must have no sub-keys; never a whole root (an empty SectionKey).
    bool DeleteKey();
    bool DeleteValue();
    // The value converted by its stored type (which ValueType then holds), or Default.
    platform::Variant Value();
    // Written as ValueType says (REG_SZ and REG_EXPAND_SZ by the text's environment references,
    // REG_DWORD from a 16- or 32-bit integer, REG_BINARY from a byte array).
    void SetValue(const platform::Variant& value);
    // Arrays of strings from 1 (Empty when there are none), in the store's order.
    bool EnumerateValues(platform::Variant& keyNames, std::int32_t& keyCnt) const;
    bool EnumerateSections(platform::Variant& sSect, std::int32_t& iSectCount) const;
    void CreateEXEAssociation(std::string_view sExePath, std::string_view sClassName,
                              std::string_view sClassDescription, std::string_view sAssociation,
                              std::string_view sOpenMenuText, bool bSupportPrint,
                              std::string_view sPrintMenuText, bool bSupportNew,
                              std::string_view sNewMenuText, bool bSupportInstall,
                              std::string_view sInstallMenuText, std::int32_t lDefaultIconIndex);
    // Name, Text and Command triples of further verbs of a class written before.
    void CreateAdditionalEXEAssociations(std::string_view sClassName,
                                         std::span<const platform::Variant> vItems);

    std::int32_t ValueType() const { return m_valueType; }
    void SetValueType(std::int32_t eValueType) { m_valueType = eValueType; }
    std::int32_t ClassKey() const { return m_classKey; }
    void SetClassKey(std::int32_t eKey) { m_classKey = eKey; }
    const std::string& SectionKey() const { return m_sectionKey; }
    void SetSectionKey(std::string_view sSectionKey) { m_sectionKey = sSectionKey; }
    const std::string& ValueKey() const { return m_valueKey; }
    void SetValueKey(std::string_view sValueKey) { m_valueKey = sValueKey; }
    const platform::Variant& Default() const { return m_default; }
    void SetDefault(const platform::Variant& vDefault) { m_default = vDefault; }
    const platform::Variant& lastWrittenValue() const { return m_lastWritten; }

    static std::uint32_t ReverseBytes(std::uint32_t value);
    // %NAME% references replaced from the process environment; an unknown name stays.
    static std::string ExpandEnvironment(std::string_view text);

private:
    platform::Expected<platform::RegistryKey> openKey(bool create) const;
    [[noreturn]] void raiseSetFailure(const platform::Variant& value) const;
    std::string location() const; // "K'// ,Section: '// S"
    void writeDefault(const std::string& section, std::string_view text);

    std::shared_ptr<platform::RegistryStore> m_store;
    std::int32_t m_classKey = 0;
    std::string m_sectionKey;
    std::string m_valueKey;
    std::int32_t m_valueType = REG_NONE;
    platform::Variant m_default;
    platform::Variant m_lastWritten;
};

} // namespace calivox
