// CPrintSheet: the print window's sheet apart from its window: the items in their order (item 0
// lies on top and is the only one that can be selected), the sheet's geometry on the screen, the
// insertion of clipboard blocks and pictures, and the editing with the mouse, including the drag
// of item 0 out of the window and back onto it. Item rectangles are printer pixels of the sheet;
// mouse points are the window's pixels, reached through the geometry.
//
// Invariants:
//   1. Every held item has content (no empty item is kept).
//   2. Selected implies at least one item.
//   3. The drag mode is -1 (none), 0 ... 7 (a handle) or 8 (moving within the sheet), and not -1
//      only while there are items.
// States of the mouse: idle --LeftDown on a handle--> resizing --LeftUp--> idle;
// idle --LeftDown on an item--> offered (the window drags item 0 out: BeginDragOut ... EndDragOut,
// or, when the item offers nothing, moving with mode 8) --LeftUp--> idle.
#pragma once

#include <data-server/printing/page/print_page_item.h>
#include <data-server/printing/preview/print_page_geometry.h>
#include <data-server/printing/preview/selection_frame.h>

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QImage;

namespace ostra {

class CImageClipboardData;
struct ClipboardItemExtent;

// What an insertion placed: the items made and whether every entry of the block was read.
struct SheetInsertion {
    std::int32_t placed = 0;
    bool complete = false;
};

// How a drag of item 0 out of the window ended.
enum class SheetDragResult { None, Copy, Move };

class CPrintSheet {
public:
    static constexpr std::int32_t kMove = kSelectionOutline;
    static constexpr std::int32_t kHitRects = kSelectionFrameRects;
    static constexpr double kSmallestScale = 0.25;
    // A block offering more entries than this is placed up to here and reported as not read.
    static constexpr std::int32_t kMostEntries = 256;
    // The largest natural or print size an entry may give (printer pixels).
    static constexpr std::int32_t kMostSide = 1 << 20;
    // A table's measured size grows by this before it is placed.
    static constexpr double kTableRoom = 1.2;

    // ---- geometry ----
    void SetGeometry(std::optional<PrintPageGeometry> geometry) { m_geometry = geometry; }
    const std::optional<PrintPageGeometry>& Geometry() const { return m_geometry; }

    // ---- items ----
    std::int32_t Count() const { return static_cast<std::int32_t>(m_items.size()); }
    CPrintPageItem& Item(std::int32_t i) { return *m_items.at(std::size_t(i)); }
    const CPrintPageItem& Item(std::int32_t i) const { return *m_items.at(std::size_t(i)); }
    // Takes an item with content to the end of the order; false for null or an empty item.
    bool AppendItem(std::unique_ptr<CPrintPageItem> item);
    // Item i (0 < i < count) to index 0, the ones before it one further back.
    void BringToFront(std::int32_t i);
    // Deletes item 0 (the selection goes with it); false without items.
    bool DeleteFirstItem();

    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected && !m_items.empty(); }
    // The Delete button: items exist and item 0 is selected.
    bool CanDelete() const { return m_selected && !m_items.empty(); }
    // The bar's scale: item 0's scale x when it exists and keeps its aspect (selected or not).
    std::optional<double> BarScale() const;
    // Both scales of item 0 when it keeps its aspect; false otherwise (the controls go off).
    bool ApplyBarScale(double scale);

    // ---- placing ----
    // Size and place of a new item of natural size w x h on the printable area; false without a
    // geometry or for a size that is not positive.
    bool FindFreePlace(std::int32_t w, std::int32_t h, QRect& out) const;
    // Items whose scaled centre lies off the printable area come back to its edge; true when one
    // moved.
    bool KeepItemsOnPage();
    // The entries of an image clipboard block as items, the last one on top, each centred on the
    // drop point (window pixels, clamped to the sheet) when there is one. It stops at the first
    // entry it cannot read (damaged, refused by its item, or sizes above kMostSide); the items
    // made before stay.
    SheetInsertion InsertFromData(std::span<const std::uint8_t> block,
                                  std::optional<QPoint> dropPoint);
    // A picture from another program as a packed bitmap placed like a new item; false for a null
    // image or without a geometry.
    bool InsertImage(const QImage& image, std::optional<QPoint> dropPoint);

    // ---- the mouse (window pixels) ----
    enum class Press {
        None,   // nothing hit: the selection is gone
        Resize, // a handle of item 0: resizing
        Item,   // an item, now item 0 and selected: the window offers it as drag data, or moves
                // it (StartMoving) when it offers nothing
    };
    Press LeftDown(const QPoint& p);
    void StartMoving() { m_dragMode = kMove; }
    // Item 0 follows the pointer while the button is down and a drag mode is set; false when
    // nothing follows.
    bool MouseMove(const QPoint& p);
    // Ends the mouse drag: the items are kept on the sheet; true when one ran.
    bool LeftUp();
    std::int32_t DragMode() const { return m_dragMode; }
    // The selection frame of item 0 on the screen: the outline (ninth) and the eight handles (the
    // four edge handles empty while item 0 keeps its aspect); none without a shown selection.
    std::optional<std::array<ClipRect, kHitRects>> SelectionFrame() const;
    // Item i's scaled rectangle on the screen.
    ClipRect ScreenRectOf(std::int32_t i) const;

    // ---- item 0 dragged out of the window ----
    void BeginDragOut();
    bool IsDraggingOut() const { return m_draggingOut; }
    // The drag passes over this window: item 0 follows the pointer; false when its rectangle is
    // empty (the drag is then refused here).
    bool FollowOwnDrag(const QPoint& p);
    // The drag was dropped on this window: item 0 stays where it now lies, selected.
    void DropOnOwn();
    // The drag ended: a copy elsewhere puts item 0 back, a move elsewhere deletes it; a drop on
    // this window or none keeps the selection (and, for none, puts item 0 back).
    void EndDragOut(SheetDragResult result);

private:
    void RememberDown(const QPoint& p);
    // Entry n as a new item with its size, scales and place; null when it cannot be read.
    std::unique_ptr<CPrintPageItem> PlacedEntry(const CImageClipboardData& data, std::int32_t n,
                                                const ClipboardItemExtent& extent) const;
    std::vector<QRect> ScaledRects() const;

    std::vector<std::unique_ptr<CPrintPageItem>> m_items;
    std::optional<PrintPageGeometry> m_geometry;
    bool m_selected = false;
    bool m_draggingOut = false;
    bool m_restore = false;
    std::int32_t m_dragMode = -1;
    QPoint m_downPoint; // window pixels
    QRect m_downRect;   // item 0's natural rectangle at the button-down
    double m_downScaleX = 1.0;
    double m_downScaleY = 1.0;
};

} // namespace ostra
