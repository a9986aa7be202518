// The filter program's workbook reader on a file of any bytes: the measure of the compound file,
// then FreeXL behind it. Whatever the bytes, opening refuses with a message or gives the sheets,
// every cell of the rows and columns the workbook forms read is a bounded text or a refusal naming
// its cell, and a sheet beyond the last is refused.
#include "fuzz_check.h"

#include <tools/filter/workbook.h>
#include <tools/filter/workbook_extent.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& InputPath() {
    static const std::filesystem::path path = [] {
        char pattern[] = "/tmp/fuzz-workbook-XXXXXX";
        const int fd = ::mkstemp(pattern);
        if (fd >= 0)
            ::close(fd);
        return std::filesystem::path(pattern);
    }();
    return path;
}

} // namespace

// FreeXL keeps a block of some damaged workbooks it opened and closed; that is its own, the
// reader's memory is still checked.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfreexl.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)filterdb::MeasureWorkbook({data, size});
    std::FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (f == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    auto workbook = filterdb::Workbook::Open(InputPath());
    if (!workbook) {
        FUZZ_CHECK(!workbook.error().message.empty(), "a refusal without a message");
        FUZZ_CHECK(workbook.error().code == filterdb::kErrWorkbookUnreadable ||
                       workbook.error().code == filterdb::kErrWorkbookNotFound,
                   workbook.error().message);
        return 0;
    }
    const int sheets = workbook->SheetCount();
    for (int sheet = 1; sheet <= sheets && sheet <= 4; ++sheet) {
        for (int row = 1; row <= 19; ++row) {
            for (int column = 1; column <= 13; ++column) {
                auto text = workbook->CellText(sheet, row, column);
                if (text)
                    FUZZ_CHECK(text->size() <= 4 * filterdb::Workbook::kMaxCellCharacters,
                               kyrfuzz::escaped(*text));
                else
                    FUZZ_CHECK(text.error().message.find(filterdb::CellName(row, column)) !=
                                       std::string::npos ||
                                   text.error().message.find("Sheet") == 0,
                               text.error().message);
            }
        }
    }
    FUZZ_CHECK(!workbook->CellText(sheets + 1, 1, 1), "a sheet beyond the last");
    workbook->Release();
    FUZZ_CHECK(workbook->SheetCount() == 0, "sheets after the release");
    return 0;
}
