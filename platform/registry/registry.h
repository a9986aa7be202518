// The registry: HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER kept as REGEDIT4 text files in one
// folder, with keys, typed values, enumeration, recursive delete, export and import.
//
// Every change brings the root's content up to date under an exclusive lock, applies itself
// and appends itself whole to the root's change log (now and then the root's file is written
// whole in its place), so processes that change different values all keep their changes and a
// change costs what it writes, whatever the root holds. Reads use a cached copy that is brought
// up to date when a file changed. Key and value names are compared
// without regard to case and keep the case first written. Errors carry the codes of
// registry_errors.h; a missing key or value gives registry_error::fileNotFound (2).
#pragma once

#include <platform/base/result.h>
#include <platform/registry/registry_errors.h>
#include <platform/registry/registry_types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

namespace internal {
class HiveFile;
struct RegValue;
} // namespace internal

// The folder that holds the two roots' files ("HKEY_LOCAL_MACHINE.reg",
// "HKEY_CURRENT_USER.reg", and a ".changes" log and a ".lock" file beside each). Thread-safe.
// Several stores may point at one folder, in one process or in several.
class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path folder);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }

    // The store of $KYR_REGISTRY_DIR, else of userConfigFolder()/"registry". The variable is
    // looked at on every call, so a new value takes effect for keys opened afterwards.
    static std::shared_ptr<RegistryStore> defaultStore();
    static std::filesystem::path defaultFolder();

    internal::HiveFile& hiveFile(Hive hive);

private:
    std::filesystem::path m_folder;
    std::unique_ptr<internal::HiveFile> m_localMachine;
    std::unique_ptr<internal::HiveFile> m_currentUser;
};

// A value's data as the registry functions of the ANSI character set hand them out, whatever
// its type: a text in Windows-1252 with its terminating zero, a double word as 4 little-endian
// bytes, a multi-string's texts each with its zero and one zero more, other types as stored.
struct RegistryData {
    RegistryValueType type = RegistryValueType::None;
    std::vector<std::uint8_t> bytes;
};

// A key, named by its root and path ("Software\Maker\Program"). It holds no file open:
// every call reads or changes the current content, so a key deleted meanwhile (by this or
// another process) gives registry_error::keyDeleted.
class RegistryKey {
public:
    // Opens the key in the default store; with `create`, makes it and any missing parent. The
    // empty path is the root itself.
    static Expected<RegistryKey> open(Hive hive, std::string_view path, bool create);
    static Expected<RegistryKey> open(std::shared_ptr<RegistryStore> store, Hive hive,
                                      std::string_view path, bool create);
    // A key below this one.
    Expected<RegistryKey> openSubKey(std::string_view path, bool create) const;

    Hive hive() const { return m_hive; }
    // The path below the root, in the case the key was first written.
    std::string path() const;
    // "HKEY_CURRENT_USER\Software\..." for messages.
    std::string fullName() const;

    // The value "" is the key's default value. Asking for another type than the value has is
    // an error naming both types.
    Expected<std::string> queryString(std::string_view name) const;
    Expected<std::uint32_t> queryDword(std::string_view name) const;
    Expected<std::vector<std::uint8_t>> queryBinary(std::string_view name) const;
    Expected<std::vector<std::string>> queryMultiString(std::string_view name) const;
    // The bytes of a value the store keeps as bytes, whatever its type (REG_BINARY,
    // REG_EXPAND_SZ, REG_NONE, codes without a name); unsupportedType for the typed ones.
    Expected<std::vector<std::uint8_t>> queryBytes(std::string_view name) const;
    Expected<RegistryValueType> valueType(std::string_view name) const;
    // Any value's data as bytes (see RegistryData).
    Expected<RegistryData> queryData(std::string_view name) const;

    // Texts must be storable in Windows-1252 (the files' code page) and hold no 0 character;
    // the strings of a multi-string are any Unicode text, neither empty nor holding a 0.
    Status setString(std::string_view name, std::string_view value);
    Status setDword(std::string_view name, std::uint32_t value);
    Status setBinary(std::string_view name, std::span<const std::uint8_t> value);
    Status setMultiString(std::string_view name, const std::vector<std::string>& value);
    // A value the store keeps as bytes, of any type but REG_SZ, REG_DWORD and REG_MULTI_SZ
    // (which have the setters above): REG_EXPAND_SZ (its text's Windows-1252 bytes and a 0),
    // REG_BINARY, REG_NONE and codes without a name.
    Status setTypedBytes(std::string_view name, RegistryValueType type,
                         std::span<const std::uint8_t> value);
    Status deleteValue(std::string_view name);

    // Names of the direct subkeys sorted without regard to case; value names in the order
    // first written.
    Expected<std::vector<std::string>> subKeys() const;
    Expected<std::vector<std::string>> valueNames() const;

private:
    RegistryKey(std::shared_ptr<RegistryStore> store, Hive hive,
                std::vector<std::string> components);

    Status storeValue(const internal::RegValue& value);
    // Calls read(value) with the named value, or gives the error of a missing key or value.
    template <class Read>
    auto withValue(std::string_view name, Read&& read) const
        -> decltype(read(std::declval<const internal::RegValue&>()));
    template <class T>
    Expected<T> query(std::string_view name, RegistryValueType type) const;

    std::shared_ptr<RegistryStore> m_store;
    Hive m_hive;
    std::vector<std::string> m_components;
};

// Deletes the key and everything below it. The root itself cannot be deleted.
Status deleteKeyTree(Hive hive, std::string_view path);
Status deleteKeyTree(RegistryStore& store, Hive hive, std::string_view path);

// Moves the key `from` with everything below it to `to` in one change of the root's file:
// whatever `to` held before is replaced, and a reader sees either the old or the new key,
// never a part of either. `to` must not lie below `from`; the root can be neither.
Status moveKeyTree(RegistryStore& store, Hive hive, std::string_view from, std::string_view to);
// Writes the key and everything below it to a REGEDIT4 file (Windows-1252).
Status exportKey(Hive hive, std::string_view path, const std::filesystem::path& file);
Status exportKey(RegistryStore& store, Hive hive, std::string_view path,
                 const std::filesystem::path& file);

// Applies a REGEDIT4 file: creates keys and sets values, deletes "[-...]" keys and "=-"
// values. A malformed file is refused before anything is changed.
Status importFile(const std::filesystem::path& file);
Status importFile(RegistryStore& store, const std::filesystem::path& file);

} // namespace platform
