// CRecordingViewState: the state an image view keeps about its document apart from its window,
// and the rules that change it: the current position (column, line, plane, time) and how setting
// it moves the painter, the cut centre, the slice bar and the animation dialog; the mouse modes
// that the tool bars switch; the channel colours taken from the channels bar; the aspect ratios;
// the re-centring after a geometry change; the set-up of the bars at the first update; the
// subscribed mouse events; the stop request of command 8502; and the 100 ms status refresh.
// User-interface thread only.
#pragma once

#include <data-server/views/status_refresh.h>
#include <data-server/views/status_text.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CEventPipe;
class CFcsPositionPipe;
class CRoiPipe;
class CViewDocumentLinks;
class IRecordingViewOwner;

// What the rules ask of the view's window and of the view's own overridable operations.
class IRecordingViewWindow {
public:
    virtual ~IRecordingViewWindow() = default;
    // Drawn again later; with `erase` the background first.
    virtual void InvalidateWindow(bool erase) = 0;
    // Invalidated, erased and drawn at once.
    virtual void RedrawNow() = 0;
    virtual void PostCommandToView(std::int32_t id) = 0;
    virtual void SetOverlayTool(std::int32_t tool) = 0;
    virtual void ShowDisplayBars() = 0;
    virtual void OnScanProgress(const void* operation) = 0;
    // The layout after a change of the image's shape: place, sizes, place again.
    virtual void RecalculateLayout() = 0;
    // The view's zoom factor for the status line, when it has one.
    virtual std::optional<double> ZoomFactor() = 0;
    virtual std::optional<std::string> IntensityText() = 0;
    // The view's overlay-edit pipes: A for mouse mode 6, B for mouse mode 7, and its event pipe.
    virtual CRoiPipe& OverlayEditPipeA() = 0;
    virtual CFcsPositionPipe& OverlayEditPipeB() = 0;
    virtual CEventPipe& MouseEventPipe() = 0;
};

// The mouse modes the tool bars switch.
namespace MouseMode {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kTools = 1;        // drawing tools of the overlay and region bars
inline constexpr std::int32_t kZoom = 2;         // zoom by mouse
inline constexpr std::int32_t kOrthoPoint = 3;   // the orthogonal sections' point
inline constexpr std::int32_t kProfileTools = 4; // tools of the profile, topography, line scan
inline constexpr std::int32_t kCrop = 5;
inline constexpr std::int32_t kRoiEdit = 6;      // overlay-edit mode A
inline constexpr std::int32_t kPositionEdit = 7; // overlay-edit mode B
} // namespace MouseMode

// Posted by a geometry change: the readout bar is refreshed.
inline constexpr std::int32_t kRefreshReadoutCommand = 1290;

// The mouse events a client can subscribe to.
namespace ImageWindowEvent {
inline constexpr std::int32_t kMoveWithLeftButton = 201;
inline constexpr std::int32_t kMoveWithoutButton = 202;
inline constexpr std::int32_t kLeftButtonDown = 203;
inline constexpr std::int32_t kLeftButtonUp = 204;
} // namespace ImageWindowEvent

class CRecordingViewState {
public:
    struct Position {
        std::int32_t column = 0;
        std::int32_t line = 0;
        std::int32_t plane = 0;
        std::int32_t time = 0;
    };
    enum class MouseAction { Press, Release, Move };

    CRecordingViewState(CViewDocumentLinks& links, IRecordingViewWindow& window);

    const Position& GetPosition() const { return m_position; }
    std::int32_t GetTimeCount() const;
    // 1 for x-z images and for time series of single lines over planes, else the plane count.
    std::int32_t GetPlaneSliderCount() const;

    // Clamped to the image (the channel is not used); moves the painter's indices and cut
    // centre, the slice bar and the animation dialog, and redraws at once.
    void SetPosition(std::int32_t channel, std::int32_t time, std::int32_t plane, std::int32_t line,
                     std::int32_t column);

    std::int32_t GetMouseMode() const;
    void SetMouseMode(std::int32_t mode);
    // A mouse action with the left button down or not: pipe B's selected position in mode 7,
    // then the client's event when it is subscribed.
    void OnMouseAction(MouseAction action, bool leftButton);

    // Every channel's colour and the mono flag from the channels bar's control into the
    // display format.
    void CopyChannelColors();
    // Command 1231.
    void OnChannelColorsChanged();
    void RefreshDisplayState();
    // Commands 1191 and 1192.
    void OnAspectRatioChanged();
    void OnGeometryChanged();
    // Channel counts and colours into the bars and the format.
    void OnImageChanged();
    void OnImageDataReset();
    // Steps 4 to 8 of the first update: channels, colocalisation, zoom, slice and overlay bars.
    void SetUpBars();
    // Command 8502: the document's current operation is asked to stop.
    void StopCurrentOperation();

    // The status line's description.
    std::string BuildStatusText();
    // One status refresh: the status bar is set and the view told of scan progress.
    void RefreshStatus();
    bool ProgressReset() const { return m_refresh.ProgressReset(); }
    // The bars' buttons were worked out, while the document's operation ran or not.
    void NoteBarsWorkedOut(bool whileRunning) { m_barsWhileRunning = whileRunning; }

private:
    CViewDocumentLinks& m_links;
    IRecordingViewWindow& m_window;
    Position m_position;
    CStatusRefresh m_refresh;
    // The buttons were last worked out while the operation's thread ran (UI thread only).
    bool m_barsWhileRunning = false;
};

} // namespace ostra
