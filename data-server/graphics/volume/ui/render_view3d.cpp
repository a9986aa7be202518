// The 3-D window: its strips, render window, picture, mouse, menu and what the rules ask of it.
#include <data-server/graphics/volume/ui/render_view3d.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/graphics/device/gl_library.h>
#include <data-server/graphics/volume/render3d_controller.h>
#include <data-server/graphics/volume/render_define_dialog.h>
#include <data-server/graphics/volume/render_job_parameters.h>
#include <data-server/graphics/volume/render_series_dialog.h>
#include <data-server/graphics/volume/render_threshold_dialog.h>
#include <data-server/graphics/volume/ui/render3d_dialog.h>
#include <data-server/graphics/volume/volume_render_modes.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/render3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/resources/panel_bitmaps.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/recording_view_factory.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ui_resources.h>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <new>

namespace ostra {

namespace {

// "System is low on memory." of the view's own controls.
constexpr ErrorCodeWord kViewLowMemory = 0x13007005;

// Finds out by asking the factory for an engine; the type counts as available when the result is
// not null.
template <class Engine>
bool EngineAvailable() {
    return CreateVolumeEngine<Engine>() != nullptr;
}

} // namespace

// Has to run before the factory is asked for a view of this type. The view is created with the
// given parent, which by Qt's rules deletes it along with its other children.
void RegisterRenderView3d() {
    CRecordingViewFactory::Instance().Register(
        CRenderView3d::kWindowType,
        [](std::int32_t, QWidget* parent) -> CRecordingView* { return new CRenderView3d(parent); });
}

CRenderView3d::CRenderView3d(QWidget* parent) : CRecordingView(kWindowType, parent) {}

CRenderView3d::~CRenderView3d() {
    // Done in the destructor's body, while the members and the view itself are still whole,
    // because the stopping worker calls back into the view through the function given to Setup.
    if (m_controller != nullptr) {
        // The window part goes first: it stops the worker, which tells this view.
        (void)m_controller->Destroy();
        (void)m_controller->Release();
        m_controller = nullptr;
    }
}

// ---- creation and layout -------------------------------------------------------------------

void CRenderView3d::OnInitialUpdate() {
    CRecordingView::OnInitialUpdate();
    // The renderer has to be known before CreateRenderWindow, which derives the window's mode from
    // it.
    m_renderer = LoadView3dRenderer(m_renderer);
    // A failure is reported but does not stop the set-up. LayOut then gives up at the missing
    // strip, m_layout stays empty and RenderRect falls back to the whole client area.
    if (!CreateStrips())
        (void)ReportError(kViewLowMemory);
    m_controller = new (std::nothrow) CRender3dController;
    if (m_controller == nullptr)
        (void)ReportError(kViewLowMemory);
    else
        (void)CreateRenderWindow();
    LayOut();
    if (CRender3dParameters* p = Parameters())
        p->LoadFromRegistry();
    EnableModeButtons();
    // Comes last, when the window, the layout and the stored parameters are in place.
    m_model.ApplyRenderMode();
}

bool CRenderView3d::CreateStrips() {
    EnsurePanelBitmaps();
    for (const View3dStripButtons& s : kView3dStripButtons) {
        // The Y and Z strips hold their two buttons side by side, the remaining ones hold them one
        // above the other. SetLayout below therefore gets (1, 2, false) for YMinus and (2, 1,
        // true) for a strip outside this group.
        const bool row = s.strip == View3dStrip::YMinus || s.strip == View3dStrip::YPlus ||
                         s.strip == View3dStrip::ZMinus || s.strip == View3dStrip::ZPlus;
        ToolbarButtonSpec buttons[2];
        buttons[0].commandId = s.first.command;
        buttons[0].bitmapId = s.first.bitmap;
        buttons[1].commandId = s.second.command;
        buttons[1].bitmapId = s.second.bitmap;
        auto* strip = new (std::nothrow) CKyrToolbarControl;
        if (strip == nullptr || !strip->Create(this, nullptr, buttons))
            return false;
        strip->SetLayout(row ? 1 : 2, row ? 2 : 1, !row);
        strip->SetAutoRepeat(true);
        // The slot is filled only after Create has succeeded, so a null slot means an unusable
        // strip; LayOut relies on that.
        m_strips[std::size_t(s.strip)] = strip;
    }
    return true;
}

// May be called again after a failure, as ApplyRenderer does. The mode is handed over before the
// window is created, and the failure is reported once per view, so later attempts fail silently.
bool CRenderView3d::CreateRenderWindow() {
    if (m_controller == nullptr)
        return false;
    (void)m_controller->SetRenderMode(RendererWindowMode(m_renderer));
    m_windowMade = m_controller->Create(this, RenderView3dId::kRenderWindow) != 0;
    if (!m_windowMade && !m_windowFailureReported) {
        m_windowFailureReported = true;
        (void)ReportError(kOpenGlWindowFailed);
    }
    return m_windowMade;
}

// Asks the strips and label bitmaps for their sizes, lets LayOutView3d divide the client area,
// then moves the strips and, in a window mode, the render window. On an early return the previous
// m_layout stays in force.
void CRenderView3d::LayOut() {
    View3dItemSizes sizes;
    for (int i = 0; i < kView3dStrips; ++i) {
        QRect size;
        if (m_strips[std::size_t(i)] == nullptr || !m_strips[std::size_t(i)]->CalcLayoutSize(size))
            return;
        sizes.strips[std::size_t(i)] = size.size();
    }
    for (int i = 0; i < kView3dLabels; ++i)
        sizes.labels[std::size_t(i)] =
            platform::loadBitmapResource(kView3dLabelBitmaps[std::size_t(i)]).size();
    const auto layout = LayOutView3d(sizes, width(), height());
    if (!layout)
        return;
    m_layout = *layout;
    for (int i = 0; i < kView3dStrips; ++i)
        (void)m_strips[std::size_t(i)]->SetWindowRect(m_layout.strips[std::size_t(i)], true);
    // In the other modes the view paints the picture itself, and placing the window here would
    // show it again over that picture.
    if (m_windowMade && IsWindowMode(m_model.Mode())) {
        QRect placed;
        m_controller->GetClientRect(placed);
        // The window is left alone when it is visible and already has the right size, so a
        // repeated LayOut causes no needless placement.
        if (placed.size() != m_layout.render.size() || !m_controller->IsVisible())
            (void)m_controller->SetPlacement(m_layout.render, 1);
    }
    update();
}

void CRenderView3d::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    // A minimised window has no useful size; skipping it keeps the last layout for when the window
    // is restored.
    if (!isMinimized())
        LayOut();
}

// Before the first successful layout the whole client area stands in for the picture's area, so
// callers get a usable rectangle even without strips.
QRect CRenderView3d::RenderRect() const {
    return m_layout.render.isEmpty() ? rect() : m_layout.render;
}

// ---- the view family -----------------------------------------------------------------------

void CRenderView3d::RefreshDisplayState() {
    CRecordingView::RefreshDisplayState();
    const RecordingViewReferences& refs = Links().Refs();
    if (CSliceDialogBar* slice = refs.sliceBar) {
        // The upper end is at least 1, so a recording without time points or planes still gives
        // the sliders a valid range of 1 to 1.
        slice->SetTimeRange(1, std::max(GetTimeCount(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
        // The bar counts from 1 and the model from 0: time 5 on the bar becomes 4. The outer max
        // keeps a bar value of 0 from turning into -1.
        m_model.SetCurrent(std::max(slice->GetTimeIndex() - 1, 0),
                           std::max(slice->GetPlaneIndex() - 1, 0));
    }
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    if (refs.renderThreshold)
        (void)refs.renderThreshold->LoadThresholds(channels);
    if (refs.renderDefine)
        refs.renderDefine->SetChannelCount(channels);
    // Inactive views only take over the new state. Render refuses them as well, so they start no
    // job until they are active.
    if (Links().IsActiveView(this))
        (void)m_model.UpdateRendering(false);
    if (m_controller)
        m_controller->SetDrawFrame(IsFrameButtonDown());
}

void CRenderView3d::OnActivated(bool active) {
    CRecordingView::OnActivated(active);
    // A view that loses activation first cancels its running render and then stops the worker.
    // Each of the two calls is given the same time limit, so switching views can take up to both
    // limits together.
    if (!active && m_controller) {
        (void)m_controller->CancelRender(COpenGlRenderThread::kCancelTimeoutMs);
        (void)m_controller->Stop(COpenGlRenderThread::kCancelTimeoutMs);
    }
}

// Repeats steps that OnInitialUpdate and RefreshDisplayState skip while the bar and dialog
// pointers are still null, so the buttons and channel counts are right once the bars exist.
void CRenderView3d::AfterBarsShown() {
    EnableModeButtons();
    const std::int32_t channels = Links().ImageInfo().GetChannels();
    const RecordingViewReferences& refs = Links().Refs();
    if (refs.renderDefine)
        refs.renderDefine->SetChannelCount(channels);
    if (refs.renderThreshold)
        (void)refs.renderThreshold->LoadThresholds(channels);
}

void CRenderView3d::HideDisplayBars() {
    CRecordingView::HideDisplayBars();
    CRecordingViewBarControl& bars = Bars();
    bars.EnableRenderDefineDialog(false);
    bars.EnableRenderThresholdDialog(false);
    bars.EnableRenderSeriesDialog(false);
}

// Each button is enabled by whether its own engine can be made, so a mode that cannot run here
// cannot be picked on the bar. Without a bar nothing is probed.
void CRenderView3d::EnableModeButtons() {
    CRender3dDialogBar* bar = Links().Refs().render3dBar;
    if (bar == nullptr)
        return;
    (void)bar->EnableButton(Render3dBarId::kTriangle, EngineAvailable<ISurfaceTriangleEngine>());
    (void)bar->EnableButton(Render3dBarId::kPrecise, EngineAvailable<IPreciseSurfaceEngine>());
    (void)bar->EnableButton(Render3dBarId::kSurfaceVoxel, EngineAvailable<IVoxelSurfaceEngine>());
    (void)bar->EnableButton(Render3dBarId::kTexture, EngineAvailable<ITextureVolumeEngine>());
    (void)bar->EnableButton(Render3dBarId::kTransparencyVoxel,
                            EngineAvailable<IVoxelTransparencyEngine>());
}

// The renderer choice is handled here, the model comes next, and what it does not take goes to the
// base class. The slider commands go to both, as the base keeps its own state for them, but the
// result is true whatever the base answers.
bool CRenderView3d::OnCommand(std::int32_t id, std::int32_t notification) {
    if (id == RenderView3dId::kMenuRenderer) {
        ChooseRenderer();
        return true;
    }
    if (m_model.OnCommand(id)) {
        // The slice bar's sliders are the base's too.
        if (id == SliceBarControl::kTimeSlider || id == SliceBarControl::kPlaneSlider)
            (void)CRecordingView::OnCommand(id, notification);
        return true;
    }
    return CRecordingView::OnCommand(id, notification);
}

// Adapter for the platform's message handler, whose name differs from OnCommand only in the first
// letter; 1 means handled.
int CRenderView3d::onCommand(unsigned id, int notification, QWidget* /*control*/) {
    return OnCommand(std::int32_t(id), notification) ? 1 : 0;
}

// ---- painting ------------------------------------------------------------------------------

void CRenderView3d::OnDraw(QPainter& painter) {
    // The voxel modes are painted by the controller straight into this view. In a window mode the
    // area is left untouched, and whatever is still unpainted gets white, for instance when the
    // controller has no picture yet. The labels and panels follow in all modes.
    const QRect render = RenderRect();
    const std::int32_t mode = m_model.Mode();
    bool painted = false;
    if (m_controller && (mode == SurfaceVoxels || mode == TransparencyVoxels)) {
        const double zoom = View3dZoom(ProjectionDistance());
        painted = mode == SurfaceVoxels
                      ? m_controller->PaintVoxelSurface(painter, render, zoom)
                      : m_controller->PaintVoxelTransparency(painter, render, zoom);
    } else if (IsWindowMode(mode) && m_windowMade) {
        painted = true; // the render window covers it
    }
    if (!painted)
        painter.fillRect(render, Qt::white);
    for (int i = 0; i < kView3dLabels; ++i)
        (void)platform::DrawResourceBitmap(painter, kView3dLabelBitmaps[std::size_t(i)],
                                           m_layout.labels[std::size_t(i)], nullptr, false, true);
    for (const QRect& panel : m_layout.panels)
        painter.fillRect(panel, palette().button());
}

// Paints the render window itself, as opposed to OnDraw, which paints the view around it. Only
// mode SurfaceTriangles draws its content here, during the paint; the two worker modes return at
// once, since drawing here would overwrite the worker's picture.
void CRenderView3d::OnDrawItem(int controlId, const OpenGlDrawItem& item) {
    if (controlId != RenderView3dId::kRenderWindow || m_controller == nullptr)
        return;
    const std::int32_t mode = m_model.Mode();
    if (mode == SurfaceTrianglesPrecise || mode == TransparencyTextures)
        return; // the worker draws into the window; a paint shows its last picture
    bool drawn = false;
    // The GL context is current only between MakeCurrent and DoneCurrent, so the drawing and the
    // buffer swap both have to happen inside this block.
    if (mode == SurfaceTriangles && m_controller->MakeCurrent()) {
        if (m_controller->IsOpenGlMode())
            m_controller->GetLibrary().glDrawBuffer(GL_BACK);
        drawn = m_controller->DrawTriangles(Parameters(), Links().GetImageContainer(), item.rect);
        // Swapped only after a successful draw; otherwise the half-finished back buffer would
        // become visible, and the white fill below takes its place.
        if (drawn)
            (void)m_controller->SwapBuffers();
        (void)m_controller->DoneCurrent();
    }
    if (!drawn && item.painter != nullptr)
        item.painter->fillRect(item.rect, Qt::white);
}

// Makes the current picture as an image of its own. With dib set it keeps the format it was made
// in, otherwise it is converted to 32-bit RGB. The result is null without a controller or when not
// even a white image can be allocated, so callers must check it.
QImage CRenderView3d::CreateViewBitmap(bool dib) {
    if (m_controller == nullptr)
        return {};
    QRect picture = RenderRect();
    // Without a layout the render window's own client area is the better measure of the picture
    // than the view's.
    if (m_layout.render.isEmpty() && m_windowMade)
        m_controller->GetClientRect(picture);
    // Only the size matters for the image, which has its own origin at (0, 0).
    picture.moveTo(0, 0);
    QImage bitmap = m_controller->CreatePictureBitmap(picture, View3dZoom(ProjectionDistance()));
    if (bitmap.isNull()) {
        // Nothing rendered yet: the white the view shows.
        bitmap = QImage(picture.size(), QImage::Format_RGB888);
        if (bitmap.isNull())
            return {};
        bitmap.fill(Qt::white);
    }
    return dib ? bitmap : bitmap.convertToFormat(QImage::Format_RGB32);
}

bool CRenderView3d::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty())
        return false;
    // The document is locked only while the image is made. Drawing works on the finished image and
    // needs no lock.
    LockDocument();
    const QImage bitmap = CreateViewBitmap(true);
    UnlockDocument();
    if (bitmap.isNull() || bitmap.width() <= 0 || bitmap.height() <= 0)
        return false;
    // The smaller ratio makes the whole picture fit with its proportions kept. A 400 x 300 picture
    // in an 800 x 800 rectangle gives min(2, 2.67) = 2, so it becomes 800 x 600 and is centred
    // with 100 pixels above and below.
    const double scale =
        std::min(double(rect.width()) / bitmap.width(), double(rect.height()) / bitmap.height());
    const QSize fitted(int(bitmap.width() * scale), int(bitmap.height() * scale));
    const QRect target(rect.x() + (rect.width() - fitted.width()) / 2,
                       rect.y() + (rect.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
    painter.drawImage(target, bitmap);
    return true;
}

// The view is a single tile, number 0, starting at (0, 0). GetPrintTile depends on that origin
// when it reads right and bottom as width and height.
std::optional<ClipRect> CRenderView3d::GetBitmapTile(std::int32_t tile) {
    const QRect picture = RenderRect();
    if (tile != 0 || picture.isEmpty())
        return std::nullopt;
    return ClipRect{0, 0, picture.width(), picture.height()};
}

std::optional<PrintTileInfo> CRenderView3d::GetPrintTile(std::int32_t tile, const ClipRect& page) {
    const std::optional<ClipRect> picture = GetBitmapTile(tile);
    const double pageWidth = page.right - page.left, pageHeight = page.bottom - page.top;
    if (!picture || pageWidth <= 0 || pageHeight <= 0)
        return std::nullopt;
    const double w = picture->right, h = picture->bottom;
    // The tile holds the centred position on the page but the unscaled size; the scale travels
    // separately and PrintTile applies it. A 500 x 400 picture on a 1000 x 1400 page gets min(2,
    // 3.5) = 2, left 0 and top (1400 - 800) / 2 = 300, so the tile is {0, 300, 500, 700}.
    PrintTileInfo info;
    info.scaleX = info.scaleY = std::min(pageWidth / w, pageHeight / h);
    const auto left = std::int32_t(page.left + (pageWidth - w * info.scaleX) / 2.0);
    const auto top = std::int32_t(page.top + (pageHeight - h * info.scaleY) / 2.0);
    info.tile = {left, top, left + picture->right, top + picture->bottom};
    return info;
}

// Draws the picture at its own size times the scale, from the origin given. The caller has to pass
// the scale that GetPrintTile worked out, since no fitting happens here.
bool CRenderView3d::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                              double scaleX, double scaleY) {
    if (tile != 0)
        return false;
    LockDocument();
    const QImage bitmap = CreateViewBitmap(true);
    UnlockDocument();
    if (bitmap.isNull())
        return false;
    painter.drawImage(QRectF(origin, QSizeF(bitmap.width() * scaleX, bitmap.height() * scaleY)),
                      bitmap);
    return true;
}

// ---- mouse and menu ------------------------------------------------------------------------

void CRenderView3d::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        m_model.MousePress(p.x(), p.y());
        // With the mouse grabbed, moves and the release still arrive here when the pointer leaves
        // the view during a drag.
        grabMouse();
    } else if (e->button() == Qt::RightButton) {
        ShowContextMenu(e->globalPosition().toPoint());
    }
}

void CRenderView3d::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    // Tests buttons(), the buttons being held, because button() is Qt::NoButton in a move event.
    m_model.MouseMove(p.x(), p.y(), (e->buttons() & Qt::LeftButton) != 0);
}

void CRenderView3d::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // The drag state is read before MouseRelease, which may end the drag.
    if (m_model.IsDragging())
        releaseMouse();
    m_model.MouseRelease();
}

// The renderer entry appears only in window modes, because the renderer decides how the render
// window is set up and the other modes do not draw into it.
std::vector<std::int32_t> CRenderView3d::ContextMenuItems() const {
    std::vector<std::int32_t> items{RenderView3dId::kMenuProperties,
                                    RenderView3dId::kMenuThreshold};
    if (IsWindowMode(m_model.Mode()))
        items.push_back(RenderView3dId::kMenuRenderer);
    return items;
}

void CRenderView3d::ShowContextMenu(const QPoint& global) {
    // 0 stands for a menu closed without a choice.
    std::int32_t chosen = 0;
    try {
        QMenu menu(this);
        for (const std::int32_t item : ContextMenuItems()) {
            const char* text = item == RenderView3dId::kMenuProperties  ? "Render properties"
                               : item == RenderView3dId::kMenuThreshold ? "Threshold"
                                                                        : "Renderer";
            menu.addAction(text)->setData(item);
        }
        if (const QAction* action = menu.exec(global))
            chosen = action->data().toInt();
    } catch (const std::bad_alloc&) {
        (void)ReportLowMemory();
        return;
    }
    // Run outside the block above, so the menu is already destroyed when the command opens a
    // dialog, and memory failures in the command are not caught as failures of the menu.
    if (chosen != 0)
        (void)OnCommand(chosen, 0);
}

void CRenderView3d::ChooseRenderer() {
    CRender3dDialog dialog(this);
    dialog.SetChoice(m_renderer);
    if (dialog.DoModal() == int(kIdOk))
        ApplyRenderer(dialog.GetChoice());
}

// Saves the choice first, so it is kept even when there is no controller to apply it to. Values
// outside 0 to 4 are pulled to the nearer end, for instance 7 to 4.
void CRenderView3d::ApplyRenderer(std::int32_t renderer) {
    m_renderer = std::clamp(renderer, 0, 4);
    SaveView3dRenderer(m_renderer);
    if (m_controller == nullptr)
        return;
    // An existing window is switched in place. If that fails or its handle is no longer a window,
    // the flag drops to false and the next step creates a new one.
    if (m_windowMade)
        m_windowMade = m_controller->SetRenderMode(RendererWindowMode(m_renderer)) != 0 &&
                       m_controller->GetHwnd().isWindow();
    if (!m_windowMade)
        (void)CreateRenderWindow();
    // The order counts: the layout supplies the rectangle in which ShowModeControls places the
    // window, and Render refuses a window mode until that window is visible.
    LayOut();
    ShowModeControls(m_model.Mode());
    (void)m_model.UpdateRendering(false);
}

// ---- what the rules ask --------------------------------------------------------------------

std::optional<std::int32_t> CRenderView3d::BarMode() const {
    const CRender3dDialogBar* bar = Links().Refs().render3dBar;
    if (bar == nullptr)
        return std::nullopt;
    // The first button found down decides. No value means that no bar exists or that none of its
    // mode buttons is down; RenderSeries then falls back to SurfaceVoxels.
    if (bar->IsTriangleSurface())
        return SurfaceTriangles;
    if (bar->IsPreciseSurface())
        return SurfaceTrianglesPrecise;
    if (bar->IsVoxelSurface())
        return SurfaceVoxels;
    if (bar->IsTextureTransparency())
        return TransparencyTextures;
    if (bar->IsVoxelTransparency())
        return TransparencyVoxels;
    return std::nullopt;
}

bool CRenderView3d::IsFrameButtonDown() const {
    const CRender3dDialogBar* bar = Links().Refs().render3dBar;
    return bar != nullptr && bar->IsDrawFrame() != 0;
}

// Gives the define dialog's live parameters, not a copy, so changes made through the pointer are
// seen by the dialog too. Null without that dialog, which callers have to allow for.
CRender3dParameters* CRenderView3d::Parameters() const {
    CRenderDefineDialog* define = Links().Refs().renderDefine;
    return define != nullptr ? &define->Parameters() : nullptr;
}

bool CRenderView3d::UseChannelColors() const {
    const CRender3dParameters* p = Parameters();
    return p != nullptr && p->useChannelColors != 0;
}

// A distance of 1.0 stands in while there are no parameters, so the zoom can still be computed.
double CRenderView3d::ProjectionDistance() const {
    const CRender3dParameters* p = Parameters();
    return p != nullptr ? p->projectionDistance : 1.0;
}

void CRenderView3d::SetProjectionDistance(double distance) {
    if (CRenderDefineDialog* define = Links().Refs().renderDefine)
        define->SetProjectionDistance(distance);
}

// Passes on the bar's value as it is, counted from 1, unlike RefreshDisplayState, which subtracts
// 1 before it tells the model. No value means there is no bar.
std::optional<std::int32_t> CRenderView3d::BarStack() const {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    return slice != nullptr ? std::optional<std::int32_t>(slice->GetTimeIndex()) : std::nullopt;
}

std::optional<std::int32_t> CRenderView3d::BarPlane() const {
    const CSliceDialogBar* slice = Links().Refs().sliceBar;
    return slice != nullptr ? std::optional<std::int32_t>(slice->GetPlaneIndex()) : std::nullopt;
}

std::int32_t CRenderView3d::Speed() const {
    const CRender3dDialogBar* bar = Links().Refs().render3dBar;
    return bar != nullptr ? bar->GetSpeed() : 2;
}

// Starts a render job for the active view: copies the thresholds, checks that the controller can
// work, sets it up and queues it. False means that no job was queued. True says only that one was
// handed over, not that a picture is ready.
bool CRenderView3d::Render(std::int32_t mode, std::int32_t stack, bool onlyWhenIdle) {
    if (!Links().IsActiveView(this))
        return false;
    const RecordingViewReferences& refs = Links().Refs();
    CImageContainer* volume = Links().GetImageContainer();
    CRender3dParameters* p = Parameters();
    // The threshold dialog holds the values the user sees, the parameters hold those the engine
    // reads. They are brought into line before Setup, or the job would render with old thresholds.
    if (refs.renderThreshold != nullptr && p != nullptr && volume != nullptr) {
        const auto channels = std::int32_t(volume->GetDimensions().channels);
        for (std::int32_t i = 0; i < channels; ++i)
            if (!p->SetSurfaceThreshold(i, refs.renderThreshold->GetThreshold(i)))
                return false;
    }
    // A window mode needs a window that exists and is visible. With onlyWhenIdle set, a busy
    // controller turns the request down instead of being set up again.
    if (m_controller == nullptr ||
        (IsWindowMode(mode) && (!m_windowMade || !m_controller->IsVisible())) ||
        (onlyWhenIdle && m_controller->IsBusy()))
        return false;
    m_controller->SetVolumeRenderMode(mode);
    // The callback keeps a pointer to this view, so the view must outlive the job; the destructor
    // destroys the controller first for that reason.
    if (!m_controller->Setup(volume, p, stack, Speed(),
                             [this](std::int32_t command) { PostCommandToView(command); }))
        return false;
    // Cleared before queuing. Done afterwards, it could wipe out the mark of a job that had
    // already finished.
    m_controller->SetFinished(false);
    (void)QueueDocumentOperation(m_controller);
    return true;
}

// Passes the current parameters to the engine without queuing a job. False when there is no
// controller or the engine refuses.
bool CRenderView3d::ReconfigureVoxelSurface() {
    return m_controller != nullptr &&
           m_controller->ConfigureEngine(Links().GetImageContainer(), Parameters());
}

void CRenderView3d::TurnView(double degrees, double x, double y, double z) {
    if (m_controller)
        m_controller->RotateView(degrees, x, y, z);
}

void CRenderView3d::SetDrawFrame(bool drawFrame) {
    if (m_controller)
        m_controller->SetDrawFrame(drawFrame);
}

// With now set the view paints before this returns; otherwise Qt merges the request with others.
// The render window paints itself and therefore needs its own request.
void CRenderView3d::Repaint(bool now) {
    if (now)
        repaint(RenderRect());
    else
        update(RenderRect());
    if (IsWindowMode(m_model.Mode()) && m_windowMade)
        InvalidateRenderWindow();
}

// Asking the window to repaint is enough where its paint draws the content. For the worker's two
// modes OnDrawItem draws nothing, so a new render is requested instead.
void CRenderView3d::InvalidateRenderWindow() {
    if (m_controller == nullptr || !m_windowMade)
        return;
    const std::int32_t mode = m_model.Mode();
    // The worker's modes render anew; mode 0 draws its meshes in the window's paint.
    if (mode == SurfaceTrianglesPrecise || mode == TransparencyTextures)
        (void)m_model.UpdateRendering(false);
    else
        m_controller->Invalidate();
}

void CRenderView3d::ShowViewInSeriesDialog() {
    const RecordingViewReferences& refs = Links().Refs();
    if (refs.renderSeries == nullptr || refs.renderDefine == nullptr || m_controller == nullptr)
        return;
    double x = 0, y = 0, z = 0;
    m_controller->GetViewAngles(x, y, z);
    refs.renderSeries->SetCurrentView(x, y, z, ProjectionDistance());
}

void CRenderView3d::ShowPropertiesDialog() {
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderDefine, true);
}

void CRenderView3d::ShowThresholdDialog() {
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderThreshold, true);
}

void CRenderView3d::ShowSeriesDialog() {
    CRenderSeriesDialog* series = Links().Refs().renderSeries;
    if (series == nullptr)
        return;
    series->SetTimeSeriesAllowed(GetTimeCount() > 1);
    // Read before the dialog is shown, since afterwards the answer would be true in any case. Only
    // a dialog that was closed gets the present view written into all its views; one already open
    // keeps what the user has entered.
    const bool wasShown = series->IsShown();
    (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderSeries, true);
    if (!wasShown && m_controller) {
        double x = 0, y = 0, z = 0;
        m_controller->GetViewAngles(x, y, z);
        series->SetAllViews(x, y, z, ProjectionDistance());
    }
}

// The reverse of ShowViewInSeriesDialog: takes the angles and distance from the dialog, puts them
// into the controller and the define dialog, and only then starts the render, so the job sees the
// new view.
void CRenderView3d::ApplySeriesView() {
    const RecordingViewReferences& refs = Links().Refs();
    if (refs.renderSeries == nullptr || m_controller == nullptr)
        return;
    double x = 0, y = 0, z = 0, distance = 1;
    refs.renderSeries->GetCurrentView(x, y, z, distance);
    m_controller->SetViewAngles(x, y, z);
    SetProjectionDistance(distance);
    update(RenderRect());
    m_model.StartRender(false);
}

// Gathers all the job needs into one order and hands it to the owner. Nothing is started if a
// dialog, the parameters, the controller or the owner is absent, or if copying runs out of memory.
void CRenderView3d::RenderSeries() {
    const RecordingViewReferences& refs = Links().Refs();
    IRecordingViewOwner* owner = Links().Owner();
    CRender3dParameters* p = Parameters();
    if (refs.renderSeries == nullptr || p == nullptr || m_controller == nullptr || owner == nullptr)
        return;
    CRender3dJobParameters order;
    const QRect render = RenderRect();
    order.Width = render.width();
    order.Height = render.height();
    order.CurrentStack = m_model.CurrentStack();
    order.WindowFlags = RendererWindowMode(m_renderer);
    order.DrawFrame = IsFrameButtonDown() ? 1 : 0;
    order.RenderMode = BarMode().value_or(SurfaceVoxels);
    order.Speed = Speed();
    // The meshes of mode 0, drawn again by the job; the saved list goes once the order holds them.
    if (CSurfaceDataArray* meshes = m_controller->GetSurfaceObjects()) {
        // The list is deleted before the result is looked at, so it is released on the failing
        // path too.
        const bool listed = order.SetObjectList(meshes);
        DeleteSurfaceObjectList(meshes);
        if (!listed) {
            (void)ReportLowMemory();
            return;
        }
    }
    // Must come before the start view is filled in below, which would otherwise be overwritten by
    // the series' own values.
    order.CopySeries(refs.renderSeries->Series());
    if (!order.Parameters.CopyFrom(*p)) {
        (void)ReportLowMemory();
        return;
    }
    // A StartAndEnd series brings its own start view from the dialog. Other modes start from the
    // angles and distance the view shows now.
    if (order.Mode != StartAndEnd) {
        m_controller->GetViewAngles(order.StartAngleX, order.StartAngleY, order.StartAngleZ);
        order.StartDistance = p->projectionDistance;
    }
    (void)owner->StartRenderSeries(order);
}

// Fits the surroundings to a render mode: the render window is placed or hidden, the threshold
// dialog is closed outside the window modes, and the define dialog shows the groups that matter
// for the mode.
void CRenderView3d::ShowModeControls(std::int32_t mode) {
    if (m_controller && m_windowMade) {
        // Placing the window also makes it visible again after a voxel mode, during which it must
        // stay hidden because the view paints its picture in the same area.
        if (IsWindowMode(mode))
            (void)m_controller->SetPlacement(RenderRect(), 1);
        else
            m_controller->Show(0);
    }
    if (!IsWindowMode(mode))
        (void)Links().ShowDisplayDialog(RecordingDisplayDialog::RenderThreshold, false);
    if (CRenderDefineDialog* define = Links().Refs().renderDefine) {
        switch (mode) {
        case SurfaceTriangles:
        case SurfaceTrianglesPrecise:
            define->ShowShadingGroups();
            break;
        case SurfaceVoxels:
            define->ShowLightAndMaterialGroups();
            break;
        case TransparencyTextures:
            define->ShowProjectionAndTransparencyGroups();
            break;
        // Takes in TransparencyVoxels and any mode number not listed above.
        default:
            define->ShowTransparencyGroup();
            break;
        }
    }
    update();
}

} // namespace ostra
