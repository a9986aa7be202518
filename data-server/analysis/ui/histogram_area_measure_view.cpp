// The area-measure pane of the histogram display.
#include <data-server/analysis/ui/histogram_area_measure_view.h>

#include <data-server/analysis/colocalisation_pane_kinds.h>
#include <data-server/analysis/histogram_result_table.h>
#include <data-server/core/error_report.h>
#include <data-server/core/text_table.h>
#include <data-server/display/analysis/region_masks.h>
#include <data-server/display/analysis/threshold_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/row_buffer.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/views/painter_display_kind.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/recording_view_with_zoom.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <data-server/views/view_picture_extents.h>

#include <platform/ui/clipboard.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace ostra {

namespace {

// In a selection 0 means measured and 255 left out, the reverse of the ink, where any non-zero
// byte means inked.
constexpr std::uint8_t kNotSelected = 255;

// The print page's share: the image above, the result table in the last fifth.
constexpr std::int32_t kImageFifths = 4;
constexpr std::int32_t kLayoutTableFont = 40;
constexpr std::int32_t kPrintTableFont = 36;
// The picture of the copy: 10 units a pixel, the table's lines 90 units high.
constexpr int kPictureUnitsPerPixel = 10;
constexpr std::int32_t kPictureTableFont = 90;
constexpr ErrorCodeWord kOutOfDrawingResources = 0x13007026;
constexpr ErrorCodeWord kLowMemory = 0x13007005;
constexpr std::int32_t kImagePart = 0;
constexpr std::int32_t kTablePart = 1;

// The selection of the mask mode: once anything is inked only the inked pixels (non-zero ink)
// are measured; without ink every pixel is (the selection stays 0). An ink buffer of another
// size than the plane holds no ink for it.
void SelectInked(CRowBuffer& selection, const CRowBuffer* ink) {
    // A null buffer, or one without rows, counts as no ink just as a wrong size does. The size
    // check also keeps the loops below inside both buffers, since they use one set of indices for
    // the two.
    const bool sized = ink && ink->m_rows && ink->m_width == selection.m_width &&
                       ink->m_height == selection.m_height;
    if (!sized)
        return;
    const auto inked = [](std::uint8_t v) { return v != 0; };
    bool any = false;
    // The search ends with the first row that holds ink. It has to come before any writing:
    // inverting a blank ink buffer straight away would leave out every pixel instead of none.
    for (std::int32_t j = 0; j < ink->m_height && !any; ++j)
        any = std::any_of(ink->m_rows[j], ink->m_rows[j] + ink->m_width, inked);
    if (!any)
        return;
    // An ink row of 0, 7, 0 becomes 255, 0, 255, so only the middle pixel is measured.
    for (std::int32_t j = 0; j < selection.m_height; ++j) {
        std::uint8_t* row = selection.m_rows[j];
        const std::uint8_t* in = ink->m_rows[j];
        for (std::int32_t k = 0; k < selection.m_width; ++k)
            row[k] = in[k] != 0 ? 0 : kNotSelected;
    }
}

// The ink a fill paints into: the plane's size, empty (nothing inked) when it had another.
void PrepareInk(CRowBuffer* ink, const CRowBuffer& plane) {
    // Ink that already has the plane's size is left alone, so what the user painted survives
    // repeated measurements.
    if (!ink || (ink->m_rows && ink->m_width == plane.m_width && ink->m_height == plane.m_height))
        return;
    if (!ink->Resize(plane.m_width, plane.m_height, 1, true))
        return;
    for (std::int32_t j = 0; j < ink->m_height; ++j)
        std::fill_n(ink->m_rows[j], ink->m_width, std::uint8_t{0});
    // UpdateOverlayState takes this flag as a change of the ink, so in mask mode its next run
    // counts the new, blank buffer as a change.
    ink->m_changed = 1;
}

RoiRect ToRoiRect(const OverlayRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

} // namespace

CHistogramAreaMeasureView::CHistogramAreaMeasureView(QWidget* parent)
    : CHistogramImagePane(false, parent) {}

bool CHistogramAreaMeasureView::TakesTools() const {
    return !IsScatterMode();
}

// ---- formats ----

int CHistogramAreaMeasureView::KindPreset() {
    // The scatter mode outranks the ink gesture. The answer is worked out from the current state
    // at each call, so a change of m_inkGesture reaches the painter only when the display kind is
    // applied again.
    HistogramAreaFormat format = HistogramAreaFormat::kMeasure;
    if (IsScatterMode())
        format = HistogramAreaFormat::kScatterMarked;
    else if (m_inkGesture)
        format = HistogramAreaFormat::kInk;
    return DisplayKindPresetOfWord(HistogramAreaFormatWord(format, IsLinePerPlane()));
}

bool CHistogramAreaMeasureView::ShowsOverlay() const {
    return !IsScatterMode();
}

bool CHistogramAreaMeasureView::RoutesMouseToOverlay() const {
    return !IsScatterMode() && CHistogramImagePane::RoutesMouseToOverlay();
}

void CHistogramAreaMeasureView::SelectFormat() {
    TakeDisplayKind();
}

void CHistogramAreaMeasureView::OnInitialUpdate() {
    // Calls the xy view's version by name, past the direct base class, and then selects this
    // pane's own format.
    CRecordingViewXY::OnInitialUpdate();
    SelectFormat();
}

// Raises m_inkGesture for the length of the gesture, except in the scatter mode, where it stays
// false. Raising it applies nothing by itself: PrepareOverlayForTile, when it runs within the
// gesture, puts the ink format into the painter.
template <class Gesture>
void CHistogramAreaMeasureView::InInkFormat(Gesture&& gesture) {
    m_inkGesture = !IsScatterMode();
    gesture();
    m_inkGesture = false;
    // With the flag down again KindPreset names the measure format, and this puts it back, whether
    // or not the gesture switched to ink.
    ApplyDisplayKind();
}

bool CHistogramAreaMeasureView::PrepareOverlayForTile(std::uint32_t tile) {
    // The overlay's geometry is the measure format's; a fill then names the ink buffer.
    const bool ink = m_inkGesture;
    // Lowered for the base class's call only, so that KindPreset answers with the measure format
    // there. The caller's value is put back afterwards, and the ink format is applied last, so it
    // is the one in force when the fill runs. Outside an ink gesture this is the base class's
    // preparation alone.
    m_inkGesture = false;
    const bool prepared = CHistogramImagePane::PrepareOverlayForTile(tile);
    m_inkGesture = ink;
    if (ink)
        ApplyDisplayKind();
    return prepared;
}

void CHistogramAreaMeasureView::mousePressEvent(QMouseEvent* e) {
    // The right button ends an element or, with flood fill, fills the ink under it: the ink
    // format names the ink buffer. The shapes are edited in the measure format, whose geometry
    // the painter has.
    if (e->button() == Qt::RightButton)
        InInkFormat([&] { CHistogramImagePane::mousePressEvent(e); });
    else
        CHistogramImagePane::mousePressEvent(e);
}

// The natural rectangle counts only when both its sides are positive; otherwise the base class
// decides.
QSize CHistogramAreaMeasureView::PreferredSize() {
    ClipRect natural;
    if (GetNaturalImageRect(natural) && natural.right > natural.left &&
        natural.bottom > natural.top)
        return {natural.right - natural.left, natural.bottom - natural.top};
    return CHistogramImagePane::PreferredSize();
}

// ---- the measurement ----

bool CHistogramAreaMeasureView::Measure() {
    // These checks come before the lock, so the early return has nothing to unlock. From
    // LockDocument on there is no return until UnlockDocument: failures are carried in `measured`.
    // Keep it so when adding a step.
    CImagePainter* painter = Links().Painter();
    CHistogramDialogBar* bar = Bar();
    CImageContainer* container = Links().GetImageContainer();
    if (IsScatterMode() || !painter || !bar || !container)
        return false;
    LockDocument();
    // The kernels take the measure format only.
    m_inkGesture = false;
    (void)SelectTile(0);
    // Taken after the flag was lowered and tile 0 selected, so that the kernels below are not
    // given the ink format, even when a fill led here.
    const CDisplayFormat* format = &painter->GetFormat();
    const std::int32_t channel = bar->SelectedChannel();
    CRowBuffer* thresholds = painter->GetWorkBufferForKind(kHistogramMeasureKind);
    ThresholdStats stats;
    CRowBuffer selection;
    bool measured = false;
    if (IsMaskMode()) {
        // The selection takes the plane's size first (no bits: every byte 0).
        measured = BuildPlaneRoiMask(&selection, format, container, {}, {}, false);
        if (measured) {
            // The ink is fitted to the selection's size first, which is why BuildPlaneRoiMask must
            // have succeeded. If that makes a new, blank buffer, SelectInked finds no ink and the
            // whole plane is measured.
            CRowBuffer* ink = painter->GetWorkBufferForKind(kHistogramInkKind);
            PrepareInk(ink, selection);
            SelectInked(selection, ink);
            // In mask mode the measure buffer serves as both the first and the second argument;
            // the region branch passes the kHistogramResultKind buffer first.
            measured = ComputeThresholdStatistics(thresholds, thresholds, &selection, format,
                                                  container, channel, &stats, false);
        }
    } else {
        // Every enabled region as one bit mask; none (an empty rectangle) leaves every pixel in.
        std::vector<std::uint8_t> bits;
        OverlayRect bounds;
        // Stays default-constructed unless the overlay yields a mask with bounds. The bits are
        // cleared in that case too, so bits and rectangle are handed on as a pair, both filled or
        // both empty.
        RoiRect rect;
        if (painter->MakeOverlayMask(&bits, bounds, container, -1, true) && !bounds.IsEmpty())
            rect = ToRoiRect(bounds);
        else
            bits.clear();
        // The statistics run only when the selection could be built.
        measured = BuildPlaneRoiMask(&selection, format, container, bits, rect, false) &&
                   ComputeThresholdStatistics(painter->GetWorkBufferForKind(kHistogramResultKind),
                                              thresholds, &selection, format, container, channel,
                                              &stats, false);
    }
    // After a failure the bar keeps its earlier results and the buffer is not marked changed.
    if (measured) {
        thresholds->m_changed = 1;
        bar->SetAreaResults(stats.area, stats.deviation, stats.mean);
    }
    // Unlocked before the display is told, because a sent notice runs the display's command inside
    // TellDisplay, and that should not happen under this lock.
    UnlockDocument();
    if (measured && IsMainThread()) {
        IViewImageInfo& info = Links().ImageInfo();
        // When each plane contributes one line, the picture's rows are the planes: 512 samples, 1
        // line and 30 planes count as 512 by 30. The size and the channel count decide between no
        // notice, a sent one and a posted one.
        const std::int64_t rows = IsLinePerPlane() ? info.GetPlanes() : info.GetLines();
        TellDisplay(kMeasurementDone,
                    HistogramMeasurementNotice(info.GetSamples(), rows, info.GetChannels()));
    }
    return measured;
}

// Sending runs the command before this returns; posting queues it, so the measurement's caller
// goes on first. A parent that is no CRecordingView gets nothing from a send, but does get the
// posted event.
void CHistogramAreaMeasureView::TellDisplay(std::int32_t command, HistogramNotice notice) {
    QWidget* display = parentWidget();
    if (!display)
        return;
    switch (notice) {
    case HistogramNotice::kNone:
        return;
    case HistogramNotice::kSend:
        if (auto* view = dynamic_cast<CRecordingView*>(display))
            (void)view->OnCommand(command, 0);
        return;
    case HistogramNotice::kPost:
        // Qt's event queue takes ownership of the event and deletes it, so it has to come from
        // new.
        QCoreApplication::postEvent(display, new CFrameCommandEvent(command));
        return;
    }
}

// The surfaces are invalidated and a repaint is requested even when Measure returns false, so the
// picture is renewed also without a new result.
void CHistogramAreaMeasureView::Remeasure() {
    Links().Draw().InvalidateSurfaces();
    (void)Measure();
    update();
}

// ---- the overlay ----

bool CHistogramAreaMeasureView::UpdateOverlayState() {
    if (IsScatterMode())
        return true;
    const OverlayNotice notice = ReadOverlayNotice();
    bool changed = notice.changed;
    // A fill changed the ink: in mask mode that is what is measured.
    if (CImagePainter* painter = Links().Painter()) {
        CRowBuffer* ink = painter->GetWorkBufferForKind(kHistogramInkKind);
        // The flag is taken down in either mode, but counts as a change only in mask mode. Nothing
        // is lost by that: turning the mask mode on goes through OnMaskModeChanged, which measures
        // anyway.
        if (ink && ink->m_changed != 0) {
            ink->m_changed = 0;
            changed = changed || IsMaskMode();
        }
    }
    // A change does not always measure at once: whether the mouse is captured, the mask mode and
    // the section's size in pixels are weighed too.
    if (HistogramOverlayChangeMeasures(changed, notice.capturing, IsMaskMode(), SectionPixels()))
        (void)Measure();
    const bool redrawn = InvalidateOverlayChanges();
    update();
    return redrawn;
}

// ---- commands ----

void CHistogramAreaMeasureView::DeleteElements() {
    if (IsScatterMode())
        return;
    SetMouseMode(MouseMode::kTools);
    Links().Overlay().RemoveAll();
    (void)UpdateOverlayState();
    // UpdateOverlayState may have decided against measuring, so the measurement is asked for
    // outright. In mask mode the elements play no part in the selection, and removing them leaves
    // the result as it was.
    if (!IsMaskMode())
        (void)Measure();
    update();
}

void CHistogramAreaMeasureView::DeleteSelectedElements() {
    if (IsScatterMode())
        return;
    (void)Links().Overlay().RemoveElement();
    (void)UpdateOverlayState();
    // Same rule as in DeleteElements: only without mask mode do the elements bound the measured
    // area.
    if (!IsMaskMode())
        (void)Measure();
}

void CHistogramAreaMeasureView::ClearMask() {
    CImagePainter* painter = Links().Painter();
    if (IsScatterMode() || !painter)
        return;
    // ClearWorkBuffer takes no argument for the buffer; the display format applied at that moment
    // names it. The ink format therefore has to be in force around the call, and the measure
    // format back before Remeasure.
    m_inkGesture = true;
    ApplyDisplayKind();
    (void)painter->ClearWorkBuffer();
    m_inkGesture = false;
    ApplyDisplayKind();
    Remeasure();
}

void CHistogramAreaMeasureView::OnMaskModeChanged() {
    if (!IsScatterMode())
        Remeasure();
}

void CHistogramAreaMeasureView::ToggleMouseZoom() {
    ApplyMouseZoomState();
    // Tool 0 in the pane and the cleared buttons in the bar go together, so the bar does not show
    // a tool the pane has dropped.
    SetOverlayTool(0);
    if (CHistogramDialogBar* bar = Bar())
        bar->DeselectTools();
}

void CHistogramAreaMeasureView::SetThresholds() {
    if (CHistogramDialogBar* bar = Bar()) {
        // The painter receives the thresholds in the scatter mode as well; only the measurement is
        // left out there.
        IPainterOptionsB& options = Links().OptionsB();
        options.SetLowerThreshold(bar->ThresholdLow());
        options.SetUpperThreshold(bar->ThresholdHigh());
    }
    if (!IsScatterMode())
        Remeasure();
}

void CHistogramAreaMeasureView::ApplyColours() {
    CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    // The format is selected before the colours are set. Nothing is measured here, since colours
    // do not alter the result; invalidating the surfaces makes the picture take them up.
    SelectFormat();
    const std::uint32_t mask = bar->GetDrawingColor();
    Links().Overlay().SetColor(mask, true);
    IPainterOptionsB& options = Links().OptionsB();
    // The drawing colour goes to marker 255 by way of HistogramAreaColour, while 253 and 254 take
    // the low and high threshold colours as the bar gives them.
    options.SetHistogramMarker255(HistogramAreaColour(mask));
    options.SetHistogramMarker253(bar->GetThresholdLowColor());
    options.SetHistogramMarker254(bar->GetThresholdHighColor());
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramAreaMeasureView::ApplyScatterChannels() {
    CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    IPainterOptionsA& options = Links().OptionsA();
    options.SetFirstChannel(bar->Source1Channel());
    options.SetSecondChannel(bar->Source2Channel());
    options.SetPairLayer(bar->MaskDisplay());
    const CChannelsDialogBar* channels = Links().Refs().channelsBar;
    // The channel colours are first written into the bar and then read back from it for the
    // painter, so both agree. Without a channels bar or its control the colours already in the bar
    // are used.
    if (CChannelColorSelectModel* colours = channels ? channels->Control() : nullptr) {
        bar->SetSource1Color(colours->GetChannelColor(bar->Source1Channel()));
        bar->SetSource2Color(colours->GetChannelColor(bar->Source2Channel()));
    }
    options.SetFirstColor(bar->GetSource1Color());
    // No surface is invalidated and no repaint requested here, so a caller that wants the change
    // seen must do that itself.
    options.SetSecondColor(bar->GetSource2Color());
}

void CHistogramAreaMeasureView::ApplyChannelColours() {
    CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    IPainterOptionsA& options = Links().OptionsA();
    // Takes the bar's colours as they stand, without fetching them from the channels bar as
    // ApplyScatterChannels does, and redraws.
    options.SetPairMaskColor(bar->GetMaskColor());
    options.SetFirstColor(bar->GetSource1Color());
    options.SetSecondColor(bar->GetSource2Color());
    Links().Draw().InvalidateSurfaces();
    update();
}

bool CHistogramAreaMeasureView::FillResultTable(CTextTable& table) {
    const CHistogramDialogBar* bar = Bar();
    if (!bar)
        return false;
    double area = 0;
    double deviation = 0;
    double mean = 0;
    // Reads what the last successful Measure left in the bar, so filling the table never starts a
    // measurement.
    bar->GetAreaResults(area, deviation, mean);
    return FillHistogramAreaResultTable(table, area, deviation, mean);
}

void CHistogramAreaMeasureView::CopyResults() {
    const CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    double area = 0;
    double deviation = 0;
    double mean = 0;
    bar->GetAreaResults(area, deviation, mean);
    CopyText(HistogramAreaCopyText(area, deviation, mean));
}

bool CHistogramAreaMeasureView::GetClipboardText(std::string& text, std::int32_t index) {
    // The table takes index 0, which moves the base class's texts up by one: index 3 here is its
    // index 2. `text` is assigned only once the export has worked.
    if (index > 0)
        return CHistogramImagePane::GetClipboardText(text, index - 1);
    CTextTable table;
    CSafeString exported;
    if (!FillResultTable(table) || !table.ToText(exported))
        return false;
    text = std::string(exported.View());
    return true;
}

// ---- printing and the picture ----

bool CHistogramAreaMeasureView::OnCommand(std::int32_t id, std::int32_t notification) {
    // Counts as handled even when CopyPicture could not copy; it reports its own errors.
    if (id == RecordingViewCommand::kCopyToClipboard) {
        CopyPicture();
        return true;
    }
    return CHistogramImagePane::OnCommand(id, notification);
}

QSize CHistogramAreaMeasureView::ResultTableExtent(std::int32_t fontSize) {
    CTextTable table;
    // A default QSize is -1 by -1, so isEmpty() holds for it, and that is what the callers test to
    // drop the table part.
    if (!FillResultTable(table))
        return {};
    return HistogramResultTableExtent(table, fontSize);
}

std::optional<PrintTileInfo> CHistogramAreaMeasureView::GetPrintTile(std::int32_t part,
                                                                     const ClipRect& page) {
    // Multiplied before divided, as 4 / 5 alone would be 0 in integers. A page from 0 to 1000
    // gives 800: the image gets 0 to 800 and the table starts at 800.
    const std::int32_t imageBottom = page.top + (page.bottom - page.top) * kImageFifths / 5;
    if (part == kImagePart)
        return CHistogramImagePane::GetPrintTile(0, {page.left, page.top, page.right, imageBottom});
    if (part != kTablePart)
        return std::nullopt;
    const QSize extent = ResultTableExtent(kLayoutTableFont);
    if (extent.isEmpty())
        return std::nullopt;
    // Half of the free width goes to the left: a table 300 wide on a page from 0 to 1000 runs from
    // 350 to 650.
    const std::int32_t left = page.left + (page.right - page.left - extent.width()) / 2;
    PrintTileInfo info;
    info.tile = {left, imageBottom, left + extent.width(), imageBottom + extent.height()};
    info.fixed = true;
    return info;
}

std::optional<ClipRect> CHistogramAreaMeasureView::GetBitmapTile(std::int32_t part) {
    if (part == kImagePart)
        return CHistogramImagePane::GetBitmapTile(0);
    if (part != kTablePart)
        return std::nullopt;
    // The same font size as in GetPrintTile, so both describe the table part with one size.
    const QSize extent = ResultTableExtent(kLayoutTableFont);
    if (extent.isEmpty())
        return std::nullopt;
    return ClipRect{0, 0, extent.width(), extent.height()};
}

bool CHistogramAreaMeasureView::PrintTile(QPainter& painter, std::int32_t part,
                                          const QPoint& origin, double scaleX, double scaleY) {
    const bool recorded = IsRecordedPicture(painter);
    if (part == kImagePart) {
        if (!recorded)
            return CHistogramImagePane::PrintTile(painter, 0, origin, scaleX, scaleY);
        // The recorded image takes its natural size at `origin`; scaleX and scaleY are not used on
        // this path.
        const std::optional<ClipRect> natural = GetBitmapTile(kImagePart);
        return natural && DrawImageToMetafile(painter, QRect(origin, ToQRect(*natural).size()));
    }
    CTextTable table;
    if (part != kTablePart || recorded || !FillResultTable(table))
        return false;
    // A text part draws itself at its scale: laid out for 40 units, drawn at 36.
    const double scale = std::max(std::min(scaleX, scaleY), 0.01);
    // One factor, the smaller of the two scales, serves both directions, so the letters are not
    // distorted, and its floor of 0.01 keeps it positive. At scale 2 the rectangle is twice the
    // 40-unit layout and the font is 72.
    const QSize extent = HistogramResultTableExtent(table, kLayoutTableFont) * scale;
    return DrawHistogramResultTable(painter, table, std::int32_t(kPrintTableFont * scale),
                                    QRect(origin, extent));
}

bool CHistogramAreaMeasureView::DrawImageToMetafile(QPainter& painter, const QRect& rect) {
    const QImage bitmap = CreateImageBitmap();
    if (bitmap.isNull() || rect.isEmpty()) {
        ReportError(kOutOfDrawingResources);
        return false;
    }
    // A bitmap of 200 by 100 in a square of 1000 becomes 1000 by 500 and starts 250 down. A very
    // flat one can round to nothing: 2000 by 1 in a square of 100 gives 100 by 0, which the next
    // step raises to 100 by 1.
    QSize fitted = bitmap.size().scaled(rect.size(), Qt::KeepAspectRatio);
    fitted = fitted.expandedTo(QSize(1, 1));
    const QRect target(rect.left() + (rect.width() - fitted.width()) / 2,
                       rect.top() + (rect.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
    // Colour on colour: every source pixel keeps its colour, none is blended with its
    // neighbours.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, bitmap);
    painter.restore();
    return true;
}

void CHistogramAreaMeasureView::CopyPicture() {
    // The lock covers reading the results and drawing the image, and is released before the
    // clipboard is touched.
    LockDocument();
    ClipRect natural;
    CTextTable table;
    // Without a table the picture is still made, from the image alone.
    const bool measured = FillResultTable(table);
    std::optional<QByteArray> svg;
    if (GetNaturalImageRect(natural) && !RectIsEmpty(natural)) {
        const QSize image(RectWidth(natural) * kPictureUnitsPerPixel,
                          RectHeight(natural) * kPictureUnitsPerPixel);
        const QSize text =
            measured ? HistogramResultTableExtent(table, kPictureTableFont) : QSize();
        SvgPictureFrame frame;
        // As wide as the wider of image and table, with the table directly below the image. The
        // narrower one is centred when drawn: an image 5120 wide over a table 6000 wide starts at
        // 440. Without a table the default QSize adds -1 to the height.
        frame.drawing =
            QRect(0, 0, std::max(image.width(), text.width()), image.height() + text.height());
        // The extents are asked for in pixels, hence the division by the units a pixel.
        const PictureExtents extents =
            StandardPictureExtents(frame.drawing.width() / kPictureUnitsPerPixel,
                                   frame.drawing.height() / kPictureUnitsPerPixel);
        frame.hundredthsMm = QSize(extents.xExtent, extents.yExtent);
        svg = DrawSvgPicture(frame, [&](QPainter& painter) {
            const QRect imageRect((frame.drawing.width() - image.width()) / 2, 0, image.width(),
                                  image.height());
            if (!DrawImageToMetafile(painter, imageRect))
                return false;
            if (measured)
                (void)DrawHistogramResultTable(
                    painter, table, kPictureTableFont,
                    QRect(QPoint((frame.drawing.width() - text.width()) / 2, image.height()),
                          text));
            return true;
        });
    } else {
        ReportError(kOutOfDrawingResources);
    }
    UnlockDocument();
    // A missing natural rectangle and a failing DrawImageToMetafile have reported already, so
    // nothing is added here.
    if (!svg)
        return;
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    const bool opened = clipboard.Open(this);
    // Empty has to precede SetData, or it would wipe the picture just set. The view's own
    // clipboard data follows only once the SVG is in place; any failing step ends in the
    // low-memory report.
    if (opened && clipboard.Empty() && clipboard.SetData(QString::fromLatin1(kSvgMimeType), *svg))
        CopyToClipboard();
    else
        ReportError(kLowMemory);
    // Closed after success and failure alike, but only if Open succeeded.
    if (opened)
        clipboard.Close();
}

// ---- refresh ----

void CHistogramAreaMeasureView::RefreshDisplayState() {
    // The image view's refresh only: the pane chooses its display kind and format itself below,
    // where the colocalisation pane's refresh would take the colocalisation display's.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    CRecordingViewXY::RefreshDisplayState();
    IViewImageInfo& info = Links().ImageInfo();
    // For such an image only the xy view's refresh applies; tools, format, pen and thresholds stay
    // as they were.
    if (info.IsMeanOfRois())
        return;
    if (CHistogramDialogBar* bar = Bar()) {
        bar->DeselectTools();
        (void)bar->SetChannelCount(info.GetChannels());
    }
    (void)Links().DisplayKind().SetPreset(DisplayKindPresetOfWord(0));
    // The plain preset is set before this and the pane's format is chosen after it by
    // SelectFormat, so the pane's choice is the one that stays.
    SetOverlayTool(0);
    Links().Draw().InvalidateSurfaces();
    SelectFormat();
    IPainterOverlay& overlay = Links().Overlay();
    (void)overlay.SetPixelSize(info.GetVoxelSizeX(), info.GetVoxelSizeY());
    overlay.SetLineWidth(kHistogramRefreshLineWidth, true);
    overlay.SetColor(kHistogramRefreshOverlayColour, true);
    State().CopyChannelColors();
    // Last, because outside the scatter mode it measures, and by then the format, the tool and the
    // overlay's pixel size are set.
    SetThresholds();
}

} // namespace ostra
