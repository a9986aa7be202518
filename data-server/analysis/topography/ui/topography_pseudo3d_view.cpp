// The topography window's relief pane.
#include <data-server/analysis/topography/ui/topography_pseudo3d_view.h>

#include <data-server/analysis/topography/topography_depth_palette.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_view_rules.h>
#include <data-server/analysis/topography/ui/topography_parameter_drawing.h>
#include <data-server/analysis/ui/intensity_profile_bitmap_picture.h>
#include <data-server/core/error_report.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/recording/image_container.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

namespace Cmd = TopographyReliefCommand;

constexpr ErrorCodeWord kLowMemory = 0x13007005;
// Passed both when the table is measured and when it is drawn in the pane; the two must match, or
// the reserved area would not fit the drawn text.
constexpr double kScreenSize = -1.0;
// Tile numbers for printing and copying. GetBitmapTile, GetPrintTile and PrintTile must agree on
// them, and numbers other than the table's go to the base class.
constexpr std::int32_t kReliefPart = 0;
constexpr std::int32_t kTablePart = 1;
constexpr const char* kMenuCaption = "TopographyRelief";

// Builds one axis from 0 to the given maximum. A maximum of zero or less is replaced by 1.0, so
// the axis never gets an empty range.
std::unique_ptr<CDiagramAxis> MakeAxis(const char* title, const TopographyReliefAxis& spec) {
    auto axis = std::make_unique<CDiagramAxisMicrometers>();
    (void)axis->SetRange(0.0, spec.max > 0 ? spec.max : 1.0);
    (void)axis->SetAutoTicks();
    (void)axis->SetTitle(title);
    axis->MinimumSpan = spec.leastSpan;
    return axis;
}

// The display modes that PrintTile may copy as a finished pane bitmap instead of drawing them
// through the base class.
bool IsBitmapStyle(std::int32_t mode) {
    return mode == Pseudo3dCommand::kFilledMode || mode == Pseudo3dCommand::kSecondProfileMode ||
           mode == Pseudo3dCommand::kOpenGlMode;
}

} // namespace

CTopographyPseudo3dView::CTopographyPseudo3dView(QWidget* parent)
    : CPseudo3dView(parent, RecordingWindowType::kTopography) {}

// Fills the relief with the display image's heights, one byte per pixel. An image that is absent,
// unreadable or without samples or lines gives false and leaves the relief untouched.
bool CTopographyPseudo3dView::GetReliefData(HeightMap& relief) {
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    if (!display)
        return false;
    std::optional<HeightPlane> plane = ReadHeightPlane(*display, 0);
    if (!plane || plane->samples == 0 || plane->lines == 0)
        return false;
    relief.width = std::int32_t(plane->samples);
    relief.height = std::int32_t(plane->lines);
    // The heights are moved out rather than copied, so the plane's pixels must not be read after
    // this line.
    relief.pixels = std::move(plane->heights);
    const CTopographyDialogBar* bar = Bar();
    CChannelDisplayTable* lut = display->GetChannelDisplayTable();
    std::array<std::uint8_t, 256> levels{};
    // The remapping needs a bar, a threshold above 0, a display table and a successful level
    // computation. If one is lacking, the heights stay as read; the zero-filled level table is not
    // applied.
    if (bar && bar->ZThreshold() > 0 && lut &&
        TopographyReliefLevels(*lut, bar->ZThreshold(), levels))
        for (std::uint8_t& v : relief.pixels)
            v = levels[v];
    return true;
}

// Sizes and voxel steps come from the display image, or from the recording's image information
// when there is none. Both sources feed the same axis computation, so the axes can be set up
// before a display image exists.
void CTopographyPseudo3dView::AddRendererAxes(CPseudo3dRenderer& renderer) {
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    const IViewImageInfo& info = Links().ImageInfo();
    const ImageDimensions d = display ? display->GetDimensions() : ImageDimensions{};
    const std::int32_t samples = display ? std::int32_t(d.samples) : info.GetSamples();
    const std::int32_t lines = display ? std::int32_t(d.lines) : info.GetLines();
    const double dx = display ? display->GetVoxelSizeX() : info.GetVoxelSizeX();
    const double dy = display ? display->GetVoxelSizeY() : info.GetVoxelSizeY();
    const double dz = display ? display->GetVoxelSizeZ() : info.GetVoxelSizeZ();
    const CTopographyDialogBar* bar = Bar();
    // The threshold enters here as it does in GetReliefData, so the height axis and the remapped
    // pixels have to be updated together when it changes.
    const TopographyReliefAxes axes =
        TopographyReliefAxesOf(samples, lines, dx, dy, dz, bar ? bar->ZThreshold() : 0);
    renderer.SetXAxis(MakeAxis("x", axes.x));
    renderer.SetYAxis(MakeAxis("y", axes.y));
    renderer.SetIntensityAxis(MakeAxis("z", axes.z));
    // The renderer spans its axes over samples times these steps (metres).
    (void)renderer.SetUnitX(axes.x.step);
    (void)renderer.SetUnitY(axes.y.step);
    (void)renderer.SetIntensityScale(axes.z.step);
}

// Replaces the renderer's axes and renders again. When memory runs out the error is reported, with
// the quiet flag added on request, and the result is false without a new rendering.
bool CTopographyPseudo3dView::SetupAxes(bool quiet) {
    CPseudo3dRenderer* renderer = Renderer();
    if (!renderer)
        return false;
    try {
        AddRendererAxes(*renderer);
    } catch (const std::bad_alloc&) {
        (void)ReportError(quiet ? kLowMemory | ErrorCode::kQuiet : kLowMemory);
        return false;
    }
    Rerender();
    return true;
}

// Measures the table for the current image and bar state. An empty size means there is no table to
// show, which the callers test with isEmpty.
QSize CTopographyPseudo3dView::ParameterTableSize() {
    const std::optional<TopographyParameterTable> table =
        TopographyParametersOf(GetTopographyDisplayImage(Links().Objects(), false), Bar());
    if (!table)
        return {};
    // Text can't be measured without a painter, and a one-pixel image provides one outside a paint
    // event.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    const std::optional<TopographyParameterLayout> layout =
        MeasureTopographyParameters(painter, *table, kScreenSize);
    return layout ? layout->Size() : QSize();
}

// Cuts the table's area off the bottom of the rectangle, which is shortened in place to the
// relief's part. Without a table, or when the height does not exceed the minimum, nothing is cut
// and the returned area is empty.
QRect CTopographyPseudo3dView::SplitParameterArea(QRect& rect) {
    const QSize table = ParameterTableSize();
    if (table.isEmpty() || rect.height() <= kMinimumReliefHeight)
        return {};
    // The relief keeps its minimum height at the table's expense. If the minimum were 100 and the
    // table 80 high, a pane of 300 would split into 220 and 80, but one of 150 into 100 and 50.
    const int relief = std::max(kMinimumReliefHeight, rect.height() - table.height());
    const QRect area(rect.left(), rect.top() + relief, rect.width(), rect.height() - relief);
    rect.setHeight(relief);
    return area;
}

void CTopographyPseudo3dView::LayoutControls(std::int32_t width, std::int32_t height) {
    QRect relief(0, 0, width, height);
    // Must run before the base layout, because it shortens the rectangle whose size is passed on.
    // The stored area is what painting uses later, so a table that changes size needs a new
    // layout.
    m_tableRect = SplitParameterArea(relief);
    CPseudo3dView::LayoutControls(relief.width(), relief.height());
}

void CTopographyPseudo3dView::DrawParameterArea(QPainter& painter) {
    if (m_tableRect.isEmpty())
        return;
    // The background is filled before the table is looked up, so a table that has gone since the
    // last layout leaves a white area rather than old text.
    painter.fillRect(m_tableRect, Qt::white);
    const std::optional<TopographyParameterTable> table =
        TopographyParametersOf(GetTopographyDisplayImage(Links().Objects(), false), Bar());
    if (table)
        (void)DrawTopographyParameters(painter, *table, m_tableRect.topLeft(), kScreenSize);
}

void CTopographyPseudo3dView::paintEvent(QPaintEvent* e) {
    // The base class paints first and its event is finished before a painter is opened here, as Qt
    // allows one active painter on a widget at a time.
    CPseudo3dView::paintEvent(e);
    if (!e->region().intersects(m_tableRect))
        return;
    QPainter painter(this);
    DrawParameterArea(painter);
}

void CTopographyPseudo3dView::OnInitialUpdate() {
    CPseudo3dView::OnInitialUpdate();
    m_tilt.Create();
    ShowTiltBars();
}

void CTopographyPseudo3dView::ShowTiltBars() {
    // The scroll bars stand in for the tilt bars: they are shown exactly when showing the tilt
    // bars reports failure.
    ShowScrollBars(!m_tilt.Show());
}

void CTopographyPseudo3dView::resizeEvent(QResizeEvent* e) {
    CPseudo3dView::resizeEvent(e);
    // Placed again after the base class has handled the new size.
    m_tilt.Place();
}

void CTopographyPseudo3dView::mousePressEvent(QMouseEvent* e) {
    // The tilt bars are offered a left press first; if they take it, the base class does not see
    // it and starts no action of its own. A right press opens the menu and also stops here.
    if (e->button() == Qt::LeftButton && m_tilt.Press(e->pos()))
        return;
    if (e->button() == Qt::RightButton) {
        ShowContextMenu(e->pos());
        return;
    }
    CPseudo3dView::mousePressEvent(e);
}

void CTopographyPseudo3dView::mouseMoveEvent(QMouseEvent* e) {
    // A move goes to the base class only when the tilt bars do not use it, so one drag never
    // drives both.
    if (!m_tilt.Move(e->pos()))
        CPseudo3dView::mouseMoveEvent(e);
}

void CTopographyPseudo3dView::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_tilt.Release())
        CPseudo3dView::mouseReleaseEvent(e);
}

void CTopographyPseudo3dView::TakeDisplayChoice(std::int32_t choice) {
    // Unknown choices are dropped, and so is the mode already shown, which saves a needless
    // rendering.
    if (!IsTopographyReliefChoice(choice) || choice == DisplayMode())
        return;
    SetDisplayMode(choice);
    Rerender();
}

// Carries the bar's row and column profile positions over to the relief as axis markers, then
// renders again. The line count goes into the computation, taken from the display image or,
// without one, from the image information.
void CTopographyPseudo3dView::UpdateProfileMarks() {
    const CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    const std::int32_t lines =
        display ? std::int32_t(display->GetDimensions().lines) : Links().ImageInfo().GetLines();
    const TopographyReliefMarks marks =
        TopographyReliefMarksOf(bar->IsRowProfile() != 0, bar->RowProfilePosition(),
                                bar->IsColumnProfile() != 0, bar->ColumnProfilePosition(), lines);
    // Marker 0 is the column and marker 1 the row. A negative position also sets the last argument
    // to -1 instead of 0.
    SetAxisMarker(0, marks.column, marks.column >= 0 ? 0 : -1);
    SetAxisMarker(1, marks.row, marks.row >= 0 ? 0 : -1);
    Rerender();
}

// Reads the three palette channels, shifts them by the bar's fill level and gives the renderer the
// packed colours. If anything needed is absent or a channel cannot be read, the old colour table
// stays.
void CTopographyPseudo3dView::UpdateColors() {
    CPseudo3dRenderer* renderer = Renderer();
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false);
    CChannelDisplayTable* table = display ? display->GetPaletteDisplayTable() : nullptr;
    if (!renderer || !bar || !table)
        return;
    TopographyPalette palette;
    if (!table->GetOutputLut(0, palette.red.data(), true) ||
        !table->GetOutputLut(1, palette.green.data(), true) ||
        !table->GetOutputLut(2, palette.blue.data(), true))
        return;
    const TopographyPalette shifted =
        ShiftTopographyPalette(palette, bar->GetFillLevelFraction(), bar->IsVolume() != 0);
    std::vector<std::uint32_t> colours(256);
    // Each entry is packed as 0x00RRGGBB: red 255, green 128 and blue 0 give 0xFF8000. Widening to
    // 32 bits before the shift keeps the arithmetic unsigned.
    for (std::size_t h = 0; h < colours.size(); ++h)
        colours[h] = (std::uint32_t{shifted.red[h]} << 16) |
                     (std::uint32_t{shifted.green[h]} << 8) | shifted.blue[h];
    (void)renderer->SetColourTable(colours);
    // The table is handed over in every mode, but the picture is rendered again in these two
    // alone.
    if (DisplayMode() == Pseudo3dCommand::kSecondProfileMode ||
        DisplayMode() == Pseudo3dCommand::kFilledMode)
        Rerender();
}

void CTopographyPseudo3dView::UpdateScaling() {
    const CTopographyDialogBar* bar = Bar();
    if (!bar)
        return;
    m_scaling = TopographyReliefScalingOf(bar->GetScaling());
    // The ratio stays 1.0 unless metric z scaling is chosen and both renderer and display image
    // exist. Setting it in every case clears a metric ratio left from an earlier choice.
    double ratio = 1.0;
    if (m_scaling.metricZ && Renderer())
        if (CImageContainer* display = GetTopographyDisplayImage(Links().Objects(), false)) {
            const ImageDimensions d = display->GetDimensions();
            ratio = TopographyReliefMetricAspect(std::int32_t(d.samples), std::int32_t(d.lines),
                                                 display->GetVoxelSizeX(), display->GetVoxelSizeY(),
                                                 display->GetVoxelSizeZ(), bar->ZThreshold(),
                                                 Renderer()->Height());
        }
    SetAspectRatio(ratio);
    Rerender();
}

void CTopographyPseudo3dView::CopyParameters() {
    (void)CopyTopographyParameters(GetTopographyDisplayImage(Links().Objects(), false), Bar());
}

// ---- the context menu ----

void CTopographyPseudo3dView::ShowContextMenu(const QPoint& at) {
    const CTopographyDialogBar* bar = Bar();
    // Parameters exist to be copied while the roughness or volume display is on, so the menu is
    // built with that state.
    const bool parameters = bar && (bar->IsRoughness() || bar->IsVolume());
    const std::vector<TopographyReliefMenuItem> items =
        TopographyReliefMenu(bar ? bar->GetDisplayStyle() : DisplayMode(), parameters);
    // A result of 0 means nothing was chosen, so 0 can't serve as a menu command's id.
    if (const std::int32_t chosen = RunContextMenu(kMenuCaption, items, at))
        RunMenuItem(chosen);
}

// Runs a chosen item. The flag passed to SaveValues and CopyValues separates profiles (false) from
// the height field (true); grid and triples share one call.
void CTopographyPseudo3dView::RunMenuItem(std::int32_t id) {
    switch (id) {
    case Cmd::kMetricEqualRatio:
        SetMetricHeight();
        return;
    case Cmd::kExportProfiles:
        SaveValues(false);
        return;
    case Cmd::kCopyProfiles:
        CopyValues(false);
        return;
    case Cmd::kExportGrid:
    case Cmd::kExportTriples:
        SaveValues(true);
        return;
    case Cmd::kCopyGrid:
    case Cmd::kCopyTriples:
        CopyValues(true);
        return;
    case Cmd::kCopyParameters:
        CopyParameters();
        return;
    default:
        // The OpenGL mode's items are the 2.5-D view's.
        (void)CPseudo3dView::OnCommand(id, 0);
        return;
    }
}

// Takes the pane's own commands and leaves the rest to the base class. The list must match the
// cases of RunMenuItem: an id named here alone would reach the base class with notification 0 and
// still be reported as handled.
bool CTopographyPseudo3dView::OnCommand(std::int32_t id, std::int32_t notification) {
    switch (id) {
    case Cmd::kMetricEqualRatio:
    case Cmd::kExportProfiles:
    case Cmd::kCopyProfiles:
    case Cmd::kExportGrid:
    case Cmd::kCopyGrid:
    case Cmd::kCopyParameters:
    case Cmd::kCopyTriples:
    case Cmd::kExportTriples:
        RunMenuItem(id);
        return true;
    default:
        return CPseudo3dView::OnCommand(id, notification);
    }
}

// ---- print and copy parts: the relief, then the table ----

std::optional<ClipRect> CTopographyPseudo3dView::GetBitmapTile(std::int32_t tile) {
    if (tile != kTablePart)
        return CPseudo3dView::GetBitmapTile(tile);
    const QSize table = ParameterTableSize();
    if (table.isEmpty())
        return std::nullopt;
    // The extent on paper is derived from the table's screen size. Without a table there is no
    // tile, and GetPrintTile passes that on.
    const QSize extent = TopographyTablePrintExtent(table);
    return ClipRect{0, 0, extent.width(), extent.height()};
}

std::optional<PrintTileInfo> CTopographyPseudo3dView::GetPrintTile(std::int32_t tile,
                                                                   const ClipRect& page) {
    if (tile != kTablePart)
        return CPseudo3dView::GetPrintTile(tile, page);
    const std::optional<ClipRect> size = GetBitmapTile(tile);
    if (!size)
        return std::nullopt;
    // The tile starts at 0, 0, so right and bottom are its width and height. As doubles they keep
    // the divisions below from losing their fractions.
    const double w = size->right, h = size->bottom;
    // One factor for both directions keeps the proportions, and the 1.0 prevents enlargement. A
    // tile of 400 by 200 on a page of 200 by 200 gets 0.5 and prints as 200 by 100.
    const double scale =
        std::min({1.0, (page.right - page.left) / w, (page.bottom - page.top) / h});
    PrintTileInfo info;
    info.tile = {page.left, page.top, page.left + int(w * scale), page.top + int(h * scale)};
    info.scaleX = info.scaleY = scale;
    return info;
}

bool CTopographyPseudo3dView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                        double scaleX, double scaleY) {
    if (tile == kTablePart) {
        const std::optional<TopographyParameterTable> table =
            TopographyParametersOf(GetTopographyDisplayImage(Links().Objects(), false), Bar());
        // The table is drawn at its fixed print size; the scale arguments are not used in this
        // branch. Without a table the result is false.
        return table &&
               DrawTopographyParameters(painter, *table, origin, kTopographyTablePrintSize);
    }
    // When the painter records a picture, a relief in one of the bitmap modes is drawn as the
    // pane's bitmap. In other modes, or on other painters, the base class prints it with the given
    // scales.
    if (tile == kReliefPart && IsBitmapStyle(DisplayMode()) && IsRecordedPicture(painter))
        return DrawPaneBitmap(painter, *this, origin);
    return CPseudo3dView::PrintTile(painter, tile, origin, scaleX, scaleY);
}

} // namespace ostra
