// Fuzz entry for palette files: any bytes parse without reading past them or are refused; the
// bytes the layout names are never more than the file; what parses writes back into bytes that
// parse to the same name and tables.
#include <data-server/panels/dialogs/palette_file.h>

#include <platform/base/codepage.h>

#include "../../../../fuzz/fuzz_check.h"

#include <cstdint>
#include <string>

namespace ostra::fuzz {

int PaletteFileOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<std::size_t> needed = PaletteBytesNeeded(bytes, size);
    const std::optional<PaletteContents> contents = ParsePaletteFile(bytes);
    if (!needed) {
        FUZZ_CHECK(!contents, "a file too short for its layout was read");
        return 0;
    }
    FUZZ_CHECK(*needed <= size, std::to_string(*needed) + " of " + std::to_string(size) + " bytes");
    if (!contents)
        return 0;
    // The reader sees only the bytes the layout names: the rest changes nothing.
    const std::optional<PaletteContents> cut = ParsePaletteFile(bytes.first(*needed));
    FUZZ_CHECK(cut && cut->name == contents->name && cut->tables12 == contents->tables12 &&
                   cut->tables8 == contents->tables8,
               "the bytes after the layout changed what was read");
    if (contents->bare)
        return 0;
    // A name that was read can be written again whole (the writer refuses what it would change).
    FUZZ_CHECK(platform::utf8ToCp1252(platform::cp1252ToUtf8(contents->name)) == contents->name,
               kyrfuzz::escaped(contents->name));
    for (const auto& table : contents->tables12)
        for (const std::uint16_t entry : table)
            FUZZ_CHECK(entry <= 4095, std::to_string(entry));
    const std::vector<std::uint8_t> again = FormatPaletteFile(
        contents->name,
        {contents->tables12[0].data(), contents->tables12[1].data(), contents->tables12[2].data()});
    const std::optional<PaletteContents> reread = ParsePaletteFile(again);
    FUZZ_CHECK(reread && !reread->bare, "a written palette did not read back");
    FUZZ_CHECK(reread->name == contents->name,
               kyrfuzz::escaped(contents->name) + " became " + kyrfuzz::escaped(reread->name));
    FUZZ_CHECK(reread->tables12 == contents->tables12, "the tables changed on the way back");
    return 0;
}

} // namespace ostra::fuzz

#ifndef KYR_FUZZ_REPLAY
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return ostra::fuzz::PaletteFileOneInput(data, size);
}
#endif
