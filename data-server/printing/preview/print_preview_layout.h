// CPrintPreviewLayout: the items laid out on the print preview's sheet (the information block
// and the previewed view's print items), the selected item, and the editing of positions and
// scales with the mouse. All positions are printer pixels of the sheet; the screen is reached
// through the sheet's geometry.
//
// Invariants:
// 1. Entry 0, when there are entries, is the information block (item -1); entries 1 .. hold the
//    view's items 0, 1, ... in order; at most kMostEntries entries.
// 2. An entry's rectangle is never empty (its natural size at scale 1.0).
// 3. The selection is -1 or an index of an existing entry.
// States of the mouse: idle (drag mode -1) --LeftDown on a hit--> dragging (0 .. 7 a handle, 8
// move) --LeftUp--> idle.
#pragma once

#include <data-server/printing/preview/print_page_geometry.h>
#include <data-server/printing/preview/selection_frame.h>

#include <array>
#include <cstdint>
#include <optional>

namespace ostra {

struct PrintLayoutEntry {
    std::int32_t item = -1; // -1: the information block; 0 .. 8: the view's item
    ClipRect rect;          // position and natural size at scale 1.0
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool drawsScaled = false; // the item draws itself at its scales; else the mapping scales it
    bool keepsAspect = true;
    // The rectangle the item occupies on the sheet.
    ClipRect Scaled() const;
};

// What the layout asks of the previewed view: where its item `item` goes within `available`
// (its natural rectangle), and how it is drawn; false when it has no such item.
class IPrintPaneSource {
public:
    virtual ~IPrintPaneSource() = default;
    virtual bool LayoutPrintPane(std::int32_t item, const ClipRect& available, ClipRect& rect,
                                 double* scaleX, double* scaleY, bool* keepsAspect,
                                 bool* drawsScaled) = 0;
};

// How an item's own coordinates reach the device: device = item × scale + offset per axis.
struct ItemMapping {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double dx = 0;
    double dy = 0;
    bool valid = true; // false when an extent truncates to zero
};

class CPrintPreviewLayout {
public:
    static constexpr std::int32_t kMostEntries = 10;
    static constexpr double kSmallestScale = 0.25;
    static constexpr std::int32_t kMove = kSelectionOutline;
    static constexpr std::int32_t kHitRects = kSelectionFrameRects;

    // Lays out the sheet anew: the information block of `infoSize` (natural size) at the
    // printable area's right edge, centred vertically, scaled by (printable width + height) ×
    // 0.0001; the view's items beside it when `infoShown`, else on the whole printable area.
    // The selection is kept within the new entries (off the block while it is not shown).
    void Build(const PrintPageGeometry& geometry, const ClipRect& infoSize, bool infoShown,
               IPrintPaneSource& view);
    // No entries (printing cannot be prepared).
    void Clear();

    std::int32_t Count() const { return m_count; }
    const PrintLayoutEntry& Entry(std::int32_t i) const { return m_entries.at(std::size_t(i)); }
    PrintLayoutEntry& Entry(std::int32_t i) { return m_entries.at(std::size_t(i)); }
    std::int32_t Selected() const { return m_selected; }
    const PrintLayoutEntry* SelectedEntry() const;
    // The printable area the view's items were laid out in.
    const ClipRect& ItemArea() const { return m_itemArea; }

    // The Info button went up: a selected block gives the selection to the first view item
    // (none when there is none).
    void OnInfoHidden();
    // Whether a view item covers part of the information block (as laid out for a sheet
    // without it): the block would be drawn over the item.
    bool ItemsCoverInfoBlock() const;
    // The scale the bar's edit shows: the selected entry's when it keeps its aspect, else none
    // (the bar's scale controls are disabled).
    std::optional<double> BarScale() const;
    // The bar's scale edit: both scales of a selected entry that keeps its aspect; false (the
    // controls are to be disabled) otherwise.
    bool ApplyBarScale(double scale);

    // ---- the mouse, in screen pixels of `geometry` ----
    // `infoActive`: the block takes part in hits (the Info button is down, or there is no bar).
    // Left button down: a handle or the frame of the selected entry, else the first entry hit;
    // true when a drag starts.
    bool LeftDown(const PrintPageGeometry& geometry, std::int32_t x, std::int32_t y,
                  bool infoActive);
    // The entry follows the pointer while a drag runs; false when none runs.
    bool MouseMove(const PrintPageGeometry& geometry, std::int32_t x, std::int32_t y);
    // Ends the drag; true when one ran.
    bool LeftUp();
    // The right button: the same hit tests (a handle keeps the selection); the selected entry
    // after them, or -1.
    std::int32_t RightClick(const PrintPageGeometry& geometry, std::int32_t x, std::int32_t y,
                            bool infoActive);
    std::int32_t DragMode() const { return m_dragMode; }

    // The selection frame of the selected entry on the screen: the outline (the entry's
    // scaled rectangle, inflated by 1) and the eight 8 × 8 handles (4 .. 7 empty while the
    // entry keeps its aspect); the ninth hit rectangle is the outline. None without a shown
    // selection.
    std::optional<std::array<ClipRect, kHitRects>> SelectionFrame(const PrintPageGeometry& geometry,
                                                                  bool infoActive) const;

    // Where entry `i` is drawn: on the screen and on the printed page (printer pixels, origin
    // at the printing offset). Items that draw themselves scaled are drawn into ScreenRect /
    // their scaled rectangle; the others at their natural rectangle under the mapping.
    static ItemMapping ScreenMapping(const PrintPageGeometry& g, const PrintLayoutEntry& e);
    static ItemMapping PrintMapping(const PrintPageGeometry& g, const PrintLayoutEntry& e);
    // The rectangle and scales a self-scaling item is drawn with on the screen.
    static ClipRect ScreenRect(const PrintPageGeometry& g, const PrintLayoutEntry& e,
                               double& scaleX, double& scaleY);

private:
    std::int32_t HitEntry(const PrintPageGeometry& g, std::int32_t x, std::int32_t y,
                          bool infoActive) const;
    std::int32_t HitHandle(const PrintPageGeometry& g, std::int32_t x, std::int32_t y,
                           bool infoActive) const;
    void SelectFirstViewItem();

    std::array<PrintLayoutEntry, kMostEntries> m_entries{};
    std::int32_t m_count = 0;
    std::int32_t m_selected = -1;
    ClipRect m_itemArea;
    // The drag: its mode, where it began (page pixels) and the entry's rectangles then.
    std::int32_t m_dragMode = -1;
    PagePoint m_downPoint;
    ClipRect m_downRect;
    ClipRect m_downScaled;
};

} // namespace ostra
