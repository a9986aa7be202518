// CDocuPreviewView: the editor's preview painted into a scroll area.
#include <data-server/printing/documentation/ui/docu_preview_view.h>

#include <data-server/printing/documentation/docu_editor.h>
#include <data-server/printing/documentation/docu_screen.h>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace ostra {

CDocuPreviewView::CDocuPreviewView(CDocuEditor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), m_editor(editor), m_bar(std::make_unique<CDocuScreen>()) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    SyncScrollBar();
}

CDocuPreviewView::~CDocuPreviewView() = default;

void CDocuPreviewView::SetPrinter(DocuPrinter* printer) {
    m_editor.PreparePrinting(printer);
    SyncScrollBar();
    viewport()->update();
}

void CDocuPreviewView::ShowPage(int first) {
    m_editor.SetPreviewPage(first);
    SyncScrollBar();
    viewport()->update();
}

void CDocuPreviewView::SyncScrollBar() {
    m_editor.UpdatePreviewScrollBar(*m_bar);
    const DocuScrollBar& state = m_bar->VerticalBar();
    m_syncing = true;
    QScrollBar& bar = *verticalScrollBar();
    bar.setRange(state.minimum, state.maximum);
    bar.setPageStep(std::max(state.page, 1));
    bar.setValue(state.position);
    setVerticalScrollBarPolicy(state.visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_syncing = false;
}

void CDocuPreviewView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!m_syncing)
        ShowPage(verticalScrollBar()->value());
}

void CDocuPreviewView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing, false);
    m_editor.Paint(painter, viewport()->rect());
}

void CDocuPreviewView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        ShowPage(m_editor.GetPreviewPage() - steps);
    event->accept();
}

void CDocuPreviewView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Down:
        ShowPage(m_editor.GetPreviewPage() + 1);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Up:
        ShowPage(m_editor.GetPreviewPage() - 1);
        break;
    case Qt::Key_Home:
        ShowPage(0);
        break;
    case Qt::Key_End:
        ShowPage(m_editor.GetPageCount() - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace ostra
