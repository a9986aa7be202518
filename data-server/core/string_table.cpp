// The data server's string table: message formats and texts addressed by number.
#include <data-server/core/string_table.h>

#include <data-server/core/text_rows.h>

namespace ostra {

namespace {

constexpr StringTableEntry kEntries[] = {
#define OSTRA_STRING(name, id, text) {id, #name, text},
#include <data-server/core/string_table.def>
#undef OSTRA_STRING
};

static_assert(RowsSortedById<StringTableEntry>(kEntries),
              "string_table.def must be sorted by id without repeats");

} // namespace

const char* FindResourceText(std::uint32_t id) {
    return FindRowText<StringTableEntry>(kEntries, id);
}

std::span<const StringTableEntry> StringTableEntries() {
    return kEntries;
}

} // namespace ostra
