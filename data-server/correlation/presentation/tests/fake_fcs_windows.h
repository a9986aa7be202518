// A correlation frame, its views and a window system as plain objects: the frame's geometry is
// a window rectangle with a caption and borders, the status bar along the bottom and the shown
// right-hand bars at the right; the pane is what is left.
#pragma once

#include <data-server/correlation/presentation/fcs_status_bar.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ostra::testing {

// Stands in for the window side of the correlation presentation: views log the hooks, updates and
// commands they receive, and the frame keeps its rectangle, bars and views in public members that
// a test can preset or read back. The frame owns the views it creates. Its pane is computed from
// the window rectangle and the bars taken up at the last layout, so showing a bar changes nothing
// until RecalcLayout runs. The window system holds a single frame and hands it to the manager,
// whose answer decides whether the creation succeeded.
class FakeFcsView final : public IFcsView {
public:
    explicit FakeFcsView(FcsViewType type) : m_type(type) {}
    FcsViewType ViewType() const override { return m_type; }
    void OnEnter() override { hooks.push_back("enter"); }
    void OnLeave() override { hooks.push_back("leave"); }
    void UpdateContents() override { hooks.push_back("update"); }
    std::int32_t OnOperationUpdate(CFcsOperation* operation) override {
        updates.push_back(operation);
        return 1;
    }
    std::optional<ControlSize> GetPreferredSize() override { return preferred; }
    void OnCommand(std::uint32_t command) override {
        commands.push_back(command);
        // The command is logged before the callback runs, so the callback already finds it in the
        // log. Without the test an unset std::function would throw std::bad_function_call.
        if (onCommand)
            onCommand(command);
    }

    std::optional<ControlSize> preferred;
    bool visible = false;
    std::vector<std::string> hooks;
    // Bare pointers, not owned: compare them, but don't follow one once its operation may be gone.
    std::vector<CFcsOperation*> updates;
    std::vector<std::uint32_t> commands;
    std::function<void(std::uint32_t)> onCommand;

private:
    FcsViewType m_type;
};

class FakeFcsFrame final : public IFcsFrameWindow {
public:
    static constexpr std::int32_t kBorder = 4;
    static constexpr std::int32_t kCaption = 20;
    static constexpr std::int32_t kStatusHeight = 22;

    bool IsWindow() const override { return true; }
    // Both state queries read the same flag, so this frame can't be maximised without also being
    // minimised.
    bool IsMinimizedOrMaximized() const override { return minimised; }
    bool IsMinimized() const override { return minimised; }
    std::int64_t StackingRank() const override { return 1; }

    IFcsView* CreateView(FcsViewType type) override {
        // Presence of the key decides, not the bool stored under it. A refused view leaves no
        // trace in the created list.
        if (failViews.count(type))
            return nullptr;
        auto view = std::make_unique<FakeFcsView>(type);
        // The preferred size is copied into the view here; a later change to the map doesn't reach
        // views that exist already.
        if (auto it = preferred.find(type); it != preferred.end())
            view->preferred = it->second;
        views.push_back(std::move(view));
        created.push_back(type);
        // The view lives on the heap, so this pointer stays good when the vector grows.
        return views.back().get();
    }
    // Logs the view but doesn't free it: the object stays in the frame's list, so a test can still
    // read its hooks afterwards. The callback runs after the log entry is made.
    void DestroyView(IFcsView& view) override {
        destroyed.push_back(view.ViewType());
        if (onDestroyView)
            onDestroyView(view);
    }
    void SetActiveView(IFcsView* view) override { active = view; }
    void ShowViewAsPane(IFcsView& view) override { Fake(view).visible = true; }
    void HideView(IFcsView& view) override { Fake(view).visible = false; }
    void FocusView(IFcsView&) override {}
    FrameRect ViewFullClientRect(IFcsView&) const override { return PaneRect(); }
    bool ViewHasBorder(IFcsView&) const override { return false; }

    FrameRect WindowRect() const override { return window; }
    void MoveWindow(const FrameRect& rect) override {
        // Counts calls, not changes: moving to the same rectangle still raises the counter.
        window = rect;
        ++moves;
    }
    // With the default window {1000, 100, 1400, 400} and no bars the pane is {1004, 120, 1396,
    // 374}; one laid-out bar of 80 brings the right edge to 1316.
    FrameRect PaneRect() const override {
        FrameRect pane{window.left + kBorder, window.top + kCaption, window.right - kBorder,
                       window.bottom - kBorder - kStatusHeight};
        // Starts at 1, so the bar of index 0 takes no width. The status bar's height is taken off
        // above, whatever the flags say.
        for (int i = 1; i < kFcsBarCount; ++i)
            if (laidOutBars[std::size_t(i)])
                pane.right -= barWidth;
        // Keeps the width from going negative: a bar width of 400 would put the right edge at 996,
        // left of 1004, and gives an empty pane instead.
        if (pane.right < pane.left)
            pane.right = pane.left;
        return pane;
    }
    // As a window system's: a bar shown or hidden takes its room at the next layout.
    void RecalcLayout() override {
        ++layouts;
        laidOutBars = barVisible;
    }
    void SetRedraw(bool) override {}
    void InvalidateAll() override { ++invalidations; }
    FcsPlacementSurface PlacementSurface() const override { return surface; }
    std::int32_t CaptionHeight() const override { return kCaption; }
    std::int32_t HorizontalScrollBarHeight() const override { return 16; }
    std::int32_t VerticalScrollBarWidth() const override { return 16; }

    bool CreateStatusBar(CFcsStatusBar&) override { return statusBarWorks; }
    bool CreateBarWindow(FcsBar which, CFcsDialogBarWithPipes&) override {
        // Creating a bar window doesn't show it; visibility has its own flag.
        barWindow[std::size_t(which)] = true;
        return true;
    }
    bool IsBarWindow(FcsBar which) const override { return barWindow[std::size_t(which)]; }
    bool IsBarVisible(FcsBar which) const override { return barVisible[std::size_t(which)]; }
    void ShowBarWindow(FcsBar which, bool show) override { barVisible[std::size_t(which)] = show; }
    std::int32_t BarLayoutHeight(FcsBar which) override { return barHeights[std::size_t(which)]; }
    void SetBarLength(FcsBar which, std::int32_t length) override {
        barLengths[std::size_t(which)] = length;
    }
    void PostCommand(std::int32_t command) override { posted.push_back(command); }
    void SetTitle(const std::string& text) override { title = text; }
    void BringToTop() override { ++raised; }
    void Close() override { closed = true; }
    // Sets the same flag as Close, so a test can't tell the two apart by it.
    void DetachManager() override { closed = true; }

    // An unchecked downcast: it holds for views made by CreateView, and any other IFcsView here
    // would be undefined behaviour.
    static FakeFcsView& Fake(IFcsView& view) { return static_cast<FakeFcsView&>(view); }

    FrameRect window{1000, 100, 1400, 400};
    FcsPlacementSurface surface{true, {0, 0, 3000, 2000}, {}, 0, 0, 0, 0};
    std::map<FcsViewType, ControlSize> preferred;
    std::map<FcsViewType, bool> failViews;
    bool minimised = false;
    std::vector<std::unique_ptr<FakeFcsView>> views;
    std::vector<FcsViewType> created;
    std::vector<FcsViewType> destroyed;
    std::function<void(IFcsView&)> onDestroyView;
    IFcsView* active = nullptr;
    std::array<bool, kFcsBarCount> barWindow{};
    std::array<bool, kFcsBarCount> barVisible{};
    std::array<bool, kFcsBarCount> laidOutBars{};
    std::array<std::int32_t, kFcsBarCount> barHeights{};
    std::array<std::int32_t, kFcsBarCount> barLengths{};
    std::int32_t barWidth = 80;
    bool statusBarWorks = true;
    int moves = 0;
    int layouts = 0;
    int invalidations = 0;
    std::vector<std::int32_t> posted;
    std::string title;
    int raised = 0;
    bool closed = false;
};

// Every picture and text is there.
class AllBarResources final : public IBarResources {
public:
    bool HasBitmap(std::int32_t) const override { return true; }
    bool HasText(std::int32_t) const override { return true; }
};

// Attaches the frame it is given as the frame's client creation would.
class FakeFcsWindowSystem final : public IFcsWindowSystem {
public:
    const IBarResources& BarResources() const override { return resources; }
    bool CreateFrame(CFcsWindowManager& manager, FcsViewType type, bool, const std::string& title,
                     bool) override {
        // The title is set before the frame is attached, so it is in place while the manager
        // attaches.
        frame.title = title;
        return manager.AttachFrame(&frame, manager.Document(), type);
    }

    AllBarResources resources;
    FakeFcsFrame frame;
};

} // namespace ostra::testing
