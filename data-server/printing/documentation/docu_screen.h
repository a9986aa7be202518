// CDocuScreen: the client area the documentation editor draws its report into, without a
// window: the area's pixels, the focus, the caret the view shows, and the two scroll bars. The
// report view sits on one and shows it; tests read it directly.
//
// The editor draws into Pixels() at any time (after a replacement, a selection change, a
// scroll); each drawing ends with Changed, which a view turns into a repaint of that rectangle.
// The caret is not in the pixels: the view draws it over them while it is shown.
#pragma once

#include <QImage>
#include <QRect>

namespace ostra {

struct DocuScrollBar {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;
    bool visible = false;
    friend bool operator==(const DocuScrollBar&, const DocuScrollBar&) = default;
};

class CDocuScreen {
public:
    CDocuScreen();
    CDocuScreen(const CDocuScreen&) = delete;
    CDocuScreen& operator=(const CDocuScreen&) = delete;
    virtual ~CDocuScreen();

    // New white pixels of the client area's size.
    void Resize(QSize size);
    QImage& Pixels() { return m_pixels; }
    const QImage& Pixels() const { return m_pixels; }
    QRect ClientRect() const { return {QPoint(), m_pixels.size()}; }

    bool HasFocus() const { return m_focus; }
    void SetFocus(bool focus) { m_focus = focus; }

    // The caret: a solid rectangle of the created size at its position, drawn while shown.
    void CreateCaret(QSize size);
    void DestroyCaret();
    void SetCaretPos(QPoint position) { m_caret.moveTopLeft(position); }
    void ShowCaret() { m_caretShown = !m_caret.isEmpty(); }
    void HideCaret() { m_caretShown = false; }
    QRect CaretRect() const { return m_caret; }
    bool IsCaretShown() const { return m_caretShown; }
    int CaretCreations() const { return m_caretCreations; }

    const DocuScrollBar& VerticalBar() const { return m_vertical; }
    const DocuScrollBar& HorizontalBar() const { return m_horizontal; }
    void SetVerticalBar(const DocuScrollBar& bar);
    void SetHorizontalBar(const DocuScrollBar& bar);
    int ScrollBarSets() const { return m_barSets; }

    // Moves the pixels of the area by (dx, dy); what moves out is lost, what is uncovered keeps
    // its old pixels until drawn.
    void ScrollPixels(int dx, int dy, const QRect& area);
    int PixelScrolls() const { return m_pixelScrolls; }

    // A rectangle of pixels changed.
    virtual void Changed(const QRect& /*pixels*/) {}
    // The pixels of the area moved by (dx, dy).
    virtual void Scrolled(int /*dx*/, int /*dy*/, const QRect& /*area*/) {}
    virtual void ScrollBarsChanged() {}

private:
    QImage m_pixels;
    bool m_focus = false;
    QRect m_caret;
    bool m_caretShown = false;
    int m_caretCreations = 0;
    DocuScrollBar m_vertical;
    DocuScrollBar m_horizontal;
    int m_barSets = 0;
    int m_pixelScrolls = 0;
};

} // namespace ostra
