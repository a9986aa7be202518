// Drawing a list line's tab-separated parts at the tab stops.
#include <automation/macro-host/dialogs/ui/tabbed_list.h>

#include <platform/ui/dialog_template.h>

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace kyr7vba {

namespace {

class TabStopDelegate : public QStyledItemDelegate {
public:
    explicit TabStopDelegate(CTabbedList& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem face = option;
        initStyleOption(&face, index);
        const QStringList parts = face.text.split('\t');
        face.text.clear();
        const QStyle* style = face.widget != nullptr ? face.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &face, painter, face.widget);
        painter->save();
        painter->setFont(face.font);
        painter->setPen(face.palette.color(
            (face.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        const std::vector<int>& stops = m_list.TabStops();
        int left = 0;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Past the last stop a part follows the one before it.
            const bool hasStop = std::size_t(i) < stops.size();
            const int right = hasStop ? stops[std::size_t(i)] : option.rect.width();
            const QRect cell(option.rect.left() + left + 2, option.rect.top(),
                             std::max(right - left - 2, 0), option.rect.height());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              parts[i]);
            left = right;
        }
        painter->restore();
    }

private:
    const CTabbedList& m_list;
};

} // namespace

CTabbedList::CTabbedList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TabStopDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CTabbedList::SetTabStops(std::vector<int> dialogUnits) {
    m_stops.clear();
    for (const int stop : dialogUnits)
        m_stops.push_back(platform::dialogUnitsToPixels(stop, 0, 0, 0).x());
    viewport()->update();
}

} // namespace kyr7vba
