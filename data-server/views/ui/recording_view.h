// CRecordingView: the base image view of a recording document, which every image window's view
// derives from. It takes what the window manager and the frame tell a view (scan progress,
// activation, release and relayout, the frame closing and going, the 100 ms tick, the tool
// window closed, animation steps), holds the view's pipes that the window manager's pipes lead
// down to, the scan-following flag, and the crop frame and scan-line state that the crop and
// line-scan pipes read and set. The subclasses place and draw their image.
//
// Everything runs on the user-interface thread; the window manager posts a scan's progress here
// from the scan monitor. Each notice checks its thread, and a call from another thread is
// counted (never acted on there).
#pragma once

#include <data-server/recording/recording_window_manager.h>
#include <data-server/views/ui/recording_view_doc_interface.h>
#include <data-server/views/ui/recording_view_pipes.h>

#include <QPointer>
#include <QSize>

#include <atomic>
#include <cstdint>

namespace ostra {

class CViewToolWindow;

// The commands of the frame that reach a view.
namespace RecordingViewCommand {
inline constexpr std::int32_t kTick = 3627;             // the frame's 100 ms timer
inline constexpr std::int32_t kFrameDestroy = 1145;     // the frame is being destroyed
inline constexpr std::int32_t kToolWindowClosed = 1264; // the full-screen window closed
} // namespace RecordingViewCommand

class CRecordingView : public CRecordingViewDocInterface {
public:
    CRecordingView(std::int32_t windowType, QWidget* parent);
    ~CRecordingView() override;

    std::int32_t WindowType() const { return m_type; }

    // ---- what the window manager tells the view ----
    // A running scan's progress (null: the scan ended); nothing while the view does not follow
    // scans.
    virtual void OnScanProgress(const void* scanJob);
    virtual void OnActivated(bool active);
    virtual void OnSwitchComplete();
    // Let go of cached pictures (another view is shown).
    virtual void ReleaseResources();
    virtual void Relayout();
    // The user closes the frame.
    virtual void OnFrameClosing();
    // The size the view would like its client area to have.
    virtual QSize PreferredSize() const;
    // Draws the view's picture into another device (the full-screen window); false when it has
    // none.
    virtual bool DrawIntoDC(QPainter& painter, const QRect& rect);
    // The animation's step: show the slice of this linear index.
    virtual void ShowSliceByIndex(std::int32_t index);
    // The voxel of the image shown at `point` (view coordinates); false outside the image.
    virtual bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const;

    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // The view stops following scans for the rest of its life (the frame goes).
    bool FollowsScans() const { return m_followsScans; }
    // What the window manager's pipes lead down to.
    CRecordingViewPipes& Pipes() { return m_pipes; }
    // Closes the full-screen window the view has open and opens a new one; false when it cannot
    // be made.
    bool OpenToolWindow();
    // The crop frame chosen in crop mode; clearing it redraws.
    bool HasCropFrame() const { return m_cropFrame; }
    void SetCropFrame(bool shown);
    void ClearCropFrame();
    // Whether the line a line-scan xy view shows runs along a curve.
    bool IsScanLineCurved() const { return m_scanLineCurved; }
    void SetScanLineCurved(bool curved) { m_scanLineCurved = curved; }

    // What the view was told, as counts.
    struct Notices {
        std::int32_t activations = 0;
        std::int32_t deactivations = 0;
        std::int32_t switchesCompleted = 0;
        std::int32_t ticks = 0;
        std::int32_t scanUpdates = 0;
        std::int32_t scanEnds = 0;
        std::int32_t releases = 0;
        std::int32_t relayouts = 0;
        std::int32_t frameDestroys = 0;
        std::int32_t frameClosings = 0;
        std::int32_t toolWindowsClosed = 0;
        std::int32_t animationFrame = -1;
        bool active = false;
    };
    const Notices& Received() const { return m_notices; }
    // How many notices arrived on a thread other than the view's.
    std::int32_t CallsOffUiThread() const { return m_offUiThread.load(); }

protected:
    bool event(QEvent* e) override;
    // Counts a notice that arrived off the user-interface thread; true when it is on it.
    bool CheckThread();
    Notices m_notices;

private:
    std::int32_t m_type;
    std::atomic<std::int32_t> m_offUiThread{0};
    bool m_followsScans = true;
    bool m_cropFrame = false;
    bool m_scanLineCurved = false;
    CRecordingViewPipes m_pipes{*this};
    QPointer<CViewToolWindow> m_toolWindow;
};

} // namespace ostra
