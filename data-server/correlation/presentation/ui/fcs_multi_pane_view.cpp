// A correlation view made of panes.
#include <data-server/correlation/presentation/ui/fcs_multi_pane_view.h>

#include <data-server/core/error_report.h>
#include <data-server/correlation/presentation/fcs_view_rules.h>
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>
#include <data-server/views/ui/pane_splitter_drag.h>
#include <data-server/views/ui/pane_widget.h>
#include <data-server/views/ui/svg_picture.h>

#include <platform/ui/clipboard.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// Picture units per pixel of the clipboard's picture, and its enlargement of fonts and lines.
constexpr std::int32_t kPictureUnitsPerPixel = 10;
// Matches kPictureUnitsPerPixel, so fonts and lines grow by the same factor as the pane
// rectangles; with different values text would no longer fit its diagram.
constexpr double kPictureScale = 10.0;
constexpr ErrorCodeWord kLowMemory = 0x13007005; // "System is low on memory."

} // namespace

CFcsMultiPaneView::CFcsMultiPaneView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent)
    : CFcsView(type, manager, parent), m_layout(std::make_unique<CPaneLayout>()),
      m_drag(std::make_unique<CPaneSplitterDrag>(*this)) {
    // Move events must arrive without a pressed button too, so that m_drag sees the pointer
    // passing over a splitter.
    setMouseTracking(true);
}

CFcsMultiPaneView::~CFcsMultiPaneView() {
    // Done here while the layout and the drag still exist. Panes left to the QWidget base would be
    // deleted only after these members.
    DestroyPanes();
}

bool CFcsMultiPaneView::IsDraggingSplitter() const {
    return m_drag->IsDragging();
}

bool CFcsMultiPaneView::Create() {
    return CreatePanes();
}

ClipRect CFcsMultiPaneView::ClientArea() const {
    return {0, 0, width(), height()};
}

IPaneWindow* CFcsMultiPaneView::AddPane(CFcsView* pane) {
    if (!pane)
        return nullptr;
    // A small placeholder size until LayoutPanes gives the pane its real place.
    pane->setGeometry(0, 0, 10, 10);
    pane->show();
    pane->OnInitialUpdate();
    // m_paneWindows owns the wrapper and the caller gets a plain pointer for the layout, valid
    // until DestroyPanes.
    m_paneWindows.push_back(std::make_unique<CPaneWidget>(pane));
    return m_paneWindows.back().get();
}

std::vector<CFcsView*> CFcsMultiPaneView::Panes() const {
    std::vector<CFcsView*> panes;
    for (std::int32_t n = 0;; ++n) {
        // A null window and one that is not a CPaneWidget both end the loop, so the layout may
        // hold only windows made by AddPane for the list to be complete.
        const auto* window = dynamic_cast<const CPaneWidget*>(m_layout->GetNthWindow(n));
        if (!window)
            break;
        if (auto* view = dynamic_cast<CFcsView*>(window->Widget()))
            panes.push_back(view);
    }
    return panes;
}

void CFcsMultiPaneView::DestroyPanes() {
    // The order matters: the drag works on the layout, so it ends first, and the layout refers to
    // the wrappers in m_paneWindows, so they go last.
    m_drag->Cancel();
    m_layout->DestroyWindows();
    m_layout->RemoveAll();
    m_paneWindows.clear();
}

void CFcsMultiPaneView::LayoutPanes() {
    m_layout->ShowWindows(ClientArea(), true);
    // The splitters are painted by this widget and not by the panes, so it has to repaint when
    // they move.
    update();
}

void CFcsMultiPaneView::UpdateContents() {
    for (CFcsView* pane : Panes())
        pane->UpdateContents();
}

void CFcsMultiPaneView::EnterAndUpdate() {
    // The bars stay as they are; the view select bar follows the rows the panes now show.
    for (CFcsView* pane : Panes())
        pane->EnterAndUpdate();
    UpdateViewSelectBar();
}

void CFcsMultiPaneView::OnNewData() {
    for (CFcsView* pane : Panes())
        pane->OnNewData();
    UpdateViewSelectBar();
}

std::int32_t CFcsMultiPaneView::OnOperationUpdate(CFcsOperation* operation) {
    (void)CFcsView::OnOperationUpdate(operation);
    for (CFcsView* pane : Panes())
        (void)pane->OnOperationUpdate(operation);
    return 0;
}

bool CFcsMultiPaneView::HandleOwnCommand(std::int32_t command) {
    // Taken here before the base class sees it, because the copy joins all drawable panes into one
    // picture.
    if (command == FcsViewSelectButton::kCopyGraphs) {
        (void)CopyGraphs();
        return true;
    }
    return CFcsView::HandleOwnCommand(command);
}

void CFcsMultiPaneView::OnCommand(std::uint32_t command) {
    (void)HandleOwnCommand(std::int32_t(command));
    // Switches and Stop may run once per pane: only the first has an effect.
    if (!IsContainerOnlyCommand(std::int32_t(command)))
        for (CFcsView* pane : Panes())
            pane->OnCommand(command);
    // The observer hears of the command last, after the container and the panes have acted on it.
    NotifyObserver(command);
}

bool CFcsMultiPaneView::HandleKeyDown(QKeyEvent& event) {
    // Keys go to the pane that has the focus. The test against this keeps the view from calling
    // itself without end when it holds the focus itself.
    if (CFcsView* pane = m_focused.data(); pane && pane != this)
        return pane->HandleKeyDown(event);
    return CFcsView::HandleKeyDown(event);
}

bool CFcsMultiPaneView::HandleKeyUp(QKeyEvent& event) {
    if (CFcsView* pane = m_focused.data(); pane && pane != this)
        return pane->HandleKeyUp(event);
    return CFcsView::HandleKeyUp(event);
}

bool CFcsMultiPaneView::CopyGraphs() {
    std::vector<CFcsView*> drawn;
    QRect united;
    for (CFcsView* pane : Panes())
        if (!pane->isHidden() && !pane->geometry().isEmpty() && pane->CanRenderToDC()) {
            drawn.push_back(pane);
            united |= pane->geometry();
        }
    // With nothing to draw the clipboard keeps its content and no error is reported.
    if (united.isEmpty())
        return false;
    SvgPictureFrame frame;
    // Panes covering 600 x 400 pixels give a drawing of 6000 x 4000 units. One unit is a hundredth
    // of a millimetre, so the picture measures 60 x 40 mm.
    frame.drawing = QRect(0, 0, united.width() * kPictureUnitsPerPixel,
                          united.height() * kPictureUnitsPerPixel);
    frame.hundredthsMm = frame.drawing.size();
    const std::optional<QByteArray> svg = DrawSvgPicture(frame, [&](QPainter& painter) {
        bool any = false;
        for (CFcsView* pane : drawn) {
            // Shifted so that the joined area starts at (0, 0): if that area begins at x = 5, a
            // pane at x = 305 lands at 300 and is drawn from unit 3000.
            const QRect at = pane->geometry().translated(-united.topLeft());
            const QRect scaled(at.x() * kPictureUnitsPerPixel, at.y() * kPictureUnitsPerPixel,
                               at.width() * kPictureUnitsPerPixel,
                               at.height() * kPictureUnitsPerPixel);
            // The compound operator calls RenderToDC for each pane; a short-circuiting || would
            // stop drawing after the first success.
            any |= pane->RenderToDC(painter, scaled, kPictureScale, kPictureScale);
        }
        return any;
    });
    // The bitmap beside it for programs that take no vector pictures: the panes as they show.
    QImage bitmap(united.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        // The inner block ends the painter before the bitmap is handed on, as an image should not
        // be shared while it is being painted.
        QPainter painter(&bitmap);
        for (CFcsView* pane : drawn)
            pane->render(&painter, pane->geometry().topLeft() - united.topLeft());
    }
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    const bool opened = svg && clipboard.Open(this);
    const bool set = opened && clipboard.Empty() &&
                     clipboard.SetData(QString::fromLatin1(kSvgMimeType), *svg) &&
                     clipboard.SetImage(bitmap);
    if (!set) {
        // Takes back a vector picture that was set before the bitmap failed, so no half copy
        // remains. The earlier clipboard content may be lost by then.
        if (opened)
            (void)clipboard.Empty();
        (void)ReportError(kLowMemory);
    }
    // Closed after a failure as well, but only if this call opened it.
    if (opened)
        clipboard.Close();
    return set;
}

void CFcsMultiPaneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a visible pane there are no splitters, and nothing else would cover the client area.
    if (!m_layout->HasVisible()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    DrawPaneSplitters(painter, palette(), *m_layout, ClientArea());
}

void CFcsMultiPaneView::resizeEvent(QResizeEvent* e) {
    CFcsView::resizeEvent(e);
    LayoutPanes();
}

void CFcsMultiPaneView::mousePressEvent(QMouseEvent* e) {
    CFcsView::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        (void)m_drag->Press(*m_layout, e->position().toPoint(), ClientArea());
}

void CFcsMultiPaneView::mouseMoveEvent(QMouseEvent* e) {
    CFcsView::mouseMoveEvent(e);
    m_drag->Move(*m_layout, e->position().toPoint(), e->buttons() & Qt::LeftButton, ClientArea());
}

void CFcsMultiPaneView::mouseReleaseEvent(QMouseEvent* e) {
    CFcsView::mouseReleaseEvent(e);
    // The proportions are saved once, when the release reports a finished drag, and not on each
    // move. The panes are laid out first, so they already show the shares being saved.
    if (m_drag->Release(*m_layout, e->position().toPoint(), ClientArea())) {
        LayoutPanes();
        SavePaneProportions();
    }
}

} // namespace ostra
