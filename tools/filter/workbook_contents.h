// The contents of an .xls workbook as FreeXL reads them, taken in a child process of their own:
// FreeXL has memory faults on some damaged files, and a workbook is outside input, so it never
// runs in the program's process. The child sends back, through a pipe, the sheets' names and
// sizes and every cell that is not empty; it is ended when it takes longer than 10 s or its answer
// grows beyond 256 MiB, and its crash is a workbook that cannot be read.
//
// The answer (native byte order, the child being a fork of the reader):
//   u8 'W', i32 status (0, or FreeXL's error; 1: protected by a password)
//   u32 sheets; per sheet: u32 name bytes, the name (UTF-8), u32 rows, u16 columns, u32 cells
//   per cell: u32 row, u16 column (from 0), u8 kind, then by kind: integer i32; number f64;
//   text u32 bytes and the text (UTF-8); long text u32 characters; date and other: nothing.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace filterdb {

struct WorkbookCell {
    enum class Kind : std::uint8_t { Integer = 1, Number, Text, LongText, Date, Other };
    Kind kind = Kind::Other;
    std::int32_t integer = 0;
    double number = 0;
    std::string text;
    std::uint32_t characters = 0; // of a long text
};

struct WorkbookSheet {
    std::string name;
    std::uint32_t rows = 0;
    std::uint16_t columns = 0;
    std::unordered_map<std::uint64_t, WorkbookCell> cells; // by row << 16 | column, from 0
};

struct WorkbookContents {
    std::vector<WorkbookSheet> sheets;
};

// Texts longer than this many characters come back as their length only.
inline constexpr std::uint32_t kLongTextCharacters = 255;

// The contents, or an error (code 1) saying why they cannot be had: FreeXL's refusal, a crash
// of the child, its time or answer beyond their bounds.
platform::Expected<WorkbookContents> ReadWorkbookContents(const std::filesystem::path& path);

} // namespace filterdb
