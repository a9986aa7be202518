// Fuzz entry for database filter files: any bytes parse without reading past them, and what
// parses writes back into bytes that parse to the same name and conditions.
#include <data-server/core/text_table.h>
#include <data-server/database/filter_file.h>
#include <data-server/database/record_filter.h>

#include "../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>

namespace ostra::fuzz {

namespace {
std::string Flat(const CTextTable& table) {
    std::string text;
    for (std::int32_t c = 0; c < table.GetColumnCount(); ++c)
        for (std::int32_t r = 0; r < RecordFilterRow::kCount; ++r) {
            const char* cell = table.GetCell(r, c);
            text += cell ? cell : "<none>";
            text += '\x1f';
        }
    return text;
}
} // namespace

int FilterFileOneInput(const std::uint8_t* data, std::size_t size) {
    std::string name;
    const auto table =
        ParseFilterFile(std::string_view(reinterpret_cast<const char*>(data), size), name);
    if (!table)
        return 0;
    FUZZ_CHECK(table->GetColumnCount() >= 1 && table->GetColumnCount() <= kMostFilterConditions,
               std::to_string(table->GetColumnCount()) + " conditions");
    // Whatever was read builds a statement or is refused; it never throws.
    RecordFilterStatement statement;
    (void)BuildRecordFilterStatement(statement, table.get());
    std::string again;
    const auto reread = ParseFilterFile(FilterFileBytes(name.c_str(), *table), again);
    FUZZ_CHECK(reread, "written conditions did not read back");
    FUZZ_CHECK(again == name, kyrfuzz::escaped(name) + " became " + kyrfuzz::escaped(again));
    FUZZ_CHECK(Flat(*reread) == Flat(*table), "the conditions changed on the way back");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::FilterFileOneInput(data, size);
}
#endif
