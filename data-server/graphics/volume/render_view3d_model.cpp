// The 3-D window's layout, renderer table, command table and rules.
#include <data-server/graphics/volume/render_view3d_model.h>

#include <data-server/core/profile.h>
#include <data-server/graphics/volume/render3d_choice.h>
#include <data-server/graphics/volume/volume_render_modes.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// Turns the 3-D window's commands and mouse moves into calls on its host, and computes the
// window's layout. OnCommand looks an id up first among the strip buttons below, whose amounts are
// degrees or distance steps, then in kCommands. Changes end in one of two ways: a new rendering
// through UpdateRendering, or a mere repaint where the existing data will do. The model keeps the
// mode, stack, plane and drag origin, while the view itself lives in the host.
const std::array<View3dStripButtons, kView3dStrips> kView3dStripButtons{{
    {View3dStrip::YMinus, {1523, -5, 6271}, {1522, -1, 6273}, 0, 1, 0},
    {View3dStrip::YPlus, {1520, 1, 6270}, {1521, 5, 6272}, 0, 1, 0},
    {View3dStrip::ZMinus, {1527, -5, 6271}, {1526, -1, 6273}, 0, 0, 1},
    {View3dStrip::ZPlus, {1524, 1, 6270}, {1525, 5, 6272}, 0, 0, 1},
    {View3dStrip::XMinus, {1519, -5, 6274}, {1518, -1, 6269}, 1, 0, 0},
    {View3dStrip::XPlus, {1516, 1, 6275}, {1517, 5, 6276}, 1, 0, 0},
    {View3dStrip::DistanceMinus, {1531, -0.05, 6274}, {1530, -0.01, 6269}, 0, 0, 0},
    {View3dStrip::DistancePlus, {1528, 0.01, 6275}, {1529, 0.05, 6276}, 0, 0, 0},
}};

namespace {

constexpr double kTinyDistance = 1e-20;
constexpr double kZoomAtOne = 0.92;

// One command of the window and what it means.
enum class Action {
    RenderMode,
    Rerender,
    Material,
    ChannelColours,
    Transparency,
    Repaint,
    Slice,
    Threshold,
    Properties,
    Series,
    SeriesView,
    SeriesApply,
    Frame,
};
struct Command {
    std::int32_t id;
    Action action;
};
// Several ids may share an action. The strip buttons are searched before this table, so an id
// entered in both places would never get here.
constexpr Command kCommands[] = {
    {1500, Action::RenderMode},
    {1502, Action::RenderMode},
    {1505, Action::RenderMode},
    {1507, Action::RenderMode},
    {1510, Action::RenderMode},
    {1496, Action::Rerender},
    {1515, Action::Rerender},
    {RenderView3dId::kThresholdChanged, Action::Rerender},
    {1536, Action::Material},
    {1537, Action::Material},
    {2143, Action::Material},
    {1504, Action::Material},
    {RenderView3dId::kChannelColoursChanged, Action::ChannelColours},
    {1534, Action::Transparency},
    {1535, Action::Repaint},
    {RenderView3dId::kPictureReady, Action::Repaint},
    {RenderView3dId::kSliceMoved, Action::Slice},
    {1498, Action::Threshold},
    {RenderView3dId::kMenuThreshold, Action::Threshold},
    {1538, Action::Properties},
    {RenderView3dId::kMenuProperties, Action::Properties},
    {1542, Action::Series},
    {1544, Action::SeriesView},
    {1545, Action::SeriesApply},
    {1540, Action::Frame},
};

// The column's items bottom up and the row's left to right, each a strip or a label (the
// panel sits between the two halves).
struct Item {
    bool label;
    // Indexes the labels or the strips, depending on label; a negative index stands for the panel,
    // which has no size of its own.
    int index;
};
constexpr Item kColumn[] = {
    {false, int(View3dStrip::DistancePlus)},  {true, int(View3dLabel::Distance)},
    {false, int(View3dStrip::DistanceMinus)}, {false, -1},
    {false, int(View3dStrip::XPlus)},         {true, int(View3dLabel::Horizontal)},
    {false, int(View3dStrip::XMinus)}};
constexpr Item kRow[] = {{false, int(View3dStrip::YMinus)}, {true, int(View3dLabel::Vertical)},
                         {false, int(View3dStrip::YPlus)},  {false, -1},
                         {false, int(View3dStrip::ZMinus)}, {true, int(View3dLabel::ViewingAxis)},
                         {false, int(View3dStrip::ZPlus)}};

} // namespace

std::optional<View3dLayout> LayOutView3d(const View3dItemSizes& sizes, int width, int height) {
    // c is the column's width and m the height of one of its cells; r is the width of a cell in
    // the row and n the row's height.
    int c = 0, m = 0, r = 0, n = 0;
    auto measure = [&](const Item(&items)[7], int& w, int& h) {
        for (const Item& item : items) {
            if (item.index < 0)
                continue;
            const QSize s = item.label ? sizes.labels[std::size_t(item.index)]
                                       : sizes.strips[std::size_t(item.index)];
            // One empty size calls off the whole layout, and the caller gets no value.
            if (s.isEmpty())
                return false;
            w = std::max(w, s.width());
            h = std::max(h, s.height());
        }
        return true;
    };
    if (!measure(kColumn, c, m) || !measure(kRow, r, n))
        return std::nullopt;
    // Of the seven cells, the four strips share the spare room. With height 500, m = 40 and n =
    // 30, 190 is left, so each strip grows by 47 to 87. In a window too small, the extra is 0 and
    // the cells run past the edge.
    const int columnExtra = std::max(0, (height - 7 * m - n) / 4);
    const int rowExtra = std::max(0, (width - 7 * r - c) / 4);
    View3dLayout layout;
    layout.panels[std::size_t(View3dPanel::Corner)] = QRect(QPoint(0, height - n), QSize(c, n));
    int bottom = height - n;
    QRect* top = nullptr;
    for (const Item& item : kColumn) {
        const int h = item.label || item.index < 0 ? m : m + columnExtra;
        QRect& place = item.index < 0 ? layout.panels[std::size_t(View3dPanel::Column)]
                       : item.label   ? layout.labels[std::size_t(item.index)]
                                      : layout.strips[std::size_t(item.index)];
        place = QRect(0, bottom - h, c, h);
        bottom -= h;
        top = &place;
    }
    // The division by 4 can leave a few pixels: above, 4 x 87 + 3 x 40 = 468 of 470, so the
    // topmost strip is stretched over the remaining 2.
    if (top != nullptr && top->top() > 0)
        top->setTop(0);
    int left = c;
    QRect* last = nullptr;
    for (const Item& item : kRow) {
        const int w = item.label || item.index < 0 ? r : r + rowExtra;
        QRect& place = item.index < 0 ? layout.panels[std::size_t(View3dPanel::Row)]
                       : item.label   ? layout.labels[std::size_t(item.index)]
                                      : layout.strips[std::size_t(item.index)];
        place = QRect(left, height - n, w, n);
        left += w;
        last = &place;
    }
    // QRect::right() is the last pixel inside, hence width - 1; the last strip takes up the
    // rounding rest of the row.
    if (last != nullptr && last->right() < width - 1)
        last->setRight(width - 1);
    // Both corners are inside the rectangle: with c = 50 and width 600 it spans columns 50 to 599,
    // which is 550 pixels.
    layout.render = QRect(QPoint(c, 0), QPoint(width - 1, height - n - 1));
    return layout;
}

std::int32_t RendererWindowMode(std::int32_t renderer) {
    // Numbers outside the table are pulled to its ends: -1 counts as 0 and 7 as 4.
    return Render3dModeOf(std::clamp(renderer, 0, 4));
}

std::int32_t LoadView3dRenderer(std::int32_t current) {
    // The current renderer is the default, so it stays when the profile has no entry.
    return GetProfileLong(kView3dRendererSection, kView3dRendererKey, current, 0, 4);
}

void SaveView3dRenderer(std::int32_t renderer) {
    (void)WriteProfileLong(kView3dRendererSection, kView3dRendererKey, renderer);
}

std::optional<std::int32_t> RenderModeOfButton(std::int32_t command) {
    switch (command) {
    case 1500:
        return SurfaceTriangles;
    case 1505:
        return SurfaceTrianglesPrecise;
    case 1502:
        return SurfaceVoxels;
    case 1507:
        return TransparencyTextures;
    case 1510:
        return TransparencyVoxels;
    default:
        return std::nullopt;
    }
}

bool IsWindowMode(std::int32_t mode) {
    // These modes are drawn when the render window is invalidated; StartRender sends the two voxel
    // modes through UpdateRendering instead.
    return mode == SurfaceTriangles || mode == SurfaceTrianglesPrecise ||
           mode == TransparencyTextures;
}

double View3dZoom(double projectionDistance) {
    // Distance 1 gives 0.92 and distance 2 gives 0.46. Zero, tiny and negative distances give 1,
    // which avoids a division by zero.
    return projectionDistance > kTinyDistance ? kZoomAtOne / projectionDistance : 1.0;
}

bool CRenderView3dModel::OnCommand(std::int32_t id) {
    for (const View3dStripButtons& strip : kView3dStripButtons)
        for (const View3dButton& button : {strip.first, strip.second})
            if (button.command == id) {
                // The distance strips have the axis 0, 0, 0, so they must not reach RotateBy.
                if (strip.strip == View3dStrip::DistanceMinus ||
                    strip.strip == View3dStrip::DistancePlus)
                    ChangeDistance(button.amount);
                else
                    RotateBy(button.amount, strip.x, strip.y, strip.z);
                return true;
            }
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [id](const Command& c) { return c.id == id; });
    // False tells the caller that the id does not belong to this window.
    if (command == std::end(kCommands))
        return false;
    switch (command->action) {
    case Action::RenderMode:
        ApplyRenderMode();
        break;
    case Action::Rerender:
        (void)UpdateRendering(false);
        break;
    case Action::Material:
        OnMaterialChanged();
        break;
    case Action::ChannelColours:
        if (m_host.UseChannelColors())
            OnMaterialChanged();
        break;
    case Action::Transparency:
        // The voxel transparency has to be rendered anew; in the other modes a repaint is enough.
        if (m_mode == TransparencyVoxels)
            (void)UpdateRendering(false);
        else
            m_host.Repaint(false);
        break;
    case Action::Repaint:
        m_host.Repaint(false);
        break;
    case Action::Slice: {
        // The bar counts from 1 and the model from 0, so bar value 3 becomes 2. A new plane alone
        // starts no rendering, a new stack does; without a bar value both members stay.
        if (const auto plane = m_host.BarPlane())
            m_plane = *plane - 1;
        const auto stack = m_host.BarStack();
        if (stack && *stack - 1 != m_stack) {
            m_stack = *stack - 1;
            (void)UpdateRendering(false);
        }
        break;
    }
    case Action::Threshold:
        m_host.ShowThresholdDialog();
        break;
    case Action::Properties:
        m_host.ShowPropertiesDialog();
        break;
    case Action::Series:
        m_host.ShowSeriesDialog();
        break;
    case Action::SeriesView:
        m_host.ApplySeriesView();
        break;
    case Action::SeriesApply:
        m_host.RenderSeries();
        break;
    case Action::Frame:
        m_host.SetDrawFrame(m_host.IsFrameButtonDown());
        m_host.Repaint(false);
        break;
    }
    return true;
}

void CRenderView3dModel::ApplyRenderMode() {
    // Without a choice from the bar the present mode is kept. The controls are switched before
    // rendering starts.
    m_mode = m_host.BarMode().value_or(m_mode);
    m_host.ShowModeControls(m_mode);
    (void)UpdateRendering(false);
}

bool CRenderView3dModel::UpdateRendering(bool onlyWhenIdle) {
    // The bar is asked at each rendering, so m_mode follows it even when no mode command came in.
    const std::int32_t mode = m_host.BarMode().value_or(m_mode);
    m_mode = mode;
    return m_host.Render(mode, m_stack, onlyWhenIdle);
}

void CRenderView3dModel::StartRender(bool onlyWhenIdle) {
    // In the voxel modes with the frame switched on, a repaint goes out before the rendering is
    // asked for.
    if (!IsWindowMode(m_mode) && m_host.IsFrameButtonDown())
        m_host.Repaint(true);
    if (IsWindowMode(m_mode))
        m_host.InvalidateRenderWindow();
    else
        (void)UpdateRendering(onlyWhenIdle);
}

void CRenderView3dModel::OnMaterialChanged() {
    if (m_mode == SurfaceVoxels) {
        // The voxel surface is rendered in full only if the host cannot reconfigure what it has.
        if (m_host.ReconfigureVoxelSurface())
            m_host.Repaint(false);
        else
            (void)UpdateRendering(false);
    } else if (m_mode == TransparencyVoxels) {
        (void)UpdateRendering(false);
    } else {
        m_host.Repaint(false);
    }
}

void CRenderView3dModel::RotateBy(double degrees, double x, double y, double z) {
    // The view is turned first, so that the rendering and the series dialog both work from the new
    // one.
    m_host.TurnView(degrees, x, y, z);
    StartRender(false);
    m_host.ShowViewInSeriesDialog();
}

void CRenderView3dModel::ChangeDistance(double delta) {
    m_host.SetProjectionDistance(m_host.ProjectionDistance() + delta);
    // Unlike a rotation, a new distance needs only a repaint, in the voxel modes too.
    m_host.Repaint(false);
    m_host.ShowViewInSeriesDialog();
}

void CRenderView3dModel::MousePress(int x, int y) {
    m_originX = x;
    m_originY = y;
    m_dragging = true;
}

void CRenderView3dModel::MouseMove(int x, int y, bool leftDown) {
    // A move without the left button ends a drag even if no release was reported.
    if (!leftDown)
        m_dragging = false;
    if (!m_dragging)
        return;
    const int dx = m_originX - x, dy = m_originY - y;
    // The origin stays put here, so slow small moves add up until one axis passes the threshold.
    if (std::abs(dx) <= kDragThreshold && std::abs(dy) <= kDragThreshold)
        return;
    // A drag from (100, 100) to (70, 60) gives dx = 30, dy = 40 and length 50, so the view turns
    // by 50 x kDegreesPerPixel about (-40, -30, 0), an axis at right angles to the drag with y
    // pointing up.
    m_host.TurnView(std::sqrt(double(dx) * dx + double(dy) * dy) * kDegreesPerPixel, -dy, -dx, 0);
    // The next move is measured from here; otherwise the part already turned would be applied
    // again.
    m_originX = x;
    m_originY = y;
    m_host.ShowViewInSeriesDialog();
    StartRender(true);
}

void CRenderView3dModel::MouseRelease() {
    m_dragging = false;
    m_host.ShowViewInSeriesDialog();
    // During the drag renderings were asked for only when idle, so some may have been skipped;
    // this one is unconditional and shows the final view.
    StartRender(false);
}

} // namespace ostra
