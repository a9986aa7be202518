// CPaneLayout: a tree of panes that share one parent window's area, separated by splitter bars.
// Each inner node lays its children side by side (direction 0, vertical bars) or stacked
// (direction 1, horizontal bars); each leaf holds one window, reached through IPaneWindow. A
// visible child takes either its fixed size or a share of the free length in proportion to its
// weight; invisible children take no room and the last visible child reaches the area's end.
// The tree finds the bar under a point, moves a bar by shifting weight between its two
// neighbours, computes the bars' strips for drawing, and shows and places the leaf windows.
//
// Addressing: the child-property operations (visible flag, weight, fixed size, bar size) take a
// depth that counts the path including its last index (depth 1: child path[0] of this node); the
// node operations (split, set and get window) take depth 0 for the node itself. A bad index or
// depth is reported as 0x1200709A.
//
// Invariants:
// 1. Every child has a node (a new child is an empty leaf); the child count is the size of the
//    child array.
// 2. A splitter is named by the node of the child in front of it.
// 3. After MoveSplitter no visible child's weight is below 0.
// Windows are referenced, never owned: only DestroyWindows destroys them.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/views/view_rect.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace ostra {

namespace PaneLayoutError {
inline constexpr ErrorCodeWord kBadPath = 0x1200709A; // "Internal program error, building ..."
inline constexpr ErrorCodeWord kLowMemory = 0x13007005;
} // namespace PaneLayoutError

// The window of a leaf pane as the layout moves it.
class IPaneWindow {
public:
    virtual ~IPaneWindow() = default;
    virtual void ShowPane(bool show) = 0;
    // Moves the window to the rectangle (parent coordinates) and repaints it.
    virtual void MovePane(const ClipRect& rect) = 0;
    // Whether the window still exists.
    virtual bool HasPaneWindow() const = 0;
    virtual void DestroyPane() = 0;
};

// The colours of a splitter bar's strips, as the palette names them.
enum class SplitterShade { kBlack, kLight, kFace, kDark };

// Where the bars are drawn.
class ISplitterCanvas {
public:
    virtual ~ISplitterCanvas() = default;
    virtual bool FillStrip(const ClipRect& strip, SplitterShade shade) = 0;
};

struct PanePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

class CPaneLayout {
public:
    using Path = std::initializer_list<std::int32_t>;
    static constexpr std::int32_t kSideBySide = 0;
    static constexpr std::int32_t kStacked = 1;
    static constexpr std::int32_t kDefaultBarSize = 8;

    CPaneLayout();
    ~CPaneLayout();
    CPaneLayout(const CPaneLayout&) = delete;
    CPaneLayout& operator=(const CPaneLayout&) = delete;

    // Split the addressed node into `count` children side by side or stacked; surplus children
    // are destroyed with their subtrees (their windows stay), new ones are invisible leaves of
    // weight 1.
    bool SplitHorizontal(std::int32_t count, std::int32_t depth, Path path = {});
    bool SplitVertical(std::int32_t count, std::int32_t depth, Path path = {});
    bool SetWindow(IPaneWindow* window, std::int32_t depth, Path path = {});
    // True when the addressed leaf has a window.
    bool GetWindow(IPaneWindow*& window, std::int32_t depth, Path path = {});

    bool GetVisible(bool& visible, std::int32_t depth, Path path);
    bool SetVisible(bool visible, std::int32_t depth, Path path);
    bool GetProportion(double& weight, std::int32_t depth, Path path);
    bool SetProportion(double weight, std::int32_t depth, Path path);
    // Width or height 0 makes the child proportional again.
    bool SetFixedSize(std::int32_t width, std::int32_t height, std::int32_t depth, Path path);
    // The bar size of the node that holds the addressed child (its last index is not used).
    bool GetBarSize(std::int32_t& size, std::int32_t depth, Path path);
    // The direction of the node that holds `splitter` as a child.
    bool GetSplitterDirection(std::int32_t& direction, const CPaneLayout* splitter) const;
    // The n-th leaf window in depth-first order, counting only leaves with a window.
    IPaneWindow* GetNthWindow(std::int32_t n) const;

    // Child `index`'s rectangle in `area`; false (and an empty rectangle) when it takes no room.
    bool GetChildRect(std::int32_t index, const ClipRect& area, ClipRect& out);
    // The bar behind child `index`; false when no visible child follows it.
    bool GetSplitterRect(std::int32_t index, const ClipRect& area, ClipRect& out);
    // index >= 0: a visible child's fixed size (an inner child's combined one); -1: the combined
    // fixed size of this node's visible children with the bars between them.
    bool GetFixedSize(std::int32_t& width, std::int32_t& height, std::int32_t index) const;

    bool DrawSplitters(const ClipRect& area, ISplitterCanvas& canvas);
    // The five strips across a bar: black, light, face, dark, black.
    static bool DrawSplitter(ISplitterCanvas& canvas, const ClipRect& bar, bool vertical);

    // The splitter under the point; null when none is.
    CPaneLayout* HitTestSplitter(const PanePoint& point, const ClipRect& area);
    // The splitter's bar, centred on the point when there is one (shifted back inside the
    // area), else where it lies; clipped to the area.
    bool GetSplitterRectAt(const CPaneLayout* splitter, ClipRect& out, const PanePoint* point,
                           const ClipRect& area);
    // Moves the splitter's bar to the point by shifting weight between its neighbours.
    bool MoveSplitter(const CPaneLayout* splitter, const PanePoint& point, const ClipRect& area);

    // Shows and places the leaf windows in `area`; windows of children without room are hidden.
    void ShowWindows(const ClipRect& area, bool show);
    void DestroyWindows();
    void RemoveAll();

    std::int32_t Direction() const { return m_direction; }
    std::int32_t ChildCount() const { return static_cast<std::int32_t>(m_children.size()); }
    bool IsLeaf() const { return m_children.empty(); }
    // Whether any child takes room.
    bool HasVisible() const;

private:
    struct Child {
        double weight = 1.0;
        bool visible = false;
        ClipRect fixed{};
        std::unique_ptr<CPaneLayout> node;
    };
    // The share of the free length along the direction.
    struct Shares {
        std::int32_t visible = 0;
        double total = 0;        // the visible weights' sum
        double proportional = 0; // less those of fixed children
        std::int64_t free = 0;
    };

    bool Split(std::int32_t direction, std::int32_t count, std::int32_t depth,
               std::span<const std::int32_t> path);
    CPaneLayout* NodeAt(std::int32_t depth, std::span<const std::int32_t> path);
    Child* ChildAt(std::int32_t depth, std::span<const std::int32_t> path);
    bool ChildVisible(std::size_t index) const;
    std::int32_t BarSize() const;
    std::int32_t Along(const ClipRect& r) const;
    std::int32_t Start(const ClipRect& r) const;
    std::int32_t End(const ClipRect& r) const;
    ClipRect Span(const ClipRect& area, std::int64_t start, std::int64_t end) const;
    // The fixed length of a child along the direction; none when it is proportional.
    bool FixedLength(std::size_t index, std::int64_t& length) const;
    Shares ComputeShares(const ClipRect& area);
    std::int64_t Length(std::size_t index, const Shares& shares) const;
    std::int64_t ProportionalLength(std::size_t index, const Shares& shares) const;
    std::int32_t IndexOf(const CPaneLayout* child) const;
    std::int32_t NextVisible(std::int32_t index) const;
    std::int32_t PreviousVisible(std::int32_t index) const;
    void HandOn(std::int32_t from, std::int32_t to);
    void PassOnNegativeWeights(std::int32_t index, bool towardsEnd);
    void CollectWindows(std::vector<IPaneWindow*>& windows) const;

    std::int32_t m_direction = kSideBySide;
    std::int32_t m_barWidth = kDefaultBarSize;
    std::int32_t m_barHeight = kDefaultBarSize;
    std::vector<Child> m_children;
    IPaneWindow* m_window = nullptr;
};

} // namespace ostra
