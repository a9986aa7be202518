// The contents of an .xls workbook as FreeXL reads them, taken in a process of their own: FreeXL
// has memory faults on some damaged files, and a workbook is outside input, so it never runs in the
// program's process. The reader process is forked at the first workbook and serves the next ones
// over a socket, one path in, one answer out: the sheets' names and sizes and every cell that is
// not empty. A reader whose answer is a refusal, that crashed, took longer than 10 s or whose
// answer grew beyond 256 MiB is ended; its crash is a workbook that cannot be read, and the next
// workbook starts a fresh reader.
//
// A request: u32 path bytes, the path. An answer (native byte order, the reader being a fork of
// the program): u64 bytes that follow, then
//   u8 'W', i32 status (0, or FreeXL's error; 1: protected by a password; 2: too many cells)
//   u32 sheets; per sheet: u32 name bytes, the name (UTF-8), u32 rows, u16 columns, u32 cells
//   per cell: u32 row, u16 column (from 0), u8 kind, then by kind: integer i32; number f64;
//   text u32 bytes and the text (UTF-8); long text u32 characters; date and other: nothing.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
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
    // The cells that are not empty by key (row << 16 | column, from 0), ascending (the reader
    // walks row by row), each with the offset of its kind in the contents' answer.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> cells;

    static std::uint64_t Key(std::uint32_t row, std::uint16_t column) {
        return static_cast<std::uint64_t>(row) << 16 | column;
    }
};

struct WorkbookContents {
    std::vector<WorkbookSheet> sheets;
    std::string answer; // the reader's, every cell of it checked

    // The cell of the sheet (from 0) at the key; none when it is empty.
    std::optional<WorkbookCell> Find(std::size_t sheet, std::uint64_t key) const;
};

// Texts longer than this many characters come back as their length only.
inline constexpr std::uint32_t kLongTextCharacters = 255;

// The contents, or an error (code 1) saying why they cannot be had: FreeXL's refusal, a crash
// of the child, its time or answer beyond their bounds.
platform::Expected<WorkbookContents> ReadWorkbookContents(const std::filesystem::path& path);

// The reader process serving now, -1 when none is (before the first workbook, after a refusal).
pid_t WorkbookReaderPid();

} // namespace filterdb
