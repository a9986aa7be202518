// CFcsFrameHost: a correlation frame as the window manager sees it. It makes the frame widget
// (an MDI child in the main frame's MDI area, or a top-level window owned by the host program's
// window), answers the manager's questions about geometry, views and bars with Qt's, and hands
// the frame's events (activation, commands, its end) to the manager. It lives as long as the
// frame widget, whose child it is.
#pragma once

#include <data-server/correlation/presentation/fcs_presentation_windows.h>
#include <data-server/recording/ui/recording_frame.h>

#include <QDockWidget>
#include <QObject>
#include <QPointer>

#include <array>

class QMdiArea;

namespace ostra {

class CExtendedDialogBar;
class CFcsStatusBarWindow;

class CFcsFrameHost final : public QObject, public IFcsFrameWindow, private IRecordingFrameOwner {
public:
    // Makes the frame: hosted in `hostWindow` when given, else in `mdiArea`, else alone.
    CFcsFrameHost(CFcsWindowManager& manager, QWidget* hostWindow, QMdiArea* mdiArea);
    ~CFcsFrameHost() override;

    CRecordingFrame* Frame() const { return m_frame; }
    QWidget* Outer() const;
    QDockWidget* BarDock(FcsBar bar) const { return m_docks[std::size_t(bar)]; }
    CExtendedDialogBar* BarWindow(FcsBar bar) const;
    CFcsStatusBarWindow* StatusBarWindow() const { return m_status; }

    // ---- IFcsFrameWindow ----
    bool IsWindow() const override { return m_frame != nullptr; }
    bool IsMinimizedOrMaximized() const override;
    bool IsMinimized() const override;
    std::int64_t StackingRank() const override { return m_rank; }
    IFcsView* CreateView(FcsViewType type) override;
    void DestroyView(IFcsView& view) override;
    void SetActiveView(IFcsView* view) override;
    void ShowViewAsPane(IFcsView& view) override;
    void HideView(IFcsView& view) override;
    void FocusView(IFcsView& view) override;
    FrameRect ViewFullClientRect(IFcsView& view) const override;
    bool ViewHasBorder(IFcsView&) const override { return false; }
    FrameRect WindowRect() const override;
    void MoveWindow(const FrameRect& rect) override;
    FrameRect PaneRect() const override;
    void RecalcLayout() override;
    void SetRedraw(bool on) override;
    void InvalidateAll() override;
    FcsPlacementSurface PlacementSurface() const override;
    std::int32_t CaptionHeight() const override;
    std::int32_t HorizontalScrollBarHeight() const override;
    std::int32_t VerticalScrollBarWidth() const override;
    bool CreateStatusBar(CFcsStatusBar& bar) override;
    bool CreateBarWindow(FcsBar which, CFcsDialogBarWithPipes& bar) override;
    bool IsBarWindow(FcsBar which) const override { return BarDock(which) != nullptr; }
    bool IsBarVisible(FcsBar which) const override;
    void ShowBarWindow(FcsBar which, bool show) override;
    std::int32_t BarLayoutHeight(FcsBar which) override;
    void SetBarLength(FcsBar which, std::int32_t length) override;
    void PostCommand(std::int32_t command) override;
    void SetTitle(const std::string& title) override;
    void BringToTop() override;
    void Close() override;
    void DetachManager() override;

private:
    // ---- IRecordingFrameOwner ----
    QWidget* CurrentViewWidget() override;
    void OnFrameActivated() override;
    void OnActivationNotice() override {}
    void OnFrameClosing() override {}
    void OnFrameDestroyed() override;
    bool IsPlacingFrame() const override { return m_placing || !m_placed; }
    bool OnFrameCommand(std::int32_t id, std::int32_t notification) override;

    // A rectangle of one of the frame's widgets in the placement area's coordinates.
    QRect ToPlacement(const QWidget& widget, const QRect& local) const;

    CFcsWindowManager& m_manager;
    CRecordingFrame* m_frame = nullptr;
    QPointer<QMdiArea> m_mdiArea;
    CFcsStatusBarWindow* m_status = nullptr;
    std::array<QPointer<QDockWidget>, kFcsBarCount> m_docks;
    std::int64_t m_rank = 0;
    bool m_placing = false;
    bool m_placed = false;
    bool m_managerGone = false;
};

} // namespace ostra
