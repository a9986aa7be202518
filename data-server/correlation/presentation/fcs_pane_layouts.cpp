// The pane trees of the correlation and fit views.
#include <data-server/correlation/presentation/fcs_pane_layouts.h>

#include <data-server/core/profile.h>
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ostra {

namespace {

using namespace FcsCorrelationBarControl;

// The layout addresses a node by an initializer list; the tables keep paths as arrays.
template <class Operation>
bool AtPath(std::int32_t depth, const std::array<std::int32_t, 3>& p, Operation&& op) {
    // The list must have as many entries as the depth says, so each depth builds its own. Unused
    // entries of the array are ignored: {0, 1, 0} at depth 2 addresses node (0,1). A depth outside
    // 0 to 3 gives false without calling `op`.
    switch (depth) {
    case 0:
        return op(0, CPaneLayout::Path{});
    case 1:
        return op(1, CPaneLayout::Path{p[0]});
    case 2:
        return op(2, CPaneLayout::Path{p[0], p[1]});
    case 3:
        return op(3, CPaneLayout::Path{p[0], p[1], p[2]});
    default:
        return false;
    }
}

bool Place(CPaneLayout& layout, IPaneWindow* window, std::int32_t depth,
           const std::array<std::int32_t, 3>& path) {
    // A null pane fails here before the layout is asked, so a builder rejects a pane structure
    // with a missing window.
    return window && AtPath(depth, path, [&](std::int32_t d, CPaneLayout::Path p) {
               return layout.SetWindow(window, d, p);
           });
}

bool Show(CPaneLayout& layout, bool visible, std::int32_t depth,
          const std::array<std::int32_t, 3>& path) {
    return AtPath(depth, path, [&](std::int32_t d, CPaneLayout::Path p) {
        return layout.SetVisible(visible, d, p);
    });
}

// The builders return through this, so a step that fails halfway leaves an empty layout and not a
// partial tree.
bool Fail(CPaneLayout& layout) {
    layout.RemoveAll();
    return false;
}

// A child of a node as the node divides its length: hidden children take no room, the free
// length (the node's less its bars) goes to the shown ones by their shares.
struct Part {
    bool shown = false;
    // A weight that counts only against the shown siblings, not a fraction of 1.
    double share = 0;
    ControlSize size;
};

// `size` none: a node none of whose children shows, which takes no room either.
Part PartAt(CPaneLayout& layout, std::int32_t depth, const std::array<std::int32_t, 3>& path,
            std::optional<ControlSize> size) {
    Part part;
    part.size = size.value_or(ControlSize{});
    (void)AtPath(depth, path, [&](std::int32_t d, CPaneLayout::Path p) {
        return layout.GetVisible(part.shown, d, p) && layout.GetProportion(part.share, d, p);
    });
    // A column whose two diagrams are both hidden arrives here without a size and counts as
    // hidden, although ApplyCorrelationVisibility leaves the column's own node visible.
    part.shown = part.shown && size.has_value();
    return part;
}

// The node's size that gives each shown part its size (none when no part shows); `bar` is the
// node's splitter size.
std::optional<ControlSize> Combine(std::initializer_list<Part> parts, bool sideBySide,
                                   std::int32_t bar) {
    // The shares of the shown parts are summed first, because every part's claim on the length
    // below depends on the total.
    double total = 0;
    std::int32_t shown = 0;
    for (const Part& part : parts)
        if (part.shown) {
            total += part.share;
            ++shown;
        }
    // None, unlike a size of zero, tells the PartAt call one level up to leave this node out,
    // together with its share and its bar.
    if (shown == 0)
        return std::nullopt;
    double along = 0;
    std::int32_t across = 0;
    for (const Part& part : parts) {
        if (!part.shown)
            continue;
        const std::int32_t length = sideBySide ? part.size.width : part.size.height;
        // A part gets share / total of the free length, so it needs its own length times total /
        // share. Heights 200 and 150 with shares 2 and 1 ask for 300 and 450; the larger, 450,
        // gives them 300 and 150. The test keeps a share of 0 out of the division.
        if (part.share > 0)
            along = std::max(along, length * total / part.share);
        across = std::max(across, sideBySide ? part.size.height : part.size.width);
    }
    // Rounded up so that a fraction of a pixel does not leave a part short. Bars lie only between
    // shown parts: 450 with two parts and a bar of 4 makes 454.
    const auto length = static_cast<std::int32_t>(std::ceil(along)) + bar * (shown - 1);
    return sideBySide ? ControlSize{length, across} : ControlSize{across, length};
}

std::int32_t BarOf(CPaneLayout& layout, std::int32_t depth, const std::array<std::int32_t, 3>& p) {
    // The layout's default stands in when the query sets no size.
    std::int32_t size = CPaneLayout::kDefaultBarSize;
    (void)AtPath(depth, p, [&](std::int32_t d, CPaneLayout::Path path) {
        return layout.GetBarSize(size, d, path);
    });
    return size;
}

} // namespace

// The one table behind both BuildCorrelationLayout and SaveCorrelationShares, so a share is read
// and written under the same key and path. Shares weigh siblings against each other: 3 and 1 at
// depth 1 give the diagrams three quarters of the free height.
const std::array<FcsPaneShare, 8>& CorrelationPaneShares() {
    static constexpr std::array<FcsPaneShare, 8> kShares{{
        {"Ratio10", 1, {0}, 3.0},
        {"Ratio11", 1, {1}, 1.0},
        {"Ratio200", 2, {0, 0}, 2.0},
        {"Ratio201", 2, {0, 1}, 1.0},
        {"Ratio000", 3, {0, 0, 0}, 1.0},
        {"Ratio001", 3, {0, 0, 1}, 1.0},
        {"Ratio010", 3, {0, 1, 0}, 1.0},
        {"Ratio011", 3, {0, 1, 1}, 1.0},
    }};
    return kShares;
}

// The keys are null because these rows never go to the profile: BuildFitLayout sets the shares as
// they stand here. ApplyFitVisibility walks the same rows, so a node without a row would not be
// switched on there.
const std::array<FcsPaneShare, 6>& FitPaneShares() {
    static constexpr std::array<FcsPaneShare, 6> kShares{{
        {nullptr, 1, {0}, 3.0},
        {nullptr, 1, {1}, 1.0},
        {nullptr, 2, {0, 0}, 2.0},
        {nullptr, 2, {0, 1}, 1.0},
        {nullptr, 3, {0, 0, 0}, 2.0},
        {nullptr, 3, {0, 0, 1}, 1.0},
    }};
    return kShares;
}

// False also for a depth that AtPath does not know, in which case `share` keeps its value.
bool GetShare(CPaneLayout& layout, const FcsPaneShare& node, double& share) {
    return AtPath(node.depth, node.path, [&](std::int32_t d, CPaneLayout::Path p) {
        return layout.GetProportion(share, d, p);
    });
}

bool SetShare(CPaneLayout& layout, const FcsPaneShare& node, double share) {
    return AtPath(node.depth, node.path, [&](std::int32_t d, CPaneLayout::Path p) {
        return layout.SetProportion(share, d, p);
    });
}

bool BuildCorrelationLayout(CPaneLayout& layout, const FcsCorrelationPanes& panes) {
    layout.RemoveAll();
    // Parents come before children, since each split addresses a node that an earlier one made:
    // the root into diagrams and table, the diagrams into two columns, then each column into two
    // stacked panes.
    if (!layout.SplitVertical(2, 0) || !layout.SplitHorizontal(2, 1, {0}) ||
        !layout.SplitVertical(2, 2, {0, 0}) || !layout.SplitVertical(2, 2, {0, 1}))
        return Fail(layout);
    if (!Place(layout, panes.countRate, 3, {0, 0, 0}) ||
        !Place(layout, panes.correlation, 3, {0, 0, 1}) ||
        !Place(layout, panes.countRateHistogram, 3, {0, 1, 0}) ||
        !Place(layout, panes.pulseDensityHistogram, 3, {0, 1, 1}) ||
        !Place(layout, panes.table, 1, {1}))
        return Fail(layout);
    // Set once the tree is complete, because each row addresses an existing node. The table's
    // share is the fallback for its profile key.
    for (const FcsPaneShare& node : CorrelationPaneShares()) {
        const double share = GetProfileDouble(kFcsDiagramFlagsSection, node.key, node.share,
                                              kFcsRatioMinimum, kFcsRatioMaximum);
        if (!SetShare(layout, node, share))
            return Fail(layout);
    }
    return true;
}

// Works from the leaves up: each column from its two stacked diagrams, the diagrams from the two
// columns side by side, the view from the diagrams over the table. The directions passed to
// Combine must match the splits in BuildCorrelationLayout. A node's bar size is asked for through
// the path of its first child.
ControlSize CorrelationLayoutSize(CPaneLayout& layout, const FcsCorrelationPaneSizes& wanted) {
    const std::optional<ControlSize> left =
        Combine({PartAt(layout, 3, {0, 0, 0}, wanted.countRate),
                 PartAt(layout, 3, {0, 0, 1}, wanted.correlation)},
                false, BarOf(layout, 3, {0, 0, 0}));
    const std::optional<ControlSize> right =
        Combine({PartAt(layout, 3, {0, 1, 0}, wanted.countRateHistogram),
                 PartAt(layout, 3, {0, 1, 1}, wanted.pulseDensityHistogram)},
                false, BarOf(layout, 3, {0, 1, 0}));
    const std::optional<ControlSize> diagrams =
        Combine({PartAt(layout, 2, {0, 0}, left), PartAt(layout, 2, {0, 1}, right)}, true,
                BarOf(layout, 2, {0, 0}));
    // With nothing shown the result is a size of 0 by 0.
    return Combine({PartAt(layout, 1, {0}, diagrams), PartAt(layout, 1, {1}, wanted.table)}, false,
                   BarOf(layout, 1, {0}))
        .value_or(ControlSize{});
}

bool BuildFitLayout(CPaneLayout& layout, const FcsFitPanes& panes) {
    layout.RemoveAll();
    if (!layout.SplitVertical(2, 0) || !layout.SplitHorizontal(2, 1, {0}) ||
        !layout.SplitVertical(2, 2, {0, 0}))
        return Fail(layout);
    if (!Place(layout, panes.fit, 3, {0, 0, 0}) || !Place(layout, panes.deviation, 3, {0, 0, 1}) ||
        !Place(layout, panes.parameters, 2, {0, 1}) || !Place(layout, panes.table, 1, {1}))
        return Fail(layout);
    // The fixed size belongs to the depth 2 node that holds the parameters pane. That node still
    // gets its share from the table below.
    if (!layout.SetFixedSize(panes.parametersWidth, panes.parametersHeight, 2, {0, 1}))
        return Fail(layout);
    for (const FcsPaneShare& node : FitPaneShares())
        if (!SetShare(layout, node, node.share))
            return Fail(layout);
    return true;
}

bool BuildCoincidenceLayout(CPaneLayout& layout, const FcsCoincidencePanes& panes) {
    layout.RemoveAll();
    // The first step that fails skips the rest of the chain, and the layout is emptied.
    if (!layout.SplitVertical(2, 0) || !Place(layout, panes.diagram, 1, {0}) ||
        !Place(layout, panes.table, 1, {1}) || !layout.SetProportion(3.0, 1, {0}) ||
        !layout.SetProportion(1.0, 1, {1}))
        return Fail(layout);
    return true;
}

bool ApplyCoincidenceVisibility(CPaneLayout& layout) {
    // Called on its own line so that the table is still shown when the diagram's call fails.
    const bool diagram = Show(layout, true, 1, {0});
    return Show(layout, true, 1, {1}) && diagram;
}

bool ApplyCorrelationVisibility(CPaneLayout& layout, const CFcsCorrelationDialogBar& bar) {
    // The inner nodes are switched on as well as the leaves. This chain stops at its first
    // failure; the four calls below stand before `&& ok`, so each of them runs whatever happened
    // earlier.
    bool ok = Show(layout, true, 1, {0}) && Show(layout, true, 1, {1}) &&
              Show(layout, true, 2, {0, 0}) && Show(layout, true, 2, {0, 1});
    ok = Show(layout, bar.IsDiagramShown(kCountRateDiagram), 3, {0, 0, 0}) && ok;
    ok = Show(layout, bar.IsDiagramShown(kCorrelationCurve), 3, {0, 0, 1}) && ok;
    ok = Show(layout, bar.IsDiagramShown(kCountRateHistogram), 3, {0, 1, 0}) && ok;
    ok = Show(layout, bar.IsDiagramShown(kPulseDensityHistogram), 3, {0, 1, 1}) && ok;
    return ok;
}

bool ApplyFitVisibility(CPaneLayout& layout) {
    bool ok = true;
    // Show stands before `&& ok`, so one failing node does not keep the later ones from being
    // shown.
    for (const FcsPaneShare& node : FitPaneShares())
        ok = Show(layout, true, node.depth, node.path) && ok;
    return ok;
}

void SaveCorrelationShares(CPaneLayout& layout) {
    for (const FcsPaneShare& node : CorrelationPaneShares()) {
        double share = 0.0;
        // Shares written before the failing node stay in the profile.
        if (!GetShare(layout, node, share))
            return;
        (void)WriteProfileDouble(kFcsDiagramFlagsSection, node.key, share, kFcsRatioDecimals);
    }
}

} // namespace ostra
