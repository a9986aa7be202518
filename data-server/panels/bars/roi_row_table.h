// CRoiRowTable: the rows of a region table in a bar or dialog: a fixed number of visible rows
// over the regions of an overlay model, the first visible region, the type picture and geometry
// of each row, and the up-down scroll bar that moves the rows.
//
// Invariants (after every operation):
//  1. 0 <= FirstVisible() <= max(0, Count() - Rows()).
//  2. FirstVisible() is 0 whenever Count() <= Rows().
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CVectorOverlayModel;

// The bitmap resources of the region types in a table's type cell.
namespace RoiTypeBitmap {
inline constexpr std::int32_t kBezier = 6121;
inline constexpr std::int32_t kCircle = 6122;
inline constexpr std::int32_t kEllipse = 6123;
inline constexpr std::int32_t kRectangle = 6124;
inline constexpr std::int32_t kPolyline = 6125;
} // namespace RoiTypeBitmap

// The picture of a type name ("Rectangle", "Ellipse", "Circle", "Polyline", "Bezier", any case);
// 0 for any other name.
std::int32_t RoiTypeBitmapOf(const char* typeName);

// The codes of an up-down scroll bar's notifications.
enum class RoiScrollCode {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};

// One region as a row shows it.
struct RoiRow {
    std::int32_t element = 0;    // index in the overlay model
    std::int32_t typeBitmap = 0; // RoiTypeBitmap, 0 for another shape
    bool geometryValid = false;  // when false the four values are not shown
    double centerX = 0, centerY = 0, width = 0, height = 0;
    bool checked = false; // the element's enabled flag, or the region's used flag
};

// Range, page and position of the rows' scroll bar; shown only when there is something to scroll.
struct RoiScrollBarState {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0; // the last region's index (0 with none)
    std::int32_t page = 0;
    std::int32_t position = 0;
    bool shown = false;
};

class CRoiRowTable {
public:
    // Which of the model's elements become rows.
    enum class Source {
        kAllElements,     // every element, checked when enabled
        kEnabledElements, // the enabled elements only, each checked (used) at first
    };

    explicit CRoiRowTable(std::int32_t rows) : m_rows(rows) {}

    // The rows from the model (none without one). The first visible row is kept when it still
    // fits, else clamped; true when it moved.
    bool Build(CVectorOverlayModel* model, Source source);
    // Forgets every row.
    void Clear();

    std::int32_t Rows() const { return m_rows; }
    std::int32_t Count() const { return std::int32_t(m_records.size()); }
    std::int32_t FirstVisible() const { return m_first; }
    // The region of visible row `row` (0 … Rows() − 1); null for an empty row.
    const RoiRow* Visible(std::int32_t row) const;
    RoiRow* Visible(std::int32_t row);
    const std::vector<RoiRow>& Records() const { return m_records; }
    // The row of a model element; null when none has it.
    const RoiRow* FindElement(std::int32_t element) const;

    // Brings the current region (-1: none) into the visible rows, then clamps the first row;
    // true when it moved.
    bool EnsureVisible(std::int32_t current);
    // Clamps the first row to the regions there are; true when it moved.
    bool ClampFirstVisible();
    // A first row asked for by a scroll bar's value, clamped; true when it moved.
    bool SetFirstVisible(std::int32_t first);
    // The first row after a scroll bar's notification: lines move by 1, pages by the page, the
    // thumb goes where it was dragged, within [0, maximum − page + 1]; other codes do nothing.
    // True when it moved.
    bool Scroll(RoiScrollCode code, std::int32_t thumbPosition);

    RoiScrollBarState ScrollBar() const;
    // Visible row k (0-based) holds a region.
    bool IsRowUsed(std::int32_t row) const { return row >= 0 && row < m_rows && row < Count(); }

private:
    std::int32_t ClampedFirst(std::int32_t first) const;

    std::int32_t m_rows;
    std::int32_t m_first = 0;
    std::vector<RoiRow> m_records;
};

} // namespace ostra
