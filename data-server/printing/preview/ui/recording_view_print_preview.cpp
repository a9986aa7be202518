// The print preview of the image windows.
#include <data-server/printing/preview/ui/recording_view_print_preview.h>

#include <data-server/panels/bars/print_dialog_bar.h>
#include <data-server/printing/logfont.h>
#include <data-server/printing/preview/info_block_fit.h>
#include <data-server/printing/preview/print_sheet_painting.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/views/scan_information.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <platform/ui/print_surface.h>
#include <platform/ui/print_target.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>

#include <cmath>
#include <vector>

namespace ostra {

namespace {

// Shows another view's print tiles and the information block on a scaled sheet, lets the mouse and
// the bar place them, and prints the same layout. BeginPreview takes the view and a print target,
// works out the page geometry and fills m_layout; painting, mouse and printing then work on that
// layout through m_geometry. The sheet is kept as a picture in m_sheet, which Redraw drops after a
// change, while the selection frame is drawn over it at each paint. Screen and paper both paint
// their entries through DrawEntry and differ in the mapping.
constexpr std::int32_t kPrintCommand = 1207;
constexpr std::int32_t kSetupCommand = 1208;
constexpr std::int32_t kArrangeCommand = 1209;
constexpr std::int32_t kInfoCommand = 1210;
constexpr std::int32_t kScaleCommand = 9397;
constexpr std::int32_t kRefreshViewCommand = 1290;

// The block's font: the stored face and weight at a pixel height.
QFont InfoFont(const CInfoPrintProperties& properties, std::int32_t height) {
    LOGFONT stored;
    properties.GetLogFont(0, stored);
    QFont font(QString::fromStdString(FaceNameOf(stored)));
    // Qt refuses a pixel size of zero or less, and a block shrunk far enough has a font height of
    // 0.
    font.setPixelSize(std::max(height, 1));
    // A weight of 0 or less leaves the font's default. Others are cut to tens and held within 100
    // to 900: 455 gives 450, 50 gives 100.
    if (stored.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp(stored.lfWeight / 10 * 10, 100, 900)));
    font.setItalic(stored.lfItalic != 0);
    font.setUnderline(stored.lfUnderline != 0);
    return font;
}

// Red is the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0. The
// top byte is ignored.
QColor FromColorRef(std::uint32_t c) {
    return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
}

// Measures with the same InfoFont and alignment DrawInfoBlock paints with, so that the fitted size
// holds for the drawn text. The properties are kept by reference and must outlive it.
class QtInfoMetrics final : public IInfoTextMetrics {
public:
    explicit QtInfoMetrics(const CInfoPrintProperties& properties) : m_properties(properties) {}
    std::optional<InfoTextExtent> Measure(const std::string& text,
                                          std::int32_t fontHeight) override {
        const QFontMetrics metrics(InfoFont(m_properties, fontHeight));
        // The huge rectangle leaves the text unconstrained: lines break only at the newlines it
        // contains.
        const QRect r =
            metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                                 QString::fromStdString(text));
        return InfoTextExtent{r.width(), r.height()};
    }

private:
    const CInfoPrintProperties& m_properties;
};

// The previewed view's print tiles as the layout's items.
class ViewPrintPanes final : public IPrintPaneSource {
public:
    explicit ViewPrintPanes(CRecordingView& view) : m_view(view) {}
    bool LayoutPrintPane(std::int32_t item, const ClipRect& available, ClipRect& rect,
                         double* scaleX, double* scaleY, bool* keepsAspect,
                         bool* drawsScaled) override {
        // Without a tile the outputs stay untouched, and the false answer tells the layout that
        // the view has no such item.
        const std::optional<PrintTileInfo> tile = m_view.GetPrintTile(item, available);
        if (!tile)
            return false;
        rect = tile->tile;
        *scaleX = tile->scaleX;
        *scaleY = tile->scaleY;
        *keepsAspect = tile->keepAspect;
        *drawsScaled = tile->fixed;
        return true;
    }

private:
    CRecordingView& m_view;
};

} // namespace

void RegisterPrintPreviewView() {
    CRecordingViewFactory::Instance().Register(
        CRecordingViewPrintPreview::kWindowType,
        [](std::int32_t, QWidget* parent) -> CRecordingView* {
            return new CRecordingViewPrintPreview(parent);
        });
}

// The print target is not made here but by a function that each BeginPreview calls.
CRecordingViewPrintPreview::CRecordingViewPrintPreview(QWidget* parent)
    : CRecordingView(kWindowType, parent),
      m_makeTarget([] { return platform::defaultPrintTarget(); }) {
    // Without tracking, move events arrive only while a button is held, which is all a drag needs.
    setMouseTracking(false);
    // The view shown before the preview is the one it previews.
    if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
        // Read at once, because currentChanged reports only later switches. The cast gives null
        // for a page that is no recording view.
        m_lastOtherView = dynamic_cast<CRecordingView*>(stack->currentWidget());
        // With `this` as context the connection ends with the preview. A switch to the preview
        // itself is passed over, so the view shown before it stays remembered.
        QObject::connect(stack, &QStackedWidget::currentChanged, this, [this, stack](int index) {
            auto* shown = dynamic_cast<CRecordingView*>(stack->widget(index));
            if (shown && shown != this)
                m_lastOtherView = shown;
        });
    }
}

CRecordingViewPrintPreview::~CRecordingViewPrintPreview() = default;

CPrintDialogBar* CRecordingViewPrintPreview::Bar() const {
    return Links().Refs().printBar;
}

// Used for hits and the selection frame. Without a bar it answers yes where InfoDrawn answers no;
// with a bar the two agree.
bool CRecordingViewPrintPreview::InfoActive() const {
    const CPrintDialogBar* bar = Bar();
    return !bar || bar->IsInfoChecked() != 0;
}

// Decides whether the block is painted and printed and whether the items are laid out beside it.
bool CRecordingViewPrintPreview::InfoDrawn() const {
    const CPrintDialogBar* bar = Bar();
    return bar && bar->IsInfoChecked() != 0;
}

// ---- bars ----

// Shown by a switch: the sheet of the view shown before.
void CRecordingViewPrintPreview::AfterBarsShown() {
    if (m_lastOtherView)
        (void)BeginPreview(m_lastOtherView);
}

void CRecordingViewPrintPreview::RefreshDisplayState() {
    CRecordingView::RefreshDisplayState();
    UpdateBarScale();
}

void CRecordingViewPrintPreview::UpdateBarScale() {
    CPrintDialogBar* bar = Bar();
    if (!bar)
        return;
    // An item that does not keep its aspect has no single scale: the field is then disabled and
    // its number left as it was.
    const std::optional<double> scale = m_layout.BarScale();
    bar->EnableEnlargement(scale.has_value());
    if (scale)
        bar->SetEnlargement(*scale);
}

// ---- the layout ----

bool CRecordingViewPrintPreview::BeginPreview(CRecordingView* view) {
    // The preview cannot show itself, since DrawEntry would ask it for its own tiles.
    if (!view || view == this)
        return false;
    CPrintDialogBar* bar = Bar();
    // Only the first preview takes the information switch from the stored display state; later
    // ones keep what is set in the bar. It comes before the layout is built, which reads the
    // switch through InfoDrawn.
    if (m_firstTime) {
        if (bar)
            (void)bar->SetInfo(Links().Commands().GetPrintStatusDisplay());
        m_firstTime = false;
    }
    m_previewed = view;
    m_target = m_makeTarget ? m_makeTarget() : nullptr;
    if (!m_info)
        m_info = std::make_unique<CInfoPrintProperties>();
    if (!m_target) {
        // No printer to prepare: an empty sheet.
        m_layout.Clear();
        Redraw();
        return true;
    }
    (void)m_info->Load();
    // Without a page there is nothing to lay out on. The entries stay as they were, and OnDraw
    // shows the bare workspace while the page cannot be worked out.
    if (!CalcPageLayout()) {
        Redraw();
        return false;
    }
    // A block that cannot be measured, for lack of an image or a recording, goes in with an empty
    // size, so the view's items are still laid out.
    ClipRect infoSize;
    if (!GetInfoBlockSize(infoSize))
        infoSize = {};
    ViewPrintPanes panes(*view);
    // Places and scales come from the view again, so changes made by hand are lost. With the block
    // shown the items get the area left of it, otherwise the whole printable area.
    m_layout.Build(*m_geometry, infoSize, InfoDrawn(), panes);
    UpdateBarScale();
    Redraw();
    return true;
}

bool CRecordingViewPrintPreview::CalcPageLayout() {
    // Dropped first, so that a failure leaves no old geometry behind: the mouse handlers test
    // m_geometry before they use it.
    m_geometry.reset();
    if (!m_target)
        return false;
    const std::optional<PrinterPage> printer = PrinterPageOf(*m_target);
    if (!printer)
        return false;
    QRect client;
    if (!GetFullClientRect(client))
        client = rect();
    // An A4 page of 2480 x 3508 pixels at 300 dpi, in a client of 816 x 616 at 96 dpi, gives the
    // sheet (8, 8, 435, 611) on the screen, limited by the height.
    m_geometry = CalcPrintPageGeometry(*printer, client.width(), client.height(), logicalDpiX(),
                                       logicalDpiY());
    return m_geometry.has_value();
}

void CRecordingViewPrintPreview::Redraw() {
    // The null picture makes the next OnDraw render the sheet again; a plain update() would only
    // repaint the old one with a new frame.
    m_sheet = QImage();
    update();
}

// ---- the information block ----

namespace {

// `complete` tells a block that cannot be made from one with no lines, which is valid when all
// options are off. Callers ignore the lines when it is false.
std::vector<InfoTextLine> InfoLines(CViewDocumentLinks& links, bool& complete) {
    const ScanInformationSource source =
        ReadScanInformation(links.GetImageContainer(), links.GetSourceContainer());
    std::vector<InfoTextLine> lines;
    complete = source.hasImage && source.hasRecording;
    if (!complete)
        return lines;
    for (ShownScanRow& row : ShownScanInformation(links.Commands(), source, &complete, true))
        lines.push_back({std::move(row.label), std::move(row.value)});
    return lines;
}

} // namespace

bool CRecordingViewPrintPreview::GetInfoBlockSize(ClipRect& size) {
    if (!m_info)
        return false;
    bool complete = false;
    const std::vector<InfoTextLine> lines = InfoLines(Links(), complete);
    if (!complete)
        return false;
    QtInfoMetrics metrics(*m_info);
    const std::optional<InfoTextExtent> extent = InfoBlockSize(lines, metrics);
    if (!extent)
        return false;
    // A size only, with its corner at 0: the layout gives the block its place.
    size = {0, 0, extent->width, extent->height};
    return true;
}

bool CRecordingViewPrintPreview::DrawInfoBlock(QPainter& painter, const ClipRect& target,
                                               double scale) {
    if (!m_info)
        return false;
    bool complete = false;
    const std::vector<InfoTextLine> lines = InfoLines(Links(), complete);
    if (!complete)
        return false;
    QtInfoMetrics metrics(*m_info);
    // The fit starts from `scale` and adjusts it until the texts fill the target with a little
    // room. A target of exactly the natural size ends at 1.1 × 0.9 = 0.99, which takes a font
    // height of 60 down to 59.
    const std::optional<InfoBlockDrawing> drawing = FitInfoBlock(lines, metrics, target, scale);
    if (!drawing)
        return false;
    // Keeps the block's font, pen and background mode from whatever the painter draws afterwards.
    painter.save();
    painter.setFont(InfoFont(*m_info, drawing->fontHeight));
    painter.setPen(FromColorRef(m_info->GetColor(0)));
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const PlacedInfoText& text : drawing->texts)
        painter.drawText(QRect(text.x, text.y, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(text.text));
    painter.restore();
    return true;
}

// ---- drawing ----

bool CRecordingViewPrintPreview::DrawEntry(QPainter& painter, const PrintLayoutEntry& e,
                                           const ClipRect& rect, double scaleX, double scaleY) {
    // The scales are not passed on for the block: its text size follows from the rectangle it has
    // to fit.
    if (e.item == -1)
        return DrawInfoBlock(painter, rect, 1.0);
    // The view gets the corner and the scales, not the rectangle's size.
    return m_previewed &&
           m_previewed->PrintTile(painter, e.item, QPoint(rect.left, rect.top), scaleX, scaleY);
}

SheetEntryPainter CRecordingViewPrintPreview::EntryPainter(const PrintLayoutEntry& e) {
    // The entry is held by reference, so the painter must be used while the layout's entry still
    // stands; both loops use it within the same call. DrawEntry's answer is dropped, so only a
    // failed mapping ends those loops.
    return [this, &e](QPainter& painter, const ClipRect& rect, double scaleX, double scaleY) {
        (void)DrawEntry(painter, e, rect, scaleX, scaleY);
    };
}

void CRecordingViewPrintPreview::RenderSheet(const PrintPageGeometry& g) {
    m_sheet = QImage(size(), QImage::Format_RGB32);
    m_sheet.fill(SheetWorkspaceColour());
    QPainter painter(&m_sheet);
    const ClipRect& s = g.pageScreen;
    DrawSheetOutline(painter, s);
    // Leaves the outline uncovered: a sheet of (8, 8, 435, 611) gives paper of (9, 9, 433, 609).
    const QRect paper = ToQRect({s.left + 1, s.top + 1, s.right - 2, s.bottom - 2});
    painter.fillRect(paper, Qt::white);
    painter.setPen(QPen(Qt::gray, 1));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the size is
    // reduced by one.
    painter.drawRect(ToQRect(g.printableScreen).adjusted(0, 0, -1, -1));

    // An item moved partly off the sheet must not paint over the workspace.
    painter.setClipRect(paper);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // From last to first, so that the block, entry 0, ends up on top of the items.
    for (std::int32_t i = m_layout.Count() - 1; i >= 0; --i) {
        const PrintLayoutEntry& e = m_layout.Entry(i);
        if (e.item == -1 && !InfoDrawn())
            continue;
        // A mapping that cannot be made stops the drawing at this item.
        if (!DrawSheetEntryOnScreen(painter, g, e, EntryPainter(e)))
            break;
    }
}

void CRecordingViewPrintPreview::DrawSelectionFrame(QPainter& painter,
                                                    const PrintPageGeometry& g) const {
    const auto frame = m_layout.SelectionFrame(g, InfoActive());
    if (!frame)
        return;
    // Qualified because the member of the same name hides the free function.
    ostra::DrawSelectionFrame(painter, *frame);
}

void CRecordingViewPrintPreview::OnDraw(QPainter& painter) {
    // The geometry is worked out at each paint, so the mouse handlers measure against the sheet
    // last shown.
    if (!m_previewed || !CalcPageLayout()) {
        painter.fillRect(rect(), SheetWorkspaceColour());
        return;
    }
    // Rendering the items is left to a dropped picture or a changed size. Other paints, such as
    // those during a drag, reuse the picture and add only the frame.
    if (m_sheet.isNull() || m_sheet.size() != size())
        RenderSheet(*m_geometry);
    painter.drawImage(0, 0, m_sheet);
    DrawSelectionFrame(painter, *m_geometry);
}

void CRecordingViewPrintPreview::resizeEvent(QResizeEvent* e) {
    (void)CalcPageLayout();
    m_sheet = QImage();
    CRecordingView::resizeEvent(e);
}

// ---- the mouse ----

void CRecordingViewPrintPreview::mousePressEvent(QMouseEvent* e) {
    CRecordingView::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || !m_geometry)
        return;
    const QPoint p = e->position().toPoint();
    // A press can change the selection, so the bar's scale is read again. The items have not
    // changed, and update() is enough to move the frame.
    if (m_layout.LeftDown(*m_geometry, p.x(), p.y(), InfoActive())) {
        UpdateBarScale();
        update();
    }
}

void CRecordingViewPrintPreview::mouseMoveEvent(QMouseEvent* e) {
    CRecordingView::mouseMoveEvent(e);
    // Move events carry the held buttons in buttons(); their button() is always empty.
    if (!(e->buttons() & Qt::LeftButton) || !m_geometry)
        return;
    const QPoint p = e->position().toPoint();
    // Only the frame follows the pointer; the items are drawn again when the button goes up.
    if (m_layout.MouseMove(*m_geometry, p.x(), p.y()))
        update();
}

void CRecordingViewPrintPreview::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        // Asked without a look at m_geometry, so that a drag ends even if the page has been lost
        // meanwhile. True means a drag was under way: the sheet then needs the item's new place
        // and the bar its new scale.
        if (m_layout.LeftUp()) {
            (void)CalcPageLayout();
            Redraw();
            UpdateBarScale();
        }
        return;
    }
    if (e->button() != Qt::RightButton || !m_geometry)
        return;
    const QPoint p = e->position().toPoint();
    // Gives the index of the entry hit, which becomes the selection, or -1, for which no menu
    // opens.
    const std::int32_t entry = m_layout.RightClick(*m_geometry, p.x(), p.y(), InfoActive());
    update();
    if (entry >= 0)
        OpenContextMenu(entry, e->globalPosition().toPoint());
}

void CRecordingViewPrintPreview::OpenContextMenu(std::int32_t entry, const QPoint& globalPoint) {
    const PrintLayoutEntry& e = m_layout.Entry(entry);
    bool changed = false;
    if (e.item == -1)
        changed = m_info && m_info->ShowContextMenu(this, globalPoint.x(), globalPoint.y());
    else if (m_previewed)
        changed =
            m_previewed->ShowPrintPropertiesMenu(e.item, this, globalPoint.x(), globalPoint.y());
    // The sheet is drawn again with the entries' rectangles as they are; RefreshView is what
    // measures the block anew.
    if (changed)
        Redraw();
}

// ---- commands ----

bool CRecordingViewPrintPreview::OnCommand(std::int32_t id, std::int32_t notification) {
    // The ids handled here answer true even when the action fails or has nothing to act on; the
    // rest go to the base class.
    switch (id) {
    case kPrintCommand:
    case PrintPreviewCommand::kFilePrint:
        (void)PrintPage(nullptr);
        return true;
    case kSetupCommand:
        OnPrinterSetup();
        return true;
    case kArrangeCommand:
        // Lays the same view out afresh, which undoes moves and scales made by hand.
        if (m_previewed)
            (void)BeginPreview(m_previewed);
        return true;
    case kInfoCommand:
        OnInfoSwitched();
        return true;
    case kScaleCommand:
        if (CPrintDialogBar* bar = Bar()) {
            // Refused for an item that does not keep its aspect; the field is then switched off
            // instead.
            if (m_layout.ApplyBarScale(bar->GetEnlargement()))
                Redraw();
            else
                bar->EnableEnlargement(false);
        }
        return true;
    case kRefreshViewCommand:
        RefreshView();
        return true;
    default:
        return CRecordingView::OnCommand(id, notification);
    }
}

void CRecordingViewPrintPreview::OnPrinterSetup() {
    if (!m_target)
        return;
    // The dialog works on the target itself, so a new paper reaches the sheet through the
    // geometry. The entries are not laid out again.
    if (platform::runPrintSetupDialog(*m_target, this)) {
        (void)CalcPageLayout();
        Redraw();
    }
}

void CRecordingViewPrintPreview::OnInfoSwitched() {
    // A block shown over the sheet's items would print its texts over the picture: the sheet
    // is laid out again with the items beside it. Items already clear of it keep their places.
    if (InfoDrawn() && m_previewed && m_layout.ItemsCoverInfoBlock()) {
        (void)BeginPreview(m_previewed);
        return;
    }
    // A hidden block cannot stay selected: the selection goes to the first view item, or to none
    // if there is none.
    if (!InfoDrawn())
        m_layout.OnInfoHidden();
    (void)CalcPageLayout();
    UpdateBarScale();
    Redraw();
}

void CRecordingViewPrintPreview::RefreshView() {
    RefreshDisplayState();
    // The block's texts may have changed: its natural size, at the place it has.
    ClipRect size;
    // Entry 0 is the block. The count is checked because the layout is empty after Clear(), when
    // there is no target.
    if (m_layout.Count() > 0 && GetInfoBlockSize(size)) {
        PrintLayoutEntry& info = m_layout.Entry(0);
        // At least one pixel each way, so the block never gets an empty rectangle: with all
        // options off its natural size is 30 x 0, and the height becomes 1.
        info.rect.right = info.rect.left + std::max(RectWidth(size), 1);
        info.rect.bottom = info.rect.top + std::max(RectHeight(size), 1);
    }
    (void)CalcPageLayout();
    Redraw();
}

// ---- printing ----

bool CRecordingViewPrintPreview::PrintPage(CRecordingView* view) {
    // Destroyed at every return, so the cursor is restored on failures too.
    const PrintWaitCursor wait;
    // A view given here is laid out afresh before it is printed. Null prints the current sheet
    // with the changes made by hand.
    if (view)
        (void)BeginPreview(view);
    if (!m_previewed || !m_target || !CalcPageLayout())
        return false;
    // A copy, because OnDraw and resizeEvent replace m_geometry and both can run while a dialog of
    // the job's start is open.
    const PrintPageGeometry g = *m_geometry;
    QString name = window() ? window()->windowTitle() : QString();
    const std::unique_ptr<platform::PrintSurface> surface = StartSheetPrint(*m_target, name, this);
    // StartSheetPrint has already reported any error, and a cancel needs no message.
    if (!surface)
        return false;
    QPainter& painter = surface->painter();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The same order and the same test for the block as in RenderSheet, so the paper overlaps as
    // the screen does.
    for (std::int32_t i = m_layout.Count() - 1; i >= 0; --i) {
        const PrintLayoutEntry& e = m_layout.Entry(i);
        if (e.item == -1 && !InfoDrawn())
            continue;
        // On the screen a failed mapping only stops the drawing; here it aborts the job, so that
        // no wrong page is printed. A scale of 5000, for example, leaves no whole window extent to
        // map.
        if (!DrawSheetEntryOnPage(painter, g, e, EntryPainter(e))) {
            (void)surface->abort();
            return ReportPrintError("an item's scale cannot be mapped onto the page");
        }
    }
    // The job can still fail when it is closed, so success is known only after this call.
    if (const platform::Status ended = surface->endDoc(); !ended.ok())
        return ReportPrintError(ended.message());
    return true;
}

} // namespace ostra
