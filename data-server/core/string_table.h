// The data server's string table: message formats and texts addressed by number.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <span>

namespace ostra {

// Numbers of the texts, by name (StringId::kLowOnMemory is 0x7005).
namespace StringId {
#define OSTRA_STRING(name, id, text) inline constexpr std::uint32_t name = id;
#include <data-server/core/string_table.def>
#undef OSTRA_STRING
} // namespace StringId

struct StringTableEntry {
    std::uint32_t id;
    const char* name;
    const char* text;
};

// The text of an entry, or nullptr when the table has no text with that id.
OSTRA_EXPORT const char* FindResourceText(std::uint32_t id);

// Every entry, sorted by id.
OSTRA_EXPORT std::span<const StringTableEntry> StringTableEntries();

} // namespace ostra
