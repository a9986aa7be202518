// The workbook read through FreeXL, measured first.
#include <tools/filter/workbook.h>

#include <tools/filter/workbook_extent.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace filterdb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNotFound = "File name or class name not found during Automation operation";

platform::Error NotFound(const fs::path& path) {
    return {kErrWorkbookNotFound, std::string(kNotFound) + ": '" + path.string() + "'"};
}

platform::Error Unreadable(const fs::path& path, const std::string& why) {
    return {kErrWorkbookUnreadable, "The workbook '" + path.string() + "' cannot be read: " + why};
}

// A number as the cell shows it: whole numbers in decimal, others with 15 significant digits.
std::string NumberText(double value) {
    // 64 characters hold the longest result of either branch: a sign and 16 digits for a whole
    // number, or a sign, 15 digits, a point and an exponent.
    std::array<char, 64> buffer{};
    // Below 2^53 the cast to a 64-bit integer is in range and exact. A larger whole number goes to
    // the general form, so 505.0 gives "505" but 1e16 gives "1e+16".
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0) {
        const auto whole = static_cast<std::int64_t>(value);
        const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole);
        return {buffer.data(), done.ptr};
    }
    // Rounding to 15 digits hides binary noise: the sum of 0.1 and 0.2 comes out as "0.3".
    const auto done = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 15);
    return {buffer.data(), done.ptr};
}

} // namespace

std::string CellName(int row, int column) {
    std::string letters;
    // Letters count from 1 with no zero digit, hence the c - 1 in both places. Column 28 gives 27
    // % 26 = 1, "B", then c = 1 gives "A", so "AB"; column 26 stops after "Z".
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters + std::to_string(row);
}

platform::Expected<Workbook> Workbook::Open(const fs::path& path) {
    std::error_code error;
    // With the error code passed, a missing path or one that cannot be queried yields false
    // instead of an exception; a directory is turned away here too.
    if (!fs::is_regular_file(path, error))
        return NotFound(path);
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return NotFound(path);
    // This must precede the allocation, which takes its length from the file.
    if (size > kMaxFileBytes)
        return Unreadable(path, "it holds " + std::to_string(size) + " bytes, more than " +
                                    std::to_string(kMaxFileBytes >> 20) + " MiB");
    const auto bytes =
        std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return NotFound(path);
    const std::size_t read = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    // Measures only the bytes that were read, which can be fewer than the size asked for earlier.
    auto extent = MeasureWorkbook({bytes.get(), read});
    if (!extent)
        return Unreadable(path, extent.error().message);
    if (extent->claimedCells > kMaxCells)
        return Unreadable(path, "its sheets claim " + std::to_string(extent->claimedCells) +
                                    " cells, more than " + std::to_string(kMaxCells));

    // The reader opens the path again by itself; the bytes above serve the measuring only.
    auto contents = ReadWorkbookContents(path);
    if (!contents)
        return Unreadable(path, contents.error().message);
    Workbook workbook;
    workbook.m_contents = std::move(*contents);
    // One name per sheet in the same order, so an index below SheetCount() is also valid in
    // m_contents.sheets.
    for (const WorkbookSheet& sheet : workbook.m_contents.sheets)
        workbook.m_names.push_back(sheet.name);
    return workbook;
}

void Workbook::Release() {
    // With the names gone SheetCount() is 0, and CellText answers error 9 for whatever sheet is
    // asked.
    m_contents = {};
    m_names.clear();
}

platform::Expected<std::string> Workbook::CellText(int sheet, int row, int column) const {
    if (sheet < 1 || sheet > SheetCount())
        return platform::Error{9, "Subscript out of range: the workbook has no sheet " +
                                      std::to_string(sheet)};
    const WorkbookSheet& read = m_contents.sheets[static_cast<std::size_t>(sheet - 1)];
    // The tests against 1 come first, so no negative number reaches the unsigned casts.
    if (row < 1 || column < 1 || static_cast<std::uint32_t>(row) > read.rows ||
        static_cast<std::uint32_t>(column) > read.columns)
        return std::string();
    // Stored keys count rows and columns from 0: B6, row 6 and column 2, is looked up as 5 and 1.
    const std::optional<WorkbookCell> found =
        m_contents.Find(static_cast<std::size_t>(sheet - 1),
                        WorkbookSheet::Key(static_cast<std::uint32_t>(row - 1),
                                           static_cast<std::uint16_t>(column - 1)));
    if (!found)
        return std::string();
    auto refused = [&](const std::string& why) {
        return platform::Error{kErrWorkbookUnreadable, "Cell " + CellName(row, column) +
                                                           " of sheet '" + read.name + "' " + why};
    };
    const WorkbookCell& cell = *found;
    switch (cell.kind) {
    case WorkbookCell::Kind::Integer:
        return std::to_string(cell.integer);
    case WorkbookCell::Kind::Number:
        // Tested before formatting, since NumberText would turn an infinity into the text "inf".
        if (!std::isfinite(cell.number))
            return refused("holds a number that is not finite");
        return NumberText(cell.number);
    case WorkbookCell::Kind::Text:
        return cell.text;
    case WorkbookCell::Kind::LongText:
        // For a long text the reader passes on just the character count, so there is no text to
        // shorten and show.
        return refused("holds " + std::to_string(cell.characters) + " characters, more than " +
                       std::to_string(kMaxCellCharacters));
    case WorkbookCell::Kind::Date:
        return refused("holds a date or a time, not a text or a number");
    case WorkbookCell::Kind::Other:
        break;
    }
    return refused("holds a value of an unknown kind");
}

} // namespace filterdb
