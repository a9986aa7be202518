// The rows of tabs above the administration form's pages.
#include <user-interface/hardware-admin/ui/tab_rows.h>

#include <platform/ui/forms/tab_pages.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace kyr710 {
namespace {

// Paints the tabs of a TabPages control in rows and turns clicks and arrow keys into selections on
// it. The widget stores no selection: painting and input ask m_pages each time, and a change of
// page comes back through currentChanged as a repaint. TabRect gives the geometry both for
// painting and for finding the tab under the mouse, so the two agree.
constexpr int kTabRowsRowHeight = 20;

// The application's colours, every role set, so that none comes from a form whose background is
// a tiled picture (a picture brush has no colour for the tabs' shading).
QPalette PlainPalette() {
    const QPalette application = QApplication::palette();
    QPalette plain;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            plain.setColor(g, r, application.color(g, r));
        }
    return plain;
}

} // namespace

// Forces at least one tab per row, because m_perRow is a divisor in Rows, RowOf and TabRect. The
// pages are held by reference and have to outlive their use here.
TabRows::TabRows(platform::TabPages& pages, int tabsPerRow, QWidget* parent)
    : QWidget(parent), m_pages(pages), m_perRow(std::max(tabsPerRow, 1)) {
    setObjectName("TabRows");
    setFocusPolicy(Qt::StrongFocus);
    setPalette(PlainPalette());
    pages.tabBar()->hide();
    // A new current tab can move whole rows, so the entire widget is repainted, not just two tabs.
    connect(&pages, &QTabWidget::currentChanged, this, [this] { update(); });
}

int TabRows::Rows() const {
    // Rounds up: 20 tabs at five per row give (20 + 4) / 5 = 4 rows, 21 give 5, and no tabs give
    // 0.
    return (m_pages.count() + m_perRow - 1) / m_perRow;
}

int TabRows::LineOf(int row) const {
    const int current = m_pages.tab() >= 0 ? RowOf(m_pages.tab()) : Rows() - 1;
    // The rows after the current one move up, in their order; the current one goes last.
    if (row == current)
        return Rows() - 1;
    return row < current ? row : row - 1;
}

QRect TabRows::TabRect(int tab) const {
    if (tab < 0 || tab >= m_pages.count())
        return {};
    const int column = tab % m_perRow;
    // Both edges come from the full width, so neighbours share an edge and rounding leaves no gap:
    // width 102 with five per row gives edges 0, 20, 40, 61, 81, 102.
    const int left = width() * column / m_perRow;
    const int right = width() * (column + 1) / m_perRow;
    return {left, LineOf(RowOf(tab)) * kTabRowsRowHeight, right - left, kTabRowsRowHeight};
}

QSize TabRows::sizeHint() const {
    return {m_perRow * 80, Rows() * kTabRowsRowHeight};
}

int TabRows::TabAt(QPoint point) const {
    for (int tab = 0; tab < m_pages.count(); ++tab)
        if (TabRect(tab).contains(point))
            return tab;
    // Also the answer for the empty cells of a last row that isn't full.
    return -1;
}

void TabRows::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    for (int tab = 0; tab < m_pages.count(); ++tab) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = TabRect(tab);
        option.text = m_pages.tabCaption(tab);
        option.shape = QTabBar::RoundedNorth;
        option.position = QStyleOptionTab::Middle;
        // initFrom copies the widget's focus into the option, so it is cleared for each tab and
        // given back to the current one only.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (!m_pages.isTabEnabled(tab))
            option.state &= ~QStyle::State_Enabled;
        if (tab == m_pages.tab()) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int tab = TabAt(event->position().toPoint());
    if (tab >= 0)
        (void)m_pages.setTab(tab);
}

void TabRows::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left)
        Step(-1);
    else if (event->key() == Qt::Key_Right)
        Step(+1);
    else
        QWidget::keyPressEvent(event);
}

// The next tab in that direction that can be shown.
void TabRows::Step(int direction) {
    const int count = m_pages.count();
    // Passes over tabs that setTab refuses: from tab 2 with 3 disabled, Right lands on 4. There is
    // no wrap-around, and if no tab accepts, the selection stays.
    for (int tab = m_pages.tab() + direction; tab >= 0 && tab < count; tab += direction)
        if (m_pages.setTab(tab))
            return;
}

} // namespace kyr710
