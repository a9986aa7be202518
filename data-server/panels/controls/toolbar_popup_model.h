// The headless drop-down of a strip button: its items (buttons drawn with the strip's looks), the
// grid they form, the selection, and what one showing chose.
//
// Invariants:
//  1. selectedIndex is -1 or a valid index; hotIndex likewise while showing.
//  2. `chosen` is set only by a release that picked an item in the current showing.
#pragma once

#include <data-server/panels/controls/control_geometry.h>
#include <data-server/panels/controls/popup_pointer.h>
#include <data-server/panels/controls/toolbar_button_record.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostra {

class ToolbarPopupModel {
public:
    ToolbarPopupModel();
    ~ToolbarPopupModel();
    ToolbarPopupModel(const ToolbarPopupModel&) = delete;
    ToolbarPopupModel& operator=(const ToolbarPopupModel&) = delete;

    // --- Items -------------------------------------------------------------------------------
    // Items are enabled push buttons drawn without the checked dither.
    void Append(std::unique_ptr<ToolbarButtonRecord> item);
    void RemoveAll();
    int Count() const { return int(m_items.size()); }
    ToolbarButtonRecord& At(int index) { return *m_items[std::size_t(index)]; }
    const ToolbarButtonRecord& At(int index) const { return *m_items[std::size_t(index)]; }

    // --- Layout ------------------------------------------------------------------------------
    // Vertical fills column by column and uses only the columns; horizontal fills row by row and
    // uses only the rows. Counts below 1 count as 1.
    void SetLayout(int rows, int columns, bool vertical);
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    bool Vertical() const { return m_vertical; }
    void SetMargin(int margin) { m_margin = margin; }
    void SetMinItemSize(int width, int height) { m_minItem = {width, height}; }
    int Gap() const { return m_gap; }
    int Margin() const { return m_margin; }
    // The client size the items need, frame included, as (0, 0, width, height); empty without
    // items; false when an item cannot be measured.
    bool CalcLayoutSize(ControlRect& size);
    // The item's rectangle in a client area; false when an item cannot be measured.
    bool CalcItemRect(int index, ControlSize client, ControlRect& rect);
    // Places every item in the client area; an item whose rectangle changed drops its looks.
    bool RecalcLayout(ControlSize client);

    // --- Selection ---------------------------------------------------------------------------
    void SelectByIndex(int index);
    void SelectById(std::int32_t itemId);
    // Remembers the value; the last item with that value becomes selected, none keeps the
    // selection.
    void SelectByValue(std::int32_t value);
    int SelectedIndex() const { return m_selected; }
    std::int32_t GetSelectedId() const;
    // The selected item's value, else the value last asked for.
    std::int32_t GetSelectedValue() const;
    bool updatesPicture = false;
    bool updatesLabel = false;

    // --- One showing -------------------------------------------------------------------------
    void BeginShowing(std::optional<ControlPoint> parkedAt);
    // The item whose rectangle holds the point (client coordinates); -1 when none.
    int ItemAt(ControlPoint point) const;
    // The mouse and key events of the window; a close with a choice selects the item.
    PopupPointer::Outcome OnMouseMove(ControlPoint point);
    PopupPointer::Outcome OnLButtonDown(ControlPoint point);
    PopupPointer::Outcome OnLButtonUp(ControlPoint point);
    PopupPointer::Outcome OnDismiss();
    int HotIndex() const { return m_pointer.Hot(); }
    bool Chosen() const { return m_chosen; }

private:
    struct Grid {
        ControlSize cell;
        int columnsUsed = 1;
        int rowsUsed = 1;
    };
    bool MeasureGrid(Grid& grid);
    ControlRect ItemRect(const Grid& grid, int index, ControlSize client) const;
    PopupPointer::Outcome Apply(PopupPointer::Outcome outcome);

    std::vector<std::unique_ptr<ToolbarButtonRecord>> m_items;
    int m_rows = 0;
    int m_columns = 0;
    bool m_vertical = true;
    int m_gap = 0;
    int m_margin = 0;
    ControlSize m_minItem;
    int m_selected = -1;
    bool m_chosen = false;
    std::int32_t m_lastValue = -1;
    PopupPointer m_pointer;
};

} // namespace ostra
