// Reading and writing the program's settings below the maker key of the registry.
#pragma once

#include <platform/registry/registry.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace mavik {

// Every operation opens (or creates) the key "<maker key>\<subKey>" under the chosen root, does
// its work and closes it again; nothing stays open between calls. Failures are quiet: reads
// give "" or 0 and writes do nothing, and the caller decides what a missing value means
// (usually: ValueExists, else write the default).
class CRegistryAccess {
public:
    enum class Access { Read, Full };

    explicit CRegistryAccess(platform::Hive root = platform::Hive::CurrentUser,
                             Access access = Access::Full)
        : m_root(root), m_access(access) {}

    // The maker key followed by a backslash.
    static std::string GetBaseKey();

    // True when the key exists and has a value of that name, compared without regard to case.
    bool ValueExists(std::string_view subKey, std::string_view valueName) const;

    // The text of a REG_SZ value; "" when it is missing or of another type.
    std::string ReadString(std::string_view subKey, std::string_view valueName) const;
    // Stores REG_SZ; an empty text deletes the value instead.
    void WriteString(std::string_view subKey, std::string_view valueName,
                     std::string_view text) const;

    // A REG_DWORD value; 0 when it is missing or of another type.
    std::int32_t ReadDword(std::string_view subKey, std::string_view valueName) const;
    void WriteDword(std::string_view subKey, std::string_view valueName, std::int32_t value) const;

    // A double kept as REG_SZ text in exponent form ("5.000000e-02"); 0.0 when the value is
    // missing, of another type or does not start with a number.
    double ReadDouble(std::string_view subKey, std::string_view valueName) const;
    void WriteDouble(std::string_view subKey, std::string_view valueName, double value) const;

private:
    // Reading creates a missing key, as writing does, when the access allows it.
    platform::Expected<platform::RegistryKey> openKey(std::string_view subKey) const;

    platform::Hive m_root;
    Access m_access;
};

} // namespace mavik
