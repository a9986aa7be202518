// The check list's drawing, checks, selection and scrolling.
#include <pinhole/program/controls/ui/cx_check_list.h>

#include <pinhole/program/controls/ui/control_colours.h>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>

namespace irisett {

namespace {

// Shows the check list model in a scroll area and turns keys, clicks and the wheel into checks,
// selection and scrolling. Items and checks live in the model, while the selected line and the
// redraw switch live in the widget. Changes to the items go to the model first and then through
// Synchronise, which refits the scroll bars and asks for a repaint. Painting and hit testing both
// derive a line's place from the scroll bars' values, so what is drawn and what is clicked agree.
constexpr int kCheckBoxSize = 13;
// The dialog base unit of the platform's dialogs (platform/ui/dialog_template.h).
constexpr int kDialogBaseUnit = 6;

ColorRef ColorRefOfQColor(const QColor& c) {
    return ColorRefOf(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                      static_cast<std::uint8_t>(c.blue()));
}

} // namespace

CXCheckList::CXCheckList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent draws just the lines there are; the automatic fill clears the space beneath them.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
}

// The two extra pixels are the one-pixel border that paintEvent leaves above and below a line's
// coloured area.
int CXCheckList::ItemHeight() const {
    return QFontMetrics(font()).height() + 2;
}

// A column starts at its tab stop even if the one before it runs further; past the last stop it
// starts one average character after the previous column. With a single stop at 60, "a\tb" ends at
// 60 plus the width of "b". paintEvent places columns by the same rule, so the two must change
// together.
int CXCheckList::TextWidth(const QString& text) const {
    // Where the last column ends, with the columns at the tab stops as they are drawn.
    const QFontMetrics metrics(font());
    const auto& stops = m_model.TabStops();
    const QStringList columns = text.split('\t');
    int x = 0;
    for (int c = 0; c < columns.size(); ++c) {
        if (c > 0)
            x = c - 1 < static_cast<int>(stops.size()) ? stops[static_cast<std::size_t>(c - 1)]
                                                       : x + metrics.averageCharWidth();
        x += metrics.horizontalAdvance(columns[c]);
    }
    return x;
}

std::int32_t CXCheckList::AddItem(const QString& text, ColorRef background) {
    const std::int32_t index = m_model.AddItem(text.toStdString(), background, TextWidth(text));
    Synchronise();
    return index;
}

bool CXCheckList::ReplaceItem(const QString& text, ColorRef background, std::int32_t index) {
    const bool replaced =
        m_model.ReplaceItem(text.toStdString(), background, index, TextWidth(text));
    Synchronise();
    return replaced;
}

// The selection is reset directly and not through Select, so onSelectionChanged does not run.
void CXCheckList::Clear() {
    m_model.Clear();
    m_selected = -1;
    Synchronise();
}

// Switch it off around a long series of changes: Synchronise and paintEvent then return at once,
// and switching it on again catches up in one go.
void CXCheckList::SetRedraw(bool on) {
    m_redraw = on;
    if (on)
        Synchronise();
}

// AddItem and ReplaceItem measure their text with the stops in force at that moment, so set the
// stops before filling the list.
bool CXCheckList::SetTabStops(std::span<const std::int32_t> dialogUnits) {
    const bool set =
        m_model.SetTabStops(dialogUnits, QFontMetrics(font()).averageCharWidth(), kDialogBaseUnit);
    Synchronise();
    return set;
}

// Does not call onCheckChanged; that callback is kept for the user's clicks and the space bar.
void CXCheckList::SetCheck(std::int32_t index, bool checked) {
    m_model.SetChecked(index, checked);
    viewport()->update();
}

bool CXCheckList::GetCheck(std::int32_t index) const {
    return index >= 0 && index < m_model.Count() && m_model.At(index).checked;
}

// An index outside the list clears the selection to -1. The new value is stored before the
// callback runs, so a handler that asks Selected gets the new line, and one that selects the same
// line again ends at the comparison.
void CXCheckList::Select(std::int32_t index) {
    const std::int32_t next = index >= 0 && index < m_model.Count() ? index : -1;
    if (next == m_selected)
        return;
    m_selected = next;
    if (onSelectionChanged)
        onSelectionChanged(m_selected);
    viewport()->update();
}

void CXCheckList::Synchronise() {
    if (!m_redraw)
        return;
    // At least one line counts as visible, even in a viewport lower than a line. With 200 pixels,
    // lines of 18 and 50 items, 11 are visible and the bar runs from 0 to 39.
    const int visible = std::max(1, viewport()->height() / ItemHeight());
    verticalScrollBar()->setRange(0, std::max(0, m_model.Count() - visible));
    verticalScrollBar()->setPageStep(visible);
    // The extent covers the text alone; the check box and its gap, 17 pixels, come on top because
    // TextRect starts the text there.
    horizontalScrollBar()->setRange(
        0, std::max(0, m_model.WidestExtent() + kCheckBoxSize + 4 - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    viewport()->update();
}

// Replaces the base class's handling: lines are placed from the bars' values at paint time, so a
// full repaint is enough and no pixels are moved.
void CXCheckList::scrollContentsBy(int, int) {
    viewport()->update();
}

void CXCheckList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Synchronise();
}

// Lines above the first visible one get a negative y. The box is centred in the line: with a
// height of 18 it starts (18 - 13) / 2 = 2 pixels down.
QRect CXCheckList::CheckBoxRect(std::int32_t index) const {
    const int y = (index - verticalScrollBar()->value()) * ItemHeight();
    return QRect(2 - horizontalScrollBar()->value(), y + (ItemHeight() - kCheckBoxSize) / 2,
                 kCheckBoxSize, kCheckBoxSize);
}

QRect CXCheckList::TextRect(std::int32_t index) const {
    const int y = (index - verticalScrollBar()->value()) * ItemHeight();
    const int left = kCheckBoxSize + 4 - horizontalScrollBar()->value();
    // Subtracting left fixes the right end at the larger of viewport and widest item, so the
    // background reaches the viewport's edge however far the list is scrolled.
    return QRect(left, y, std::max(viewport()->width(), m_model.WidestExtent()) - left,
                 ItemHeight());
}

void CXCheckList::paintEvent(QPaintEvent* /*event*/) {
    if (!m_redraw)
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    const ItemColours highlight{ColorRefOfQColor(palette().color(QPalette::HighlightedText)),
                                ColorRefOfQColor(palette().color(QPalette::Highlight))};
    const QFontMetrics metrics = painter.fontMetrics();
    // Starts at the first visible line and stops at the first one wholly below the viewport, so a
    // partly visible last line is still drawn.
    for (std::int32_t i = verticalScrollBar()->value(); i < m_model.Count(); ++i) {
        const QRect text = TextRect(i);
        if (text.top() >= viewport()->height())
            break;
        const CXCheckListModel::Item& item = m_model.At(i);
        QStyleOptionButton box;
        box.rect = CheckBoxRect(i);
        box.state = (item.checked ? QStyle::State_On : QStyle::State_Off) |
                    (isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
        const ItemColours colours = CXCheckListModel::Colours(item.background, i == m_selected,
                                                              isEnabled(), item.enabled, highlight);
        const QRect inner = text.adjusted(1, 1, -1, -1);
        painter.fillRect(inner, ToQColor(colours.background));
        painter.setPen(ToQColor(colours.text));
        const int top = inner.top() + CXCheckListModel::TextOffset(ItemHeight(), metrics.height()) +
                        metrics.ascent();
        const QStringList columns = QString::fromStdString(item.text).split('\t');
        const auto& stops = m_model.TabStops();
        int x = inner.left();
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0)
                x = c - 1 < static_cast<int>(stops.size())
                        ? inner.left() + stops[static_cast<std::size_t>(c - 1)]
                        : x + metrics.averageCharWidth();
            painter.drawText(x, top, columns[c]);
            x += metrics.horizontalAdvance(columns[c]);
        }
    }
}

void CXCheckList::keyPressEvent(QKeyEvent* event) {
    const int visible = std::max(1, viewport()->height() / ItemHeight());
    std::int32_t next = m_selected;
    switch (event->key()) {
    case Qt::Key_Space:
        if (m_selected >= 0) {
            m_model.ToggleChecked(m_selected);
            if (onCheckChanged)
                onCheckChanged(m_selected, GetCheck(m_selected));
            viewport()->update();
        }
        event->accept();
        return;
    case Qt::Key_Up:
        next = m_selected - 1;
        break;
    case Qt::Key_Down:
        next = m_selected + 1;
        break;
    case Qt::Key_PageUp:
        next = m_selected - visible;
        break;
    case Qt::Key_PageDown:
        next = m_selected + visible;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_model.Count() - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Must come before the clamp: with no items its upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (m_model.Count() == 0)
        return;
    next = std::clamp(next, 0, m_model.Count() - 1);
    Select(next);
    if (next < verticalScrollBar()->value())
        verticalScrollBar()->setValue(next);
    else if (next >= verticalScrollBar()->value() + visible)
        verticalScrollBar()->setValue(next - visible + 1);
    event->accept();
}

void CXCheckList::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch is 120 units, which makes three lines; the scroll bar keeps the result
    // within its range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - event->angleDelta().y() / 40);
    event->accept();
}

void CXCheckList::mousePressEvent(QMouseEvent* event) {
    setFocus();
    const std::int32_t line = verticalScrollBar()->value() + event->pos().y() / ItemHeight();
    if (line >= m_model.Count())
        return;
    if (CheckBoxRect(line).contains(event->pos())) {
        m_model.ToggleChecked(line);
        if (onCheckChanged)
            onCheckChanged(line, GetCheck(line));
        viewport()->update();
    }
    // Reached after a click in the check box too, so toggling also selects the line, and
    // onCheckChanged runs before onSelectionChanged.
    Select(line);
    event->accept();
}

} // namespace irisett
