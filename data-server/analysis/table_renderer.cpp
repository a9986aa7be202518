// The analysis table's columns, measurement, layout, scroll range and border drags.
#include <data-server/analysis/table_renderer.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/table_columns.h>
#include <data-server/core/error_report.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_data.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace ostra {

namespace {

// Room around a title and a value, and below the header's text.
constexpr std::int32_t kTitlePadding = 4;
constexpr std::int32_t kCellPadding = 4;
constexpr std::int32_t kHeaderPadding = 8;

// Implicit data pass at any row, even a negative one; other data only from 0 to Count - 1.
bool HasValue(const CDiagramData& data, std::int32_t row) {
    return data.IsImplicit() || (row >= 0 && row < data.Count);
}

} // namespace

CTableRenderer::CTableRenderer() = default;
CTableRenderer::~CTableRenderer() = default;

// Always returns false, so that a caller can report and leave in one statement.
bool CTableRenderer::fail(bool quiet, std::uint32_t code) {
    ReportError(QuietIf(quiet, code));
    return false;
}

bool CTableRenderer::AddColumn(std::unique_ptr<CDiagramData>& data,
                               std::unique_ptr<CDiagramAxis> axis, bool quiet) {
    if (!data || !axis)
        return fail(quiet, AnalysisError::kLowMemory);
    try {
        // The column is built before the vector grows, so when growing throws, both objects are
        // destroyed with the temporary. Only the null check above leaves the data with the caller.
        m_columns.push_back({std::move(data), std::move(axis)});
    } catch (const std::bad_alloc&) {
        return fail(quiet, AnalysisError::kLowMemory);
    }
    updateRowRange();
    return true;
}

// Takes the union of the columns' ranges: indices 0 to 4 and 2 to 9 give first row 0 and end row
// 10.
void CTableRenderer::updateRowRange() {
    std::int32_t first = std::numeric_limits<std::int32_t>::max();
    std::int32_t end = 0;
    for (const Column& column : m_columns) {
        first = std::min(first, column.data->FirstIndex);
        end = std::max(end, column.data->LastIndex + 1);
    }
    // Without columns `first` still holds the largest integer, and this turns the range into the
    // empty one, 0 to 0.
    if (end < first)
        first = end = 0;
    m_firstRow = first;
    m_endRow = end;
}

// The renderer keeps ownership. CellText relies on the null for a bad index as its only bounds
// check.
CDiagramData* CTableRenderer::GetColumnData(std::int32_t index) const {
    if (index < 0 || index >= GetColumnCount())
        return nullptr;
    return m_columns[static_cast<std::size_t>(index)].data.get();
}

CDiagramAxis* CTableRenderer::GetColumnAxis(std::int32_t index) const {
    if (index < 0 || index >= GetColumnCount())
        return nullptr;
    return m_columns[static_cast<std::size_t>(index)].axis.get();
}

std::string CTableRenderer::title(const Column& column) const {
    // Name, a blank, then the unit in parentheses on a line of its own.
    return column.axis->GetTitleWithUnitTwoLines(true).value_or(std::string());
}

std::optional<std::string> CTableRenderer::CellText(std::int32_t column, std::int32_t row) const {
    const CDiagramData* data = GetColumnData(column);
    if (!data || !HasValue(*data, row))
        return std::nullopt;
    const CDiagramAxis& axis = *m_columns[static_cast<std::size_t>(column)].axis;
    // The same scaling and formatting as in measure(), so the column widths are those of the text
    // shown here.
    return axis.FormatTickValue(data->GetValue(row) * axis.ActiveScale);
}

bool CTableRenderer::measure(bool quiet) {
    // Puts the table back to unmeasured, so the next Layout or GetExtent measures from the start
    // instead of using half-filled widths.
    const auto failWith = [&](std::uint32_t code) {
        m_natural.clear();
        m_displayed.clear();
        m_titleWidths.clear();
        m_valueWidths.clear();
        m_measured = false;
        m_laidOut = false;
        return fail(quiet, code);
    };
    try {
        m_headerFont = platform::CreateStandardFont(kFontFace, kFontSize);
        m_cellFont = platform::CreateStandardFont(kFontFace, kFontSize);
        const QFontMetrics headerMetrics(m_headerFont);
        const QFontMetrics cellMetrics(m_cellFont);
        if (headerMetrics.height() <= 0 || cellMetrics.height() <= 0)
            return failWith(AnalysisError::kOutOfDrawingResources);
        // The cell font never changes: its advances are measured once (the UI thread only).
        static const std::array<std::int32_t, 128> advances = [&cellMetrics] {
            std::array<std::int32_t, 128> a{};
            for (std::size_t c = 0; c < a.size(); ++c)
                a[c] = cellMetrics.horizontalAdvance(QChar(static_cast<char16_t>(c)));
            return a;
        }();
        // valueWidth() reads this member, so it must be filled before the values are measured
        // below.
        m_asciiAdvances = advances;
        const std::size_t n = m_columns.size();
        m_natural.assign(n, 0);
        m_titleWidths.assign(n, 0);
        m_valueWidths.assign(n, 0);
        m_headerHeight = 0;
        m_rowHeight = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::string text = title(m_columns[i]);
            const QSize size = platform::MeasureMultilineText(m_headerFont, text.c_str());
            m_titleWidths[i] = size.width();
            m_natural[i] = size.width() + kTitlePadding;
            m_headerHeight = std::max(m_headerHeight, size.height());
        }
        // The data may have changed through GetColumnData since the column was added, so the range
        // is taken anew.
        updateRowRange();
        for (std::size_t i = 0; i < n; ++i) {
            const CDiagramData& data = *m_columns[i].data;
            const CDiagramAxis& axis = *m_columns[i].axis;
            // The widest text is that of one of the extremes.
            for (const double v : {data.GetMaximum(), data.GetMinimum()}) {
                // The value's width goes in without padding, while the title's already has
                // kTitlePadding; kCellPadding is added to the larger of the two afterwards. Title
                // 52 and value 60: max(56, 60) + 4 = 64.
                const int width = valueWidth(axis.FormatTickValue(v * axis.ActiveScale));
                m_rowHeight = std::max(m_rowHeight, cellMetrics.height());
                m_natural[i] = std::max(m_natural[i], width);
                m_valueWidths[i] = std::max(m_valueWidths[i], width);
            }
        }
        for (std::int32_t& w : m_natural)
            w += kCellPadding;
        m_headerHeight += kHeaderPadding;
        // Also keeps the row height above 0 for a table without columns, where no value was
        // measured.
        m_rowHeight += 1;
    } catch (const std::bad_alloc&) {
        return failWith(AnalysisError::kLowMemory);
    }
    // Set only after a complete run, since Layout and GetExtent skip measuring once it is true.
    m_measured = true;
    return true;
}

std::int32_t CTableRenderer::valueWidth(const std::string& text) const {
    std::int32_t width = 0;
    for (const char c : text) {
        // Through unsigned char, because a byte from 0x80 up could be negative as a plain char and
        // would pass for a small index. One control or non-ASCII byte is enough to have the font
        // measure the whole text.
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code >= m_asciiAdvances.size())
            return QFontMetrics(m_cellFont).horizontalAdvance(QString::fromStdString(text));
        width += m_asciiAdvances[code];
    }
    return width;
}

bool CTableRenderer::Layout(const QRect& rect, bool quiet) {
    if (!m_measured && !measure(quiet))
        return false;
    try {
        // Starts from the natural widths each time, so widths the user dragged last only until the
        // next Layout.
        m_displayed = FitColumnWidths(m_natural, rect.width());
    } catch (const std::bad_alloc&) {
        // The natural widths stay valid here, so a later Layout only has to fit again.
        m_laidOut = false;
        return fail(quiet, AnalysisError::kLowMemory);
    }
    m_visibleRows = VisibleRowCount(rect.height(), m_headerHeight, m_rowHeight);
    m_laidOut = true;
    return true;
}

bool CTableRenderer::GetExtent(QRect& extent, bool quiet) {
    if (!m_measured && !measure(quiet))
        return false;
    std::int64_t width = 0;
    for (const std::int32_t w : m_natural)
        width += w;
    // The sum is capped at 2^30 pixels so that it fits an int.
    extent = QRect(0, 0, static_cast<int>(std::min<std::int64_t>(width, 1 << 30)),
                   m_headerHeight + 2 * m_rowHeight);
    return true;
}

// Reports stored values only; the page is 0 until a first Layout has counted the visible rows.
bool CTableRenderer::GetScrollInfo(TableScrollInfo& info) const {
    info.minimum = m_firstRow;
    info.maximum = m_endRow;
    info.page = m_visibleRows;
    info.position = m_topRow;
    info.trackPosition = m_topRow;
    return true;
}

// Before the first Layout there are no displayed widths, so no border is found.
bool CTableRenderer::IsOverBorder(std::int32_t x) const {
    return m_dragBorder != 0 || BorderNear(m_displayed, x, kBorderReach) != 0;
}

bool CTableRenderer::BeginBorderDrag(std::int32_t x) {
    // The 0 for "no border" doubles as "no drag runs", so a miss also ends a drag in progress.
    m_dragBorder = BorderNear(m_displayed, x, kBorderReach);
    m_dragPosition = x;
    return m_dragBorder != 0;
}

bool CTableRenderer::TrackBorderDrag(std::int32_t x) {
    if (m_dragBorder == 0)
        return IsOverBorder(x);
    // Only the position is noted; the widths stay as they are until EndBorderDrag.
    m_dragPosition = x;
    return true;
}

bool CTableRenderer::EndBorderDrag(const QRect& client) {
    if (m_dragBorder == 0)
        return false;
    // Uses the x last given to BeginBorderDrag or TrackBorderDrag, so a release point counts only
    // if it was tracked first. The natural widths are not touched.
    ApplyBorderDrag(m_displayed, m_dragBorder, m_dragPosition, client.left(),
                    platform::rectRight(client));
    m_dragBorder = 0;
    return true;
}

std::optional<std::int32_t> CTableRenderer::DragLineX(const QRect& client) const {
    if (m_dragBorder == 0)
        return std::nullopt;
    // Goes through the same limits as EndBorderDrag, so for the same client the line shows where
    // the border will land.
    return BorderDragLineX(m_displayed, m_dragBorder, m_dragPosition, client.left(),
                           platform::rectRight(client));
}

} // namespace ostra
