// The analysis table as text: TAB between the fields, CR LF after every line.
#include <data-server/analysis/table_renderer.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/core/error_report.h>

#include <algorithm>
#include <new>

namespace ostra {

// Builds the whole table in a local string: one line of titles, then one line for each row from
// m_firstRow up to but not including m_endRow. The caller's text is assigned only once everything
// is built, so running out of memory reports kLowMemory and leaves it unchanged.
bool CTableRenderer::ExportText(std::string& text) const {
    try {
        std::string out;
        const std::int32_t columns = GetColumnCount();
        // A reversed row range counts as zero rows, keeping the reserve size positive.
        const std::int64_t rows = std::max(m_endRow - m_firstRow, 0);
        // Titles, then about a dozen characters per value.
        out.reserve(static_cast<std::size_t>(64 * columns + rows * (columns * 12 + 2) + 2));
        for (std::int32_t c = 0; c < columns; ++c) {
            if (c > 0)
                out += '\t';
            std::string caption = title(m_columns[static_cast<std::size_t>(c)]);
            // A line break inside a title would split the header line; CR LF becomes two spaces.
            std::replace(caption.begin(), caption.end(), '\r', ' ');
            std::replace(caption.begin(), caption.end(), '\n', ' ');
            out += caption;
        }
        out += "\r\n";
        for (std::int32_t j = m_firstRow; j < m_endRow; ++j) {
            for (std::int32_t c = 0; c < columns; ++c) {
                if (c > 0)
                    out += '\t';
                // A cell without a value still keeps its TAB, so later fields stay in their
                // columns.
                if (const std::optional<std::string> value = CellText(c, j))
                    out += *value;
            }
            out += "\r\n";
        }
        text = std::move(out);
    } catch (const std::bad_alloc&) {
        ReportError(AnalysisError::kLowMemory);
        return false;
    }
    return true;
}

} // namespace ostra
