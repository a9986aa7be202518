// CDatabaseGalleryGrid: the cells of a database gallery as rows and columns of a client area:
// how many fit, which row is at the top, the current cell, and what the mouse, the keys and
// the scroll bar do to them and to the selection of the records. Headless: the gallery window
// feeds it and draws what it says.
//
// Invariants:
//  1. columns, visible rows and page rows are at least 1; page rows <= visible rows.
//  2. 0 <= first row <= last first row = max(0, total rows - page rows).
//  3. 0 <= current < count, or current = 0 without cells.
//  4. The scroll bar is shown exactly when columns x page rows < count; hidden, first row is 0.
// Used on the user-interface thread.
#pragma once

#include <cstdint>

namespace ostra {

// What the grid asks of the records behind its cells.
class IGalleryRecords {
public:
    virtual ~IGalleryRecords() = default;
    virtual bool IsSelected(std::int32_t index) const = 0;
    virtual std::int32_t SelectedCount() const = 0;
    virtual void Select(std::int32_t index) = 0;
    // -1: every record.
    virtual void Deselect(std::int32_t index) = 0;
    // The record of the current cell became current (also when it stayed the same).
    virtual void MakeCurrent(std::int32_t index) = 0;
    // A double-click loads the record.
    virtual void Load(std::int32_t index) = 0;
};

struct GalleryModifiers {
    bool shift = false;
    bool ctrl = false;
};

enum class GalleryKey { PageUp, PageDown, End, Home, Left, Right, Up, Down, Other };

enum class GalleryScroll { LineUp, LineDown, PageUp, PageDown, Thumb };

struct GalleryCellRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class CDatabaseGalleryGrid {
public:
    static constexpr std::int32_t kCellWidth = 148;
    static constexpr std::int32_t kPictureSide = 128;

    explicit CDatabaseGalleryGrid(IGalleryRecords& records) : m_records(records) {}

    // The cells and their height (148 + caption lines x line height).
    void SetCells(std::int32_t count, std::int32_t cellHeight);
    // Lays the cells out in a client of w x h pixels; `scrollBarWidth` is what a shown scroll
    // bar takes at the right edge.
    void Layout(std::int32_t w, std::int32_t h, std::int32_t scrollBarWidth);
    // The document made `index` current: true when the current cell changed (it is then kept
    // visible).
    bool SetCurrentCell(std::int32_t index);
    // Keeps the first row and the current cell across a rebuild with `count` cells.
    void Restore(std::int32_t firstRow, std::int32_t current);

    void Scroll(GalleryScroll action, std::int32_t thumbPosition = 0);
    // The cell under client point (x, y), -1 when none.
    std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
    void MousePress(std::int32_t cell, GalleryModifiers modifiers);
    void MouseMove(std::int32_t cell);
    void MouseRelease(std::int32_t cell, GalleryModifiers modifiers);
    void DoubleClick(std::int32_t cell, GalleryModifiers modifiers);
    // False for a key that is not the gallery's (the window handles it).
    bool Key(GalleryKey key, GalleryModifiers modifiers);

    // A cell is shown as selected when its record is; without selected records the current
    // cell is.
    bool IsCellSelected(std::int32_t cell) const;
    // Cells first ... last - 1 lie in the rows drawn (some may be beyond the count).
    std::int32_t FirstDrawnCell() const { return m_firstRow * m_columns; }
    std::int32_t EndDrawnCell() const { return (m_firstRow + m_visibleRows) * m_columns; }
    bool IsCellInVisibleRow(std::int32_t cell) const {
        return cell >= FirstDrawnCell() && cell < EndDrawnCell();
    }
    GalleryCellRect CellRect(std::int32_t cell) const;
    std::int32_t TotalRows() const { return (m_count + m_columns - 1) / m_columns; }

    std::int32_t Count() const { return m_count; }
    std::int32_t Columns() const { return m_columns; }
    std::int32_t VisibleRows() const { return m_visibleRows; }
    std::int32_t PageRows() const { return m_pageRows; }
    std::int32_t FirstRow() const { return m_firstRow; }
    std::int32_t LastFirstRow() const { return m_lastFirstRow; }
    std::int32_t Current() const { return m_current; }
    std::int32_t Pressed() const { return m_pressed; }
    std::int32_t Anchor() const { return m_anchor; }
    std::int32_t CellHeight() const { return m_cellHeight; }
    bool ScrollBarShown() const { return m_scrollBarWidth > 0; }
    // The width the shown scroll bar takes (0 while hidden).
    std::int32_t ScrollBarWidth() const { return m_scrollBarWidth; }

private:
    void ComputeRows(std::int32_t w, std::int32_t h);
    void KeepCurrentVisible();
    std::int32_t Clamp(std::int32_t cell) const;
    void SelectRange(std::int32_t cell, std::int32_t anchor);
    // The move of a key; false when it cannot move.
    bool Move(GalleryKey key, bool ctrl);
    void CheckInvariants() const;

    IGalleryRecords& m_records;
    std::int32_t m_count = 0;
    std::int32_t m_cellHeight = kCellWidth;
    std::int32_t m_columns = 1;
    std::int32_t m_visibleRows = 1;
    std::int32_t m_pageRows = 1;
    std::int32_t m_firstRow = 0;
    std::int32_t m_lastFirstRow = 0;
    std::int32_t m_current = 0;
    std::int32_t m_pressed = -1;
    std::int32_t m_anchor = -1;
    std::int32_t m_scrollBarWidth = 0;
    std::int32_t m_clientWidth = 0;
    std::int32_t m_clientHeight = 0;
    std::int32_t m_scrollBarMetric = 0;
};

} // namespace ostra
