// xReg: the pinhole adjustment's access to the registry store, in the manner of the Windows
// registry functions: connect to a root key, open one sub-key, read its values, close. No
// operation shows anything; a failure is a false result and the error code of the operation
// (the Windows numbers: 2 no such key or value, 6 not connected, 87 a missing argument, 234 data
// longer than the buffer).
//
// Usage:
//   xReg reg;
//   std::string id;
//   if (reg.Connect(RootKey::ClassesRoot) && reg.OpenKey("Mavik.Document\\CLSID", KEY_ALL_ACCESS)
//       && reg.ReadString("", id)) ...
//
// The classes root is the store's HKEY_LOCAL_MACHINE "Software\Classes", where the servers'
// registrations are kept; the current user and the local machine are the store's two roots. The
// store has no other root, and no other machine's registry is reached.
//
// States: unconnected --Connect--> connected --OpenKey--> key open --Close--> unconnected.
// Invariants: 1. a key is open only while connected; 2. the error code is that of the last
// operation that set one (0 after construction and after a successful Connect or Close).
#pragma once

#include <platform/registry/registry.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// Access masks of OpenKey. The store keeps no access rights: a key opens for every mask.
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

namespace reg_error {
inline constexpr std::int32_t kFileNotFound = 2;
inline constexpr std::int32_t kInvalidHandle = 6;
inline constexpr std::int32_t kBadNetPath = 53;
inline constexpr std::int32_t kInvalidParameter = 87;
inline constexpr std::int32_t kMoreData = 234;
} // namespace reg_error

// The buffer ReadString reads into: at most 2047 characters and the terminating zero.
inline constexpr std::size_t kReadStringBufferBytes = 2048;

class xReg {
public:
    xReg();
    ~xReg();
    xReg(const xReg&) = delete;
    xReg& operator=(const xReg&) = delete;

    // For the classes root and the current user a machine name fails with error 6; the local
    // machine is reached with no name or this machine's own name.
    bool Connect(RootKey root, const char* machine = nullptr);
    // Closes the key opened before, then opens `path` below the root (null or empty: the root
    // itself). Fails without a connection.
    bool OpenKey(const char* path, std::uint32_t access);
    // One value of the open key (the empty name: its default value), whatever its type, into a
    // zeroed buffer of 2048 bytes: the text receives the data up to its first zero byte. On
    // failure (null name, no open key, no such value, data longer than the buffer) the text is
    // emptied.
    bool ReadString(const char* name, std::string& text);
    // Closes the open key, then the connection.
    bool Close();

    std::int32_t GetErrorCode() const { return m_errorCode; }
    void GetKeyName(std::string& name) const { name = m_keyName; }
    void GetRootName(std::string& name) const { name = m_rootName; }
    void GetMachineName(std::string& name) const { name = m_machineName; }

private:
    void ClearState();
    bool Fail(std::int32_t code);

    bool m_connected = false;
    platform::Hive m_hive = platform::Hive::LocalMachine;
    std::string m_prefix; // the path of the root inside its hive ("Software\Classes\")
    std::optional<platform::RegistryKey> m_currentKey;
    std::int32_t m_errorCode = 0;
    std::string m_machineName;
    std::string m_keyName;
    std::string m_rootName;
};

} // namespace pinhole
