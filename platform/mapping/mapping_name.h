// Mapping names and the file names that back them: normalising a Windows-style name and
// encoding it into one safe, reversible file-name component.
#pragma once

#include <platform/base/result.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The name as every process compares it: each "\" becomes "/" and leading drive letters with
// their colons are dropped, so "C:\Temp\~KYR0001.tmp" and "/Temp/~KYR0001.tmp" name one
// mapping. Letter case is kept: two names that differ only in case are two mappings.
// Normalising a normalised name gives it back unchanged.
std::string normaliseMappingName(std::string_view name);

// One file-name component for the normalised name: every byte outside [A-Za-z0-9._-] (so
// every "/" and "%") becomes "%XX". The result never holds a separator, and the suffix the
// caller appends keeps it from being "." or "..", so it cannot leave the mapping folder.
// Fails for an empty name and for one too long to be a file name.
Expected<std::string> mappingFileStem(std::string_view name);

// The normalised mapping name back from a stem; nullopt when the stem is not one that
// mappingFileStem() produces (too long, a spelling it never writes, or a name that is not
// normalised).
std::optional<std::string> mappingNameFromStem(std::string_view stem);

} // namespace platform
