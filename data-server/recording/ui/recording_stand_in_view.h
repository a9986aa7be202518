// CRecordingStandInView: the plain recording view shown for every window type until the real
// views exist. It keeps the notices a view receives (activation, ticks, scan progress, release,
// relayout, frame destroy, tool window close), reports its preferred size and paints the
// painter's image of the current plane.
//
// Everything here runs on the user-interface thread; the window manager posts a scan's progress
// here from the scan monitor. Each notice checks its thread, and a call from any other thread is
// counted so that tests can tell.
#pragma once

#include <data-server/recording/recording_window_manager.h>
#include <data-server/recording/ui/recording_view_pipes.h>

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <atomic>
#include <cstdint>

class QPainter;

namespace platform {
class PrintSurface;
}

namespace ostra {

class CImageContainer;
class CImagePainter;
class CRecordingDocument;
class CViewToolWindow;

class CRecordingStandInView final : public QWidget {
public:
    // `document` may be null (nothing to paint).
    CRecordingStandInView(std::int32_t windowType, CImagePainter& painter,
                          CRecordingDocument* document, QWidget* parent);

    std::int32_t WindowType() const { return m_type; }
    // The size the view would like its client area to have.
    QSize PreferredSize() const;

    void OnActivated(bool active);
    void OnSwitchComplete();
    // A running scan's progress (null: the scan ended); the lines that arrived are repainted.
    void OnScanProgress(const void* scanJob);
    // The animation's new frame index.
    void OnAnimationFrame(std::int32_t index);
    void ReleaseResources();
    void Relayout();
    void OnFrameClosing();
    // Paints the image of the current plane into `target` (the view or its tool window).
    void PaintInto(QPainter& painter, const QRect& target) const;
    // The line the line-scan xy view shows runs along a curve (the real view knows from the
    // line drawn; here it is set).
    bool IsScanLineCurved() const { return m_scanLineCurved; }
    void SetScanLineCurved(bool curved) { m_scanLineCurved = curved; }
    // The rectangle chosen in crop mode, if any; clearing it repaints.
    bool HasCropFrame() const { return m_cropFrame; }
    void SetCropFrame(bool shown) { m_cropFrame = shown; }
    void ClearCropFrame();
    // What the window manager's pipes lead down to.
    CRecordingViewPipes& Pipes() { return m_pipes; }
    // Closes the full-screen tool window the view has open and opens a new one; false when it
    // cannot be made.
    bool OpenToolWindow();

    // The voxel shown at `point` (view coordinates); false outside the image.
    bool VoxelAt(const QPoint& point, ImageVoxel& voxel) const;
    // Prints the image of the current plane on the surface's current page, as large as the
    // page allows with its proportions kept, centred; false without an image.
    bool PrintPage(platform::PrintSurface& surface) const;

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
    void paintEvent(QPaintEvent* e) override;

private:
    // Draws the image fitted into `image`, within `client` of the device painted on;
    // `forceRender` renders the picture again rather than take the painter's cached one.
    bool DrawFitted(CImageContainer& container, QPainter& painter, const QRect& client,
                    const QRect& image, bool forceRender = false) const;
    void CheckThread();

    std::int32_t m_type;
    CImagePainter& m_painter;
    CRecordingDocument* m_document;
    Notices m_notices;
    std::atomic<std::int32_t> m_offUiThread{0};
    bool m_scanLineCurved = false;
    bool m_cropFrame = false;
    // Lines were scanned into the image since it was last painted: the painter's cached
    // picture does not hold them.
    bool m_linesArrived = false;
    CRecordingViewPipes m_pipes{*this};
    QPointer<CViewToolWindow> m_toolWindow;
};

} // namespace ostra
