// The pane tree: addressing, layout by weights and fixed sizes, splitter bars and their moves.
#include <data-server/views/pane_layout.h>

#include <data-server/core/error_report.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace ostra {

namespace {

// Below this the visible weights count as all zero and are reset to 1.
constexpr double kNoWeight = 1e-20;

// Positions along a split are added up in 64 bits, so that large fixed sizes and bars cannot wrap.
// They are narrowed here, when they go into a rectangle or a size, and values out of range stop at
// the nearest 32-bit limit.
std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Infinity and NaN have no integer value and converting them is undefined in C++, so they count as
// no length. Fractions are cut towards zero: 30.67 becomes 30.
std::int64_t TruncateLength(double v) {
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int64_t>(std::trunc(v));
}

bool ReportBadPath() {
    ReportError(PaneLayoutError::kBadPath);
    return false;
}

// Rectangles that do not meet give the all-zero rectangle instead of one with crossed edges.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
    ClipRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return RectIsEmpty(r) ? ClipRect{} : r;
}

// The right and bottom edges lie outside, so a point on the border of a pane and its bar belongs
// to just one of them.
bool Contains(const ClipRect& r, const PanePoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CPaneLayout::CPaneLayout() = default;

CPaneLayout::~CPaneLayout() {
    RemoveAll();
}

// ---- addressing ----

CPaneLayout* CPaneLayout::NodeAt(std::int32_t depth, std::span<const std::int32_t> path) {
    // A path is one child index per level, counted from this node, and depth says how many of them
    // are used. With depth 2 and path {1, 0} the walk goes to the second child and then to its
    // first child. Depth 0 is this node itself, and steps beyond depth are ignored. A bad step is
    // reported and gives null.
    if (depth < 0 || static_cast<std::size_t>(depth) > path.size()) {
        ReportBadPath();
        return nullptr;
    }
    CPaneLayout* node = this;
    for (std::int32_t level = 0; level < depth; ++level) {
        const std::int32_t index = path[static_cast<std::size_t>(level)];
        if (index < 0 || index >= node->ChildCount()) {
            ReportBadPath();
            return nullptr;
        }
        node = node->m_children[static_cast<std::size_t>(index)].node.get();
    }
    return node;
}

CPaneLayout::Child* CPaneLayout::ChildAt(std::int32_t depth, std::span<const std::int32_t> path) {
    // Weight, visibility and fixed size are kept in the parent's entry for a child, not in the
    // child node. The node the walk starts from has no such entry, so depth must be at least 1.
    if (depth < 1 || static_cast<std::size_t>(depth) > path.size()) {
        ReportBadPath();
        return nullptr;
    }
    CPaneLayout* parent = NodeAt(depth - 1, path);
    if (!parent)
        return nullptr;
    const std::int32_t index = path[static_cast<std::size_t>(depth - 1)];
    if (index < 0 || index >= parent->ChildCount()) {
        ReportBadPath();
        return nullptr;
    }
    // This points into the parent's vector, so it holds only until that vector is next resized or
    // cleared.
    return &parent->m_children[static_cast<std::size_t>(index)];
}

bool CPaneLayout::Split(std::int32_t direction, std::int32_t count, std::int32_t depth,
                        std::span<const std::int32_t> path) {
    if (count <= 0 || depth < 0)
        return ReportBadPath();
    CPaneLayout* node = NodeAt(depth, path);
    if (!node)
        return false;
    std::vector<Child>& children = node->m_children;
    // Shrinking drops the trailing children with everything below them. Those that stay keep their
    // subtrees, weights and visibility, so splitting a node again with the same count changes only
    // its direction.
    if (static_cast<std::size_t>(count) < children.size())
        children.resize(static_cast<std::size_t>(count));
    try {
        // Growing may move the entries, but the nodes are allocated separately and keep their
        // addresses. A node address therefore remains usable as the identity of a splitter.
        children.reserve(static_cast<std::size_t>(count));
        while (children.size() < static_cast<std::size_t>(count)) {
            Child child;
            child.node = std::make_unique<CPaneLayout>();
            children.push_back(std::move(child));
        }
    } catch (const std::bad_alloc&) {
        ReportError(PaneLayoutError::kLowMemory);
        return false;
    }
    // The direction is set last, so a split that ran out of memory leaves the old direction in
    // place. Children added before the failure remain.
    node->m_direction = direction;
    return true;
}

bool CPaneLayout::SplitHorizontal(std::int32_t count, std::int32_t depth, Path path) {
    return Split(kSideBySide, count, depth, {path.begin(), path.size()});
}

bool CPaneLayout::SplitVertical(std::int32_t count, std::int32_t depth, Path path) {
    return Split(kStacked, count, depth, {path.begin(), path.size()});
}

bool CPaneLayout::SetWindow(IPaneWindow* window, std::int32_t depth, Path path) {
    CPaneLayout* node = NodeAt(depth, {path.begin(), path.size()});
    if (!node)
        return false;
    // Only leaves carry a window, since the walks that show and collect windows read it there
    // alone.
    if (!node->IsLeaf())
        return ReportBadPath();
    node->m_window = window;
    return true;
}

bool CPaneLayout::GetWindow(IPaneWindow*& window, std::int32_t depth, Path path) {
    window = nullptr;
    CPaneLayout* node = NodeAt(depth, {path.begin(), path.size()});
    if (!node)
        return false;
    if (!node->IsLeaf())
        return ReportBadPath();
    window = node->m_window;
    // A leaf without a window also answers false, but reports no error, unlike a bad path or a
    // node that is split.
    return window != nullptr;
}

bool CPaneLayout::GetVisible(bool& visible, std::int32_t depth, Path path) {
    const Child* child = ChildAt(depth, {path.begin(), path.size()});
    if (!child)
        return false;
    visible = child->visible;
    return true;
}

bool CPaneLayout::SetVisible(bool visible, std::int32_t depth, Path path) {
    Child* child = ChildAt(depth, {path.begin(), path.size()});
    if (!child)
        return false;
    child->visible = visible;
    return true;
}

bool CPaneLayout::GetProportion(double& weight, std::int32_t depth, Path path) {
    const Child* child = ChildAt(depth, {path.begin(), path.size()});
    if (!child)
        return false;
    weight = child->weight;
    return true;
}

bool CPaneLayout::SetProportion(double weight, std::int32_t depth, Path path) {
    Child* child = ChildAt(depth, {path.begin(), path.size()});
    if (!child)
        return false;
    child->weight = weight;
    return true;
}

bool CPaneLayout::SetFixedSize(std::int32_t width, std::int32_t height, std::int32_t depth,
                               Path path) {
    Child* child = ChildAt(depth, {path.begin(), path.size()});
    if (!child)
        return false;
    // A zero in either dimension removes the fixed size, and the pane goes back to sharing space
    // by weight. An empty rectangle is the mark for no fixed size that GetFixedSize tests.
    child->fixed = width == 0 || height == 0 ? ClipRect{} : ClipRect{0, 0, width, height};
    return true;
}

bool CPaneLayout::GetBarSize(std::int32_t& size, std::int32_t depth, Path path) {
    if (depth <= 0)
        return ReportBadPath();
    const std::span<const std::int32_t> steps{path.begin(), path.size()};
    // Bar thickness belongs to the node that is split, so the path is followed only to the parent
    // of the addressed child.
    CPaneLayout* node = NodeAt(depth - 1, steps);
    if (!node)
        return false;
    size = node->BarSize();
    return true;
}

// A splitter is named by the child in front of it, and its direction is that of the node holding
// this child. The search goes down through the subtrees and leaves the direction untouched when
// nothing matches.
bool CPaneLayout::GetSplitterDirection(std::int32_t& direction, const CPaneLayout* splitter) const {
    if (IndexOf(splitter) >= 0) {
        direction = m_direction;
        return true;
    }
    return std::any_of(m_children.begin(), m_children.end(), [&](const Child& child) {
        return child.node->GetSplitterDirection(direction, splitter);
    });
}

// Windows come out depth first in child order. Visibility is not looked at, so hidden panes are
// collected too.
void CPaneLayout::CollectWindows(std::vector<IPaneWindow*>& windows) const {
    if (IsLeaf()) {
        if (m_window)
            windows.push_back(m_window);
        return;
    }
    for (const Child& child : m_children)
        child.node->CollectWindows(windows);
}

// The number counts windows, not leaves: if the first of three leaves has no window, number 0 is
// the window of the second.
IPaneWindow* CPaneLayout::GetNthWindow(std::int32_t n) const {
    if (n < 0)
        return nullptr;
    std::vector<IPaneWindow*> windows;
    CollectWindows(windows);
    return static_cast<std::size_t>(n) < windows.size() ? windows[static_cast<std::size_t>(n)]
                                                        : nullptr;
}

// ---- geometry ----

std::int32_t CPaneLayout::BarSize() const {
    // Stacked panes are separated by horizontal bars, whose thickness is a height. Panes side by
    // side have upright bars, whose thickness is a width.
    return m_direction == kStacked ? m_barHeight : m_barWidth;
}

std::int32_t CPaneLayout::Along(const ClipRect& r) const {
    return m_direction == kStacked ? RectHeight(r) : RectWidth(r);
}

std::int32_t CPaneLayout::Start(const ClipRect& r) const {
    return m_direction == kStacked ? r.top : r.left;
}

std::int32_t CPaneLayout::End(const ClipRect& r) const {
    return m_direction == kStacked ? r.bottom : r.right;
}

// Only the two edges along the split direction are replaced; across it a child or bar fills the
// whole area.
ClipRect CPaneLayout::Span(const ClipRect& area, std::int64_t start, std::int64_t end) const {
    ClipRect r = area;
    if (m_direction == kStacked) {
        r.top = ClampToInt32(start);
        r.bottom = ClampToInt32(end);
    } else {
        r.left = ClampToInt32(start);
        r.right = ClampToInt32(end);
    }
    return r;
}

bool CPaneLayout::HasVisible() const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (ChildVisible(i))
            return true;
    return false;
}

// The visible flag counts for leaves only. A child that is itself split shows as long as something
// below it does, whatever its own flag says, so hiding its last leaf closes the gap in the parent
// as well.
bool CPaneLayout::ChildVisible(std::size_t index) const {
    const Child& child = m_children[index];
    return child.node->IsLeaf() ? child.visible : child.node->HasVisible();
}

// With an index this measures one child, with -1 the whole node; the two forms call each other
// down the tree. One visible fixed child is enough for a split to count as fixed.
bool CPaneLayout::GetFixedSize(std::int32_t& width, std::int32_t& height,
                               std::int32_t index) const {
    if (index >= 0) {
        if (index >= ChildCount() || !ChildVisible(static_cast<std::size_t>(index)))
            return false;
        const Child& child = m_children[static_cast<std::size_t>(index)];
        if (!child.node->IsLeaf())
            return child.node->GetFixedSize(width, height, -1);
        if (RectIsEmpty(child.fixed))
            return false;
        width = RectWidth(child.fixed);
        height = RectHeight(child.fixed);
        return true;
    }
    std::int64_t along = 0, across = 0;
    std::int32_t visible = 0;
    bool anyFixed = false;
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
        if (!ChildVisible(static_cast<std::size_t>(i)))
            continue;
        ++visible;
        std::int32_t w = 0, h = 0;
        if (!GetFixedSize(w, h, i))
            continue;
        anyFixed = true;
        // Fixed lengths add up along the split, while across it the largest decides. Panes of
        // 100x50 and 80x70 side by side with a 4 pixel bar give 184x70.
        along += m_direction == kStacked ? h : w;
        across = std::max<std::int64_t>(across, m_direction == kStacked ? w : h);
    }
    if (!anyFixed)
        return false;
    // Bars are counted between all visible children, including those without a fixed size, because
    // they take space as well. A third, unfixed pane in a row of 100 and 80 with 4 pixel bars
    // raises the width from 184 to 188.
    along += std::int64_t{std::max(visible - 1, 0)} * BarSize();
    width = ClampToInt32(m_direction == kStacked ? across : along);
    height = ClampToInt32(m_direction == kStacked ? along : across);
    return true;
}

bool CPaneLayout::FixedLength(std::size_t index, std::int64_t& length) const {
    std::int32_t w = 0, h = 0;
    if (!GetFixedSize(w, h, static_cast<std::int32_t>(index)))
        return false;
    length = m_direction == kStacked ? h : w;
    return true;
}

// Works out what the visible children share. For a width of 1000, bars of 4 and weights 1, 1 and
// 3, with the second child fixed at 200, the fixed part is 200 + 8 = 208. That leaves 792 free for
// a proportional weight of 4, so the lengths become 198, 200 and 594.
CPaneLayout::Shares CPaneLayout::ComputeShares(const ClipRect& area) {
    Shares s;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (ChildVisible(i)) {
            ++s.visible;
            s.total += m_children[i].weight;
        }
    // Without this a sum of zero would become a divisor. The reset is stored in the children, so a
    // call that only asks for geometry can change weights.
    if (s.total < kNoWeight) {
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (ChildVisible(i))
                m_children[i].weight = 1.0;
        s.total = s.visible;
    }
    s.proportional = s.total;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        std::int64_t fixed = 0;
        // The weight of a fixed child leaves the divisor but stays in the total, which
        // MoveSplitter uses to turn pixels into weight.
        if (ChildVisible(i) && FixedLength(i, fixed))
            s.proportional -= m_children[i].weight;
    }
    std::int32_t w = 0, h = 0;
    // The measured size already contains the bars, so they are subtracted separately only when
    // nothing is fixed. Fixed panes larger than the area leave 0 to share, not a negative length.
    if (GetFixedSize(w, h, -1))
        s.free = std::max<std::int64_t>(
            std::int64_t{Along(area)} - (m_direction == kStacked ? h : w), 0);
    else
        s.free = std::int64_t{Along(area)} - std::int64_t{s.visible - 1} * BarSize();
    return s;
}

std::int64_t CPaneLayout::ProportionalLength(std::size_t index, const Shares& shares) const {
    // With every visible child fixed nothing is left to share.
    if (shares.proportional <= 0)
        return 0;
    return TruncateLength(m_children[index].weight / shares.proportional *
                          static_cast<double>(shares.free));
}

std::int64_t CPaneLayout::Length(std::size_t index, const Shares& shares) const {
    std::int64_t fixed = 0;
    if (FixedLength(index, fixed))
        return fixed;
    return ProportionalLength(index, shares);
}

bool CPaneLayout::GetChildRect(std::int32_t index, const ClipRect& area, ClipRect& out) {
    out = {};
    if (m_children.empty() || index < 0 || index >= ChildCount() ||
        !ChildVisible(static_cast<std::size_t>(index)))
        return false;
    const Shares shares = ComputeShares(area);
    if (shares.visible == 0)
        return false;
    // A lone visible child takes the whole area, even if it has a fixed size.
    if (shares.visible == 1) {
        out = area;
        return true;
    }
    std::int64_t start = Start(area);
    for (std::int32_t k = 0; k < index; ++k)
        if (ChildVisible(static_cast<std::size_t>(k)))
            start += Length(static_cast<std::size_t>(k), shares) + BarSize();
    std::int64_t end = 0;
    // The last visible child reaches to the end of the area and so takes up what truncation lost.
    // Three equal weights in 100 pixels with 4 pixel bars get 30, 30 and 32. A fixed size is
    // overridden here too.
    if (NextVisible(index) < 0)
        end = End(area);
    else
        end = start + Length(static_cast<std::size_t>(index), shares);
    out = Span(area, start, end);
    return true;
}

bool CPaneLayout::GetSplitterRect(std::int32_t index, const ClipRect& area, ClipRect& out) {
    out = {};
    if (index < 0 || index >= ChildCount() || !ChildVisible(static_cast<std::size_t>(index)))
        return false;
    const Shares shares = ComputeShares(area);
    // No bar behind the last visible child: nothing follows it.
    if (shares.visible < 2 || NextVisible(index) < 0)
        return false;
    std::int64_t c = Start(area);
    for (std::int32_t k = 0; k <= index; ++k)
        if (ChildVisible(static_cast<std::size_t>(k)))
            c += Length(static_cast<std::size_t>(k), shares) + BarSize();
    // After the loop c lies just behind the bar, where the next visible child starts. With lengths
    // 198 and 200 and 4 pixel bars, the first bar covers 198 to 202 and the second 402 to 406.
    out = Span(area, c - BarSize(), c);
    return true;
}

// ---- drawing and hit tests ----

bool CPaneLayout::DrawSplitter(ISplitterCanvas& canvas, const ClipRect& bar, bool vertical) {
    // The bar is painted as strips across its thickness. A bar from 100 to 106 gets black at 100,
    // light at 101, face at 102 and 103, dark at 104 and black at 105.
    const std::int32_t first = vertical ? bar.left : bar.top;
    const std::int32_t last = vertical ? bar.right : bar.bottom;
    // Strips are cut to the bar, so a thin bar is never painted outside its rectangle. At a
    // thickness of 4 the face strip is empty and is skipped, and below that later strips paint
    // over earlier ones.
    const auto strip = [&](std::int32_t from, std::int32_t to) {
        ClipRect r = bar;
        (vertical ? r.left : r.top) = std::max(from, first);
        (vertical ? r.right : r.bottom) = std::min(to, last);
        return r;
    };
    const struct {
        ClipRect rect;
        SplitterShade shade;
    } strips[] = {
        {strip(first, first + 1), SplitterShade::kBlack},
        {strip(first + 1, first + 2), SplitterShade::kLight},
        {strip(first + 2, last - 2), SplitterShade::kFace},
        {strip(last - 2, last - 1), SplitterShade::kDark},
        {strip(last - 1, last), SplitterShade::kBlack},
    };
    for (const auto& s : strips)
        if (!RectIsEmpty(s.rect) && !canvas.FillStrip(s.rect, s.shade))
            return false;
    return true;
}

bool CPaneLayout::DrawSplitters(const ClipRect& area, ISplitterCanvas& canvas) {
    if (ChildCount() < 2)
        return true;
    // Each child draws its inner bars within its own rectangle before the bars of this node are
    // drawn. The first strip that fails ends the whole drawing.
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
        ClipRect rect;
        if (GetChildRect(i, area, rect) &&
            !m_children[static_cast<std::size_t>(i)].node->DrawSplitters(rect, canvas))
            return false;
    }
    for (std::int32_t i = 0; i + 1 < ChildCount(); ++i) {
        ClipRect bar;
        if (GetSplitterRect(i, area, bar) && !DrawSplitter(canvas, bar, m_direction == kSideBySide))
            return false;
    }
    return true;
}

CPaneLayout* CPaneLayout::HitTestSplitter(const PanePoint& point, const ClipRect& area) {
    if (IsLeaf())
        return nullptr;
    for (std::int32_t i = 0; i + 1 < ChildCount(); ++i) {
        ClipRect bar;
        // The child in front of the bar stands for the splitter. GetSplitterRectAt,
        // GetSplitterDirection and MoveSplitter expect this same pointer.
        if (GetSplitterRect(i, area, bar) && Contains(bar, point))
            return m_children[static_cast<std::size_t>(i)].node.get();
    }
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
        ClipRect rect;
        if (!GetChildRect(i, area, rect))
            continue;
        if (CPaneLayout* hit =
                m_children[static_cast<std::size_t>(i)].node->HitTestSplitter(point, rect))
            return hit;
    }
    return nullptr;
}

std::int32_t CPaneLayout::IndexOf(const CPaneLayout* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].node.get() == child)
            return static_cast<std::int32_t>(i);
    return -1;
}

// With a point this gives the place the bar would have if dragged there; with null it gives the
// present one. Nothing is moved. An inner splitter is looked up with its parent's rectangle as the
// area, so it cannot leave that rectangle.
bool CPaneLayout::GetSplitterRectAt(const CPaneLayout* splitter, ClipRect& out,
                                    const PanePoint* point, const ClipRect& area) {
    out = {};
    if (RectIsEmpty(area))
        return false;
    const std::int32_t c = IndexOf(splitter);
    if (c >= 0) {
        if (!ChildVisible(static_cast<std::size_t>(c)))
            return false;
        ClipRect bar;
        if (point) {
            const std::int32_t size = BarSize();
            std::int64_t start =
                std::int64_t{m_direction == kStacked ? point->y : point->x} - size / 2;
            // The bar is centred on the point and then held inside the area: with a size of 4 and
            // an area from 0 to 100, point 99 gives 97, corrected to 96. The start is checked
            // last, so it wins when the area is shorter than the bar.
            if (start + size > End(area))
                start = std::int64_t{End(area)} - size;
            if (start < Start(area))
                start = Start(area);
            bar = Span(area, start, start + size);
        } else if (!GetSplitterRect(c, area, bar)) {
            return false;
        }
        out = Intersect(bar, area);
        return !RectIsEmpty(out);
    }
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
        ClipRect rect;
        if (GetChildRect(i, area, rect) &&
            m_children[static_cast<std::size_t>(i)].node->GetSplitterRectAt(splitter, out, point,
                                                                            rect))
            return true;
    }
    return false;
}

// ---- moving a splitter ----

std::int32_t CPaneLayout::NextVisible(std::int32_t index) const {
    for (std::int32_t k = index + 1; k < ChildCount(); ++k)
        if (ChildVisible(static_cast<std::size_t>(k)))
            return k;
    return -1;
}

std::int32_t CPaneLayout::PreviousVisible(std::int32_t index) const {
    for (std::int32_t k = index - 1; k >= 0; --k)
        if (ChildVisible(static_cast<std::size_t>(k)))
            return k;
    return -1;
}

// Moves a weight to a neighbour and leaves the sum unchanged. With no neighbour, given as -1, the
// weight is simply dropped to 0.
void CPaneLayout::HandOn(std::int32_t from, std::int32_t to) {
    Child& giver = m_children[static_cast<std::size_t>(from)];
    if (to >= 0)
        m_children[static_cast<std::size_t>(to)].weight += giver.weight;
    giver.weight = 0;
}

// A bar dragged past its neighbour leaves that child with a negative weight. The shortfall goes to
// the next visible child in the direction of the drag, so the bar pushes others along: 2.5, -0.5,
// 1 becomes 2.5, 0, 0.5.
void CPaneLayout::PassOnNegativeWeights(std::int32_t index, bool towardsEnd) {
    const auto negative = [&](std::int32_t k) {
        return ChildVisible(static_cast<std::size_t>(k)) &&
               m_children[static_cast<std::size_t>(k)].weight < 0;
    };
    const std::int32_t last = ChildCount() - 1;
    if (towardsEnd)
        for (std::int32_t k = index + 1; k <= last - 1; ++k)
            if (negative(k))
                HandOn(k, NextVisible(k));
    // Towards the end, this sweep brings back a shortfall that has reached the last child: 2.5,
    // -0.5 becomes 2, 0. Towards the start it is the pushing sweep itself and begins at the
    // dragged child.
    for (std::int32_t k = towardsEnd ? last : index; k >= 1; --k)
        if (negative(k))
            HandOn(k, PreviousVisible(k));
    // The backward sweep can leave the first child negative, so a last pass goes forward. Weights
    // of 1, -1.5, 3.5 become -0.5, 0, 3.5 and end as 0, 0, 3.
    for (std::int32_t k = 0; k <= last - 1; ++k)
        if (negative(k))
            HandOn(k, NextVisible(k));
}

bool CPaneLayout::MoveSplitter(const CPaneLayout* splitter, const PanePoint& point,
                               const ClipRect& area) {
    const std::int32_t c = IndexOf(splitter);
    // The splitter is not one of this node's own, so the children are tried, each with the
    // rectangle it occupies, because the pixel arithmetic must use the area of the node that owns
    // the bar.
    if (c < 0) {
        for (std::int32_t i = 0; i < ChildCount(); ++i) {
            ClipRect rect;
            if (GetChildRect(i, area, rect) &&
                m_children[static_cast<std::size_t>(i)].node->MoveSplitter(splitter, point, rect))
                return true;
        }
        return false;
    }
    const Shares shares = ComputeShares(area);
    if (shares.visible < 2)
        return false;
    ClipRect moved, old;
    if (!GetSplitterRectAt(splitter, moved, &point, area) ||
        !GetSplitterRectAt(splitter, old, nullptr, area))
        return false;
    const std::int64_t length =
        std::int64_t{Along(area)} - std::int64_t{shares.visible - 1} * BarSize();
    if (length < 1)
        return false;
    // The gap is positive when the bar moves towards the start. In an area of 1004 with a 4 pixel
    // bar and weights 1 and 1, a drag to 752 moves the bar from 500 to 750. The gap is -250, delta
    // is -250 / 1000 * 2 = -0.5, and the weights become 1.5 and 0.5.
    const std::int64_t gap = std::int64_t{Start(old)} - Start(moved);
    const double delta = static_cast<double>(gap) / static_cast<double>(length) * shares.total;
    m_children[static_cast<std::size_t>(c)].weight -= delta;
    if (const std::int32_t next = NextVisible(c); next >= 0)
        m_children[static_cast<std::size_t>(next)].weight += delta;
    PassOnNegativeWeights(c, gap < 0);
    return true;
}

// ---- windows ----

void CPaneLayout::ShowWindows(const ClipRect& area, bool show) {
    if (IsLeaf()) {
        if (!m_window)
            return;
        if (show) {
            // The window is placed before it is shown, so it does not appear at its former
            // position first.
            m_window->MovePane(area);
            m_window->ShowPane(true);
        } else {
            m_window->ShowPane(false);
        }
        return;
    }
    for (std::int32_t i = 0; i < ChildCount(); ++i) {
        ClipRect rect;
        const bool placed = GetChildRect(i, area, rect);
        // Hidden children are visited too, since every window below them must be told to hide.
        // They get an empty rectangle, which is not used because show is then false for the whole
        // subtree.
        m_children[static_cast<std::size_t>(i)].node->ShowWindows(rect, show && placed);
    }
}

void CPaneLayout::DestroyWindows() {
    // The list is complete before the first window is destroyed, so no walk over the tree is under
    // way while DestroyPane runs. The leaves keep their window pointers.
    std::vector<IPaneWindow*> windows;
    CollectWindows(windows);
    for (IPaneWindow* window : windows)
        if (window->HasPaneWindow())
            window->DestroyPane();
}

// Drops the nodes below this one without destroying their windows. DestroyWindows has to come
// first if they are to go too, because afterwards the tree no longer finds them.
void CPaneLayout::RemoveAll() {
    m_children.clear();
}

} // namespace ostra
