// CDocuTable: cells and headings in string arrays, saved through the property archive's text.
#include <data-server/printing/documentation/docu_table.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace ostra {

namespace {

// Keeps a report table as a grid of strings with one heading and one alignment per column, and
// moves it to and from archive text. Heading and Cell check the range and give null outside it,
// which the setters and getters turn into false. SetSize allocates the strings and keeps the
// counts in step with them; the loops that use Heading and Cell without a null check depend on
// that. Save and Load both run through ExchangeWithin, so one sequence of keys serves both
// directions.
bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The lines of a text, a CR LF or LF CR pair ending one line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsBreak(text[i])) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Only two different break characters form a pair: CR LF CR LF is two breaks, and so is LF
        // LF.
        const bool pair = i + 1 < text.size() && IsBreak(text[i + 1]) && text[i + 1] != text[i];
        i += pair ? 2 : 1;
        start = i;
    }
    // The rest after the last break is a line too, even when empty: an empty text has one line and
    // "a" with LF has two.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::int32_t CountTextLines(std::string_view text) {
    return static_cast<std::int32_t>(SplitLines(text).size());
}

// Pairs need no care here, since the empty stretch between CR and LF has length 0 and never wins:
// "ab", CR LF, "cde" gives 3.
std::int32_t LongestTextLine(std::string_view text) {
    std::int32_t longest = 0;
    std::int32_t current = 0;
    for (const char c : text) {
        current = IsBreak(c) ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

CSafeString* CDocuTable::Heading(std::int32_t column) const {
    if (column < 0 || column >= m_columns)
        return nullptr;
    return m_headings.ElementAt(static_cast<std::size_t>(column));
}

CSafeString* CDocuTable::Cell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return nullptr;
    // Cells lie row by row: with 4 columns, row 2, column 1 is element 9.
    return m_cells.ElementAt(static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
                             static_cast<std::size_t>(column));
}

bool CDocuTable::SetSize(std::int32_t rows, std::int32_t columns) {
    // An unchanged size keeps the texts; callers that want empty cells cannot get them by setting
    // the same size again.
    if (rows == m_rows && columns == m_columns)
        return true;
    const bool columnsChange = columns != m_columns;
    // Drops everything together so that the counts never describe strings that are gone. It
    // returns true, so a caller learns of the failure only by comparing the counts.
    const auto fail = [this] {
        m_cells.Free();
        m_headings.Free();
        m_alignments.clear();
        m_rows = 0;
        m_columns = 0;
        return true;
    };
    if (rows < 0 || columns < 0 || m_cells.Create(2, rows, columns) == nullptr)
        return fail();
    // A change of rows alone keeps the headings and alignments, though the cells are made anew.
    if (columnsChange) {
        if (m_headings.Create(1, columns) == nullptr)
            return fail();
        m_alignments.assign(static_cast<std::size_t>(columns), kCentred);
    }
    // Set only after the allocations succeed, because Heading and Cell judge their range by these
    // counts.
    m_rows = rows;
    m_columns = columns;
    return true;
}

bool CDocuTable::SetHeading(std::int32_t column, const char* text) {
    CSafeString* heading = Heading(column);
    return heading != nullptr && heading->Assign(text);
}

bool CDocuTable::SetCell(std::int32_t row, std::int32_t column, const char* text) {
    CSafeString* cell = Cell(row, column);
    return cell != nullptr && cell->Assign(text);
}

bool CDocuTable::SetAlignment(std::int32_t column, std::int32_t value) {
    if (column < 0 || column >= m_columns)
        return false;
    m_alignments[static_cast<std::size_t>(column)] = value;
    return true;
}

bool CDocuTable::GetHeading(CSafeString& out, std::int32_t column) const {
    // Emptied before the lookup, so a column outside the table leaves no old text in `out`.
    out.Empty();
    const CSafeString* heading = Heading(column);
    return heading != nullptr && out.Assign(heading->GetString());
}

bool CDocuTable::GetCell(CSafeString& out, std::int32_t row, std::int32_t column) const {
    out.Empty();
    const CSafeString* cell = Cell(row, column);
    return cell != nullptr && out.Assign(cell->GetString());
}

bool CDocuTable::GetHeadingLine(CSafeString& out, std::int32_t column, std::int32_t line) const {
    out.Empty();
    const CSafeString* heading = Heading(column);
    if (heading == nullptr || line < 0)
        return false;
    const std::vector<std::string_view> lines = SplitLines(heading->View());
    // A line past the end counts as success with an empty text, so a caller can step columns of
    // unequal heading heights through the same number of lines.
    if (static_cast<std::size_t>(line) >= lines.size())
        return true;
    return out.Assign(lines[static_cast<std::size_t>(line)]);
}

std::int32_t CDocuTable::GetAlignment(std::int32_t column) const {
    if (column < 0 || column >= m_columns)
        return kCentred;
    return m_alignments[static_cast<std::size_t>(column)];
}

std::int32_t CDocuTable::GetColumnWidth(std::int32_t column) const {
    const CSafeString* heading = Heading(column);
    if (heading == nullptr)
        return 0;
    // Headings count by their longest line but cells by their full length: a heading of lines
    // "Name" and "unit" over a cell "abcdef" gives 6 + 2 = 8.
    std::int32_t widest = LongestTextLine(heading->View());
    for (std::int32_t row = 0; row < m_rows; ++row)
        widest = std::max(widest, Cell(row, column)->GetLength());
    return widest + 2;
}

// The tallest heading decides. With at least one column the result is at least 1, as an empty
// heading still counts as a line; without columns it is 0.
std::int32_t CDocuTable::GetHeadingLines() const {
    std::int32_t lines = 0;
    for (std::int32_t column = 0; column < m_columns; ++column)
        lines = std::max(lines, CountTextLines(Heading(column)->View()));
    return lines;
}

double CDocuTable::TotalWidth() const {
    double width = 0.0;
    for (std::int32_t column = 0; column < m_columns; ++column)
        width += GetColumnWidth(column);
    return width;
}

bool CDocuTable::CopyRange(CDocuTable& target, std::int32_t firstColumn, std::int32_t firstRow,
                           std::int32_t endColumn, std::int32_t endRow) const {
    // The end bounds are exclusive, so they may equal the counts: columns 1 to 3 and rows 0 to 2
    // give a 2 x 2 piece.
    if (firstColumn < 0 || firstRow < 0 || endColumn > m_columns || endRow > m_rows ||
        endColumn < firstColumn || endRow < firstRow)
        return false;
    const std::int32_t columns = endColumn - firstColumn;
    const std::int32_t rows = endRow - firstRow;
    target.SetSize(rows, columns);
    // SetSize returns true even after a failed allocation, so the counts are what tells whether
    // the target has its size.
    if (target.m_rows != rows || target.m_columns != columns)
        return false;
    for (std::int32_t c = 0; c < columns; ++c) {
        if (!target.SetHeading(c, Heading(firstColumn + c)->GetString()) ||
            !target.SetAlignment(c, GetAlignment(firstColumn + c)))
            return false;
        for (std::int32_t r = 0; r < rows; ++r)
            if (!target.SetCell(r, c, Cell(firstRow + r, firstColumn + c)->GetString()))
                return false;
    }
    return true;
}

bool CDocuTable::Exchange(CPropertyArchive& archive) {
    // Without a text to count lines in, the cell limit stands in for the line count, and cells
    // plus headings must stay within it when loading.
    return ExchangeWithin(archive, kMaxLoadedCells);
}

bool CDocuTable::ExchangeWithin(CPropertyArchive& archive, std::int64_t textLines) {
    std::int32_t rows = m_rows;
    std::int32_t columns = m_columns;
    if (!archive.ExchangeLong("Rows", rows) || !archive.ExchangeLong("Columns", columns))
        return false;
    if (!archive.IsStoring()) {
        // A stored table is outside input: its counts must be sane before anything is made of
        // them, and every cell and heading needs a line of its own in the text.
        const std::int64_t cells = static_cast<std::int64_t>(rows) * columns;
        // The signs are checked on their own because two negative counts have a positive product.
        // A table of 3 rows and 2 columns needs 6 + 2 = 8 lines.
        if (rows < 0 || columns < 0 || cells > kMaxLoadedCells || cells + columns > textLines)
            return false;
        SetSize(rows, columns);
        if (m_rows != rows || m_columns != columns)
            return false;
    }
    for (std::int32_t c = 0; c < m_columns; ++c) {
        // Passed through a local for both directions: loading puts the read value in the table,
        // storing writes back the one it had.
        std::int32_t align = m_alignments[static_cast<std::size_t>(c)];
        if (!archive.ExchangeString(platform::formatC("Heading[%d]", c).c_str(), *Heading(c)) ||
            !archive.ExchangeLong(platform::formatC("Align[%d]", c).c_str(), align))
            return false;
        m_alignments[static_cast<std::size_t>(c)] = align;
    }
    for (std::int32_t r = 0; r < m_rows; ++r)
        for (std::int32_t c = 0; c < m_columns; ++c)
            if (!archive.ExchangeString(platform::formatC("String[%d][%d]", r, c).c_str(),
                                        *Cell(r, c)))
                return false;
    return true;
}

std::optional<DocuContent> CDocuTable::Save() const {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    archive.SetStoring();
    // Exchange only reads the table when storing.
    if (!const_cast<CDocuTable*>(this)->Exchange(archive))
        return std::nullopt;
    DocuContent bytes = archive.GetBufferCopy();
    // An empty buffer is reported as a failed save; Load would refuse such a content as well.
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

bool CDocuTable::Load(std::span<const std::uint8_t> content) {
    if (content.empty() || content[0] == 0)
        return false;
    CPropertyArchive archive;
    archive.SetTextMode(true);
    if (!archive.AttachCopy(content.data(), content.size()))
        return false;
    archive.SetLoading();
    // Counting the line ends bounds what the text can really hold, so a content of ten lines that
    // claims 1000 x 1000 cells is refused before SetSize allocates anything.
    const auto lines = std::count(content.begin(), content.end(), std::uint8_t{'\n'});
    return ExchangeWithin(archive, std::min<std::int64_t>(lines, kMaxLoadedCells));
}

} // namespace ostra
