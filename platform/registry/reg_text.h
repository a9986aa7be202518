// Reader and writer of the REGEDIT4 text format, used both for the files that hold each root
// and for export and import, so that both are the same code.
//
// Layout (lines end in CR LF when written; LF alone is read too; the file is Windows-1252,
// the functions here work on its UTF-8 form):
//   REGEDIT4                              first non-blank line
//   [HKEY_CURRENT_USER\Software\Maker]    a key (created with its parents on import)
//   [-HKEY_CURRENT_USER\Software\Old]     a key deleted with everything below it
//   "Name"="text with \\ and \""          REG_SZ; only \\ and \" are escapes
//   @="text"                              the key's default value (name "")
//   "Count"=dword:0000001e                REG_DWORD, hexadecimal
//   "Data"=hex:01,02,ff                   REG_BINARY
//   "List"=hex(7):61,00,00,00,00,00       REG_MULTI_SZ: UTF-16LE strings, each ending in a 0
//                                         character, the list ending in one more 0 character
//   "Raw"=hex(N):...                      any other type N as raw bytes; hex(1) is REG_SZ as
//                                         Windows-1252 bytes ending in 0 (written for texts
//                                         holding line breaks), hex(4) a little-endian DWORD
//   "Name"=-                              the value deleted
//   ; comment
// A line ending in "\" continues on the next (written for long hex lists, indented two blanks).
#pragma once

#include <platform/base/result.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::internal {

struct RegOperation {
    enum class Kind { CreateKey, DeleteKey, SetValue, DeleteValue };
    Kind kind = Kind::CreateKey;
    Hive hive = Hive::CurrentUser;
    std::vector<std::string> key;
    RegValue value; // SetValue: the value; DeleteValue: only its name
    int line = 0;
};

// Operations of one root in the order a .reg text gives them: an operation on a value follows
// the section of its key (a CreateKey of the same spelling), so that writeOperations and
// parseRegText carry them unchanged and applying the list or its text gives one result.
class RegChanges {
public:
    explicit RegChanges(Hive hive) : m_hive(hive) {}

    Hive hive() const { return m_hive; }
    void createKey(const std::vector<std::string>& key);
    void deleteKey(const std::vector<std::string>& key);
    void setValue(const std::vector<std::string>& key, RegValue value);
    void deleteValue(const std::vector<std::string>& key, std::string_view name);
    // An operation read from a .reg text; one of another root is left out.
    void add(RegOperation op);

    bool empty() const { return m_operations.empty(); }
    const std::vector<RegOperation>& operations() const { return m_operations; }

private:
    void openSection(const std::vector<std::string>& key);

    Hive m_hive;
    std::vector<RegOperation> m_operations;
    bool m_inSection = false; // the last operation opened or continued a section
};

// Parses the UTF-8 form of a .reg text. Errors name `source`, the line and what was wrong.
Expected<std::vector<RegOperation>> parseRegText(std::string_view text, std::string_view source);

// Applies the operations of one root to a tree, in order.
void applyOperations(RegTree& tree, Hive hive, const std::vector<RegOperation>& operations);

// The UTF-8 text of a key and everything below it, header included. The root's own section is
// written only when the root holds values.
std::string writeRegText(Hive hive, const RegTree& tree, const std::vector<std::string>& key);

// The UTF-8 text of the changes, header included.
std::string writeOperations(const RegChanges& changes);

// The value of a hex(N) list's bytes: REG_SZ the text of its Windows-1252 bytes (one 0 after
// them dropped), REG_DWORD 4 little-endian bytes, REG_MULTI_SZ UTF-16LE strings; every other type
// keeps the bytes. The error says what the bytes lack.
Expected<RegValue> valueOfHexBytes(RegistryValueType type, std::vector<std::uint8_t> bytes);

// REG_MULTI_SZ bytes as stored in hex(7).
std::vector<std::uint8_t> encodeMultiString(const std::vector<std::string>& strings);
Expected<std::vector<std::string>> decodeMultiString(const std::vector<std::uint8_t>& bytes);

} // namespace platform::internal
