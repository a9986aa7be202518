// Reading the REGEDIT4 text that CRegistry::ImportFile takes, whole and before anything is
// written: a file that is refused changes nothing.
//
// The first line must begin with "REGEDIT4" (exactly; "REGEDIT4 anything" is fine, an empty file
// holds nothing). Then lines are read by their first character:
//   [ROOT\path]           a key of one of the predefined roots, made where missing; the path
//                         runs from the first "\" to the last "]"
//   "name"=...            a value of the key named last; the name ends at its closing quote,
//                         "\\" and "\"" in it standing for "\" and '"'
//   @=...                 the key's default value
//   anything else         ignored (empty lines, the comment line)
// and a value's data by the character after its "=":
//   "text"                REG_SZ: the text up to the line's last quote, "\\" and "\"" read as
//                         "\" and '"'; no closing quote reads as an empty text
//   dword:0000002a        REG_DWORD: 1 to 8 hexadecimal digits
//   hex:01,02 hex(N):...  bytes, typed by N as the export writes them (hex(1) REG_SZ, hex(2)
//                         REG_EXPAND_SZ, hex(4) REG_DWORD, hex(7) REG_MULTI_SZ, hex: REG_BINARY);
//                         while a line of the list holds a "\" the next line continues it;
//                         blanks, commas and backslashes are dropped and each two digits are a
//                         byte (an odd last digit alone)
//   anything else         the line is ignored (a default value fails)
// Values before the first key line go to the key that is open when the import starts.
#pragma once

#include <platform/base/result.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_draft.h>
#include <tools/backup/registry_roots.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resquire {

constexpr std::size_t kImportFileLimit = 64 * 1024 * 1024;
constexpr std::size_t kImportLineLimit = 1024 * 1024;

struct ImportedKey {
    RootKey root = RootKey::CurrentUser;
    std::string path; // below the root, as the key line names it
    int line = 0;
    std::vector<platform::internal::RegValue> values;
    std::vector<int> valueLines;
};

struct ImportPlan {
    // Values before the first key line.
    ImportedKey leading;
    std::vector<ImportedKey> keys;
};

// Reads the file's bytes (Windows-1252). Failures name the line; their codes are
// registry_code's: 6 a root that is no predefined one or none kept here, 8 a line or a file past
// the limits above, 13 a line that cannot be read.
platform::Expected<ImportPlan> parseImportText(std::string_view bytes);

// The plan as one draft per root of the store (the drafts' roots being the hives' own roots).
// `openKey` is where values before the first key line go; without one they fail with 6. Names,
// paths and texts the store refuses fail with 87, naming the line.
struct ImportTarget {
    StoredRoot root;
    std::string path;
};
struct ImportDrafts {
    platform::RegistryDraft localMachine;
    platform::RegistryDraft currentUser;
    bool touchesLocalMachine = false;
    bool touchesCurrentUser = false;
};
platform::Expected<ImportDrafts> draftImport(const ImportPlan& plan,
                                             const std::optional<ImportTarget>& openKey);

} // namespace resquire
