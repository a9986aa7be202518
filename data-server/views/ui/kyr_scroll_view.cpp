// The scroll bars, keys and wheel of an image view.
#include <data-server/views/ui/kyr_scroll_view.h>

#include <data-server/views/ui/view_scroll_bar.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>

namespace ostra {

namespace {
constexpr int kWheelNotch = 120;
constexpr int kLineStepsPerNotch = 3;
} // namespace

CKyrScrollView::CKyrScrollView(QWidget* parent)
    : QWidget(parent), m_horizontal(new CViewScrollBar(Qt::Horizontal, this)),
      m_vertical(new CViewScrollBar(Qt::Vertical, this)) {
    m_horizontal->hide();
    m_vertical->hide();
    m_horizontal->setFocusPolicy(Qt::NoFocus);
    m_vertical->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_horizontal, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { OnBarAction(ScrollBar::Horizontal, action); });
    QObject::connect(m_vertical, &QAbstractSlider::actionTriggered, this,
                     [this](int action) { OnBarAction(ScrollBar::Vertical, action); });
    m_scroll.SetHost(this);
}

CKyrScrollView::~CKyrScrollView() {
    m_scroll.SetHost(nullptr);
}

bool CKyrScrollView::RecalcLayout(bool, const QRect*) {
    return false;
}

bool CKyrScrollView::IsUiThread() const {
    return QApplication::instance() != nullptr &&
           QThread::currentThread() == QApplication::instance()->thread();
}

ScrollSize CKyrScrollView::FullClientSize() const {
    return {width(), height()};
}

ScrollSize CKyrScrollView::ClientSize() const {
    const QRect client = ClientRect();
    return {client.width(), client.height()};
}

ScrollSize CKyrScrollView::BarExtents() const {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {extent, extent};
}

void CKyrScrollView::GetScrollBarSizes(int& verticalWidth, int& horizontalHeight) const {
    const ScrollSize extents = BarExtents();
    verticalWidth = extents.width;
    horizontalHeight = extents.height;
}

bool CKyrScrollView::GetFullClientRect(QRect& rect) const {
    rect = QWidget::rect();
    const ScrollSize extents = BarExtents();
    return extents.width < rect.width() && extents.height < rect.height();
}

QRect CKyrScrollView::ClientRect() const {
    QRect client = rect();
    const ScrollSize extents = BarExtents();
    if (m_scroll.IsShown(ScrollBar::Vertical))
        client.setWidth(std::max(0, client.width() - extents.width));
    if (m_scroll.IsShown(ScrollBar::Horizontal))
        client.setHeight(std::max(0, client.height() - extents.height));
    return client;
}

QScrollBar* CKyrScrollView::BarOf(ScrollBar bar) const {
    return bar == ScrollBar::Horizontal ? m_horizontal : m_vertical;
}

void CKyrScrollView::ApplyBar(ScrollBar bar, bool shown, const ScrollBarInfo& info) {
    QScrollBar* widget = BarOf(bar);
    {
        const QSignalBlocker quiet(widget);
        widget->setRange(info.minimum, std::max(info.minimum, info.maximum - info.page));
        widget->setPageStep(std::max(1, info.page));
        widget->setValue(info.position);
    }
    widget->setVisible(shown);
    PlaceBars();
}

void CKyrScrollView::PlaceBars() {
    const ScrollSize extents = BarExtents();
    const bool both =
        m_scroll.IsShown(ScrollBar::Horizontal) && m_scroll.IsShown(ScrollBar::Vertical);
    const int corner = both ? extents.width : 0;
    m_horizontal->setGeometry(0, height() - extents.height, std::max(0, width() - corner),
                              extents.height);
    m_vertical->setGeometry(width() - extents.width, 0, extents.width,
                            std::max(0, height() - (both ? extents.height : 0)));
}

void CKyrScrollView::OnScrollMessage(ScrollBar bar, std::int32_t code, std::int32_t thumb) {
    LockDocument();
    m_scroll.OnScroll(bar, code, thumb);
    RecalcLayout(false, nullptr);
    UnlockDocument();
}

void CKyrScrollView::OnBarAction(ScrollBar bar, int action) {
    QScrollBar* widget = BarOf(bar);
    std::int32_t code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = ScrollCode::kLineUp;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = ScrollCode::kLineDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = ScrollCode::kPageUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = ScrollCode::kPageDown;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = ScrollCode::kTop;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = ScrollCode::kBottom;
        break;
    case QAbstractSlider::SliderMove:
        code = ScrollCode::kThumbTrack;
        break;
    default:
        return;
    }
    OnScrollMessage(bar, code, widget->sliderPosition());
    // The model's position is the one the bar shows.
    widget->setSliderPosition(m_scroll.Info(bar).position);
}

void CKyrScrollView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LockDocument();
    UpdateScrollBars();
    PlaceBars();
    RecalcLayout(true, nullptr);
    UpdateScrollSizes();
    UnlockDocument();
}

void CKyrScrollView::keyPressEvent(QKeyEvent* e) {
    struct KeyScroll {
        int key;
        ScrollBar bar;
        std::int32_t code;
    };
    static constexpr KeyScroll kKeys[] = {
        {Qt::Key_Up, ScrollBar::Vertical, ScrollCode::kLineUp},
        {Qt::Key_Down, ScrollBar::Vertical, ScrollCode::kLineDown},
        {Qt::Key_Left, ScrollBar::Horizontal, ScrollCode::kLineUp},
        {Qt::Key_Right, ScrollBar::Horizontal, ScrollCode::kLineDown},
        {Qt::Key_PageUp, ScrollBar::Vertical, ScrollCode::kPageUp},
        {Qt::Key_PageDown, ScrollBar::Vertical, ScrollCode::kPageDown},
        {Qt::Key_Home, ScrollBar::Vertical, ScrollCode::kTop},
        {Qt::Key_End, ScrollBar::Vertical, ScrollCode::kBottom},
    };
    for (const KeyScroll& k : kKeys) {
        if (e->key() != k.key)
            continue;
        if (m_scroll.IsNeeded(k.bar))
            OnScrollMessage(k.bar, k.code, 0);
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CKyrScrollView::wheelEvent(QWheelEvent* e) {
    const QPoint delta = e->angleDelta();
    const bool horizontal = (e->modifiers() & Qt::ShiftModifier) != 0 || delta.y() == 0;
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    const ScrollBar bar = horizontal ? ScrollBar::Horizontal : ScrollBar::Vertical;
    const int notches = amount / kWheelNotch;
    if (notches == 0 || !m_scroll.IsNeeded(bar)) {
        e->ignore();
        return;
    }
    const std::int32_t code = notches > 0 ? ScrollCode::kLineUp : ScrollCode::kLineDown;
    for (int i = 0; i < std::abs(notches) * kLineStepsPerNotch; ++i)
        OnScrollMessage(bar, code, 0);
    e->accept();
}

} // namespace ostra
