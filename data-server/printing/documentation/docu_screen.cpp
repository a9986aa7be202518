// CDocuScreen: client pixels, caret and scroll bars kept for a view.
#include <data-server/printing/documentation/docu_screen.h>

#include <QPainter>

#include <cstring>

namespace ostra {

CDocuScreen::CDocuScreen() {
    Resize(QSize(1, 1));
}

CDocuScreen::~CDocuScreen() = default;

void CDocuScreen::Resize(QSize size) {
    m_pixels = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_pixels.fill(Qt::white);
}

void CDocuScreen::CreateCaret(QSize size) {
    m_caret = QRect(m_caret.topLeft(), size);
    m_caretShown = false;
    ++m_caretCreations;
}

void CDocuScreen::DestroyCaret() {
    m_caret = QRect(m_caret.topLeft(), QSize());
    m_caretShown = false;
}

void CDocuScreen::SetVerticalBar(const DocuScrollBar& bar) {
    m_vertical = bar;
    ++m_barSets;
    ScrollBarsChanged();
}

void CDocuScreen::SetHorizontalBar(const DocuScrollBar& bar) {
    m_horizontal = bar;
    ++m_barSets;
    ScrollBarsChanged();
}

void CDocuScreen::ScrollPixels(int dx, int dy, const QRect& area) {
    const QRect clipped = area.intersected(ClientRect());
    if (clipped.isEmpty())
        return;
    const QRect source = clipped.translated(-dx, -dy).intersected(clipped);
    if (!source.isEmpty()) {
        (void)m_pixels.bits(); // pixels shared with a copy are detached before rows are read
        // Rows are copied in the order that never reads a row already overwritten.
        const int bytes = source.width() * 4;
        const int rows = source.height();
        for (int k = 0; k < rows; ++k) {
            const int row = dy > 0 ? source.bottom() - k : source.top() + k;
            std::memmove(m_pixels.scanLine(row + dy) + (source.left() + dx) * 4,
                         m_pixels.constScanLine(row) + source.left() * 4,
                         static_cast<std::size_t>(bytes));
        }
    }
    ++m_pixelScrolls;
    Scrolled(dx, dy, clipped);
}

} // namespace ostra
