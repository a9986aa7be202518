// The data server's string table: message formats and texts addressed by number.
#include <data-server/core/string_table.h>

#include <algorithm>

namespace ostra {

namespace {

constexpr StringTableEntry kEntries[] = {
#define OSTRA_STRING(name, id, text) {id, #name, text},
#include <data-server/core/string_table.def>
#undef OSTRA_STRING
};

constexpr bool sortedById() {
    for (std::size_t i = 1; i < std::size(kEntries); ++i)
        if (kEntries[i - 1].id >= kEntries[i].id)
            return false;
    return true;
}
static_assert(sortedById(), "string_table.def must be sorted by id without repeats");

} // namespace

const char* FindResourceText(std::uint32_t id) {
    const auto* end = std::end(kEntries);
    const auto* it =
        std::lower_bound(std::begin(kEntries), end, id,
                         [](const StringTableEntry& e, std::uint32_t v) { return e.id < v; });
    return it != end && it->id == id ? it->text : nullptr;
}

std::span<const StringTableEntry> StringTableEntries() {
    return kEntries;
}

} // namespace ostra
