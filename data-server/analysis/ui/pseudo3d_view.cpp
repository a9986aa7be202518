// The 2.5-D window: its bars, commands, layout, scroll bars, mouse drag and drawing.
#include <data-server/analysis/ui/pseudo3d_view.h>

#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/analysis/ui/display_registration.h>
#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/graphics/relief/pseudo3d_progressive_renderer.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/pseudo3d_dialog_bar.h>
#include <data-server/panels/bars/slice_dialog_bar.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/scroll_model.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

namespace {

// Draws image intensity as a relief and keeps the renderer, the bars and the scroll bars on the
// same settings. The setters store most settings in the view and hand them to the renderer if
// there is one, so RefreshDisplayState can apply them again. Bar commands end in these setters,
// while slider actions and mouse drags end in ApplyBarValue; an update or Rerender follows.
// Painting goes through DrawRelief, which fetches a height map and draws it, unless the OpenGL
// window covers the relief. OnInitialUpdate creates the scroll bars and the renderer, so code that
// can run earlier tests for both.
constexpr ErrorCodeWord kPseudo3dLowMemory = 0x13007005;
constexpr ErrorCodeWord kPseudo3dDrawingResources = 0x13007026;
constexpr std::int32_t kIntensityTitle = 128;
constexpr std::int32_t kXTitle = 133;
constexpr std::int32_t kYTitle = 134;
constexpr double kIntensityRange = 256.0;
constexpr double kTwelveBitUnitScale = 16.0;
constexpr double kStartRotation = 30.0;
constexpr double kStartTilt = 20.0;
constexpr double kStartHeight = 20.0;
constexpr int kPreferredWidth = 640;
constexpr int kPreferredHeight = 480;

// The scroll code of a slider action; -1 for one that is no move.
std::int32_t Pseudo3dScrollCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return ScrollCode::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return ScrollCode::kLineDown;
    case QAbstractSlider::SliderPageStepSub:
        return ScrollCode::kPageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return ScrollCode::kPageDown;
    case QAbstractSlider::SliderMove:
        return ScrollCode::kThumbTrack;
    case QAbstractSlider::SliderToMinimum:
        return ScrollCode::kTop;
    case QAbstractSlider::SliderToMaximum:
        return ScrollCode::kBottom;
    default:
        return -1;
    }
}

ClientPoint ClientOf(const QPoint& p) {
    return {p.x(), p.y()};
}

} // namespace

// RunDisplayCommand looks the id up here, and OnCommand passes an unlisted one to CRecordingView.
// Several ids share a handler: the mode and palette handlers use the id itself as the new setting,
// while the distance, channel and slice handlers ignore it and read the bar.
const DisplayCommand<CPseudo3dView> CPseudo3dView::kCommands[] = {
    {Pseudo3dCommand::kProfileMode, &CPseudo3dView::OnModeCommand},
    {Pseudo3dCommand::kGridMode, &CPseudo3dView::OnModeCommand},
    {Pseudo3dCommand::kFilledMode, &CPseudo3dView::OnModeCommand},
    {Pseudo3dCommand::kOpenGlMode, &CPseudo3dView::OnModeCommand},
    {Pseudo3dCommand::kDistanceSlider, &CPseudo3dView::OnDistanceCommand},
    {Pseudo3dCommand::kDistanceEdit, &CPseudo3dView::OnDistanceCommand},
    {Pseudo3dCommand::kMonoPalette, &CPseudo3dView::OnPaletteCommand},
    {Pseudo3dCommand::kRainbowPalette, &CPseudo3dView::OnPaletteCommand},
    {Pseudo3dCommand::kSixStepPalette, &CPseudo3dView::OnPaletteCommand},
    {Pseudo3dCommand::kChannel, &CPseudo3dView::OnChannelCommand},
    {SliceBarControl::kTimeSlider, &CPseudo3dView::OnSliceCommand},
    {SliceBarControl::kPlaneSlider, &CPseudo3dView::OnSliceCommand},
    {RecordingViewCommand::kCopyToClipboard, &CPseudo3dView::OnCopyCommand},
    {Pseudo3dCommand::kRenderPropertiesChanged, &CPseudo3dView::OnRenderPropertiesChanged},
    {Pseudo3dCommand::kRenderProperties, &CPseudo3dView::OnOpenGlMenuCommand},
    {Pseudo3dCommand::kRenderer, &CPseudo3dView::OnOpenGlMenuCommand},
};

void RegisterPseudo3dView() {
    RegisterDisplay<CPseudo3dView>(CRecordingViewFactory::Instance(),
                                   RecordingWindowType::kPseudo3d);
}

CPseudo3dView::CPseudo3dView(QWidget* parent, std::int32_t windowType)
    : CRecordingView(windowType, parent), m_palette(Pseudo3dCommand::kMonoPalette) {
    // With tracking on, moves arrive without a pressed button too; mouseMoveEvent therefore passes
    // the button state to the drag.
    setMouseTracking(true);
}

CPseudo3dView::~CPseudo3dView() {
    ReleaseGlRenderer();
    // Deleting a null pointer does nothing, so having no popup needs no test.
    delete m_popup.data();
}

// ---- the view family -----------------------------------------------------------------------

void CPseudo3dView::OnInitialUpdate() {
    // A first scroll bar that exists marks a view already set up. A second call then neither
    // creates the bars twice nor resets rotation, tilt and height.
    if (!CheckThread() || m_bars[0])
        return;
    m_rendererChoice =
        GetProfileLong(kRendererChoiceSection, kRendererChoiceKey, m_rendererChoice, 0, 1);
    IViewImageInfo& info = Links().ImageInfo();
    const bool lineTime = info.IsLineScan();
    // A line scan also counts as a line image, so lineTime implies line.
    const bool line = lineTime || info.IsXzImage();
    m_distance = Pseudo3dStartDistance(info.GetSamples(),
                                       Pseudo3dReliefRows(line, lineTime, info.GetLines(),
                                                          info.GetPlanes(), info.GetTimePoints()));
    CRecordingView::OnInitialUpdate();
    CreateScrollBars();
    // Without a renderer the view still works: its settings are stored, DrawRelief returns false
    // and the relief area is filled white.
    if (CreateRenderer(false)) {
        (void)m_renderer->SetRotation(true, kStartRotation);
        (void)m_renderer->SetTilt(true, kStartTilt);
        m_renderer->SetHeight(kStartHeight);
        m_renderer->HorizontalDistance = m_renderer->VerticalDistance = m_distance;
        // The renderer draws the mode and palette the view and its bar show from the start.
        SetDisplayMode(m_displayMode);
        SetPalette(m_palette);
    }
    PushToBar();
    LayoutControls(width(), height());
}

void CPseudo3dView::RefreshDisplayState() {
    CRecordingView::RefreshDisplayState();
    IViewImageInfo& info = Links().ImageInfo();
    // For such an image only the base refresh runs; the bars, the settings and the display kind
    // stay as they are.
    if (info.IsMeanOfRois())
        return;
    const RecordingViewReferences& refs = Links().Refs();
    PushToBar();
    if (CSliceDialogBar* slice = refs.sliceBar) {
        // The bar counts from 1 and its range is never empty: a count of 0 still gives 1 to 1.
        slice->SetTimeRange(1, std::max(GetTimeCount(), 1));
        slice->SetPlaneRange(1, std::max(GetPlaneSliderCount(), 1));
    }
    // The view's own values go through the setters again, which brings the renderer into line with
    // them.
    SetDisplayMode(m_displayMode);
    SetDistance(m_distance);
    SetChannel(m_channel);
    SetPalette(m_palette);
    // The id is not read. The call fetches time and plane from the slice bar, so it has to follow
    // the setting of the ranges above.
    OnSliceCommand(0);
    const bool lineTime = info.IsLineScan();
    (void)Links().DisplayKind().SetPreset(
        Pseudo3dFormatPreset(lineTime || info.IsXzImage(), lineTime));
    Links().Draw().InvalidateSurfaces();
}

void CPseudo3dView::PushToBar() {
    // Values go one way here, from the view to the bar. OnDistanceCommand and OnChannelCommand
    // carry them back.
    if (CPseudo3dDialogBar* bar = Links().Refs().pseudo3dBar) {
        (void)bar->SetChannelCount(Links().ImageInfo().GetChannels());
        (void)bar->SelectMode(m_displayMode);
        bar->SetDistance(m_distance);
        (void)bar->SelectPalette(m_palette);
    }
}

// The bar's fields report what they show when its window comes up: the view's values first.
void CPseudo3dView::BeforeOwnBarShown() {
    PushToBar();
}

void CPseudo3dView::ReleaseResources() {
    CRecordingView::ReleaseResources();
    RefreshDisplayState();
    update();
}

QSize CPseudo3dView::PreferredSize() {
    return {kPreferredWidth, kPreferredHeight};
}

bool CPseudo3dView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty())
        return false;
    painter.fillRect(rect, Qt::white);
    // The scales are the same as in OnDraw. If the painter belongs to another device, DrawRelief
    // draws the relief itself even while the OpenGL window is up.
    return DrawRelief(painter, rect, -1, -1, -1);
}

bool CPseudo3dView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (RunDisplayCommand(*this, kCommands, id))
        return true;
    return CRecordingView::OnCommand(id, notification);
}

// ---- what derived views replace ------------------------------------------------------------

bool CPseudo3dView::GetReliefData(HeightMap& relief) {
    CImagePainter* painter = Links().Painter();
    if (!painter)
        return false;
    // The lock covers only the extraction; the drawing that follows works on the filled height map
    // after the unlock.
    LockDocument();
    const bool made = ExtractHeightMap(relief, &painter->GetFormat(), Links().GetImageContainer(),
                                       m_channel, 0, 0, m_plane, m_time, IntensityOffset, true);
    UnlockDocument();
    return made;
}

QRect CPseudo3dView::GetDrawRect(std::int32_t width, std::int32_t height) {
    // The rectangle is measured in cells of the height map, not in screen pixels; by default the
    // whole map is drawn.
    return {0, 0, width, height};
}

std::unique_ptr<CDiagramAxis> CPseudo3dView::MakeIntensityAxis() {
    auto intensity = std::make_unique<CDiagramAxisInteger>();
    (void)intensity->SetRange(0.0, kIntensityRange);
    // The axis runs from 0 to 256 for every sample type. For 12-bit data one unit stands for 16
    // intensity steps, so its end reads 256 * 16 = 4096.
    if (Links().ImageInfo().GetWidestSampleType() == SampleType::k12Bit)
        intensity->SetUnitScale(0, kTwelveBitUnitScale);
    (void)intensity->SetAutoTicks();
    (void)intensity->SetTitleId(kIntensityTitle);
    return intensity;
}

void CPseudo3dView::AddRendererAxes(CPseudo3dRenderer& renderer) {
    auto y = std::make_unique<CDiagramAxis>();
    (void)y->SetAutoTicks();
    (void)y->SetTitleId(kYTitle);
    auto x = std::make_unique<CDiagramAxis>();
    (void)x->SetAutoTicks();
    (void)x->SetTitleId(kXTitle);
    // The renderer takes ownership of the three axes. The y and x axes get no range here, unlike
    // the intensity axis.
    renderer.SetIntensityAxis(MakeIntensityAxis());
    renderer.SetYAxis(std::move(y));
    renderer.SetXAxis(std::move(x));
}

bool CPseudo3dView::CreateRenderer(bool quiet) {
    m_renderer.reset();
    try {
        // Built in a local and moved into m_renderer only once the axes are in place, so running
        // out of memory leaves m_renderer null and never half set up. Rotation, tilt and height
        // are lost with the old renderer and must be set again by the caller.
        auto renderer = std::make_unique<CPseudo3dRenderer>();
        AddRendererAxes(*renderer);
        m_renderer = std::move(renderer);
    } catch (const std::bad_alloc&) {
        (void)ReportError(quiet ? kPseudo3dLowMemory | ErrorCode::kQuiet : kPseudo3dLowMemory);
        return false;
    }
    return true;
}

void CPseudo3dView::OnReliefLaidOut(const ClipRect&) {}

void CPseudo3dView::LayoutControls(std::int32_t width, std::int32_t height) {
    const int a = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_layout = LayoutPseudo3dClient(width, height, a, a, m_scrollBarsShown);
    m_layoutDone = true;
    // The order must match m_bars, whose index is the Pseudo3dBar value; a swapped entry would put
    // one bar in another's place.
    const std::array<const ClipRect*, 3> places{&m_layout.heightBar, &m_layout.tiltBar,
                                                &m_layout.turnBar};
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        if (!m_bars[i])
            continue;
        m_bars[i]->setGeometry(ToQRect(*places[i]));
        m_bars[i]->setVisible(m_scrollBarsShown);
    }
    // Called once m_layout is complete, also while the bars are hidden, so an override can place
    // its own parts by the relief rectangle.
    OnReliefLaidOut(m_layout.relief);
    PlaceGlWindow();
    update();
}

void CPseudo3dView::ShowScrollBars(bool show) {
    m_scrollBarsShown = show;
    LayoutControls(width(), height());
}

// ---- for derived views and host displays ---------------------------------------------------

void CPseudo3dView::SetDisplayMode(std::int32_t command) {
    const std::optional<std::int32_t> mode = Pseudo3dRendererMode(command);
    // A command that is no display mode changes nothing, and m_displayMode keeps its value.
    if (!mode)
        return;
    if (m_renderer) {
        switch (*mode) {
        case ReliefMode::kFilled:
            m_renderer->SetModeFilled();
            break;
        case ReliefMode::kHorizontalGrid:
            m_renderer->SetModeHorizontalGrid();
            break;
        case ReliefMode::kSecondProfiles:
            m_renderer->SetModeSecondProfiles();
            break;
        case ReliefMode::kOpenGl:
            m_renderer->SetModeOpenGl();
            break;
        default:
            m_renderer->SetModeVerticalProfiles();
            break;
        }
    }
    // The command id is stored, not the renderer's mode, because the bar and the comparisons with
    // kOpenGlMode work with ids.
    m_displayMode = command;
    // Leaving the OpenGL mode arms the error message again. Within the mode, the first failure is
    // asked to report and sets the flag; repeated calls, such as those from RefreshDisplayState,
    // then pass false.
    if (*mode != ReliefMode::kOpenGl) {
        m_glFailureReported = false;
    } else if (m_renderer && !EnsureGlRenderer(!m_glFailureReported)) {
        // Said once; the filled relief stands in.
        m_glFailureReported = true;
    }
    PlaceGlWindow();
    Rerender();
}

void CPseudo3dView::SetDistance(std::int32_t distance) {
    // The renderer has one distance for each direction, and the view gives both the same value.
    if (m_renderer)
        m_renderer->HorizontalDistance = m_renderer->VerticalDistance = distance;
    m_distance = distance;
    // A plain update reaches the OpenGL window as well: painting the view runs DrawRelief, which
    // sets m_glDirty.
    update();
}

void CPseudo3dView::SetChannel(std::int32_t channel) {
    m_channel = channel;
    update();
}

void CPseudo3dView::SetPalette(std::int32_t command) {
    if (m_renderer) {
        // Everything but rainbow and six-step gets the mono palette. Unlike SetDisplayMode, this
        // refuses no command, and m_palette takes the id as given.
        switch (Pseudo3dRendererPalette(command)) {
        case ReliefPaletteKind::kRainbow:
            m_renderer->SetPaletteRainbow();
            break;
        case ReliefPaletteKind::kSixStep:
            m_renderer->SetPaletteSixStep();
            break;
        default:
            m_renderer->SetPaletteMono();
            break;
        }
    }
    m_palette = command;
    update();
}

void CPseudo3dView::SetFillLevel(double level) {
    if (m_renderer)
        m_renderer->SetFillLevel(level);
    update();
}

void CPseudo3dView::SetAspectRatio(double ratio) {
    // DrawRelief hands the ratio to the renderer just before drawing, so it also holds for a
    // renderer created later.
    m_aspectRatio = ratio;
    update();
}

// NaN and infinite values are ignored. The limit of 1e9 either way keeps the value within 32 bits,
// since converting a double outside that range is undefined; 12.7 becomes 12. No repaint is
// requested here, so the caller has to ask for one.
void CPseudo3dView::SetAxisMarker(std::int32_t axis, double value, std::int32_t position) {
    // The value is the sample coordinate marked; a position of -1 takes the marker away.
    if (m_renderer && std::isfinite(value))
        m_renderer->SetAxisMarker(axis, position >= 0,
                                  static_cast<std::int32_t>(std::clamp(value, -1e9, 1e9)));
}

void CPseudo3dView::SetMetricHeight() {
    IViewImageInfo& info = Links().ImageInfo();
    const std::optional<double> height =
        Pseudo3dMetricHeight(info.GetPlanes(), info.GetVoxelSizeZ(), info.GetLines(),
                             info.GetVoxelSizeY(), info.GetSamples(), info.GetVoxelSizeX());
    // Without a metric height the present height and the bar's position stay.
    if (!height)
        return;
    if (m_renderer)
        m_renderer->SetHeight(*height);
    if (QScrollBar* bar = ScrollBar(Pseudo3dBar::kHeight)) {
        // The renderer already has the height, so the bar only has to show it and must not report
        // the move as a change.
        const QSignalBlocker quiet(bar);
        bar->setValue(Pseudo3dHeightPosition(*height));
    }
    Rerender();
}

void CPseudo3dView::Rerender() {
    // With the OpenGL window up, only that window has to draw again and the view is not painted.
    // ShowsGlWindow may be true only while m_glRenderer exists, because the pointer is used here
    // without a test.
    if (ShowsGlWindow()) {
        m_glDirty = true;
        m_glRenderer->Invalidate();
        return;
    }
    update();
}

// ---- scroll bars ---------------------------------------------------------------------------

void CPseudo3dView::CreateScrollBars() {
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const Pseudo3dScrollBarSpec& spec = Pseudo3dScrollBars()[i];
        // The view is the parent, so Qt deletes the bars together with it.
        auto* bar = new QScrollBar(spec.vertical ? Qt::Vertical : Qt::Horizontal, this);
        platform::setControlId(*bar, spec.id);
        bar->setAccessibleName(QString::fromLatin1(spec.label));
        bar->setToolTip(QString::fromLatin1(spec.label));
        // A click on a bar leaves the keyboard focus where it was.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(spec.minimum, LastScrollPosition(spec));
        bar->setPageStep(spec.page);
        bar->setSingleStep(1);
        bar->setValue(spec.start);
        // sliderReleased covers the thumb alone; the event filter also sees the mouse let go over
        // an arrow or the page area.
        bar->installEventFilter(this);
        const auto which = static_cast<Pseudo3dBar>(i);
        // Qt emits actionTriggered after moving the slider position but before taking it over as
        // the value, so OnScrollAction can still change where the bar ends up.
        QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                         [this, which](int action) { OnScrollAction(which, action); });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, this, [this] { EndScroll(); });
        bar->setVisible(m_scrollBarsShown);
        m_bars[i] = bar;
    }
}

void CPseudo3dView::OnScrollAction(Pseudo3dBar which, int action) {
    QScrollBar* bar = ScrollBar(which);
    if (!bar)
        return;
    const std::int32_t code = Pseudo3dScrollCode(action);
    // The slider has taken the action's position already; the rule decides where it goes.
    const std::optional<std::int32_t> to =
        Pseudo3dScrollTo(Pseudo3dScrollBarOf(which), code, bar->value(), bar->sliderPosition());
    // Putting the position back to the old value undoes the action, and neither the popup nor the
    // renderer changes.
    if (!to) {
        bar->setSliderPosition(bar->value());
        return;
    }
    // Qt makes this position the bar's value after the handler returns, which is why setValue is
    // not needed.
    bar->setSliderPosition(*to);
    // The popup and ApplyBarValue both convert the position with Pseudo3dBarValue, so the number
    // shown is the number drawn.
    ShowValuePopup(which, Pseudo3dBarValue(which, *to));
    ApplyBarValue(which, *to);
    Rerender();
}

void CPseudo3dView::ApplyBarValue(Pseudo3dBar which, std::int32_t position) {
    // Nothing is stored here: without a renderer the bar moves, but its value has no effect on a
    // picture.
    if (!m_renderer)
        return;
    const std::int32_t value = Pseudo3dBarValue(which, position);
    switch (which) {
    case Pseudo3dBar::kHeight:
        m_renderer->SetHeight(value);
        break;
    case Pseudo3dBar::kTilt:
        (void)m_renderer->SetTilt(true, value);
        break;
    case Pseudo3dBar::kTurn:
        (void)m_renderer->SetRotation(true, value);
        break;
    }
}

void CPseudo3dView::ShowValuePopup(Pseudo3dBar which, std::int32_t value) {
    // The place is worked out in client coordinates, in which the layout rectangles are held, and
    // mapped to the screen afterwards for the popup.
    const ClientPoint place = Pseudo3dValuePopupPlace(
        which, ClientOf(mapFromGlobal(QCursor::pos())), m_layout.heightBar, m_layout.turnBar);
    const QPoint screen = mapToGlobal(QPoint(place.x, place.y));
    const std::string text = Pseudo3dValueText(value);
    // One popup serves a whole scroll: the first action opens it, later ones change its text and
    // place.
    if (m_popup)
        (void)m_popup->UpdateText(text, screen.x(), screen.y(), false);
    else
        m_popup = CAnnotationWindow::Show(this, text, screen.x(), screen.y(), false,
                                          Pseudo3dScrollBarOf(which).id);
}

void CPseudo3dView::EndScroll() {
    // A thumb drag can end here twice, through sliderReleased and through eventFilter. The second
    // call finds m_popup null and does nothing.
    if (m_popup)
        m_popup->close();
    m_popup = nullptr;
}

bool CPseudo3dView::eventFilter(QObject* watched, QEvent* e) {
    // Letting go of a bar's arrow, page area or thumb ends the scrolling.
    if (e->type() == QEvent::MouseButtonRelease)
        for (QScrollBar* bar : m_bars)
            if (bar == watched)
                EndScroll();
    // The release is handed on. Returning true for it would keep it from the bar, which would then
    // stay pressed.
    return CRecordingView::eventFilter(watched, e);
}

// ---- the mouse drag ------------------------------------------------------------------------

void CPseudo3dView::mousePressEvent(QMouseEvent* e) {
    CRecordingView::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        m_drag.Press(ClientOf(e->position().toPoint()));
    // The 2.5-D window's own menu; the panes of other displays have theirs.
    if (e->button() == Qt::RightButton && WindowType() == RecordingWindowType::kPseudo3d &&
        m_displayMode == Pseudo3dCommand::kOpenGlMode)
        ShowOpenGlMenu(e->position().toPoint());
}

void CPseudo3dView::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        m_drag.Release();
}

void CPseudo3dView::mouseMoveEvent(QMouseEvent* e) {
    CRecordingView::mouseMoveEvent(e);
    QScrollBar* turnBar = ScrollBar(Pseudo3dBar::kTurn);
    QScrollBar* tiltBar = ScrollBar(Pseudo3dBar::kTilt);
    if (!turnBar || !tiltBar)
        return;
    // The drag starts from the angles the bars show, and Move updates both variables in place.
    // When it returns false there is nothing to apply.
    std::int32_t turn = turnBar->value();
    std::int32_t tilt = tiltBar->value();
    if (!m_drag.Move(ClientOf(e->position().toPoint()), (e->buttons() & Qt::LeftButton) != 0, turn,
                     tilt))
        return;
    {
        // The bars only have to show the new angles, as the renderer gets them directly below.
        // setValue triggers no slider action, so no value popup opens during a drag.
        const QSignalBlocker quietTurn(turnBar);
        const QSignalBlocker quietTilt(tiltBar);
        turnBar->setValue(turn);
        tiltBar->setValue(tilt);
    }
    ApplyBarValue(Pseudo3dBar::kTurn, turn);
    ApplyBarValue(Pseudo3dBar::kTilt, tilt);
    // The relief follows the mouse at once; the moved bars repaint themselves with the next
    // paint.
    if (ShowsGlWindow())
        Rerender();
    else
        repaint(ReliefRect());
}

void CPseudo3dView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    // The size of a minimised window is not laid out; the last layout stays in place.
    if (!isMinimized())
        LayoutControls(e->size().width(), e->size().height());
}

// ---- drawing -------------------------------------------------------------------------------

QRect CPseudo3dView::ReliefRect() const {
    // LayoutControls sets m_layoutDone. Until then the rectangle is worked out from the current
    // size and the style's scroll-bar thickness.
    if (m_layoutDone)
        return ToQRect(m_layout.relief);
    const int a = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return ToQRect(Pseudo3dFallbackRelief(width(), height(), a, a));
}

bool CPseudo3dView::DrawRelief(QPainter& painter, const QRect& rect, double scaleX, double scaleY,
                               double lineScale) {
    if (!m_renderer)
        return false;
    const bool openGl = m_displayMode == Pseudo3dCommand::kOpenGlMode;
    // A painter on a bitmap, a printer or another device counts as off screen.
    const bool onScreen = painter.device() == this;
    if (openGl && onScreen && ShowsGlWindow()) {
        // The OpenGL window over the relief draws it, now that the view has drawn itself.
        m_glDirty = true;
        // Here false means that the view drew nothing, not that something failed. OnDraw asks
        // ShowsGlWindow again before it would fill the area white.
        return false;
    }
    HeightMap relief;
    if (!GetReliefData(relief))
        return false;
    m_renderer->SetAspectRatio(m_aspectRatio);
    // The OpenGL window covers only the widget, so another device needs a picture rendered for it.
    // If that fails, the ordinary Draw below takes over.
    if (openGl && !onScreen && DrawOpenGlPicture(painter, rect, relief, scaleX, scaleY, lineScale))
        return true;
    return m_renderer->Draw(&painter, rect, GetDrawRect(relief.width, relief.height),
                            relief.pixels.data(), relief.width, relief.height, relief.width, scaleX,
                            scaleY, lineScale, true);
}

void CPseudo3dView::OnDraw(QPainter& painter) {
    // There are three outcomes: a drawn relief is counted, an area covered by the OpenGL window is
    // left alone, and anything else is filled white so that no old pixels remain.
    const QRect relief = ReliefRect();
    // The renderer draws into its own picture and copies it once: nothing flickers.
    if (DrawRelief(painter, relief, -1, -1, -1))
        ++m_screenDraws;
    else if (!ShowsGlWindow() || painter.device() != this)
        painter.fillRect(relief, Qt::white);
    DrawControlsFrame(painter);
}

void CPseudo3dView::paintEvent(QPaintEvent* e) {
    // A paint that touches only the bars and labels draws just the frame, which saves fetching the
    // height map and drawing the relief again.
    if (!e->region().intersects(ReliefRect())) {
        QPainter painter(this);
        DrawControlsFrame(painter);
        return;
    }
    CRecordingView::paintEvent(e);
}

void CPseudo3dView::DrawControlsFrame(QPainter& painter) {
    if (!m_scrollBarsShown)
        return;
    const QColor face = palette().color(QPalette::Button);
    painter.fillRect(ToQRect(m_layout.corner), face);
    const std::array<std::pair<const ClipRect*, Pseudo3dBar>, 3> labels{{
        {&m_layout.tiltLabel, Pseudo3dBar::kTilt},
        {&m_layout.turnLabel, Pseudo3dBar::kTurn},
        {&m_layout.heightLabel, Pseudo3dBar::kHeight},
    }};
    for (const auto& [rect, bar] : labels) {
        const QRect label = ToQRect(*rect);
        // The label is filled first, so it has a clean background even if the bitmap cannot be
        // drawn; that result is ignored.
        painter.fillRect(label, face);
        (void)platform::DrawResourceBitmap(painter, Pseudo3dScrollBarOf(bar).labelBitmap, label,
                                           nullptr, false, true);
    }
}

QImage CPseudo3dView::CreateViewBitmap(bool dib) {
    const QRect relief = ReliefRect();
    QImage bitmap(relief.size(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
    // An empty relief area or a failed allocation is caught before a QPainter is opened on the
    // image.
    if (relief.isEmpty() || bitmap.isNull()) {
        (void)ReportError(kPseudo3dDrawingResources);
        return {};
    }
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    // OnDraw works in view coordinates. With the relief at (20, 0), the shift brings view point
    // (20, 0) to pixel (0, 0), and whatever lies outside the relief falls off the bitmap.
    painter.translate(-relief.topLeft());
    OnDraw(painter);
    return bitmap;
}

// ---- commands ------------------------------------------------------------------------------

void CPseudo3dView::OnModeCommand(std::int32_t id) {
    SetDisplayMode(id);
    // The bar's mode: the render properties light only the OpenGL one.
    Bars().EnableRenderPropertiesDialog(m_displayMode == Pseudo3dCommand::kOpenGlMode);
}

void CPseudo3dView::OnDistanceCommand(std::int32_t) {
    // The slider and the edit field share this handler, and the bar supplies one distance for
    // both.
    if (const CPseudo3dDialogBar* bar = Links().Refs().pseudo3dBar)
        SetDistance(bar->GetDistance());
}

void CPseudo3dView::OnPaletteCommand(std::int32_t id) {
    SetPalette(id);
}

void CPseudo3dView::OnChannelCommand(std::int32_t) {
    // A negative channel from the bar is taken as channel 0.
    if (const CPseudo3dDialogBar* bar = Links().Refs().pseudo3dBar)
        SetChannel(std::max(bar->GetChannel(), 0));
}

void CPseudo3dView::OnSliceCommand(std::int32_t) {
    // The bar counts from 1, m_time and m_plane from 0: position 5 gives 4, and position 0 is
    // raised from -1 to 0. Without the bar both keep their values.
    if (const CSliceDialogBar* slice = Links().Refs().sliceBar) {
        m_time = std::max(slice->GetTimeIndex() - 1, 0);
        m_plane = std::max(slice->GetPlaneIndex() - 1, 0);
    }
    update();
}

void CPseudo3dView::OnCopyCommand(std::int32_t) {
    CopyViewToClipboard();
}

void CPseudo3dView::OnRenderPropertiesChanged(std::int32_t) {
    // In the other modes a change of these properties triggers no redraw.
    if (m_displayMode == Pseudo3dCommand::kOpenGlMode)
        Rerender();
}

} // namespace ostra
