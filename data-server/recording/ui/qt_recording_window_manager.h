// CRecordingWindowManager: the recording window manager of the program with a display. It owns
// the document's frame, one view per window type (made on demand through the view factory and
// kept), the state of the frame's tool bars and display dialogs (made with the first frame and
// kept as long as the manager) with their plain panels and dialog windows, the status line, the
// region store and the document's painter; it switches between the views, places new frames on
// the screen and relays a running scan's progress to the visible view. The views reach all of it
// through IRecordingViewOwner.
//
// Everything runs on the user-interface thread except OnScanProgress, which the scan monitor
// calls: it reads the current type and posts the work to the user-interface thread, so no
// widget is touched from the scan monitor.
#pragma once

#include <data-server/display/render/image_painter.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/recording/animation_steps.h>
#include <data-server/recording/live_source_follower.h>
#include <data-server/recording/recording_window_manager.h>
#include <data-server/recording/ui/display_dialog_stand_in.h>
#include <data-server/recording/ui/recording_dialog_bar.h>
#include <data-server/recording/ui/recording_frame.h>
#include <data-server/recording/ui/recording_window_pipes.h>
#include <data-server/recording/window_ensure_rules.h>
#include <data-server/views/recording_view_owner.h>

#include <QPointer>

class QTimer;

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ostra {

class CAnimateDialog;
class CAnimationFeed;
class CAnimationThread;
class IAnimationClock;
class CChannelColorSelectCtrl;
class CRecordingView;
class CRecordingViewStatusDialogBar;
class IRecordingWindowHost;
struct ViewBarStates;

class CRecordingWindowManager final : public IRecordingWindowManager,
                                      public IRecordingViewOwner,
                                      private IRecordingFrameOwner,
                                      private ContainerOverlaySource {
public:
    explicit CRecordingWindowManager(IRecordingWindowHost& host);
    ~CRecordingWindowManager() override;
    CRecordingWindowManager(const CRecordingWindowManager&) = delete;
    CRecordingWindowManager& operator=(const CRecordingWindowManager&) = delete;

    bool ShowWindowOfType(CRecordingDocument& document, std::int32_t type, std::int32_t hostingMode,
                          bool visible) override;
    bool SwitchToWindowType(std::int32_t type, bool place, bool keepFocus) override;
    std::int32_t GetCurrentWindowType() const override { return m_type.load(); }
    bool HasUsableFrame() const override;

    bool EnsureLineScanTimeWindow() override;
    bool EnsureLineScanWindow() override;
    bool EnsureLineScanXyWindow() override;
    bool EnsureImageWindow(bool severalChannels, bool volume) override;
    bool EnsureSelectLineWindow() override;
    bool EnsureSelectRangeWindow() override;
    bool EnsureScanMeanOfRoiWindow() override;
    bool EnsureLineScanOnlyWindow() override;

    void OnScanProgress(const void* scanJob) override;
    void OnTitleChanged(const std::string& title) override;
    void RedrawActiveWindow() override;
    void ReleaseInactiveWindows() override;
    void RelayoutWindows() override;
    // The active window follows the worker's frames on a timer of this thread.
    void SetLiveSource(CProgressThread* source) override;
    bool IsFollowingLiveSource() const { return m_liveSource.IsFollowing(); }
    // How many of a live source's frames made the active window redraw.
    std::int32_t LiveFramesShown() const { return m_liveSource.FramesShown(); }
    void Refresh() override { RedrawActiveWindow(); }
    void ReleaseAll() override;
    // Hidden at once and destroyed on the next turn of the event loop: the close may come from
    // inside one of the frame's own handlers.
    void CloseFrame() override;
    CImagePainter* GetPainter() override { return &m_painter; }
    bool ApplyChannelColors(const CChannelColorTable& colors, std::int32_t channels) override;

    // Shows or hides a tool panel; the frame grows or shrinks so that the view keeps its size.
    // The readout bar docks at the left side, every other bar at the right; the display bar's
    // Info button (down when the status display in the image window is on) shows the readout
    // bar with it.
    bool ShowDialogBar(RecordingDialogBar bar, bool show) override;

    // Makes a display dialog (in the frame) on first show and shows or hides it; hiding one
    // that was never made fails.
    bool ShowDisplayDialog(RecordingDisplayDialog dialog, bool show) override;
    QDialog* DisplayDialog(RecordingDisplayDialog dialog) const;

    // One reading of the animation dialog's values (on any thread); none before the first
    // frame made the dialog. Visible is whether its window is shown.
    std::optional<AnimateValues> ReadAnimateValues() const;
    // Starts the animation thread anew; failure is reported unless probing.
    bool StartAnimationThread(bool probing);
    // Asks the thread to stop and waits at most a second (a thread that does not end is
    // reported and left to end by itself; it reaches nothing of this manager).
    void StopAnimationThread();
    // Plays while the animation dialog is shown and playing a move command, else stops.
    void UpdateAnimation() override;
    bool IsAnimationRunning() const;
    // The clock of the animation threads started from now on (none: the steady clock).
    void SetAnimationClock(std::shared_ptr<IAnimationClock> clock) {
        m_animationClock = std::move(clock);
    }

    // The options the bars read go up this pipe to the options of the document's session.
    COptionsPipe& GetOptionsPipe() override { return m_pipes.options; }
    COptionsPipe* SessionOptions() const;
    // The manager's other pipes: up to the document, down to the views it shows.
    CRecordingWindowPipes& Pipes() { return m_pipes; }
    RecordingPipes GetPipes() override { return m_pipes.All(); }
    CRecordingDocument* Document() const { return m_document; }
    // The view of `type`, made in the frame (and not shown) when there is none yet; null without
    // a frame, and reported when the view cannot be made.
    CRecordingView* ViewMadeOnDemand(std::int32_t type);
    // The view whose crop frame the crop pipe reaches: the current view while the select bar's
    // Crop button is down.
    CRecordingView* CropView() const;
    bool IsDisplayDialogShown(RecordingDisplayDialog dialog) const;

    // The client's choice of the image window's mouse events (201 no-button move ... 204 left
    // button up); other numbers are ignored, and read as off. The views raise an event only when
    // it is on.
    void EnableImageWindowEvent(std::int32_t event, bool enable) override;
    bool IsImageWindowEventEnabled(std::int32_t event) const override;

    // The voxel of the current view's image under the mouse pointer; false when the pointer is
    // outside that view or over no image.
    bool GetCurrentMousePosition(ImageVoxel& voxel) override;
    // Whether the window under the mouse pointer is the frame or one of its children.
    bool IsCursorOverFrame() override;
    // Refused modes are reported; a probe reports quietly.
    bool SwitchToDisplayMode(std::int32_t mode) override;
    bool CanSwitchToDisplayMode(std::int32_t mode) override;
    // The native window that holds the frame (an MDI child's is the MDI area's window).
    std::int32_t GetFrameWindowHandle() override;
    bool GetActiveViewSize(std::int32_t& width, std::int32_t& height) override;
    bool SetHotSpot(const ImageVoxel& voxel) override;
    bool GetHotSpot(ImageVoxel& voxel) override;
    // Hides every shown tool panel, or shows again those it hid; the frame is laid out anew.
    void SetBarsVisible(bool visible) override;
    bool AreBarsVisible() const { return m_barsVisible; }
    bool BringToTop() override;
    bool GetLineScanCurve(bool& curved) override;
    // Also releases the select bar's Crop button.
    void LeaveCropMode() override;
    bool ShowFullScreenWindow() override;

    // The frame (null before the first window and after it was closed).
    CRecordingFrame* Frame() const { return m_frame; }
    // The view of the current type; null when none.
    CRecordingView* GetActiveWindow() const;
    CRecordingView* View(std::int32_t type) const;
    QDockWidget* Bar(RecordingDialogBar bar) const;
    // The bar's state (none for the readout bar, a window of its own, and before the first
    // frame).
    CDialogBarWithPipes* BarState(RecordingDialogBar bar) const;

    // ---- IRecordingViewOwner ----
    const RecordingViewReferences& GetViewReferences() override { return m_refs; }
    CRoiPixelStore* GetRoiPixelStore() override;
    CImagePipe& GetImagePipe() override { return m_pipes.image; }
    void LockDocument() override { m_lock.lock(); }
    void UnlockDocument() override { m_lock.unlock(); }
    bool IsActiveView(const void* view) const override;
    std::int32_t GetMouseMode() const override { return m_mouseMode; }
    void SetMouseMode(std::int32_t mode) override { m_mouseMode = mode; }
    std::int32_t GetMinimumWindowSize() const override { return m_minimumWindowSize; }
    std::int32_t GetLoadedFlag() const override;
    std::int32_t GetScanIntoAllowed() const override;
    CSharedObjectThread* GetCurrentOperation() override;
    bool QueueOperation(CSharedObjectThread* operation) override;
    void SetDocumentModified() override;
    // The document's session extracts the region into a new recording.
    bool CanExtractMaskedSubStack() const override;
    bool ExtractMaskedSubStack(const CExtractionMask& mask) override;
    bool StartRenderSeries(const CRender3dJobParameters& order) override;

private:
    // ContainerOverlaySource: the painter draws the image's own overlays (the image overlay is
    // the one clients reach as the document's VectorOverlay).
    platform::ComPtr<CVectorOverlayModel> GetContainerOverlay(CImageContainer& container,
                                                              ContainerOverlay which) override;
    // IRecordingFrameOwner
    QWidget* CurrentViewWidget() override;
    void OnFrameActivated() override;
    void OnActivationNotice() override;
    void OnFrameClosing() override;
    void OnFrameDestroyed() override;
    // Moves before the frame's first placement are the window system's, not the user's.
    bool IsPlacingFrame() const override { return m_placing || m_firstView; }
    bool OnFrameCommand(std::int32_t id, std::int32_t notification) override;
    // Whether the focus lies in the frame or one of the windows in it.
    bool HoldsFocus() const;

    bool CreateWindowOfType(std::int32_t type, bool visible);
    // The bars' and display dialogs' state, made once with the first frame: pipes connected,
    // strips filled, the select and display bars' buttons checked as the options say. False
    // (and nothing kept) when a bar cannot be made or filled.
    bool CreateDialogBars();
    // The dock holding a bar's own window, made and docked at the right (hidden); null when
    // its Create fails.
    QDockWidget* MakeBarWindow(RecordingDialogBar kind);
    CRecordingView* CreateView(std::int32_t type);
    bool Ensure(EnsuredWindow which, bool severalChannels = false, bool volume = false);
    void PlaceFrame(CRecordingView& view);
    // The rectangle frames are kept in, in the coordinates of the frame's outer window.
    QRect PlacementArea(const QRect& frame);
    void SetFrameGeometry(const QRect& geometry);
    void LayOutFrame();
    int VisibleBarsWidth() const;
    // The height the tallest shown bar asks for: the views' automatic zoom raises their content
    // to it, so that every button of every bar lies inside the frame.
    int TallestVisibleBar() const;
    // The window of the bar's own that a panel shows.
    QWidget* BarContent(RecordingDialogBar bar) const;
    // The scan-information bar has a table to show (an image with recording parameters).
    bool ReadoutHasTable() const;
    void PostToUi(std::function<void()> work);
    // The window of a display dialog: the dialog's own, or a plain one where none exists yet.
    QDialog* MakeDisplayDialogWindow(RecordingDisplayDialog kind);
    // A frame index from the animation thread, on the user-interface thread.
    void OnAnimationFrame(std::int32_t index);
    // One look at the live source: a redraw for a new frame and at its end.
    void FollowLiveSource();

    IRecordingWindowHost& m_host;
    CRecordingDocument* m_document = nullptr;
    CImagePainter m_painter;
    // Receives the work posted from other threads; lives on the user-interface thread.
    std::unique_ptr<QObject> m_uiContext;
    QPointer<CRecordingFrame> m_frame;
    std::array<QPointer<CRecordingView>, 26> m_views;
    std::array<QPointer<QDockWidget>, kRecordingDialogBarCount> m_bars;
    std::atomic<std::int32_t> m_type{0}; // read by the scan monitor
    int m_barsWidth = 0;                 // of the visible bars at the last layout
    bool m_firstTilePlacement = true;    // the first placement takes the second screen tile
    bool m_firstView = true;             // the frame's first view is placed by the stored centre
    bool m_placing = false;
    std::array<bool, 4> m_imageWindowEvents{}; // events 201-204, all off at first
    ImageVoxel m_hotSpot;
    bool m_barsVisible = true;
    std::array<bool, kRecordingDialogBarCount> m_barsHiddenByFlag{}; // to show again
    std::array<bool, kRecordingDialogBarCount> m_barCreateFailed{};  // reported, stays hidden
    CRecordingWindowPipes m_pipes{*this};
    QPointer<CRecordingView> m_cropView;
    std::uint32_t m_endedOperationsSeen = 0; // the document's count of ended jobs
    std::array<QPointer<QDialog>, kRecordingDisplayDialogCount> m_dialogs;
    std::shared_ptr<CAnimationFeed> m_animationFeed;
    std::shared_ptr<IAnimationClock> m_animationClock;
    // Read by the animation thread: the dialog (set once with the bars, kept with the manager)
    // and whether its window is shown.
    std::atomic<const CAnimateDialog*> m_animateDialog{nullptr};
    std::atomic<bool> m_animateShown{false};
    CAnimationThread* m_animation = nullptr; // counted reference while it runs
    CLiveSourceFollower m_liveSource;
    std::unique_ptr<QTimer> m_liveTimer; // made with the first live source

    // The state of the bars and display dialogs and the windows of their own the panels hold;
    // none before the first frame.
    std::unique_ptr<ViewBarStates> m_barStates;
    RecordingViewReferences m_refs;
    std::unique_ptr<CRoiPixelStore> m_roiStore; // made on first request
    std::recursive_mutex m_lock;
    std::int32_t m_mouseMode = 0;
    std::int32_t m_minimumWindowSize = 0; // TallestVisibleBar at the last show or hide
};

} // namespace ostra
