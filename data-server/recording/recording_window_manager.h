// IRecordingWindowManager: what a recording document and its scan job ask of the windows that
// show the document. The program implements it with its recording frames and views; sessions
// without a display and tests use CWindowlessWindowManager, which keeps the window type and
// shows nothing.
#pragma once

#include <data-server/recording/recording_pipes.h>

#include <cstdint>
#include <string>

namespace ostra {

class CChannelColorTable;
class CImagePainter;
class CProgressThread;
class CRecordingDocument;

// The internal window types of a recording document (2 XY ... 25 topography) that the document
// and the scan job name.
namespace RecordingWindowType {
inline constexpr std::int32_t kDefault = 0; // the document's default window
inline constexpr std::int32_t kXy = 2;
inline constexpr std::int32_t kOrthogonalSections = 7;
inline constexpr std::int32_t kSections = 8;
inline constexpr std::int32_t kSplit = 9;
inline constexpr std::int32_t kGallery = 10;
inline constexpr std::int32_t kPseudo3d = 11;
inline constexpr std::int32_t kThreeD = 12;
inline constexpr std::int32_t kIntensityProfile = 13;
inline constexpr std::int32_t kHistogram = 14;
inline constexpr std::int32_t kMeanOfRoi = 18;
inline constexpr std::int32_t kLineScanDiagram = 20;
inline constexpr std::int32_t kLineScanXy = 21;
inline constexpr std::int32_t kPrintPreview = 22;
inline constexpr std::int32_t kSelectLine = 23;
inline constexpr std::int32_t kSelectRange = 24;
inline constexpr std::int32_t kTopography = 25;
} // namespace RecordingWindowType

// A voxel of a document's image as automation clients name it.
struct ImageVoxel {
    std::int32_t channel = 0;
    std::int32_t time = 0;
    std::int32_t z = 0;
    std::int32_t y = 0;
    std::int32_t x = 0;
};

class IRecordingWindowManager {
public:
    virtual ~IRecordingWindowManager() = default;

    // Creates or activates the window of `type` for `document`; false when it cannot be shown.
    virtual bool ShowWindowOfType(CRecordingDocument& document, std::int32_t type,
                                  std::int32_t hostingMode, bool flag) = 0;
    // Shows the view of `type` in the existing frame, creating the view when needed.
    virtual bool SwitchToWindowType(std::int32_t type, bool place, bool keepFocus) = 0;
    // The type of the current window; 0 before any window was shown.
    virtual std::int32_t GetCurrentWindowType() const = 0;
    // Whether the document has a frame window that is not minimised (a minimised document is
    // not given the next scan).
    virtual bool HasUsableFrame() const = 0;

    // Each keeps the current window when it fits the scan and otherwise switches.
    virtual bool EnsureLineScanTimeWindow() = 0;
    virtual bool EnsureLineScanWindow() = 0;
    virtual bool EnsureLineScanXyWindow() = 0;
    virtual bool EnsureImageWindow(bool severalChannels, bool volume) = 0;
    virtual bool EnsureSelectLineWindow() = 0;
    virtual bool EnsureSelectRangeWindow() = 0;
    virtual bool EnsureScanMeanOfRoiWindow() = 0;
    virtual bool EnsureLineScanOnlyWindow() = 0;

    // The running scan's progress for the current view (null: the scan ended). Called on the
    // scan monitor thread.
    virtual void OnScanProgress(const void* scanJob) = 0;
    // The document's title changed (a scan named it, a save, the modified mark); from any
    // thread. The frame's caption follows.
    virtual void OnTitleChanged(const std::string& /*title*/) {}
    // The active window paints its image again, rendered afresh from the image's samples (a copy
    // or a client may have changed them).
    virtual void RedrawActiveWindow() = 0;
    virtual void ReleaseInactiveWindows() = 0;
    virtual void RelayoutWindows() = 0;
    // A worker that acquires into the document (a camera grab): while it runs with acquisition
    // state 2 the active window redraws each time its frame counter moves, and once more when it
    // ends; null follows nothing. The manager keeps the worker by counted reference while it
    // follows it. User-interface thread. Without windows there is nothing to redraw.
    virtual void SetLiveSource(CProgressThread* /*source*/) {}
    // A document save changed what the windows show (the block flag).
    virtual void Refresh() = 0;
    // Destroys every window and forgets the views.
    virtual void ReleaseAll() = 0;
    // The document closes: its frame leaves the screen now and goes with every window in it,
    // also while others still hold the document (a save that goes on, a client).
    virtual void CloseFrame() {}
    // The painter that draws the document's images, made by the windows on first use; null
    // while there is none (windowless sessions). Thumbnails start from a copy of it.
    virtual CImagePainter* GetPainter() = 0;
    // The document's image is to be drawn with these colours for its first `channels` channels
    // from now on (a single-channel display keeps its own); the windows redraw. Without windows
    // there is nothing to draw.
    virtual bool ApplyChannelColors(const CChannelColorTable& /*colors*/,
                                    std::int32_t /*channels*/) {
        return true;
    }

    // ---- what automation clients ask of the windows ----
    // Without a window none of these has anything to act on: they answer false, 0 or nothing.
    // The voxel under the mouse pointer; false when the pointer is over no image.
    virtual bool GetCurrentMousePosition(ImageVoxel& /*voxel*/) { return false; }
    virtual bool IsCursorOverFrame() { return false; }
    // Switches one image-window client event (201 to 206) on or off for this document.
    virtual void EnableImageWindowEvent(std::int32_t /*event*/, bool /*enable*/) {}
    // Display modes as clients number them (enumDisplayMode).
    virtual bool SwitchToDisplayMode(std::int32_t /*mode*/) { return false; }
    virtual bool CanSwitchToDisplayMode(std::int32_t /*mode*/) { return false; }
    // The frame window's handle as clients see it; 0 without a frame.
    virtual std::int32_t GetFrameWindowHandle() { return 0; }
    // The size of the current view, into which it fits the image it shows; false without one.
    virtual bool GetActiveViewSize(std::int32_t& /*width*/, std::int32_t& /*height*/) {
        return false;
    }
    // The marked voxel.
    virtual bool SetHotSpot(const ImageVoxel& /*voxel*/) { return false; }
    virtual bool GetHotSpot(ImageVoxel& /*voxel*/) { return false; }
    virtual void SetBarsVisible(bool /*visible*/) {}
    // Brings the frame of the document's first view to the top.
    virtual bool BringToTop() { return false; }

    // ---- what a scan being set up asks of the windows ----
    // When the current window is the line-scan xy view (type 21), whether the line it shows is
    // curved; false (and `curved` untouched) when that view is not the current window.
    virtual bool GetLineScanCurve(bool& /*curved*/) { return false; }
    // The XY view, when there is one, drops its crop frame and leaves crop mode.
    virtual void LeaveCropMode() {}
    // The full-screen operation: the current view of an image window type (2 ... 25 but the
    // intensity profile) opens its full-screen window, closing the one it had; false when
    // there is none or it cannot be made.
    virtual bool ShowFullScreenWindow() { return false; }

    // ---- the recording chain ----
    // The manager's pipes: the document's downward routes lead to them, and the document points
    // their upward routes at its own pipes while it holds the manager. Null entries: none.
    virtual RecordingPipes GetPipes() { return {}; }
};

} // namespace ostra
