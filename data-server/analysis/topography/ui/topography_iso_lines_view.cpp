// The topography window's flat image pane: the chosen image, its iso-lines, legend, profile line,
// markers, parameter table and the manual tilt.
#include <data-server/analysis/topography/ui/topography_iso_lines_view.h>

#include <data-server/analysis/topography/topography_depth_palette.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/topography/ui/topography_parameter_drawing.h>
#include <data-server/core/string_table.h>
#include <data-server/display/analysis/topography.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/display_format.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/recording/image_container.h>

#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Negative so that it cannot collide with a real enlargement: DrawLegend takes a size below 0 as
// the screen, then works with factor 1 and the screen font.
constexpr double kTopographyIsoLinesViewScreenSize = -1.0; // texts at the screen's size
constexpr const char* kTopographyIsoLinesViewMenuCaption = "TopographyImage";
// The number a preset answer must give to choose the item, and the one logged for it; the
// interactive menu does not use it.
constexpr int kCopyParametersItem = 1484;
// The legend's text on the screen, in pixels; its print part is the screen's legend x 10.
constexpr double kLegendTextPixels = 13.0;
// LayOutPrintParts multiplies the measured screen legend by this and PrintTile draws with it as
// the size, so both uses must stay equal or the legend will not fill its tile.
constexpr double kLegendPrintScale = 10.0;

// A fixed format for the image kernels. The change notification is empty because nothing here
// follows this format.
struct PlaneZero final : CDisplayFormat {
    PlaneZero() { m_formatWord = 0; }
    void OnFormatChanged(bool) override {}
};

const CDisplayFormat& PlaneZeroFormat() {
    // Built on the first call and kept until the program ends, so the address handed to the
    // kernels stays valid.
    static const PlaneZero format;
    return format;
}

QColor FromColorRef(std::uint32_t c) {
    // Red sits in the lowest byte: 0x0000FF is pure red, and 0xFF8000 gives red 0, green 128, blue
    // 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Treats a missing image and one without pixels alike, so a caller may dereference the pointer
// once this has returned false.
bool IsEmpty(CImageContainer* image) {
    if (!image)
        return true;
    const ImageDimensions d = image->GetDimensions();
    return d.samples == 0 || d.lines == 0;
}

// Plane 0 of channel 0 through the image's palette (three colour tables) or as grey.
QImage PlaneImage(CImageContainer& image, bool palette) {
    const std::optional<HeightPlane> plane = ReadHeightPlane(image, 0);
    if (!plane || plane->samples == 0 || plane->lines == 0)
        return {};
    // Left uninitialised on purpose of speed of neither path: the tables are read only when
    // `coloured` is true, which requires all three to have been filled.
    std::uint8_t lut[3][256];
    bool coloured = false;
    // One failing table is enough to fall back to grey; a picture is never coloured from an
    // incomplete set.
    if (palette)
        if (CChannelDisplayTable* table = image.GetPaletteDisplayTable())
            coloured = table->GetOutputLut(0, lut[0], true) &&
                       table->GetOutputLut(1, lut[1], true) && table->GetOutputLut(2, lut[2], true);
    QImage out(int(plane->samples), int(plane->lines), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < plane->lines; ++y) {
        // The row pointer is fetched anew for each line, so the loop does not depend on how the
        // picture pads its rows.
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(int(y)));
        for (std::uint32_t x = 0; x < plane->samples; ++x) {
            const std::uint8_t v = plane->At(y, x);
            row[x] = coloured ? qRgb(lut[0][v], lut[1][v], lut[2][v]) : qRgb(v, v, v);
        }
    }
    return out;
}

} // namespace

CTopographyIsoLinesView::CTopographyIsoLinesView(QWidget* parent)
    : CRecordingView(RecordingWindowType::kTopography, parent) {
    ClearScrollSizes();
    SetShowScrollBars(false);
}

CTopographyIsoLinesView::~CTopographyIsoLinesView() {
    ReleaseGradientImage();
}

void CTopographyIsoLinesView::OnInitialUpdate() {
    CRecordingView::OnInitialUpdate();
    const IViewImageInfo& info = Links().ImageInfo();
    // A line that was set before the first update is kept. Otherwise it runs across the middle:
    // 512 x 512 pixels give (0, 256) to (512, 256).
    if (!m_line && info.GetLines() > 0)
        m_line = TopographyLine{0, info.GetLines() / 2.0, double(info.GetSamples()),
                                info.GetLines() / 2.0};
    m_tilt.Create();
    ShowTiltBars();
}

CTopographyDialogBar* CTopographyIsoLinesView::Bar() {
    return Links().Refs().topographyBar;
}

// The display and surface intensity images come from the document's pipe, while the gradient
// belongs to this pane and is computed on first use. The result may be null or empty, which
// GetDisplayImage handles.
CImageContainer* CTopographyIsoLinesView::ChosenImage(const TopographyImageChoice& choice) {
    CImagePipe& pipe = Links().Objects();
    switch (choice.image) {
    case TopographyImageKind::Display:
        return GetTopographyDisplayImage(pipe, false);
    case TopographyImageKind::SurfaceIntensity:
        return GetSurfaceIntensityImage(pipe, false);
    case TopographyImageKind::Gradient: {
        CImageContainer* display = GetTopographyDisplayImage(pipe, false);
        if (IsEmpty(display))
            return nullptr;
        // The gradient is not compared with the display image again once it exists. After a change
        // of the heights, ReleaseGradientImage has to be called or the old gradient stays on show.
        if (!m_gradient) {
            m_gradient = new CImageContainer;
            const ImageDimensions d = display->GetDimensions();
            if (!SizeHeightImage(*m_gradient, d.lines, d.samples) ||
                !ComputeGradientImage(m_gradient, display, &PlaneZeroFormat(), true)) {
                // A container that could not be filled is dropped at once; if it stayed, the next
                // call would take it for a finished gradient and return it.
                ReleaseGradientImage();
                return nullptr;
            }
            CopyHeightScale(*m_gradient, *display);
        }
        return m_gradient;
    }
    }
    return nullptr;
}

CImageContainer* CTopographyIsoLinesView::GetDisplayImage() {
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* chosen =
        bar ? ChosenImage(TopographyImageChoiceOf(bar->GetDisplayStyle())) : nullptr;
    // Without the bar, or when the chosen image is missing or empty, the recording's own image is
    // shown. ComposeImage then finds it different from the display image and draws it in grey
    // without a legend.
    return IsEmpty(chosen) ? Links().GetImageContainer() : chosen;
}

// Takes effect in ComposeImage, where a distance of 0 or less switches the lines off. The repaint
// is immediate, whereas the setters below only schedule one with update().
void CTopographyIsoLinesView::UpdateIsoLines(double distance, double offset) {
    m_isoDistance = distance;
    m_isoOffset = offset;
    repaint();
}

void CTopographyIsoLinesView::ReleaseGradientImage() {
    if (m_gradient)
        m_gradient->Release();
    // Clearing the pointer lets this run repeatedly, as from ChosenImage's failure path and later
    // the destructor, without giving the same reference back twice.
    m_gradient = nullptr;
}

bool CTopographyIsoLinesView::GetProfileLine(TopographyLine& line) const {
    // When there is no line the caller's `line` is left as it was, so the return value must be
    // checked.
    if (!m_line)
        return false;
    line = *m_line;
    return true;
}

// The ends are in image pixels, independent of the zoom; DrawLineAndMarkers multiplies by the zoom
// and ImagePoint divides by it.
void CTopographyIsoLinesView::SetProfileLine(const TopographyLine& line) {
    m_line = line;
    update();
}

// Distances run from the line's first point in the unit of the voxel sizes, not in pixels;
// DrawLineAndMarkers turns them into positions.
void CTopographyIsoLinesView::SetMarkers(bool shown1, bool shown2, double distance1,
                                         double distance2) {
    m_markerShown[0] = shown1;
    m_markerShown[1] = shown2;
    m_markerDistance[0] = distance1;
    m_markerDistance[1] = distance2;
    update();
}

// Outside kProfileMouseMode the line and markers are not drawn and a press does not start a drag,
// but the line itself is kept.
void CTopographyIsoLinesView::SetLineMouseMode(std::int32_t mode) {
    m_mouseMode = mode;
}

QScrollBar* CTopographyIsoLinesView::TiltBar(bool horizontal) const {
    return m_tilt.TiltBar(horizontal);
}

void CTopographyIsoLinesView::ShowTiltBars() {
    (void)m_tilt.Show();
}

void CTopographyIsoLinesView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    // After the base class has handled the new size, since the tilt bars are placed within this
    // pane.
    m_tilt.Place();
}

void CTopographyIsoLinesView::CopyParameters() {
    (void)CopyTopographyParameters(GetTopographyDisplayImage(Links().Objects(), false), Bar());
}

QSize CTopographyIsoLinesView::ContentSize() {
    const IViewImageInfo& info = Links().ImageInfo();
    // The margins are added after zooming and do not scale: 512 x 512 at zoom 0.5 gives 416 x 376.
    return {int(info.GetSamples() * m_zoom) + 160, int(info.GetLines() * m_zoom) + 120};
}

// Measuring and drawing share this code so that the room reserved matches what is drawn. An empty
// size means no legend, either for lack of ticks or because a palette table could not be had. The
// painter's font is changed even when only measuring.
QSize CTopographyIsoLinesView::DrawLegend(QPainter& painter, CImageContainer& display,
                                          const QPoint& origin, double size, bool measureOnly) {
    const TopographyLegend legend = MakeTopographyLegend(display.GetVoxelSizeZ());
    if (legend.ticks.empty())
        return QSize(0, 0);
    std::uint8_t lut[3][256];
    CChannelDisplayTable* table = display.GetPaletteDisplayTable();
    if (!table || !table->GetOutputLut(0, lut[0], true) || !table->GetOutputLut(1, lut[1], true) ||
        !table->GetOutputLut(2, lut[2], true))
        return QSize(0, 0);
    const bool screen = size < 0;
    // From here on a plain factor. At 1 the text is 13 pixels high and the box 25 wide; at 10 they
    // are 130 and 250.
    size = screen ? 1.0 : size;
    QFont font(QString::fromLatin1(screen ? "Sans Serif" : "Arial"));
    font.setPixelSize(std::max(1, int(std::lround(kLegendTextPixels * size))));
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    const int boxLeft = int(std::lround(5 * size)), boxWidth = int(std::lround(25 * size));
    const int gap = int(std::lround(4 * size));
    int widest = 0;
    // The widest label sets the width, so it has to be known before the extent can be returned.
    for (double tick : legend.ticks)
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::fromUtf8(legend.Label(tick).c_str())));
    const QSize extent(boxLeft + boxWidth + gap + widest, line * int(legend.ticks.size()));
    if (measureOnly)
        return extent;
    int y = origin.y();
    // Walks the ticks backwards: the last one lands at the top and the first at the bottom.
    for (auto tick = legend.ticks.rbegin(); tick != legend.ticks.rend(); ++tick, y += line) {
        const int index = legend.PaletteIndex(*tick);
        const QRect box(origin.x() + boxLeft, y, boxWidth, line);
        painter.fillRect(box, QColor(lut[0][index], lut[1][index], lut[2][index]));
        // The frame grows with the print size but is not thinner than one pixel.
        painter.setPen(QPen(Qt::black, std::max(1.0, size)));
        painter.drawRect(box);
        // drawText places the baseline, not the top, so the ascent is added to keep the label
        // within its row.
        painter.drawText(box.right() + gap, y + metrics.ascent(),
                         QString::fromUtf8(legend.Label(*tick).c_str()));
    }
    return extent;
}

void CTopographyIsoLinesView::DrawParameterTable(QPainter& painter, CImageContainer& display,
                                                 int imageBottom) {
    const std::optional<TopographyParameterTable> table = TopographyParametersOf(&display, Bar());
    if (!table)
        return;
    // Measured before drawing because the position depends on the height. In a pane 600 high, a
    // table of 80 starts at 520 under an image ending at 404; if the image ends at 700, the table
    // starts there, below the visible part.
    const std::optional<TopographyParameterLayout> layout =
        MeasureTopographyParameters(painter, *table, kTopographyIsoLinesViewScreenSize);
    if (!layout)
        return;
    // At the bottom of the pane, never above the bottom of the image.
    const int top = std::max(imageBottom, height() - layout->Size().height());
    (void)DrawTopographyParameters(painter, *table, QPoint(0, top),
                                   kTopographyIsoLinesViewScreenSize);
}

// Gives the picture at zoom 1 and hands back the images behind it. When the result is not null,
// `image` is valid but `display` may still be null. When `legend` is true, `display` is valid too,
// because it is then the image shown.
QImage CTopographyIsoLinesView::ComposeImage(CImageContainer*& image, CImageContainer*& display,
                                             bool& legend) {
    const CTopographyDialogBar* bar = Bar();
    const TopographyImageChoice choice = TopographyImageChoiceOf(bar ? bar->GetDisplayStyle() : 0);
    display = GetTopographyDisplayImage(Links().Objects(), false);
    image = GetDisplayImage();
    legend = false;
    if (!image)
        return {};
    // Only the display image goes through its palette; the intensity, gradient and fallback images
    // are grey.
    QImage shown = PlaneImage(*image, image == display);
    if (shown.isNull())
        return shown;
    // Must come before the iso-lines: the fill wipes the picture but keeps its size, and the lines
    // are then drawn on black.
    if (choice.blackBackground)
        shown.fill(Qt::black);
    // The lines are computed from the display image's heights, even when another image is shown
    // beneath them.
    if (choice.isoLines && !IsEmpty(display) && m_isoDistance > 0) {
        CRowBuffer lines;
        if (ComputeIsoLineImage(&lines, &PlaneZeroFormat(), display, 0, 0, 0, m_isoDistance,
                                m_isoOffset, true)) {
            const QRgb colour = FromColorRef(choice.lineColour).rgb();
            // The lines and the picture can come from images of different sizes, so both loops
            // stop at the smaller one.
            for (int y = 0; y < std::min(lines.m_height, shown.height()); ++y) {
                auto* row = reinterpret_cast<QRgb*>(shown.scanLine(y));
                for (int x = 0; x < std::min(lines.m_width, shown.width()); ++x)
                    if (lines.m_rows[y][x] != 0)
                        row[x] = colour;
            }
        }
    }
    // The legend explains the display image's palette, so it is dropped when any other image is on
    // show.
    legend = choice.legend && display == image;
    return shown;
}

void CTopographyIsoLinesView::DrawLineAndMarkers(QPainter& painter, CImageContainer& image,
                                                 double zoom) {
    if (!m_line || m_mouseMode != kProfileMouseMode)
        return;
    const CTopographyDialogBar* bar = Bar();
    const TopographyLine& l = *m_line;
    painter.setPen(QPen(FromColorRef(bar ? bar->GetProfileColor() : 0xFF),
                        bar ? bar->GetProfileLineWidth() : 1));
    // Drawn from the painter's origin in zoomed pixels; a caller whose image starts elsewhere has
    // to translate the painter first, as PrintTile does.
    painter.drawLine(QPointF(l.x1 * zoom, l.y1 * zoom), QPointF(l.x2 * zoom, l.y2 * zoom));
    const double dx = image.GetVoxelSizeX(), dy = image.GetVoxelSizeY();
    // A line that has shrunk to a point has no direction to place markers along, so only the line
    // itself is drawn.
    if (std::abs(l.x2 - l.x1) < 0.001 && std::abs(l.y2 - l.y1) < 0.001)
        return;
    // Each axis is scaled by its own voxel size before the length is taken. With 0.5 in both, a
    // line from (0, 0) to (300, 400) is 250 long.
    const double length = std::hypot(dx * (l.x2 - l.x1), dy * (l.y2 - l.y1));
    for (int k = 0; k < 2; ++k) {
        // The length is tested as well because voxel sizes of zero would give 0 even for a long
        // line, and the next step divides by it.
        if (!m_markerShown[k] || length <= 1e-10)
            continue;
        // The fraction along the line: 125 of 250 gives 0.5, hence pixel (150, 200), or (300, 400)
        // at zoom 2. It is not limited to 0 .. 1, so a distance beyond the length puts the marker
        // past the line's end.
        const double t = m_markerDistance[k] / length;
        const int x = int((l.x1 + (l.x2 - l.x1) * t) * zoom);
        const int y = int((l.y1 + (l.y2 - l.y1) * t) * zoom);
        // Marker 1 in the topography bar's line width, marker 2 in the profile bar's.
        const CProfileDialogBar* profileBar = Links().Refs().profileBar;
        const int width = k == 0 ? (bar ? bar->GetProfileLineWidth() : 1)
                                 : (profileBar ? std::clamp(profileBar->GetLineWidth(), 1, 6) : 1);
        painter.setPen(QPen(k == 0 ? Qt::red : Qt::blue, width));
        painter.drawLine(x - 3, y, x + 3, y);
    }
}

// Serves both the screen and DrawIntoDC, so a copy shows what the pane shows. The size is at least
// 1 x 1 because a QPainter cannot work on an empty QImage.
QImage CTopographyIsoLinesView::RenderPicture() {
    QImage picture(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    CImageContainer* image = nullptr;
    CImageContainer* display = nullptr;
    bool legend = false;
    QImage shown = ComposeImage(image, display, legend);
    // Without an image the pane is plain white, and the pointers below are not touched.
    if (shown.isNull())
        return picture;
    // Scaled before the legend, line and table are drawn, so texts and pens keep their size at any
    // zoom. The fast transformation does not blend pixels, which keeps the palette and iso-line
    // colours exact.
    if (m_zoom != 1.0)
        shown = shown.scaled(std::max(1, int(shown.width() * m_zoom)),
                             std::max(1, int(shown.height() * m_zoom)), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    QPainter painter(&picture);
    painter.drawImage(0, 0, shown);
    // `shown` already has its zoomed width here, so the legend starts right beside the image.
    if (legend)
        (void)DrawLegend(painter, *display, QPoint(shown.width(), 0),
                         kTopographyIsoLinesViewScreenSize, false);
    DrawLineAndMarkers(painter, *image, m_zoom);
    // The gap of 4 is also counted in OnZoomCommand and must be changed in both places.
    if (!IsEmpty(display))
        DrawParameterTable(painter, *display, shown.height() + 4);
    return picture;
}

// ---- the context menu ----

void CTopographyIsoLinesView::ShowContextMenu(const QPoint& at) {
    const char* item = FindResourceText(StringId::kTopographyCopyParameters);
    bool chosen = false;
    // Without a user no menu may open, as exec would block. The preset answer decides instead, a
    // missing one counts as nothing chosen, and the outcome is logged either way.
    if (platform::isNonInteractive()) {
        chosen = platform::takePresetAnswer(kTopographyIsoLinesViewMenuCaption, item).value_or(0) ==
                 kCopyParametersItem;
        platform::logDialog({"menu",
                             kTopographyIsoLinesViewMenuCaption,
                             item,
                             chosen ? kCopyParametersItem : 0,
                             {}});
    } else {
        QMenu menu(this);
        menu.addAction(QString::fromUtf8(item));
        // exec returns null when the menu is dismissed. With a single entry, any other result
        // means the copy.
        chosen = menu.exec(mapToGlobal(at)) != nullptr;
    }
    if (chosen)
        CopyParameters();
}

// ---- zoom ----

void CTopographyIsoLinesView::OnZoomCommand() {
    const CZoomDialogBar* bar = Links().Refs().zoomBar;
    // Without the zoom bar the current zoom stays.
    if (!bar)
        return;
    CImageContainer* image = nullptr;
    CImageContainer* display = nullptr;
    bool legend = false;
    // Composed for its unzoomed size and to learn whether a legend belongs to it; the picture
    // itself is not drawn here.
    const QImage shown = ComposeImage(image, display, legend);
    // A fitted image leaves the legend its room beside it and the table its room below.
    QSize room = size();
    if (!shown.isNull() && bar->IsAuto()) {
        // Text can only be measured with an active painter, so a one-pixel picture provides one.
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter painter(&probe);
        if (legend)
            room.rwidth() -=
                DrawLegend(painter, *display, {}, kTopographyIsoLinesViewScreenSize, true).width();
        // A pane of 800 x 600 with a legend 80 wide and a table 96 high leaves 720 x 500 for the
        // image.
        if (const auto table = TopographyParametersOf(display, Bar()))
            if (const auto layout =
                    MeasureTopographyParameters(painter, *table, kTopographyIsoLinesViewScreenSize))
                room.rheight() -= layout->Size().height() + 4;
    }
    m_zoom = TopographyZoomFactor(bar->IsAuto() != 0, bar->GetZoomStep(), shown.width(),
                                  shown.height(), room.width(), room.height());
    update();
}

QPointF CTopographyIsoLinesView::ImagePoint(const QPoint& at) const {
    // The inverse of drawing at the pane's top-left corner: (100, 50) at zoom 0.5 is image point
    // (200, 100). Points outside the image are not clipped, so a line can be dragged past its
    // edge.
    return {at.x() / m_zoom, at.y() / m_zoom};
}

// ---- print and copy parts: the image, the legend with a height choice, the table ----

std::optional<CTopographyIsoLinesView::PrintParts> CTopographyIsoLinesView::LayOutPrintParts() {
    // Computed afresh by each print and copy function and not stored. The tile numbers therefore
    // agree between calls only while the image choice, bar settings and parameters stay the same.
    CImageContainer* image = nullptr;
    CImageContainer* display = nullptr;
    PrintParts parts;
    parts.image = ComposeImage(image, display, parts.legendShown);
    if (parts.image.isNull())
        return std::nullopt;
    parts.display = display;
    parts.source = image;
    const std::int32_t step = TopographyPrintZoomStep(parts.image.width(), parts.image.height());
    // The print zoom is a power of two: step 1 doubles the image, 0 leaves it, -1 halves it.
    parts.zoom = std::ldexp(1.0, step);
    parts.imageSize = QSize(std::max(1, int(parts.image.width() * parts.zoom)),
                            std::max(1, int(parts.image.height() * parts.zoom)));
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter painter(&probe);
    if (parts.legendShown)
        parts.legendSize =
            DrawLegend(painter, *display, {}, kTopographyIsoLinesViewScreenSize, true) *
            kLegendPrintScale;
    // A legend that was wanted but measured empty is taken out here, so it does not occupy a tile
    // number in PartOf.
    parts.legendShown = !parts.legendSize.isEmpty();
    if (!IsEmpty(display))
        if (const auto table = TopographyParametersOf(display, Bar()))
            if (const auto layout =
                    MeasureTopographyParameters(painter, *table, kTopographyIsoLinesViewScreenSize))
                parts.tableSize = TopographyTablePrintExtent(layout->Size());
    return parts;
}

CTopographyIsoLinesView::PrintPart CTopographyIsoLinesView::PartOf(const PrintParts& parts,
                                                                   std::int32_t tile) {
    // Tiles are numbered without gaps. The image is 0 and the table is 2 after a legend, but 1
    // without one. A number outside the list gives None, for which the tile functions report no
    // tile.
    std::vector<PrintPart> order{PrintPart::Image};
    if (parts.legendShown)
        order.push_back(PrintPart::Legend);
    if (!parts.tableSize.isEmpty())
        order.push_back(PrintPart::Table);
    return tile >= 0 && std::size_t(tile) < order.size() ? order[std::size_t(tile)]
                                                         : PrintPart::None;
}

std::optional<ClipRect> CTopographyIsoLinesView::GetBitmapTile(std::int32_t tile) {
    const std::optional<PrintParts> parts = LayOutPrintParts();
    if (!parts)
        return std::nullopt;
    QSize size;
    switch (PartOf(*parts, tile)) {
    case PrintPart::Image:
        size = parts->imageSize;
        break;
    case PrintPart::Legend:
        size = parts->legendSize;
        break;
    case PrintPart::Table:
        size = parts->tableSize;
        break;
    case PrintPart::None:
        return std::nullopt;
    }
    // The part's own size at the origin, without fitting it to a page as GetPrintTile does.
    return ClipRect{0, 0, size.width(), size.height()};
}

std::optional<PrintTileInfo> CTopographyIsoLinesView::GetPrintTile(std::int32_t tile,
                                                                   const ClipRect& page) {
    const std::optional<PrintParts> parts = LayOutPrintParts();
    if (!parts)
        return std::nullopt;
    const PrintPart part = PartOf(*parts, tile);
    if (part == PrintPart::None)
        return std::nullopt;
    // The image with the legend to its right, the table below both, scaled into the page.
    const QSize top(parts->imageSize.width() + parts->legendSize.width(),
                    std::max(parts->imageSize.height(), parts->legendSize.height()));
    const double w = std::max(top.width(), parts->tableSize.width());
    const double h = top.height() + parts->tableSize.height();
    const double pw = page.right - page.left, ph = page.bottom - page.top;
    // Rejects an empty layout or page before the divisions below, which would otherwise yield a
    // useless scale.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return std::nullopt;
    // One factor for both directions keeps the proportions. An image of 1000 x 800, a legend of
    // 200 x 400 and a table of 900 x 400 make 1200 x 1200; on a page of 600 x 900 the smaller of
    // 0.5 and 0.75 is taken.
    const double scale = std::min(pw / w, ph / h);
    QPoint offset;
    QSize size = parts->imageSize;
    if (part == PrintPart::Legend) {
        offset = QPoint(parts->imageSize.width(), 0);
        size = parts->legendSize;
    } else if (part == PrintPart::Table) {
        offset = QPoint(0, top.height());
        size = parts->tableSize;
    }
    PrintTileInfo info;
    // In that example the legend starts 500 to the right of the page's left edge and the table 400
    // below its top.
    const int left = page.left + int(offset.x() * scale);
    const int topEdge = page.top + int(offset.y() * scale);
    // The corner is in page units, but width and height remain the part's unscaled size; the
    // factor travels separately in scaleX and scaleY.
    info.tile = {left, topEdge, left + size.width(), topEdge + size.height()};
    info.scaleX = info.scaleY = scale;
    return info;
}

// Draws at the part's unscaled size and ignores both scale arguments, matching the unscaled
// extents from GetPrintTile.
bool CTopographyIsoLinesView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                        double, double) {
    const std::optional<PrintParts> parts = LayOutPrintParts();
    if (!parts)
        return false;
    switch (PartOf(*parts, tile)) {
    case PrintPart::Image: {
        painter.drawImage(QRect(origin, parts->imageSize), parts->image);
        // DrawLineAndMarkers draws from (0, 0), so the origin is shifted for it; the restore also
        // gives the caller back its pen.
        painter.save();
        painter.translate(origin);
        DrawLineAndMarkers(painter, *parts->source, parts->zoom);
        painter.restore();
        return true;
    }
    case PrintPart::Legend:
        // An empty extent means that nothing was drawn, which is reported as failure.
        return !DrawLegend(painter, *parts->display, origin, kLegendPrintScale, false).isEmpty();
    case PrintPart::Table: {
        const auto table = TopographyParametersOf(parts->display, Bar());
        return table &&
               DrawTopographyParameters(painter, *table, origin, kTopographyTablePrintSize);
    }
    case PrintPart::None:
        break;
    }
    return false;
}

bool CTopographyIsoLinesView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    const QImage picture = RenderPicture();
    if (picture.isNull() || rect.isEmpty())
        return false;
    // Stretches the pane's picture to fill the rectangle, so its proportions follow `rect` and not
    // the pane.
    painter.drawImage(rect, picture);
    return true;
}

void CTopographyIsoLinesView::OnDraw(QPainter& painter) {
    painter.drawImage(0, 0, RenderPicture());
}

void CTopographyIsoLinesView::mousePressEvent(QMouseEvent* e) {
    CTopographyDialogBar* bar = Bar();
    // The menu offers the parameters, so it opens only while roughness or volume is on. Any other
    // right click falls through to the base class below.
    if (e->button() == Qt::RightButton && bar && (bar->IsRoughness() || bar->IsVolume())) {
        ShowContextMenu(e->pos());
        return;
    }
    if (e->button() != Qt::LeftButton)
        return CRecordingView::mousePressEvent(e);
    // The tilt bars get the press first; one they take must not also start a profile line.
    if (m_tilt.Press(e->pos()))
        return;
    if (m_mouseMode == kProfileMouseMode) {
        m_dragging = true;
        m_dragStart = e->pos();
        // The move tool keeps the existing line. Otherwise the press replaces it with one of zero
        // length, whose second end then follows the mouse.
        if (!(bar && bar->IsMoveLineTool())) {
            const QPointF at = ImagePoint(e->pos());
            m_line = TopographyLine{at.x(), at.y(), at.x(), at.y()};
        }
    }
}

void CTopographyIsoLinesView::mouseMoveEvent(QMouseEvent* e) {
    CTopographyDialogBar* bar = Bar();
    if (m_tilt.Move(e->pos()))
        return;
    if (m_dragging && m_line) {
        if (bar && bar->IsMoveLineTool()) {
            // Shifts both ends by the same amount, in image pixels, so length and direction are
            // kept.
            const QPointF moved = ImagePoint(e->pos()) - ImagePoint(m_dragStart);
            // The start moves along so that the next event adds just the new part. Left in place,
            // mouse positions of 10 and then 20 at zoom 1 would shift the line by 30 instead of
            // 20.
            m_dragStart = e->pos();
            m_line->x1 += moved.x();
            m_line->x2 += moved.x();
            m_line->y1 += moved.y();
            m_line->y2 += moved.y();
        } else {
            const QPointF at = ImagePoint(e->pos());
            m_line->x2 = at.x();
            m_line->y2 = at.y();
        }
        update();
        // Sent with false for each step of the drag and with true once on release, so the receiver
        // can tell an interim line from the final one.
        TellTopographyWindow(*this, TopographyIsoLinesCommand::kProfileLineMoved, false);
    }
}

void CTopographyIsoLinesView::mouseReleaseEvent(QMouseEvent* e) {
    if (m_tilt.Release())
        return;
    if (m_dragging) {
        // Cleared before the window is told, so whatever it does in response finds the drag
        // already over. The message goes out even if the mouse never moved.
        m_dragging = false;
        TellTopographyWindow(*this, TopographyIsoLinesCommand::kProfileLineMoved, true);
        return;
    }
    CRecordingView::mouseReleaseEvent(e);
}

} // namespace ostra
