// CRegistry: Resquire's registry class over the registry store. One object holds one connection
// to a predefined root and at most one open key below it; every operation keeps the Windows
// error code of its outcome (registry_errors.h), which GetLastErrorCode and GetErrorText give
// afterwards, and returns true on success. No exception leaves an operation.
//
// States: not connected --ConnectRoot--> connected --OpenKey/CreateKey--> key open;
// CloseKey returns to connected; Disconnect and a completed ImportFile return to not connected
// and clear every field.
//
// Besides reading and writing keys and values, the class writes an open key with everything
// below it as REGEDIT4 text (reg_export_text.h) and reads such a file back (reg_import_text.h):
// the whole file is read and checked first and applied in one change of each root, so a refused
// file changes nothing. Key security and the hive files have no counterpart in the store: those
// operations fail with 50.
#pragma once

#include <platform/base/oledate.h>
#include <platform/registry/registry.h>
#include <tools/backup/registry_roots.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resquire {

// The last write time as a date-time value of local time; not valid when it cannot be told.
struct RegistryTime {
    platform::OleDate date;
    bool valid = true;
};

class CRegistry {
public:
    // Works on the default store ($KYR_REGISTRY_DIR), looked up at each ConnectRoot.
    CRegistry();
    // Works on the given store.
    explicit CRegistry(std::shared_ptr<platform::RegistryStore> store);
    virtual ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    // Connects to the root (disconnecting first). `computer` empty is this computer; another
    // computer's name fails with 53; a root the store does not keep with 6.
    virtual bool ConnectRoot(RootKey root, std::string_view computer = {});
    virtual bool Disconnect();
    // Opens the key below the root, creating it when missing.
    virtual bool OpenKey(std::string_view path, std::uint32_t access);
    virtual void CloseKey();
    virtual bool QueryKeyInfo();
    virtual bool CreateKey(std::string_view path, std::string_view keyClass = {},
                           std::uint32_t options = 0, std::uint32_t access = KEY_ALL_ACCESS,
                           const void* security = nullptr, std::uint32_t* disposition = nullptr);
    // A path without "\" is deleted below the open key; otherwise its parent becomes the open key.
    virtual bool DeleteKeyTree(std::string_view path);
    virtual bool DeleteValue(std::string_view name);
    virtual bool FlushKey();

    // "Reg ERROR" while no key is open.
    virtual std::string GetKeyClass() const;
    virtual std::string GetMachineName() const;
    virtual std::uint32_t GetLastErrorCode() const;
    virtual std::string GetErrorText() const;
    virtual std::string GetKeyPath() const;
    virtual std::uint32_t GetSubKeyCount() const;
    virtual RegistryTime GetLastWriteTime();
    virtual std::uint32_t GetValueCount() const;
    virtual std::string GetRootName() const;

    // Values in their Windows byte form: REG_SZ and REG_EXPAND_SZ Windows-1252 bytes ending in a
    // 0, REG_MULTI_SZ such strings and one more 0, REG_DWORD 4 little-endian bytes. `data` may
    // be null to ask for the type and size; a buffer too small fails with 234 and the size.
    virtual bool QueryValue(std::string_view name, std::uint32_t& type, std::uint8_t* data,
                            std::uint32_t& size);
    virtual bool ReadBinary(std::string_view name, std::vector<std::uint8_t>& bytes);
    virtual bool ReadDword(std::string_view name, std::uint32_t& value);
    // A REG_SZ or REG_EXPAND_SZ text; emptied on failure.
    virtual bool ReadString(std::string_view name, std::string& text);
    virtual bool ReadStringList(std::string_view name, std::vector<std::string>& strings);
    virtual bool GetKeySecurity(std::uint32_t information, void* descriptor, std::uint32_t& size);
    virtual bool Read(std::string_view name, std::vector<std::string>& strings);
    virtual bool Read(std::string_view name, std::string& text);
    virtual bool Read(std::string_view name, std::uint32_t& value);
    virtual bool Read(std::string_view name, std::vector<std::uint8_t>& bytes);
    virtual bool Write(std::string_view name, std::string_view text);
    virtual bool Write(std::string_view name, const std::vector<std::string>& strings);
    virtual bool Write(std::string_view name, std::uint32_t value);
    virtual bool Write(std::string_view name, const std::vector<std::uint8_t>& bytes);
    virtual bool WriteValue(std::string_view name, std::uint32_t type, const std::uint8_t* data,
                            std::uint32_t size);
    virtual bool WriteBinary(std::string_view name, const std::vector<std::uint8_t>& bytes);
    virtual bool WriteDword(std::string_view name, std::uint32_t value);
    virtual bool WriteString(std::string_view name, std::string_view text);
    virtual bool WriteStringList(std::string_view name, const std::vector<std::string>& strings);
    virtual bool SetKeySecurity(std::uint32_t information, const void* descriptor);
    virtual bool LoadHive(std::string_view subKey, const std::filesystem::path& file);
    virtual bool SaveHive(const std::filesystem::path& file, const void* security = nullptr);
    // Writes the open key and everything below it as REGEDIT4 text, read afresh from the store.
    virtual bool ExportKey(const std::filesystem::path& file);
    // Reads a REGEDIT4 file back into the store; values before its first key line go to the key
    // open now. Disconnects when done.
    virtual bool ImportFile(const std::filesystem::path& file, std::string_view computer = {});
    // ImportFile of a file whose keys all lie at or below the open key; a file that names any
    // other key fails with 5 and changes nothing. Not a Windows member: how a saved key comes
    // back without an edited file writing elsewhere.
    virtual bool ImportFileBelowOpenKey(const std::filesystem::path& file);
    virtual bool UnloadHive(std::string_view subKey);
    virtual bool RestoreHive(const std::filesystem::path& file, std::uint32_t flags);
    virtual bool ReplaceHive(std::string_view subKey, const std::filesystem::path& newFile,
                             const std::filesystem::path& oldFile);
    // 259 past the last sub key or value.
    virtual bool EnumKey(std::uint32_t index, std::string& name, std::string& keyClass);
    virtual bool EnumValue(std::uint32_t index, std::string& name, std::uint32_t& type,
                           std::uint8_t* data, std::uint32_t& size);

    // What the last failure met, with the values involved (an import's line, a file's path);
    // empty after a success. Not a Windows member: for messages and logs.
    const std::string& GetLastErrorDetail() const { return m_detail; }

private:
    void Reset();
    bool Fail(std::uint32_t code, std::string detail = {});
    bool Succeed();
    bool FailWith(const platform::Error& error);
    bool NeedRoot();
    bool NeedKey();
    std::string StoredKeyPath(std::string_view path) const;
    platform::RegistryStore& Store() const;
    template <class Operation>
    bool Guarded(Operation&& operation);
    // Guarded, needing the open key (6 without one).
    template <class Body>
    bool OnOpenKey(Body&& body);
    template <class Value>
    bool ReadTyped(std::string_view name, Value& out);
    // One write into the open key, its status kept.
    template <class Change>
    bool WriteToKey(Change&& write);
    bool Import(const std::filesystem::path& file, std::string_view computer, bool belowOpenKey);

    std::shared_ptr<platform::RegistryStore> m_givenStore;

    // The connection (m_root set while connected) and the open key.
    std::shared_ptr<platform::RegistryStore> m_store;
    std::optional<RootKey> m_root;
    std::optional<StoredRoot> m_storedRoot;
    std::optional<platform::RegistryKey> m_key;

    std::uint32_t m_errorCode = 0;
    std::string m_detail;
    std::string m_keyClass;
    std::string m_machineName;
    std::string m_keyPath;
    std::string m_rootName;
    std::uint32_t m_subKeyCount = 0;
    std::uint32_t m_valueCount = 0;
    std::uint32_t m_longestSubKeyName = 0;
    std::uint32_t m_longestClassName = 0;
    std::uint32_t m_longestValueName = 0;
    std::uint32_t m_longestValueData = 0;
    std::uint32_t m_securityDescriptorSize = 0;
    RegistryTime m_lastWriteTime{{0.0}, true};
};

// This computer's name (gethostname), or empty when it cannot be told.
std::string localComputerName();

} // namespace resquire
