// The print window's frame: its sheet, its bar, its commands and the keeping of its centre.
#include <data-server/printing/page/ui/print_frame_window.h>

#include <data-server/core/error_code.h>
#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/page/ui/print_bar.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/print_target.h>

#include <QGridLayout>
#include <QMoveEvent>
#include <QPainter>

namespace ostra {

namespace {

constexpr ErrorCodeWord kPrintBarNotMade =
    ErrorCode::kBoxOk | ErrorCode::kInternal | StringId::kCannotCreateToolbarWindow;
constexpr unsigned kPrintBarId = 0xE81B; // the frame's only dialog bar

// The empty sheet of the default printer, to scale, until the page view takes its place.
class CPrintSheetArea final : public QWidget {
public:
    explicit CPrintSheetArea(QWidget* parent) : QWidget(parent) {
        const auto target = platform::defaultPrintTarget();
        const auto geometry = target ? target->geometry() : std::nullopt;
        if (geometry && !geometry->fullPage.isEmpty())
            m_page = geometry->fullPage.size();
        setMinimumSize(210, 297);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const QSize room = size() - QSize(20, 20);
        const QSize sheet = m_page.scaled(room, Qt::KeepAspectRatio);
        const QRect sheetRect(
            QPoint((width() - sheet.width()) / 2, (height() - sheet.height()) / 2), sheet);
        painter.fillRect(sheetRect.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(sheetRect, Qt::white);
    }

private:
    QSize m_page{2480, 3508}; // A4 at 300 dpi
};

} // namespace

CPrintVbFrameWindow::CPrintVbFrameWindow(std::unique_ptr<CPrintDocument> document,
                                         QWidget* hostWindow)
    : QMainWindow(hostWindow, Qt::Window), m_document(std::move(document)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(m_document->GetTitle()));
}

CPrintVbFrameWindow::~CPrintVbFrameWindow() = default;

bool CPrintVbFrameWindow::CreateViewAndBar() {
    auto* client = new QWidget(this);
    auto* grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setCentralWidget(client);
    m_sheet = new CPrintSheetArea(client);
    auto bar = std::make_unique<CPrintBar>();
    if (!bar->CreateStrips(this, platform::WS_VISIBLE, kPrintBarId)) {
        ReportError(kPrintBarNotMade);
        return false;
    }
    m_bar = bar.release(); // a child of the frame from now on
    const QSize natural = m_bar->CalcLayoutSize(0, 0);
    m_bar->setFixedWidth(natural.width());
    m_bar->setMinimumHeight(natural.height());
    grid->addWidget(m_sheet, 0, 0);
    grid->addWidget(m_bar, 0, 1);
    return true;
}

int CPrintVbFrameWindow::onCommand(unsigned id, int, QWidget*) {
    if (commandSeen)
        commandSeen(id);
    return 0;
}

void CPrintVbFrameWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (!isVisible() || event->pos() == event->oldPos())
        return;
    const QRect frame = frameGeometry();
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
        delete frame;
        return nullptr;
    }
    frame->resize(frame->sizeHint().expandedTo(QSize(480, 560)));
    frame->show();
    frame->update();
    return frame;
}

} // namespace ostra
