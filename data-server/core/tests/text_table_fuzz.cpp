// Fuzz entry for the text table reader: any text is read, split into single-line cells and
// written again.
#include "text_table_fuzz.h"

#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>

#include <string_view>

namespace ostra::fuzzing {

void ReadTextTableInput(const std::uint8_t* data, std::size_t size) {
    CSafeString text;
    if (!text.Assign(std::string_view(reinterpret_cast<const char*>(data), size)))
        return;
    CTextTable table;
    if (!table.FromText(text))
        return;
    CSafeString written;
    (void)table.ToText(written);
    (void)table.SplitMultiLineCells();
    (void)table.ToText(written);
}

} // namespace ostra::fuzzing

#ifdef KYR_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::fuzzing::ReadTextTableInput(data, size);
    return 0;
}
#endif
