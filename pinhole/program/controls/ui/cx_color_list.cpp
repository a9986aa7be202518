// The coloured list's drawing, scrolling and selection.
#include <pinhole/program/controls/ui/cx_color_list.h>

#include <pinhole/program/controls/ui/control_colours.h>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace irisett {

// Shows the coloured list model in a scroll area whose bars mirror the model's top line and
// horizontal position. Changes go into the model, then Synchronise copies its state to the bars
// and asks for a repaint; when the user moves a bar, scrollContentsBy carries the value back into
// the model. The flag m_synchronising keeps these two directions from feeding each other. Text
// widths are measured here, since the model takes them as numbers, and AddUtf8Line keeps
// measurements for reuse until the font changes.
CXColorList::CXColorList(std::int32_t scrollMode, CXColorListModel::Selection selection,
                         QWidget* parent)
    : QAbstractScrollArea(parent), m_model(scrollMode, selection) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

// One average character is added as room after the text; AddUtf8Line adds the same amount, so both
// ways of adding give a text comparable widths.
std::int32_t CXColorList::LineWidth(const QString& text) const {
    const QFontMetrics metrics(font());
    return metrics.horizontalAdvance(text) + metrics.averageCharWidth();
}

// Never below 1, so that paging moves on and the scroll range stays sensible in a very low
// viewport.
int CXColorList::VisibleLines() const {
    return std::max(1, viewport()->height() / kColorListLineHeight);
}

std::int32_t CXColorList::AddLine(const QString& text, ColorRef colour) {
    const std::int32_t index = m_model.AddLine(text.toStdString(), colour, LineWidth(text));
    Synchronise();
    return index;
}

// Gets the width in the cheapest way available: from the font's table of advances, else from the
// widths remembered per text, else by measuring and remembering.
std::int32_t CXColorList::AddUtf8Line(std::string utf8, ColorRef colour) {
    // A bound on what is kept: a list of more distinct texts measures them anew.
    constexpr std::size_t kKeptWidths = 16384;
    // Built at the first use and again after a font change. The average character width belongs to
    // the same font, so the two are set together.
    if (!m_advances) {
        m_advances = TextAdvances::Of(font());
        m_averageCharWidth = QFontMetrics(font()).averageCharWidth();
    }
    if (const std::optional<std::int32_t> width = m_advances->Width(utf8)) {
        const std::int32_t index =
            m_model.AddLine(std::move(utf8), colour, *width + m_averageCharWidth);
        Synchronise();
        return index;
    }
    auto known = m_widths.find(utf8);
    if (known == m_widths.end()) {
        // The whole store is emptied once it is full, and this has to happen before the insertion,
        // as clearing afterwards would invalidate the iterator used below.
        if (m_widths.size() >= kKeptWidths)
            m_widths.clear();
        const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        // The key is a copy because the text itself is moved into the model a few lines further
        // on.
        known = m_widths.emplace(std::string(utf8), LineWidth(text)).first;
    }
    const std::int32_t index = m_model.AddLine(std::move(utf8), colour, known->second);
    Synchronise();
    return index;
}

std::int32_t CXColorList::InsertLine(std::int32_t index, const QString& text, ColorRef colour) {
    const std::int32_t at = m_model.InsertLine(index, text.toStdString(), colour, LineWidth(text));
    Synchronise();
    return at;
}

bool CXColorList::DeleteLine(std::int32_t index) {
    // The model needs the visible width to decide where the horizontal position goes when the
    // widest line disappears.
    const bool deleted = m_model.DeleteLine(index, viewport()->width());
    Synchronise();
    return deleted;
}

// Updates are held back while the line is exchanged, and the caller's redraw setting is put back
// afterwards, so a call inside a longer batch does not end that batch. The result is -1 if no line
// starts with the text.
std::int32_t CXColorList::ReplaceLine(const QString& text) {
    const bool before = m_redraw;
    SetRedraw(false);
    const std::int32_t index = m_model.ReplaceLine(text.toStdString(), LineWidth(text));
    SetRedraw(before);
    Synchronise();
    return index;
}

void CXColorList::Clear() {
    m_model.Clear();
    Synchronise();
}

void CXColorList::SetRedraw(bool on) {
    m_redraw = on;
    if (on)
        Synchronise();
}

void CXColorList::SetTopIndex(std::int32_t index) {
    m_model.SetTopIndex(index);
    Synchronise();
}

void CXColorList::Select(std::int32_t index) {
    const std::int32_t before = m_model.Selected();
    m_model.Select(index);
    // The model may ignore the request, as it does when the list allows no selection, so the state
    // before and after is compared and the callback runs for a real change alone.
    if (m_model.Selected() != before && onSelectionChanged)
        onSelectionChanged(m_model.Selected());
    Synchronise();
}

void CXColorList::Synchronise() {
    if (!m_redraw)
        return;
    // Setting a range or a value can call scrollContentsBy at once, which would write a
    // half-updated bar back into the model. With 50 lines, 10 visible and the model's top line at
    // 49, the bar stops at 40; the flag keeps that 40 from replacing the 49.
    m_synchronising = true;
    verticalScrollBar()->setRange(0, std::max(0, m_model.Count() - VisibleLines()));
    verticalScrollBar()->setPageStep(VisibleLines());
    // An empty list has the top index -1, which the bar shows as 0.
    verticalScrollBar()->setValue(std::max(0, m_model.TopIndex()));
    horizontalScrollBar()->setRange(0, std::max(0, m_model.Extent() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setValue(m_model.HorizontalPosition());
    m_synchronising = false;
    viewport()->update();
}

void CXColorList::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (m_synchronising)
        return;
    // Both bars are read whichever of them moved, so the model takes over the complete position.
    m_model.SetTopIndex(verticalScrollBar()->value());
    m_model.SetHorizontalPosition(horizontalScrollBar()->value(), viewport()->width());
    viewport()->update();
}

void CXColorList::changeEvent(QEvent* event) {
    // Remembered widths and advances belong to the old font; if kept, new lines would get a wrong
    // extent.
    if (event->type() == QEvent::FontChange) {
        m_widths.clear();
        m_advances.reset();
    }
    QAbstractScrollArea::changeEvent(event);
}

void CXColorList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Synchronise();
}

void CXColorList::paintEvent(QPaintEvent* /*event*/) {
    if (!m_redraw)
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    const QColor window = palette().color(QPalette::Base);
    const QColor highlight = palette().color(QPalette::Highlight);
    // As far as the top line goes without leaving room below the last.
    const int first = verticalScrollBar()->value();
    const int ascent = painter.fontMetrics().ascent();
    // Shifted left by the horizontal position, a line this wide still reaches the viewport's right
    // edge: at the furthest position, extent less viewport width, it ends exactly there.
    const int width = std::max(viewport()->width(), m_model.Extent());
    for (int i = first, y = 0; i < m_model.Count() && y < viewport()->height();
         ++i, y += kColorListLineHeight) {
        const CXColorListModel::Line& line = m_model.At(i);
        const QRect item(-m_model.HorizontalPosition(), y, width, kColorListLineHeight);
        const QRect inner = item.adjusted(1, 1, -1, -1);
        // The selected line changes its background alone; its text keeps the line's own colour.
        painter.fillRect(inner, i == m_model.Selected() ? highlight : window);
        painter.setPen(ToQColor(line.colour));
        painter.drawText(inner.left(), inner.top() + ascent, QString::fromStdString(line.text));
    }
}

void CXColorList::keyPressEvent(QKeyEvent* event) {
    const bool selecting = m_model.SelectionMode() == CXColorListModel::Selection::Single;
    // Movement starts from the selected line if there is one, else from the top line, with the -1
    // of an empty list raised to 0.
    const std::int32_t at =
        selecting && m_model.Selected() >= 0 ? m_model.Selected() : std::max(0, m_model.TopIndex());
    std::int32_t next = at;
    switch (event->key()) {
    case Qt::Key_Up:
        next = at - 1;
        break;
    case Qt::Key_Down:
        next = at + 1;
        break;
    case Qt::Key_PageUp:
        next = at - VisibleLines();
        break;
    case Qt::Key_PageDown:
        next = at + VisibleLines();
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_model.Count() - 1;
        break;
    case Qt::Key_Left:
        // Moves the bar and not the model; the new value reaches the model through
        // scrollContentsBy.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // The inner maximum keeps the upper bound at 0 for an empty list, because std::clamp needs
    // bounds in order.
    next = std::clamp(next, 0, std::max(0, m_model.Count() - 1));
    if (selecting) {
        Select(next);
        // The selected line stays in view.
        if (next < m_model.TopIndex())
            SetTopIndex(next);
        else if (next >= m_model.TopIndex() + VisibleLines())
            SetTopIndex(next - VisibleLines() + 1);
    } else {
        // Without selection the keys scroll, so the target line becomes the top line.
        SetTopIndex(next);
    }
    event->accept();
}

void CXColorList::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 40; // three lines a notch
    SetTopIndex(std::max(0, m_model.TopIndex()) - steps);
    event->accept();
}

void CXColorList::mousePressEvent(QMouseEvent* event) {
    setFocus();
    if (m_model.SelectionMode() == CXColorListModel::Selection::Single) {
        // Counts from the bar's value, as paintEvent does, because the model's top index can lie
        // beyond where the bar stops. A click below the last line keeps the selection.
        const int line = verticalScrollBar()->value() + event->pos().y() / kColorListLineHeight;
        if (line < m_model.Count())
            Select(line);
    }
    event->accept();
}

} // namespace irisett
