// An .xls workbook read with FreeXL, as the filter program's workbook forms read it: opened by
// path, its sheet names in order, the text of a cell by sheet, row and column (all counted from
// 1), released when done. A workbook is outside input: a file over 64 MiB, one that is no
// workbook or is cut, and one whose sheets would reserve more than 4 million cells are refused
// before FreeXL reads it, each with a message saying why; FreeXL reads it in a process of its
// own (workbook_contents.h), whose failure is a refusal too. A cell that cannot be shown as text
// (a date, a number that is not finite, a text of more than 255 characters) is refused when it is
// read, naming the cell.
//
// Cell text: a text cell as stored (UTF-8); a whole number in decimal ("505", "-3"); any other
// number with up to 15 significant digits in the C locale ("0.5", "1e+20"); an empty cell, or
// one outside the sheet, "".
//
// Errors carry the numbers the forms test: 432 when the file is missing or cannot be opened
// (the quiet case), 1004 for a file that cannot be read as a workbook and for a refused cell,
// 9 for a sheet beyond the workbook's. User-interface thread only.
#pragma once

#include <tools/filter/workbook_contents.h>

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace filterdb {

inline constexpr int kErrWorkbookNotFound = 432;
inline constexpr int kErrWorkbookUnreadable = 1004;

class Workbook {
public:
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;
    static constexpr std::uint64_t kMaxCells = 4'000'000;
    static constexpr std::size_t kMaxCellCharacters = 255;

    static platform::Expected<Workbook> Open(const std::filesystem::path& path);

    const std::vector<std::string>& SheetNames() const { return m_names; }
    int SheetCount() const { return static_cast<int>(m_names.size()); }
    platform::Expected<std::string> CellText(int sheet, int row, int column) const;
    // Lets go of what was read; the workbook has no sheets afterwards.
    void Release();

private:
    Workbook() = default;

    WorkbookContents m_contents;
    std::vector<std::string> m_names;
};

// "B6": a cell's column letters and row number.
std::string CellName(int row, int column);

} // namespace filterdb
