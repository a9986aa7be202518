// CDocuTable: a table of text cells with multi-line column headings and column alignments, as
// the report builder fills it and cuts it into page-sized pieces for the documentation editor.
// Saved as the text form of the property archive: "Rows", "Columns", then per column
// "Heading[c]" and "Align[c]", then per row and column "String[r][c]".
#pragma once

#include <data-server/printing/documentation/docu_item.h>

#include <data-server/image-operations/string_array_nd.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ostra {

class CPropertyArchive;
class CSafeString;

class CDocuTable : public CDocuItem {
public:
    enum Alignment : std::int32_t { kLeft = 0, kRight = 1, kCentred = 2 };
    // A stored table may claim no more cells than this; one cell needs a line of its own.
    static constexpr std::int64_t kMaxLoadedCells = 1 << 20;

    CDocuTable() = default;

    std::optional<DocuContent> Save() const override;
    bool Load(std::span<const std::uint8_t> content) override;
    bool IsPicture() const override { return false; }
    DocuItemKind Kind() const override { return kDocuTable; }
    // On the screen every text is centred and no line separates headings from cells; on paper
    // cells follow their column's alignment under a line below the headings.
    bool Draw(QPainter& painter, const QRect& update, const QRect& item, QSize cell,
              const QFont& font, bool inverse) override;
    bool Print(QPainter& painter, QSize cell, const QRect& clip, const QRectF& item,
               int penWidth) const override;

    // New empty cells when the size changes; new empty headings and every alignment centred when
    // the column count changes. A failed allocation leaves a 0 x 0 table. Always true.
    bool SetSize(std::int32_t rows, std::int32_t columns);
    bool SetHeading(std::int32_t column, const char* text);
    bool SetCell(std::int32_t row, std::int32_t column, const char* text);
    bool SetAlignment(std::int32_t column, std::int32_t value);
    bool GetHeading(CSafeString& out, std::int32_t column) const;
    bool GetCell(CSafeString& out, std::int32_t row, std::int32_t column) const;
    // Line `line` of the heading; empty when it has fewer lines.
    bool GetHeadingLine(CSafeString& out, std::int32_t column, std::int32_t line) const;
    // 2 (centred) outside the table.
    std::int32_t GetAlignment(std::int32_t column) const;
    // The longest heading line or cell text of the column, plus 2; 0 outside the table.
    std::int32_t GetColumnWidth(std::int32_t column) const;
    std::int32_t GetHeadingLines() const;
    // The cells of columns firstColumn .. endColumn - 1 and rows firstRow .. endRow - 1 with
    // their headings and alignments, into target.
    bool CopyRange(CDocuTable& target, std::int32_t firstColumn, std::int32_t firstRow,
                   std::int32_t endColumn, std::int32_t endRow) const;
    // Stores or loads every key; true only when every key was exchanged.
    bool Exchange(CPropertyArchive& archive);

    std::int32_t GetRows() const { return m_rows; }
    std::int32_t GetColumns() const { return m_columns; }
    // The width in columns and the height in lines the table takes in the editor.
    double TotalWidth() const;
    double TotalHeight() const { return m_rows + GetHeadingLines(); }

private:
    // Loading refuses more cells and headings than textLines.
    bool ExchangeWithin(CPropertyArchive& archive, std::int64_t textLines);
    CSafeString* Heading(std::int32_t column) const;
    CSafeString* Cell(std::int32_t row, std::int32_t column) const;

    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
    CStringArrayND m_headings;
    std::vector<std::int32_t> m_alignments; // empty until a column count is set
    CStringArrayND m_cells;
};

// Lines of a text: one plus one per break, CR LF and LF CR counting as one break.
std::int32_t CountTextLines(std::string_view text);
// The longest line, every CR and every LF ending one.
std::int32_t LongestTextLine(std::string_view text);

} // namespace ostra
