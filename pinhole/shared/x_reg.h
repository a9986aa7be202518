// xReg: the pinhole adjustment's access to the registry store, in the manner of the Windows
// registry functions: connect to a root key, open or create one sub-key, read and write its
// values, enumerate, delete trees, save a key to a file and restore it. No operation shows
// anything; a failure is a false result and the error code of the operation (the Windows
// numbers: 2 no such key or value, 6 not connected, 50 not supported, 87 a missing argument,
// 234 data longer than the buffer, 259 no more items, 1064 an exception inside a store call).
//
// Usage:
//   xReg reg;
//   std::string id;
//   if (reg.Connect(RootKey::ClassesRoot) && reg.OpenKey("Mavik.Document\\CLSID", KEY_ALL_ACCESS)
//       && reg.ReadString("", id)) ...
//
// Every operation is virtual, and operations call each other through the table: OpenKey calls
// QueryInfo, every typed read calls QueryValue, every typed write SetValue, so a class that
// overrides one of those primitives changes all typed reads and writes with it.
//
// The classes root is the store's HKEY_LOCAL_MACHINE "Software\Classes", where the servers'
// registrations are kept; the current user and the local machine are the store's two roots. The
// store has no other root, and no other machine's registry is reached. It keeps no key classes,
// security, write times or hive files: those operations check their arguments and answer 50.
//
// States: unconnected --Connect--> connected --OpenKey/CreateKey--> key open --Close-->
// unconnected. Invariants: 1. a key is open only while connected; 2. the error code is that of
// the last operation that set one (0 after construction and after a successful Connect or Close).
#pragma once

#include <platform/registry/registry.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pinhole {

// The predefined root keys, numbered as Windows numbers them.
enum class RootKey : std::uint32_t {
    ClassesRoot = 0x80000000,
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
    Users = 0x80000003,
    PerformanceData = 0x80000004,
    CurrentConfig = 0x80000005,
    DynData = 0x80000006,
};

// Access masks of OpenKey and CreateKey. The store keeps no access rights: a key opens for
// every mask.
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// Value types, as the store numbers them.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;
inline constexpr std::uint32_t REG_MULTI_SZ = 7;

// CreateKey's disposition.
inline constexpr std::uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr std::uint32_t REG_OPENED_EXISTING_KEY = 2;

namespace reg_error {
inline constexpr std::int32_t kFileNotFound = 2;
inline constexpr std::int32_t kInvalidHandle = 6;
inline constexpr std::int32_t kNotEnoughMemory = 8;
inline constexpr std::int32_t kNotSupported = 50;
inline constexpr std::int32_t kBadNetPath = 53;
inline constexpr std::int32_t kInvalidParameter = 87;
inline constexpr std::int32_t kMoreData = 234;
inline constexpr std::int32_t kNoMoreItems = 259;
inline constexpr std::int32_t kExceptionInService = 1064;
} // namespace reg_error

// The buffer ReadString reads into: at most 2047 characters and the terminating zero.
inline constexpr std::size_t kReadStringBufferBytes = 2048;
// Names and classes of EnumKey and EnumValue: at most this many characters.
inline constexpr std::size_t kEnumNameCharacters = 2047;

// Windows' FILETIME: 100-nanosecond intervals since 1601. The store keeps none: always 0.
struct FileTime {
    std::uint32_t dwLowDateTime = 0;
    std::uint32_t dwHighDateTime = 0;
};

// What DeleteKeyTree asks of a registry: the first subkey of a key and the deletion of a key
// without subkeys (codes as above, 0 for success). The store's tree is the default; tests put
// a failing one in its place.
class RegistryTree {
public:
    RegistryTree(std::shared_ptr<platform::RegistryStore> store, platform::Hive hive);
    virtual ~RegistryTree() = default;

    // 0 and the name of the first subkey of `path` (in the store's order); kNoMoreItems when
    // it has none.
    virtual std::int32_t FirstSubKey(const std::string& path, std::string& name) const;
    virtual std::int32_t DeleteEmptyKey(const std::string& path) const;
    std::int32_t OpenCode(const std::string& path) const;

private:
    std::shared_ptr<platform::RegistryStore> m_store;
    platform::Hive m_hive;
};

// Deletes parent\name with all its subkeys: the first subkey's tree again and again, then the
// key itself. A subkey that cannot be deleted ends the deletion with that subkey's error.
std::int32_t DeleteKeyTree(const RegistryTree& tree, const std::string& parent,
                           const std::string& name);

class xReg {
public:
    xReg();
    virtual ~xReg();
    xReg(const xReg&) = delete;
    xReg& operator=(const xReg&) = delete;

    // The operations in the order of their table.

    // Closes the open key, then the connection.
    virtual bool Close();
    // For the classes root and the current user a machine name fails with error 6; the local
    // machine is reached with no name or this machine's own name.
    virtual bool Connect(RootKey root, const char* machine = nullptr);
    // Closes the open key, then creates (or opens) `path` below the root: it becomes the open
    // key. A null path: 87. The class, options and security are not kept by the store.
    virtual bool CreateKey(const char* path, const char* keyClass = nullptr,
                           std::uint32_t options = 0, std::uint32_t access = KEY_ALL_ACCESS,
                           const void* security = nullptr, std::uint32_t* disposition = nullptr);
    // Deletes the key below the open key (with a backslash: parent\child, the parent becoming
    // the open key) and all its subkeys.
    virtual bool DeleteKey(const char* path);
    // Null: the default value.
    virtual bool DeleteValue(const char* name);
    // The subkey at the index of the open key (in the store's order); 259 beyond the last.
    virtual bool EnumKey(std::uint32_t index, std::string& name, std::string& keyClass);
    // The value at the index: its name, type and data (as QueryValue gives it).
    virtual bool EnumValue(std::uint32_t index, std::string& name, std::uint32_t* type,
                           std::uint8_t* data, std::uint32_t* size);
    // The store writes every change at once.
    virtual bool Flush();
    virtual bool ReadBinary(const char* name, std::vector<std::uint8_t>& bytes);
    virtual void GetKeyClass(std::string& keyClass) const;
    virtual void GetMachineName(std::string& name) const;
    virtual bool ReadDword(const char* name, std::uint32_t& value);
    virtual std::int32_t GetErrorCode() const;
    virtual void GetKeyName(std::string& name) const;
    virtual std::uint32_t GetSubkeyCount() const;
    virtual std::uint32_t GetValueCount() const;
    virtual void GetRootName(std::string& name) const;
    virtual bool GetKeySecurity(std::uint32_t information, void* descriptor, std::uint32_t* size);
    // One value of the open key (the empty name: its default value), whatever its type, into a
    // zeroed buffer of 2048 bytes: the text receives the data up to its first zero byte. On
    // failure (null name, no open key, no such value, data longer than the buffer) the text is
    // emptied.
    virtual bool ReadString(const char* name, std::string& text);
    // The texts of a multi-string value up to the first empty one.
    virtual bool ReadMultiString(const char* name, std::vector<std::string>& list);
    // Null name: 87, and the out value is left as it was.
    virtual bool Read(const char* name, std::vector<std::string>& list);
    virtual bool Read(const char* name, std::string& text);
    virtual bool Read(const char* name, std::uint32_t& value);
    virtual bool Read(const char* name, std::vector<std::uint8_t>& bytes);
    virtual bool LoadHive(const char* subkey, const char* file);
    virtual bool NotifyChange(void* event, std::uint32_t filter, bool watchSubtree,
                              bool asynchronous);
    // Closes the key opened before, then opens `path` below the root (null or empty: the root
    // itself), and reads its information (a failure there only sets the error code).
    virtual bool OpenKey(const char* path, std::uint32_t access);
    // Counts and longest lengths of the open key's subkeys and values.
    virtual bool QueryInfo();
    // The value's bytes as the registry functions give them (a text with its zero, a double
    // word little-endian, a multi-string's texts each with its zero and one more). `size` holds
    // the buffer's size and receives the data's; a null buffer asks for the size only; a
    // buffer too small gives 234. `type` receives the value's type.
    virtual bool QueryValue(const char* name, std::uint32_t* type, std::uint8_t* data,
                            std::uint32_t* size);
    virtual bool ReplaceHive(const char* subkey, const char* newFile, const char* oldFile);
    // The open key's values and subkeys become those of a file SaveKey wrote (of this key or
    // any other).
    virtual bool RestoreKey(const char* file, std::uint32_t flags);
    // Writes the open key and all below it to the file as REGEDIT4 text.
    virtual bool SaveKey(const char* file, const void* security);
    virtual bool WriteBinary(const char* name, const std::vector<std::uint8_t>& bytes);
    virtual bool WriteDword(const char* name, std::uint32_t value);
    virtual bool SetKeySecurity(std::uint32_t information, const void* descriptor);
    virtual bool WriteString(const char* name, const std::string& text);
    // Each text with a zero byte after it, then one more zero: an empty list is one zero byte.
    virtual bool WriteMultiString(const char* name, const std::vector<std::string>& list);
    // Writes the bytes as a value of the type (REG_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ; the
    // store keeps no others: 50).
    virtual bool SetValue(const char* name, std::uint32_t type, const std::uint8_t* data,
                          std::uint32_t size);
    virtual bool Write(const char* name, const std::string& text);
    virtual bool Write(const char* name, const std::vector<std::string>& list);
    virtual bool Write(const char* name, std::uint32_t value);
    virtual bool Write(const char* name, const std::vector<std::uint8_t>& bytes);
    virtual bool UnloadHive(const char* subkey);

    std::uint32_t GetLongestSubkeyName() const { return m_longestSubkeyName; }
    std::uint32_t GetLongestValueName() const { return m_longestValueName; }
    std::uint32_t GetLongestValueData() const { return m_longestValueData; }
    FileTime GetLastWriteTime() const { return m_lastWriteTime; }

protected:
    // The store path of the open key (or, without one, of the root) and of a path below it.
    std::string StorePath(std::string_view below) const;
    bool Fail(std::int32_t code);
    bool Succeed();

private:
    void ClearState();
    // Runs a store call, turning an exception inside it into 1064.
    template <class F>
    bool Guarded(F&& call);
    bool Typed(const char* name, std::uint32_t type, std::vector<std::uint8_t>& bytes);
    bool ReadSized(const char* name, std::uint32_t type, std::vector<std::uint8_t>& bytes);

    std::optional<platform::RegistryKey> m_currentKey;
    bool m_connected = false;
    std::int32_t m_errorCode = 0;
    std::string m_keyClass;
    std::string m_machineName;
    std::string m_keyName;
    std::string m_rootName;
    std::uint32_t m_subkeyCount = 0, m_valueCount = 0, m_longestSubkeyName = 0,
                  m_longestClassName = 0, m_longestValueName = 0, m_longestValueData = 0,
                  m_securityDescriptorSize = 0;
    FileTime m_lastWriteTime;

    std::shared_ptr<platform::RegistryStore> m_store;
    platform::Hive m_hive = platform::Hive::LocalMachine;
    std::string m_prefix; // the path of the root inside its hive ("Software\Classes")
};

} // namespace pinhole
