// The print window's page view.
#include <data-server/printing/page/ui/print_view.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/files/image-file/image_clipboard_data.h>
#include <data-server/printing/page/print_bar_layout.h>
#include <data-server/printing/page/print_document.h>
#include <data-server/printing/page/print_sheet_drawing.h>
#include <data-server/printing/page/print_sheet_placement.h>
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/preview/print_sheet_painting.h>

#include <platform/ui/clipboard.h>
#include <platform/ui/print_surface.h>
#include <platform/ui/print_target.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <span>
#include <vector>

namespace ostra {

namespace {

namespace ViewCmd = PrintBarCommand;

// Where further print windows are placed: the last one's centre.
constexpr char kOpenedPrintDocumentSection[] = "MROpenedPrintDocument";
constexpr std::int32_t kNoCentre = -30000;
// kNoCentre lies inside this range, so the default is itself a permitted value.
constexpr std::int32_t kCentreLimit = 100000;

// An insertion that stopped at an entry it could not read.
constexpr ErrorCodeWord kInsertionIncomplete = ErrorCode::kBoxOk | ErrorCode::kUserInput | 0x7077;

QString ImageBlockType() {
    return QString::fromLatin1(kImageClipboardMimeType);
}

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Null data offers nothing. Either the program's own image block or an ordinary picture is enough.
bool OffersSheetData(const QMimeData* data) {
    return data && (data->hasFormat(ImageBlockType()) || platform::HoldsImage(*data));
}

// TargetMoveAction means the target has already taken over the data, so for the sheet it is a move
// as well. Every action not named here counts as no effect.
SheetDragResult ResultOf(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return SheetDragResult::Copy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return SheetDragResult::Move;
    default:
        return SheetDragResult::None;
    }
}

// Qt lists hidden top-level windows too, so a print frame that exists but is not shown is counted.
// A frame with a host window is still top-level, because it is made with Qt::Window.
std::int32_t OtherPrintWindows(const QWidget* mine) {
    std::int32_t others = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != mine && dynamic_cast<CPrintVbFrameWindow*>(widget))
            ++others;
    return others;
}

// The shift goes onto both coordinates, which staggers further windows: a kept centre of (600,
// 400) and a title bar 30 high give (630, 430).
std::optional<QPoint> ProfileCentre(const char* section, std::int32_t shift) {
    const std::int32_t x =
        GetProfileLong(section, kPrintWindowCenterX, kNoCentre, -kCentreLimit, kCentreLimit);
    const std::int32_t y =
        GetProfileLong(section, kPrintWindowCenterY, kNoCentre, -kCentreLimit, kCentreLimit);
    return QPoint(x + shift, y + shift);
}

} // namespace

// No bar is attached yet, though the clipboard watch may already call UpdatePasteButton. That is
// why the Update methods test m_bar, and why AttachBar brings all controls up to date at once.
CPrintView::CPrintView(QWidget* parent)
    : QWidget(parent), m_target(platform::defaultPrintTarget()) {
    setAcceptDrops(true);
    setMinimumSize(120, 160);
    (void)platform::WatchClipboard(this, [this] { UpdatePasteButton(); });
    (void)CalcPageLayout();
}

CPrintView::~CPrintView() = default;

void CPrintView::AttachBar(CPrintBar* bar) {
    m_bar = bar;
    UpdateAll();
}

// The layout is computed anew before the redraw. A null target is allowed: the sheet then loses
// its geometry and the orientation buttons are disabled.
void CPrintView::SetTarget(std::unique_ptr<platform::PrintTarget> target) {
    m_target = std::move(target);
    (void)CalcPageLayout();
    UpdateOrientationButtons();
    update();
}

void CPrintView::UpdateAll() {
    UpdateOrientationButtons();
    UpdateDeleteButton();
    UpdatePasteButton();
    UpdateScaleControls();
}

// ---- the bar ----

void CPrintView::UpdateDeleteButton() {
    if (m_bar)
        m_bar->EnableDelete(m_sheet.CanDelete());
}

void CPrintView::UpdateScaleControls() {
    if (!m_bar)
        return;
    // An empty scale disables the controls and leaves the number they show as it was.
    const std::optional<double> scale = m_sheet.BarScale();
    m_bar->EnableScale(scale.has_value());
    if (scale)
        (void)m_bar->SetScale(*scale);
}

void CPrintView::UpdatePasteButton() {
    if (m_bar)
        m_bar->EnablePaste(platform::ClipboardHolds(ImageBlockType()) ||
                           platform::ClipboardHoldsImage());
}

void CPrintView::UpdateOrientationButtons() {
    if (!m_bar)
        return;
    bool landscape = false;
    const bool offered = AccessOrientation(false, landscape);
    m_bar->EnableOrientation(offered);
    if (offered)
        m_bar->SetLandscape(landscape);
}

// ---- geometry ----

bool CPrintView::CalcPageLayout() {
    // Without a printer page the old geometry is cleared rather than kept, so callers must test
    // the result before they read Geometry().
    const std::optional<PrinterPage> printer = m_target ? PrinterPageOf(*m_target) : std::nullopt;
    if (!printer) {
        m_sheet.SetGeometry(std::nullopt);
        return false;
    }
    // The result depends on the view's present size and screen resolution, which is why the event
    // handlers compute it again before they use the sheet.
    m_sheet.SetGeometry(
        CalcSheetGeometry(*printer, width(), height(), logicalDpiX(), logicalDpiY()));
    return m_sheet.Geometry().has_value();
}

// `landscape` is written when reading and only read when setting. When a read fails it keeps the
// caller's value.
bool CPrintView::AccessOrientation(bool set, bool& landscape) {
    if (!m_target || !m_target->geometry())
        return false;
    if (!set) {
        landscape = m_target->orientation() == QPageLayout::Landscape;
        return true;
    }
    // Setting counts as done only if the target takes the orientation and still tells its page
    // afterwards.
    return m_target->setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait) &&
           m_target->geometry().has_value();
}

// A print frame is told that the program moves it, so its moveEvent does not keep the new centre
// as the user's. Another kind of window is simply given the rectangle.
void CPrintView::MoveFrame(const QRect& frameRect) {
    QWidget* frame = window();
    if (auto* printFrame = dynamic_cast<CPrintVbFrameWindow*>(frame))
        printFrame->MoveWithoutKeepingCentre(frameRect);
    else
        frame->setGeometry(frameRect);
}

void CPrintView::FitFrameToPage(bool orientationChanged) {
    QWidget* frame = window();
    // A view that is its own window has no frame around it to fit.
    if (!frame || frame == this)
        return;
    const QRect frameRect = frame->frameGeometry();
    std::vector<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back(screen->availableGeometry());
    // If no work area is found for the frame, its own rectangle serves as the limit.
    const QRect workArea = WorkAreaFor(screens, frameRect).value_or(frameRect);
    // The old geometry must be copied before CalcPageLayout overwrites it, since FitFrameRect
    // compares the page before and after. Callers therefore change the printer or its orientation
    // first and must not lay out the page in between.
    const std::optional<PrintPageGeometry> before = m_sheet.Geometry();
    if (!CalcPageLayout() || !before)
        return;
    MoveFrame(FitFrameRect(frameRect, before->pageScreen, m_sheet.Geometry()->pageScreen,
                           orientationChanged, workArea));
}

void CPrintView::PlaceFrame() {
    QWidget* frame = window();
    if (!frame || frame == this || !CalcPageLayout())
        return;
    // The first window goes by the centre the frame writes when the user moves it. With another
    // print window open, the centre written below by the last placement is used, shifted by one
    // title bar height.
    const std::optional<QPoint> centre =
        OtherPrintWindows(frame) > 0
            ? ProfileCentre(kOpenedPrintDocumentSection,
                            frame->style()->pixelMetric(QStyle::PM_TitleBarHeight))
            : ProfileCentre(kFirstPrintDocumentSection, 0);
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    // The virtual geometry spans all screens of the desktop, so a centre kept on a second monitor
    // can still be honoured.
    const QRect desktop = screen ? screen->virtualGeometry() : frame->frameGeometry();
    const QRect placed =
        PlaceNewFrame(frame->frameGeometry(), m_sheet.Geometry()->pageScreen, centre, desktop);
    MoveFrame(placed);
    // The centre written is that of the rectangle after placing, not the one asked for. It is
    // written for the first window too, so the second one has a place to shift from.
    const QPoint kept = FrameCentre(placed);
    (void)WriteProfileLong(kOpenedPrintDocumentSection, kPrintWindowCenterX, kept.x());
    (void)WriteProfileLong(kOpenedPrintDocumentSection, kPrintWindowCenterY, kept.y());
}

// ---- commands ----

bool CPrintView::OnCommand(unsigned id) {
    switch (static_cast<std::int32_t>(id)) {
    case ViewCmd::kPrint:
        (void)PrintPage();
        return true;
    case ViewCmd::kSetup:
        OnSetup();
        return true;
    case ViewCmd::kPaste:
        Paste();
        return true;
    case ViewCmd::kDelete:
        if (m_sheet.CanDelete() && m_sheet.DeleteFirstItem()) {
            UpdateDeleteButton();
            UpdateScaleControls();
            update();
        }
        // The command is the view's even when there was nothing to delete.
        return true;
    // One handler serves both ids: the click has already set the bar's buttons, and OnOrientation
    // reads the wanted state from there.
    case ViewCmd::kLandscape:
    case ViewCmd::kPortrait:
        OnOrientation();
        return true;
    case ViewCmd::kScaleEdit:
        OnScale();
        return true;
    default:
        return false;
    }
}

void CPrintView::OnSetup() {
    if (!m_target)
        return;
    if (platform::runPrintSetupDialog(*m_target, this))
        FitFrameToPage(false);
    // Done after a cancelled dialog as well, so the buttons show what the target now says.
    UpdateOrientationButtons();
    update();
}

void CPrintView::OnOrientation() {
    if (!m_bar)
        return;
    bool was = false;
    if (!AccessOrientation(false, was))
        return;
    bool wanted = m_bar->IsLandscape();
    // The frame turns only when the sheet did: a click on the button already down changes
    // nothing.
    if (wanted == was || !AccessOrientation(true, wanted)) {
        // The click has already switched the buttons, so they are set back to the orientation the
        // printer really has.
        UpdateOrientationButtons();
        return;
    }
    // Must follow the change of orientation: this call lays out the turned page and compares it
    // with the geometry still held from before.
    FitFrameToPage(true);
    UpdateOrientationButtons();
    update();
}

void CPrintView::OnScale() {
    if (!m_bar)
        return;
    // A refused scale switches the controls off until UpdateScaleControls next finds a scale.
    if (m_sheet.ApplyBarScale(m_bar->GetScale()))
        update();
    else
        m_bar->EnableScale(false);
}

// ---- inserting ----

bool CPrintView::InsertFromData(const QByteArray& block, std::optional<QPoint> dropPoint) {
    if (!CalcPageLayout())
        return false;
    const SheetInsertion done = m_sheet.InsertFromData(BytesOf(block), dropPoint);
    // The controls are refreshed for an incomplete block too, because the entries before the
    // unreadable one may already lie on the sheet.
    UpdateDeleteButton();
    UpdateScaleControls();
    update();
    if (!done.complete)
        (void)ShowErrorText(
            kInsertionIncomplete,
            "The data could not be read completely: " + std::to_string(done.placed) +
                (done.placed == 1 ? " entry was placed." : " entries were placed."));
    return done.complete;
}

bool CPrintView::InsertImage(const QImage& image, std::optional<QPoint> dropPoint) {
    if (!CalcPageLayout() || !m_sheet.InsertImage(image, dropPoint))
        return false;
    UpdateDeleteButton();
    UpdateScaleControls();
    update();
    return true;
}

void CPrintView::Paste() {
    // The program's own block goes before a picture. Once it has been fetched, the picture is not
    // tried, even if the block turns out to be incomplete.
    if (const std::optional<QByteArray> block =
            platform::ReadClipboardData(ImageBlockType(), kMostDataBytes)) {
        (void)InsertFromData(*block, std::nullopt);
        return;
    }
    if (const std::optional<QImage> image = platform::ReadClipboardImage(kMostDataBytes))
        (void)InsertImage(*image, std::nullopt);
}

// ---- printing ----

bool CPrintView::PrintPage() {
    // Held in a variable so that it lasts until the function returns, on the failing paths too.
    const PrintWaitCursor wait;
    if (!m_target || !CalcPageLayout())
        return ReportPrintError("the printer does not tell its page");
    const QWidget* frame = window();
    QString name;
    if (const auto* printFrame = dynamic_cast<const CPrintVbFrameWindow*>(frame))
        name = QString::fromStdString(printFrame->Document().GetTitle());
    // The window title names the print job when the document has no title or the view sits in
    // another kind of window.
    if (name.isEmpty() && frame)
        name = frame->windowTitle();
    const std::unique_ptr<platform::PrintSurface> surface = StartSheetPrint(*m_target, name, this);
    if (!surface)
        return false;
    // A page that could not be drawn is aborted before the error is reported, so endDoc() is not
    // reached with half a page.
    if (const platform::Status drawn = DrawSheetPage(surface->painter(), m_sheet); !drawn.ok()) {
        (void)surface->abort();
        return ReportPrintError(drawn.message());
    }
    // Ending the job can fail after the drawing went well, and that counts as a failed print.
    if (const platform::Status ended = surface->endDoc(); !ended.ok())
        return ReportPrintError(ended.message());
    return true;
}

// ---- drawing ----

void CPrintView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted before the page is looked for, so a view without a printer page shows the plain
    // workspace.
    painter.fillRect(rect(), SheetWorkspaceColour());
    if (!CalcPageLayout())
        return;
    const ClipRect& s = m_sheet.Geometry()->pageScreen;
    DrawSheetOutline(painter, s);
    // The picture starts one pixel inside the outline's corner: for a page at (10, 10) it is drawn
    // at (11, 11).
    const QImage picture = DrawSheetPicture(m_sheet);
    if (!picture.isNull())
        painter.drawImage(s.left + 1, s.top + 1, picture);
}

void CPrintView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The items are checked against the page of the new size, so the layout has to come first.
    if (CalcPageLayout())
        (void)m_sheet.KeepItemsOnPage();
}

// ---- the mouse ----

void CPrintView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !CalcPageLayout())
        return;
    const CPrintSheet::Press press = m_sheet.LeftDown(event->position().toPoint());
    UpdateDeleteButton();
    UpdateScaleControls();
    update();
    // The redraw above covers every kind of press, but only one on an item can start a drag.
    if (press != CPrintSheet::Press::Item)
        return;
    std::unique_ptr<QMimeData> data = m_sheet.Item(0).PrepareDataSource();
    // An item that offers no data cannot leave the window, so it is moved by mouseMoveEvent
    // instead.
    if (!data) {
        m_sheet.StartMoving();
        return;
    }
    // Must come before StartDrag, which returns only when the drag is over. Meanwhile AnswerDrag
    // and dropEvent run on this same view and use this state to tell the sheet's own item from
    // foreign data.
    m_sheet.BeginDragOut();
    const Qt::DropAction action =
        platform::StartDrag(this, std::move(data), Qt::CopyAction | Qt::MoveAction);
    m_sheet.EndDragOut(ResultOf(action));
    UpdateDeleteButton();
    UpdateScaleControls();
    update();
}

void CPrintView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && m_sheet.MouseMove(event->position().toPoint()))
        update();
}

void CPrintView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_sheet.LeftUp()) {
        (void)CalcPageLayout();
        UpdateScaleControls();
        update();
    }
}

// ---- drops ----

void CPrintView::AnswerDrag(QDragMoveEvent* event) {
    // The own drag is handled before the data formats are looked at; otherwise the item would be
    // offered to its own sheet as a new one.
    if (m_sheet.IsDraggingOut()) {
        // Item 0 follows the pointer over its own sheet.
        if (CalcPageLayout() && m_sheet.FollowOwnDrag(event->position().toPoint())) {
            event->setDropAction(Qt::MoveAction);
            event->accept();
        } else {
            event->ignore();
        }
        // Redrawn whether the position was accepted or not.
        update();
        return;
    }
    const Qt::DropAction action =
        OffersSheetData(event->mimeData())
            ? platform::DropActionFor(event->modifiers(), event->possibleActions())
            : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void CPrintView::dragEnterEvent(QDragEnterEvent* event) {
    AnswerDrag(event);
}

void CPrintView::dragMoveEvent(QDragMoveEvent* event) {
    AnswerDrag(event);
}

void CPrintView::dragLeaveEvent(QDragLeaveEvent*) {
    if (m_sheet.IsDraggingOut())
        update();
}

void CPrintView::dropEvent(QDropEvent* event) {
    // This runs while StartDrag is still waiting in mousePressEvent; EndDragOut follows once it
    // returns.
    if (m_sheet.IsDraggingOut()) {
        // Dropped where it started: the item stays where it now lies and no effect is reported,
        // so that the drag's source keeps it.
        m_sheet.DropOnOwn();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        UpdateDeleteButton();
        (void)CalcPageLayout();
        UpdateScaleControls();
        update();
        return;
    }
    const QMimeData* data = event->mimeData();
    // Decided anew from the keys held at the moment of the drop, by the same rule as in
    // AnswerDrag.
    const Qt::DropAction action =
        OffersSheetData(data)
            ? platform::DropActionFor(event->modifiers(), event->possibleActions())
            : Qt::IgnoreAction;
    bool placed = false;
    const QPoint at = event->position().toPoint();
    if (action != Qt::IgnoreAction && data->hasFormat(ImageBlockType())) {
        const QByteArray block = data->data(ImageBlockType());
        // The count decides, not the result of InsertFromData, which is false for a block read
        // only in part. If the sheet holds 2 items and two entries are placed before a bad third,
        // the count is 4 and the drop still took effect.
        const std::int32_t before = m_sheet.Count();
        if (block.size() <= kMostDataBytes)
            (void)InsertFromData(block, at);
        placed = m_sheet.Count() > before;
    } else if (action != Qt::IgnoreAction) {
        // Tried only for data without the program's own block.
        if (const std::optional<QImage> image = platform::ImageOf(*data, kMostDataBytes))
            placed = InsertImage(*image, at);
    }
    // An ignored drop tells the source that nothing was taken.
    if (!placed) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace ostra
