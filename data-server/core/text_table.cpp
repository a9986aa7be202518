// CTextTable: a two-dimensional table of texts with its TAB and line-break text form.
#include <data-server/core/text_table.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string_view>

namespace ostra {

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Length of the line end at text[pos]: CR LF and LF CR count as one.
std::size_t lineEndLength(std::string_view text, std::size_t pos) {
    // Two different break characters form one line end, two equal ones are two: "\r\n\r\n" is two
    // ends of length 2, "\n\n" two of length 1.
    if (pos + 1 < text.size() && isLineBreak(text[pos + 1]) && text[pos + 1] != text[pos])
        return 2;
    return 1;
}

// The pieces of a text between its line breaks; a break at the very end adds no piece.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (!isLineBreak(text[pos])) {
            ++pos;
            continue;
        }
        pieces.emplace_back(text.substr(start, pos - start));
        pos += lineEndLength(text, pos);
        start = pos;
    }
    // "a\r\nb\n" gives "a" and "b", since start has reached the end after the last break. An empty
    // text still gives one empty piece, so the result is never empty.
    if (start < text.size() || pieces.empty())
        pieces.emplace_back(text.substr(start));
    return pieces;
}

} // namespace

void CTextTable::RemoveAll() {
    m_columns.clear();
    m_columns.shrink_to_fit();
    // The row count is stored apart from the columns, so it has to be cleared with them.
    m_rowCount = 0;
}

bool CTextTable::Resize(std::int32_t rows, std::int32_t columns) {
    if (rows < 0 || columns < 0)
        return false;
    try {
        // Built aside first, so that a failure leaves the table as it was.
        std::vector<std::vector<Cell>> resized(static_cast<std::size_t>(columns));
        for (std::int32_t c = 0; c < columns; ++c) {
            auto& column = resized[static_cast<std::size_t>(c)];
            column.resize(static_cast<std::size_t>(rows));
            if (c < GetColumnCount()) {
                auto& old = m_columns[static_cast<std::size_t>(c)];
                // A shorter new column takes just the first rows, a longer one leaves its extra
                // cells without text.
                const auto kept = std::min<std::size_t>(old.size(), static_cast<std::size_t>(rows));
                std::move(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(kept),
                          column.begin());
            }
        }
        m_columns = std::move(resized);
        // Kept even when there are no columns: Resize(4, 0) gives four rows and no cells.
        m_rowCount = rows;
        return true;
    } catch (const std::bad_alloc&) {
        ReportError(0x13007005);
        return false;
    } catch (const std::length_error&) {
        ReportError(0x13007005);
        return false;
    }
}

bool CTextTable::SetCell(std::int32_t row, std::int32_t column, const char* text) {
    if (row < 0 || column < 0)
        return false;
    // Taking the larger of old and needed size keeps growth in one direction from cutting the
    // other: cell (4, 1) in a table of 2 rows and 3 columns makes it 5 by 3.
    if ((row >= m_rowCount || column >= GetColumnCount()) &&
        !Resize(std::max(m_rowCount, row + 1), std::max(GetColumnCount(), column + 1)))
        return false;
    try {
        Cell& cell = m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
        // The text is copied. An empty string is stored as a text and is not the same as a cell
        // without text.
        if (text)
            cell = std::string(text);
        else
            cell.reset();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

const char* CTextTable::GetCell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || column < 0 || row >= m_rowCount || column >= GetColumnCount())
        return nullptr;
    const Cell& cell = m_columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    // The pointer belongs to the cell, so use it before the cell is changed or the table is
    // resized, cut or cleared.
    return cell ? cell->c_str() : nullptr;
}

bool CTextTable::GetCellString(CSafeString& out, std::int32_t row, std::int32_t column) const {
    out.Empty();
    // Checked here as well, because a null from GetCell would not tell a position outside the
    // table from a cell without text. By now `out` has lost its old text in either case.
    if (row < 0 || column < 0 || row >= m_rowCount || column >= GetColumnCount())
        return false;
    return out.Assign(GetCell(row, column));
}

bool CTextTable::SetRowCount(std::int32_t n) {
    if (n < 0)
        return false;
    // This call cuts and never grows: a table of 5 rows asked for 8 stays at 5 and the call
    // succeeds.
    if (n >= m_rowCount)
        return true;
    for (auto& column : m_columns)
        column.resize(static_cast<std::size_t>(n));
    m_rowCount = n;
    return true;
}

bool CTextTable::RemoveRow(std::int32_t row) {
    if (row < 0 || row >= m_rowCount)
        return false;
    // Every column loses the same row, which keeps their lengths equal to the row count; the rows
    // below move up by one.
    for (auto& column : m_columns)
        column.erase(column.begin() + row);
    --m_rowCount;
    return true;
}

bool CTextTable::Copy(const CTextTable& other) {
    // Without this test, copying a table to itself would clear the source before it is read.
    if (&other == this)
        return true;
    RemoveAll();
    try {
        m_columns = other.m_columns;
        m_rowCount = other.m_rowCount;
        return true;
    } catch (const std::bad_alloc&) {
        RemoveAll();
        ReportError(0x13007005);
        return false;
    }
}

bool CTextTable::ToText(CSafeString& out) const {
    out.Empty();
    const std::int32_t columns = GetColumnCount();
    for (std::int32_t row = 0; row < m_rowCount && columns > 0; ++row) {
        for (std::int32_t column = 0; column < columns; ++column) {
            const char* cell = GetCell(row, column);
            // A cell without text and one holding an empty string are written alike, so the text
            // does not keep the difference. The last field of a row gets CR LF in place of the
            // TAB.
            if (!out.Append(cell ? cell : "") || !out.Append(column + 1 < columns ? "\t" : "\r\n"))
                return false;
        }
    }
    return true;
}

// "a\tb\r\nc" puts a at (0, 0), b at (0, 1) and c at (1, 0). The table grows to 2 by 2, and (1, 1)
// stays without text because no separator ended it.
bool CTextTable::FromText(const CSafeString& source) {
    RemoveAll();
    const std::string_view text = source.View();
    std::int32_t row = 0, column = 0;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char c = text[pos];
        if (c != '\t' && !isLineBreak(c)) {
            ++pos;
            continue;
        }
        // The piece is a view without a terminating zero, so it is copied into a string first. Two
        // separators in a row store an empty string here.
        if (!SetCell(row, column, std::string(text.substr(start, pos - start)).c_str()))
            return false;
        if (c == '\t') {
            ++column;
            ++pos;
        } else {
            ++row;
            column = 0;
            // CR LF is stepped over as a whole; taken one character at a time it would add an
            // empty row.
            pos += lineEndLength(text, pos);
        }
        start = pos;
    }
    if (start < text.size())
        return SetCell(row, column, std::string(text.substr(start)).c_str());
    return true;
}

// With rows {"a\nb", "x"} and {"c", "y"} the result is a and x, then b beside a cell without text,
// then c and y. The pieces go into a separate table, so a failure while they are being spread
// leaves this one unchanged.
bool CTextTable::SplitMultiLineCells() {
    CTextTable split;
    std::int32_t targetRow = 0;
    for (std::int32_t row = 0; row < m_rowCount; ++row) {
        // Starts at 1 so that a row in which no cell has text still takes up a row in the result.
        std::int32_t tallest = 1;
        for (std::int32_t column = 0; column < GetColumnCount(); ++column) {
            const char* cell = GetCell(row, column);
            if (!cell)
                continue;
            const std::vector<std::string> pieces = splitLines(cell);
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (!split.SetCell(targetRow + static_cast<std::int32_t>(i), column,
                                   pieces[i].c_str()))
                    return false;
            tallest = std::max(tallest, static_cast<std::int32_t>(pieces.size()));
        }
        // SetCell has grown the new table just far enough for cells with text; trailing rows and
        // columns without any are added by the Resize below.
        targetRow += tallest;
    }
    // Keep the shape: every column and every row that the pieces fill, at least.
    if (!split.Resize(std::max(split.GetRowCount(), targetRow), GetColumnCount()))
        return false;
    return Copy(split);
}

} // namespace ostra
