// Drawing a list line's tab-separated parts at the tab stops.
#include <automation/macro-host/dialogs/ui/tabbed_list.h>

#include <platform/ui/dialog_template.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kyr7vba {

namespace {

// Paints a line in two passes: the style draws the item without its text, then each part is drawn
// at the start that TabbedPartStarts() works out.
class TabStopDelegate : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and so deletes it; setItemDelegate() does not take
    // ownership.
    explicit TabStopDelegate(CTabbedList& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem face = option;
        initStyleOption(&face, index);
        const QStringList parts = face.text.split('\t');
        // Emptied so that the style draws just the background, selection and focus; otherwise the
        // whole line would appear beneath the parts.
        face.text.clear();
        const QStyle* style = face.widget != nullptr ? face.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &face, painter, face.widget);
        // The view uses the same painter for its other items, so font and pen must be put back
        // afterwards.
        painter->save();
        painter->setFont(face.font);
        painter->setPen(face.palette.color(
            (face.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(face.font);
        std::vector<int> widths;
        for (const QString& part : parts)
            widths.push_back(metrics.horizontalAdvance(part));
        const std::vector<int> starts = TabbedPartStarts(
            widths, m_list.TabStops(), metrics.horizontalAdvance(QLatin1Char(' ')));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const int left = starts[std::size_t(i)];
            // The 2 pixels match those counted in TabbedPartStarts(). A part that starts beyond
            // the right edge gets width 0, not a negative one.
            const QRect cell(option.rect.left() + left + 2, option.rect.top(),
                             std::max(option.rect.width() - left - 2, 0), option.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              parts[i]);
        }
        painter->restore();
    }

private:
    const CTabbedList& m_list;
};

} // namespace

// Widths 30, 50 and 10 with stops 40 and 80 and a gap of 4: the first part ends at 32, so the
// second starts at 40; that ends at 92, past the last stop, so the third starts at 96.
std::vector<int> TabbedPartStarts(const std::vector<int>& partWidths, const std::vector<int>& stops,
                                  int gap) {
    std::vector<int> starts;
    int next = 0;
    for (const int width : partWidths) {
        starts.push_back(next);
        // The cell leaves two pixels before its text.
        const int end = next + 2 + std::max(width, 0);
        // The stops must be in ascending order for this search. It looks for a stop strictly
        // greater than the end, so a part ending exactly at 40 moves the next one on to 80.
        const auto stop = std::upper_bound(stops.begin(), stops.end(), end);
        next = stop != stops.end() ? *stop : end + gap;
    }
    return starts;
}

CTabbedList::CTabbedList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabStopDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Replaces the earlier stops and keeps the new ones in pixels, the unit paint() measures in. The
// items themselves do not change, so the repaint has to be asked for.
void CTabbedList::SetTabStops(std::vector<int> dialogUnits) {
    m_stops.clear();
    for (const int stop : dialogUnits)
        m_stops.push_back(platform::dialogUnitsToPixels(stop, 0, 0, 0).x());
    viewport()->update();
}

} // namespace kyr7vba
