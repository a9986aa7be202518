// The printing texts' lookup.
#include <data-server/printing/print_texts.h>

#include <data-server/core/string_table.h>
#include <data-server/core/text_rows.h>

namespace ostra {
namespace {

struct PrintString {
    std::uint32_t id;
    const char* text;
};

constexpr PrintString kTexts[] = {
#define OSTRA_PRINT_STRING(name, id, text) {id, text},
#include <data-server/printing/print_strings.def>
#undef OSTRA_PRINT_STRING
};

// Checked while compiling, so a misplaced or repeated id stops the build.
static_assert(RowsSortedById<PrintString>(kTexts),
              "print_strings.def must be sorted by id without repeats");

} // namespace

const char* PrintText(std::int32_t id) {
    // Comes before the cast, which would turn -1 into 4294967295. It also covers 0, the mark of an
    // unused slot.
    if (id <= 0)
        return nullptr;
    const auto key = static_cast<std::uint32_t>(id);
    // An id in both tables gives this table's text.
    if (const char* text = FindRowText<PrintString>(kTexts, key))
        return text;
    return FindResourceText(key);
}

} // namespace ostra
