// The REGEDIT4 text that CRegistry::ExportKey writes: a key with its values and everything below
// it, as the registry store holds them, in a form its import reads back without loss.
//
//   REGEDIT4                                  header, then an empty line, the comment
//                                             " // *** Exported with Resquire ***" and an
//                                             empty line
//                                             an empty line before each key header
//   [HKEY_LOCAL_MACHINE\Software\Example]     the key, then its subkeys depth first in the
//                                             store's order; the root itself has no header
//   "Path"="C:\\Data"                         REG_SZ: "\" and '"' written after a "\"
//   @="text"                                  the default value
//   "Count"=dword:0000002a                    REG_DWORD, 8 lower-case hexadecimal digits
//   "Data"=hex:01,02,ff                       REG_BINARY, wrapped after a comma past column 77
//                                             with "\", a line end and two blanks
//   "Text"=hex(1):41,0d,0a,42,00              REG_SZ holding a line break: its bytes and a 0
//   "Path"=hex(2):25,50,25,00                 REG_EXPAND_SZ: its bytes
//   "List"=hex(7):61,00,00,00,00,00           REG_MULTI_SZ: UTF-16LE strings, each ending in
//                                             a 0, and one more 0
//   "Raw"=hex(b):...                          any other type by its number
// Value names are written between quotes with "\" and '"' after a "\". Lines end in CR LF; the
// text is Windows-1252 (these functions work on its UTF-8 form). Nothing is left out: long
// names and long data are written whole.
#pragma once

#include <platform/registry/reg_tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace resquire {

// The whole export of the key `key` of `tree` (components in the tree, {} its root), whose
// header names it `rootName` followed by `keyPath` (the key's path below that root as the
// export names it; empty for the root itself, whose values then follow the file header).
std::string writeExportText(const platform::internal::RegTree& tree,
                            const std::vector<std::string>& key, std::string_view rootName,
                            std::string_view keyPath);

// One value's line without its line end.
std::string exportValueLine(const platform::internal::RegValue& value);

} // namespace resquire
