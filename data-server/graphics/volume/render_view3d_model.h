// The 3-D window apart from its widgets: where its eight rotation strips, four labels, three
// panels and the picture go, the renderer choice and its window modes, the command table, and
// the rules by which commands, drags and the render modes become renderings, repaints and turns.
// The window (ui/render_view3d.h) measures its items, answers the host's questions from its bar,
// dialogs and controller, and carries out the host's effects.
//
//   +---+--------------------------------------+
//   | x-|                                      |   column (bottom up): distance +, label 6278,
//   |6090          render rectangle            |   distance -, column panel, x +, label 6090,
//   | x+|      (the controller's window or     |   x - (stretched to the top)
//   |pan|       the software picture)          |
//   | d-|                                      |   row (left to right): y -, label 6089, y +,
//   |6278                                      |   row panel, z -, label 6277, z + (stretched
//   | d+|                                      |   to the right edge)
//   +---+--y- 6089 y+ | panel | z- 6277 z+-----+
//   corner
//
// User-interface thread only.
#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>

namespace ostra {

namespace RenderView3dId {
inline constexpr std::int32_t kRenderWindow = 1342;
inline constexpr std::int32_t kPictureReady = 1493;
inline constexpr std::int32_t kThresholdChanged = 1494;
inline constexpr std::int32_t kSliceMoved = 1298;
inline constexpr std::int32_t kChannelColoursChanged = 1231;
inline constexpr std::int32_t kMenuProperties = 1466;
inline constexpr std::int32_t kMenuThreshold = 1495;
inline constexpr std::int32_t kMenuRenderer = 1506;
} // namespace RenderView3dId

// The strips, labels and panels in the order of their rectangles.
enum class View3dStrip : int {
    YMinus,
    YPlus,
    ZMinus,
    ZPlus,
    XMinus,
    XPlus,
    DistanceMinus,
    DistancePlus
};
enum class View3dLabel : int { ViewingAxis, Vertical, Horizontal, Distance };
enum class View3dPanel : int { Corner, Column, Row };
inline constexpr int kView3dStrips = 8;
inline constexpr int kView3dLabels = 4;
inline constexpr int kView3dPanels = 3;

// The label bitmaps by View3dLabel.
inline constexpr std::array<std::int32_t, kView3dLabels> kView3dLabelBitmaps{6277, 6089, 6090,
                                                                             6278};

// One button of a strip: its command, what it does (degrees or distance) and its bitmap.
struct View3dButton {
    std::int32_t command;
    double amount;
    std::int32_t bitmap;
};
struct View3dStripButtons {
    View3dStrip strip;
    View3dButton first, second;
    // The axis of the turn (none for the distance).
    double x, y, z;
};
extern const std::array<View3dStripButtons, kView3dStrips> kView3dStripButtons;

// What the window measured: each strip by its own layout, each label by its bitmap.
struct View3dItemSizes {
    std::array<QSize, kView3dStrips> strips;
    std::array<QSize, kView3dLabels> labels;
};
struct View3dLayout {
    std::array<QRect, kView3dStrips> strips;
    std::array<QRect, kView3dLabels> labels;
    std::array<QRect, kView3dPanels> panels;
    QRect render;
};
// The layout of a client area of width x height; none when a measurement is empty.
std::optional<View3dLayout> LayOutView3d(const View3dItemSizes& sizes, int width, int height);

// ---- the renderer ----
inline constexpr const char* kView3dRendererSection = "RenderC3D";
inline constexpr const char* kView3dRendererKey = "Renderer";
inline constexpr std::int32_t kView3dDefaultRenderer = 1;
// The window's render-mode word of renderer 0-4 (clamped into the range).
std::int32_t RendererWindowMode(std::int32_t renderer);
// The stored renderer, clamped to 0 ... 4; `current` when none is stored.
std::int32_t LoadView3dRenderer(std::int32_t current);
void SaveView3dRenderer(std::int32_t renderer);

// The render mode of a bar button (1500, 1505, 1502, 1507, 1510), or none.
std::optional<std::int32_t> RenderModeOfButton(std::int32_t command);
// Modes 0, 1 and 3 show the controller's window; 2 and 4 are painted by the view.
bool IsWindowMode(std::int32_t mode);
// 0.92 / distance; 1.0 at or below 1e-20.
double View3dZoom(double projectionDistance);

// ---- the rules ----
// What the rules ask of the window.
class IRenderView3dHost {
public:
    virtual ~IRenderView3dHost() = default;
    // The volume mode of the bar's button that is down, or none.
    virtual std::optional<std::int32_t> BarMode() const = 0;
    // The bar's draw-frame button.
    virtual bool IsFrameButtonDown() const = 0;
    virtual bool UseChannelColors() const = 0;
    virtual double ProjectionDistance() const = 0;
    // Sets it through the properties dialog (which clamps it to 0.5 ... 2.0).
    virtual void SetProjectionDistance(double distance) = 0;
    // The slice bar's stack and plane, counted from 1 (none without the bar).
    virtual std::optional<std::int32_t> BarStack() const = 0;
    virtual std::optional<std::int32_t> BarPlane() const = 0;

    // One rendering of the current stack: Setup of the controller and the document's queue;
    // false when it does not start. `onlyWhenIdle`: none while the controller renders.
    virtual bool Render(std::int32_t mode, std::int32_t stack, bool onlyWhenIdle) = 0;
    // The controller's engine of mode 2 takes the changed materials in place.
    virtual bool ReconfigureVoxelSurface() = 0;
    virtual void TurnView(double degrees, double x, double y, double z) = 0;
    virtual void SetDrawFrame(bool drawFrame) = 0;
    // Invalidates the render rectangle (`now`: and paints it at once).
    virtual void Repaint(bool now) = 0;
    // Asks the controller's window to paint (WM_DRAWITEM follows).
    virtual void InvalidateRenderWindow() = 0;
    virtual void ShowViewInSeriesDialog() = 0;
    virtual void ShowPropertiesDialog() = 0;
    virtual void ShowThresholdDialog() = 0;
    virtual void ShowSeriesDialog() = 0;
    virtual void ApplySeriesView() = 0;
    virtual void RenderSeries() = 0;
    // Shows the controller's window in modes 0, 1, 3, hides it and the threshold dialog in 2
    // and 4, and shows the properties dialog's groups of the mode.
    virtual void ShowModeControls(std::int32_t mode) = 0;
};

class CRenderView3dModel {
public:
    // A drag turns only beyond this many pixels on one axis; each pixel is a quarter degree.
    static constexpr int kDragThreshold = 4;
    static constexpr double kDegreesPerPixel = 0.25;

    explicit CRenderView3dModel(IRenderView3dHost& host) : m_host(host) {}

    // The bar's mode (2 when no button is down), as the last ApplyRenderMode took it.
    std::int32_t Mode() const { return m_mode; }
    std::int32_t CurrentStack() const { return m_stack; }
    std::int32_t CurrentPlane() const { return m_plane; }
    void SetCurrent(std::int32_t stack, std::int32_t plane) {
        m_stack = stack;
        m_plane = plane;
    }
    bool IsDragging() const { return m_dragging; }

    // True when the command is one of the window's.
    bool OnCommand(std::int32_t id);
    void ApplyRenderMode();
    bool UpdateRendering(bool onlyWhenIdle);
    void StartRender(bool onlyWhenIdle);
    void OnMaterialChanged();
    void RotateBy(double degrees, double x, double y, double z);
    void ChangeDistance(double delta);

    void MousePress(int x, int y);
    // `leftDown`: the left button is held.
    void MouseMove(int x, int y, bool leftDown);
    void MouseRelease();

private:
    IRenderView3dHost& m_host;
    std::int32_t m_mode = 2;
    std::int32_t m_stack = 0;
    std::int32_t m_plane = 0;
    bool m_dragging = false;
    int m_originX = 0, m_originY = 0;
};

} // namespace ostra
