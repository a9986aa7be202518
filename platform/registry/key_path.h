// Key paths and names of the registry: validation, splitting and the case folding that makes
// key and value names case-insensitive.
#pragma once

#include <platform/base/result.h>
#include <platform/registry/registry_types.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform::internal {

// Upper-case form of a name used to compare names. Folds ASCII letters and the letters that
// Windows-1252 can hold (à/À, é/É, š/Š, œ/Œ, ž/Ž, ÿ/Ÿ, ...), since every name must be
// storable in that code page; other characters are kept as they are.
std::string foldName(std::string_view utf8);

// True when the UTF-8 text can be written to the registry's Windows-1252 files and read back
// unchanged.
bool fitsCodePage(std::string_view utf8);

// Splits "Software\Maker\Program" into its components. An empty path is the root itself; one
// trailing "\" is accepted ("Software\Maker\"), as callers often build paths that way. Refused:
// empty components ("a\\b", "\a"), "." and "..", control characters, components longer than
// 255 characters and characters outside the files' code page.
Expected<std::vector<std::string>> splitKeyPath(std::string_view path);

// Joins components with "\".
std::string joinKeyPath(const std::vector<std::string>& components);

// Checks a value name: any text of the code page without control characters ("" is the
// key's default value).
Status checkValueName(std::string_view name);

// Checks the text of a REG_SZ value named `name`: storable in the files' code page, without a
// 0 character.
Status checkValueText(std::string_view name, std::string_view text);

// Checks the strings of a REG_MULTI_SZ value named `name`: UTF-8, none empty or holding a 0,
// which would end the list early when read back.
Status checkMultiStringValue(std::string_view name, const std::vector<std::string>& strings);

// Checks that `type` is one the store keeps as bytes (REG_BINARY, REG_EXPAND_SZ, REG_NONE and
// codes without a form of their own): the typed setters hold REG_SZ, REG_DWORD and REG_MULTI_SZ.
Status checkBytesType(std::string_view name, RegistryValueType type);

} // namespace platform::internal
