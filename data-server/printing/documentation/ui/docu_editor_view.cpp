// CDocuEditorView: the editor's screen shown in a scroll area.
#include <data-server/printing/documentation/ui/docu_editor_view.h>

#include <data-server/printing/documentation/docu_editor.h>

#include <platform/ui/message_box.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

constexpr int kWheelLines = 3;

// The editor's bar counts its page into its range; a scroll bar of Qt's ends a page earlier.
void ApplyBar(QScrollBar& bar, const DocuScrollBar& state) {
    bar.setRange(state.minimum, std::max(state.minimum, state.maximum - state.page + 1));
    bar.setPageStep(std::max(state.page, 1));
    bar.setValue(state.position);
}

Qt::ScrollBarPolicy Shown(const DocuScrollBar& state) {
    return state.visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

} // namespace

// The screen whose changes become repaints of the viewport.
class CDocuEditorView::ViewScreen final : public CDocuScreen {
public:
    explicit ViewScreen(CDocuEditorView& view) : m_view(view) {}
    void Changed(const QRect& pixels) override { m_view.viewport()->update(pixels); }
    void Scrolled(int dx, int dy, const QRect& area) override {
        m_view.viewport()->scroll(dx, dy, area);
    }
    void ScrollBarsChanged() override { m_view.SyncScrollBars(); }

private:
    CDocuEditorView& m_view;
};

CDocuEditorView::CDocuEditorView(CDocuEditor& editor, QWidget* parent)
    : QAbstractScrollArea(parent), m_editor(editor), m_screen(std::make_unique<ViewScreen>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_editor.Attach(m_screen.get());
    m_editor.SetClientRect(viewport()->rect());
}

CDocuEditorView::~CDocuEditorView() {
    m_editor.Detach();
}

const CDocuScreen& CDocuEditorView::Screen() const {
    return *m_screen;
}

std::int32_t CDocuEditorView::PrintReport(DocuPrinter& printer, const QString& documentName) {
    const std::int32_t result = m_editor.Print(printer, documentName);
    if (const std::string_view text = EditorErrorText(result); !text.empty())
        platform::messageBox(text, {}, platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    return result;
}

void CDocuEditorView::SyncScrollBars() {
    m_syncing = true;
    ApplyBar(*verticalScrollBar(), m_screen->VerticalBar());
    ApplyBar(*horizontalScrollBar(), m_screen->HorizontalBar());
    setVerticalScrollBarPolicy(Shown(m_screen->VerticalBar()));
    setHorizontalScrollBarPolicy(Shown(m_screen->HorizontalBar()));
    m_syncing = false;
}

void CDocuEditorView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (m_syncing)
        return;
    m_editor.ScrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value());
}

void CDocuEditorView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    painter.drawImage(area, m_screen->Pixels(), area);
    // Between a resize and the editor's new pixels the viewport may be larger than the screen.
    const QRegion outside = QRegion(area).subtracted(QRegion(m_screen->ClientRect()));
    for (const QRect& rect : outside)
        painter.fillRect(rect, Qt::white);
    if (m_screen->IsCaretShown()) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(m_screen->CaretRect(), Qt::black);
    }
}

void CDocuEditorView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_editor.SetClientRect(viewport()->rect());
    m_editor.PaintText();
    viewport()->update();
}

void CDocuEditorView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    m_screen->SetFocus(true);
    m_editor.UpdateCaret();
    viewport()->update(m_screen->CaretRect());
}

void CDocuEditorView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    const QRect caret = m_screen->CaretRect();
    m_screen->HideCaret();
    m_screen->SetFocus(false);
    viewport()->update(caret);
}

void CDocuEditorView::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0)
        return;
    m_editor.ScrollTo(m_editor.GetFirstVisibleLine() - steps * kWheelLines,
                      m_editor.GetFirstVisibleColumn());
    event->accept();
}

void CDocuEditorView::keyPressEvent(QKeyEvent* event) {
    const std::int32_t line = m_editor.GetFirstVisibleLine();
    const std::int32_t column = m_editor.GetFirstVisibleColumn();
    const std::int32_t page = std::max(m_editor.GetVisibleRows() - 1, 1);
    switch (event->key()) {
    case Qt::Key_PageDown:
        m_editor.ScrollTo(line + page, column);
        break;
    case Qt::Key_PageUp:
        m_editor.ScrollTo(line - page, column);
        break;
    case Qt::Key_Down:
        m_editor.ScrollTo(line + 1, column);
        break;
    case Qt::Key_Up:
        m_editor.ScrollTo(line - 1, column);
        break;
    case Qt::Key_Right:
        m_editor.ScrollTo(line, column + 1);
        break;
    case Qt::Key_Left:
        m_editor.ScrollTo(line, column - 1);
        break;
    case Qt::Key_Home:
        m_editor.ScrollTo(0, 0);
        break;
    case Qt::Key_End:
        m_editor.ScrollTo(m_editor.GetLineCount() - 1, column);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace ostra
