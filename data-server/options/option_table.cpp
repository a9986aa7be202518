// The program options' descriptors, built from options.def.
#include <data-server/options/option_table.h>

#include <array>
#include <cassert>

namespace ostra {

namespace {

// Each row of the included list becomes one descriptor, filled by position, so the order of values
// in these macros must follow the fields of OptionSpec. Flags get the range 0 to 1; text rows
// leave the numbers at 0.
constexpr OptionSpec kOptions[] = {
#define OSTRA_FLAG(id, section, key, def)                                                          \
    {OptionId::id, section, key, OptionKind::Flag, def, 0, 1, 0, TextDefault::Literal, ""},
#define OSTRA_LONG(id, section, key, def, lo, hi)                                                  \
    {OptionId::id, section, key, OptionKind::Long, def, lo, hi, 0, TextDefault::Literal, ""},
#define OSTRA_DOUBLE(id, section, key, def, lo, hi, decimals)                                      \
    {OptionId::id, section, key,      OptionKind::Double,   def,                                   \
     lo,           hi,      decimals, TextDefault::Literal, ""},
#define OSTRA_TEXT(id, section, key, kind, literal)                                                \
    {OptionId::id, section, key, OptionKind::Text, 0, 0, 0, 0, TextDefault::kind, literal},
#include <data-server/options/options.def>
#undef OSTRA_FLAG
#undef OSTRA_LONG
#undef OSTRA_DOUBLE
#undef OSTRA_TEXT
};

// Stops the build when a row is added to the list or the enumeration but not to the other.
static_assert(std::size(kOptions) == kOptionCount, "MarkerSize must stay the last option");

// If rows 3 and 4 were swapped, position 3 would hold id 4 and the result would be false.
constexpr bool IdsFollowTableOrder() {
    for (std::size_t i = 0; i < std::size(kOptions); ++i) {
        if (static_cast<std::size_t>(kOptions[i].id) != i)
            return false;
    }
    return true;
}
// SpecOf depends on this: it uses the id as an index and does not search.
static_assert(IdsFollowTableOrder());

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const OptionSpec> OptionTable() {
    return kOptions;
}

const OptionSpec& SpecOf(OptionId id) {
    const auto index = static_cast<std::size_t>(id);
    // The id must be one of the table's options; this is checked only in builds with asserts
    // enabled.
    assert(index < std::size(kOptions) && "option id out of the table");
    return kOptions[index];
}

} // namespace ostra
