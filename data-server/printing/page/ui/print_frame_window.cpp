// The print window's frame: its sheet, its bar, its commands and the keeping of its centre.
#include <data-server/printing/page/ui/print_frame_window.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_view.h>

#include <platform/ui/dialog_template.h>

#include <QGridLayout>
#include <QMoveEvent>

namespace ostra {

namespace {

constexpr ErrorCodeWord kPrintBarNotMade =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kCannotCreateToolbarWindow;
constexpr unsigned kPrintBarId = 0xE81B; // the frame's only dialog bar

} // namespace

CPrintVbFrameWindow::CPrintVbFrameWindow(std::unique_ptr<CPrintDocument> document,
                                         QWidget* hostWindow)
    : QMainWindow(hostWindow, Qt::Window), m_document(std::move(document)) {
    // Qt frees a closed window by itself, so code that holds the frame in a smart pointer must
    // clear this attribute first.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(m_document->GetTitle()));
}

CPrintVbFrameWindow::~CPrintVbFrameWindow() = default;

// Both children must exist before they are joined. When the strips fail, m_bar stays null and the
// view already hangs on the frame, so the caller has only the frame to delete.
bool CPrintVbFrameWindow::CreateViewAndBar() {
    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setCentralWidget(client);
    m_view = new CPrintView(client);
    auto bar = std::make_unique<CPrintBar>();
    if (!bar->CreateStrips(this, platform::WS_VISIBLE, kPrintBarId)) {
        ReportError(kPrintBarNotMade);
        return false;
    }
    m_bar = bar.release(); // a child of the frame from now on
    const QSize natural = m_bar->CalcLayoutSize(0, 0);
    // The width is fixed but the height is only a minimum, so a wider frame gives its extra width
    // to the sheet and a taller one also stretches the bar.
    m_bar->setFixedWidth(natural.width());
    m_bar->setMinimumHeight(natural.height());
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(m_bar, 0, 1);
    m_view->AttachBar(m_bar);
    return true;
}

QWidget* CPrintVbFrameWindow::Sheet() const {
    return m_view;
}

// commandSeen hears the id before the view acts on it, and also hears ids the view does not
// handle.
int CPrintVbFrameWindow::onCommand(unsigned id, int, QWidget*) {
    if (commandSeen)
        commandSeen(id);
    if (m_view)
        (void)m_view->OnCommand(id);
    return 0;
}

void CPrintVbFrameWindow::MoveWithoutKeepingCentre(const QRect& frameRect) {
    // frameRect includes the title bar and borders, but resize() takes the size without them. With
    // an outer size of 516 x 599 around 500 x 560, the decoration is 16 x 39, so a frameRect of
    // 400 x 500 resizes to 384 x 461.
    const QSize decoration = frameGeometry().size() - size();
    // The target is noted only for a shown frame that really changes place. moveEvent returns
    // early otherwise, and a target left behind could later swallow a move by the user to that
    // point.
    if (isVisible() && frameRect.topLeft() != pos())
        m_programMove = frameRect.topLeft();
    move(frameRect.topLeft());
    resize(frameRect.size() - decoration);
}

void CPrintVbFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!isVisible() || event->pos() == event->oldPos())
        return;
    if (m_programMove && event->pos() == *m_programMove) {
        m_programMove.reset();
        return;
    }
    const QRect frame = frameGeometry();
    // Uses left + width because QRect::right() is one less. Left 100 and width 500 give 350, where
    // QRect::center() would give 349.
    const QPoint centre((frame.left() + frame.left() + frame.width()) / 2,
                        (frame.top() + frame.top() + frame.height()) / 2);
    (void)WriteProfileLong(kFirstPrintDocumentSection, kPrintWindowCenterX, centre.x());
    (void)WriteProfileLong(kFirstPrintDocumentSection, kPrintWindowCenterY, centre.y());
}

CPrintVbFrameWindow* OpenPrintWindow(COstraSessionRoot* root, QWidget* hostWindow) {
    auto document = std::make_unique<CPrintDocument>();
    (void)document->SetSessionRoot(root);
    auto* frame = new CPrintVbFrameWindow(std::move(document), hostWindow);
    if (!frame->CreateViewAndBar()) {
        // Takes the document and the view with it.
        delete frame;
        return nullptr;
    }
    frame->resize(frame->sizeHint().expandedTo(QSize(480, 560)));
    // Placed once shown: only then do its size and its frame's margins hold.
    frame->show();
    frame->View()->PlaceFrame();
    frame->update();
    return frame;
}

} // namespace ostra
