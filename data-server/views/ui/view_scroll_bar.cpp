// The image view's scroll bar that paints from kept pictures.
#include <data-server/views/ui/view_scroll_bar.h>

#include <QEvent>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ostra {

namespace {

// How far a style's slider drawing reaches beyond the slider's rectangle (shadows, round ends).
constexpr int kSliderMargin = 3;
// Whole pictures kept for slider positions at the ends.
constexpr std::size_t kWholePictures = 8;

// Rounds outwards, so that a fractional ratio cuts off no partly covered pixel: at 1.25, a span
// from 3 with width 10 covers 3.75 to 16.25 and becomes 3 to 17, 14 pixels.
QRect DevicePixels(const QRect& r, qreal ratio) {
    return QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
}

} // namespace

CViewScrollBar::CViewScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

// The slider's position is left out on purpose: with it, each move would throw away the kept
// pictures. Anything else that changes the drawing has to be in here or call Forget().
CViewScrollBar::Look CViewScrollBar::LookOf(const QStyleOptionSlider& option) const {
    return {option.rect.size(),
            devicePixelRatioF(),
            static_cast<int>(option.state),
            static_cast<int>(option.activeSubControls),
            palette().cacheKey(),
            option.minimum,
            option.maximum,
            option.pageStep,
            option.upsideDown,
            static_cast<int>(option.direction)};
}

// With `under`, the drawing goes onto a copy of it, which must already have the size of `area` in
// device pixels; without it, onto a plain ground.
QImage CViewScrollBar::Render(const QStyleOptionSlider& option, const QRect& area,
                              const QImage* under) const {
    const qreal ratio = devicePixelRatioF();
    QImage image;
    if (under) {
        image = under->copy();
    } else {
        // What lies beneath a bar in a window: the window's colour.
        image = QImage(DevicePixels(QRect(QPoint(), area.size()), ratio).size(),
                       QImage::Format_ARGB32_Premultiplied);
        image.fill(palette().color(QPalette::Window));
    }
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    // The style draws in the bar's coordinates; the shift brings the corner of `area` to the
    // image's origin.
    painter.translate(-area.topLeft());
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    return image;
}

// The returned reference points into m_whole and holds only until the next call or Forget(), as
// both may move or drop entries. When eight are kept, the one added first goes, however recently
// it was used.
const QImage& CViewScrollBar::WholePicture(const QStyleOptionSlider& option, const Look& look) {
    for (const Picture& picture : m_whole)
        if (picture.look == look && picture.position == option.sliderPosition)
            return picture.image;
    if (m_whole.size() >= kWholePictures)
        m_whole.erase(m_whole.begin());
    m_whole.push_back({look, option.sliderPosition, Render(option, rect(), nullptr)});
    return m_whole.back().image;
}

// Null images are the sign for paintEvent to draw the background and slider anew.
void CViewScrollBar::Forget() {
    m_background = {};
    m_slider = {};
    m_sliderUnder = {};
    m_sliderArea = {};
    m_whole.clear();
}

void CViewScrollBar::paintEvent(QPaintEvent* e) {
    // isSliderDown() is false while an arrow or the groove is held, so m_pressed is needed beside
    // it.
    if (m_pressed || isSliderDown()) {
        QScrollBar::paintEvent(e);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = static_cast<QStyle::SubControl>(m_hovered);
    const Look look = LookOf(option);
    if (!(look == m_look)) {
        Forget();
        m_look = look;
    }
    QPainter painter(this);
    const QStyle* s = style();
    const QRect slider =
        s->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const QRect wanted =
        slider.adjusted(-kSliderMargin, -kSliderMargin, kSliderMargin, kSliderMargin);
    const QRect area = wanted & rect();
    const bool vertical = orientation() == Qt::Vertical;
    // Only clipping along the bar matters; across it the margin is regularly cut off. On a
    // vertical bar a slider starting at 2 wants to start at -1 but gets 0, so it counts as
    // clipped.
    const bool clippedAlong = vertical
                                  ? area.top() != wanted.top() || area.bottom() != wanted.bottom()
                                  : area.left() != wanted.left() || area.right() != wanted.right();
    const auto meets = [&](QStyle::SubControl end) {
        return area.intersects(s->subControlRect(QStyle::CC_ScrollBar, &option, end, this));
    };
    if (slider.isEmpty() || clippedAlong || meets(QStyle::SC_ScrollBarSubLine) ||
        meets(QStyle::SC_ScrollBarAddLine)) {
        // Where the slider meets the ends the style's layers overlap: kept whole.
        painter.drawImage(0, 0, WholePicture(option, look));
        return;
    }
    if (m_background.isNull()) {
        QStyleOptionSlider bare = option;
        bare.subControls &= ~QStyle::SC_ScrollBarSlider;
        m_background = Render(bare, rect(), nullptr);
    }
    const QImage under = m_background.copy(DevicePixels(area, devicePixelRatioF()));
    // A move alone does not redraw the slider: its picture contains the background, so it stays
    // valid while the size and the pixels beneath it are the same.
    if (m_slider.isNull() || area.size() != m_sliderArea.size() || under != m_sliderUnder) {
        QStyleOptionSlider alone = option;
        alone.subControls = QStyle::SC_ScrollBarSlider;
        m_slider = Render(alone, area, &under);
        m_sliderUnder = under;
    }
    m_sliderArea = area;
    painter.drawImage(0, 0, m_background);
    painter.drawImage(area.topLeft(), m_slider);
}

// The hovered part is noted before the base class handles the event, so that a repaint it asks for
// already uses the new part.
bool CViewScrollBar::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
        QStyleOptionSlider option;
        initStyleOption(&option);
        m_hovered = style()->hitTestComplexControl(
            QStyle::CC_ScrollBar, &option, static_cast<const QHoverEvent*>(e)->position().toPoint(),
            this);
        break;
    }
    default:
        break;
    }
    return QScrollBar::event(e);
}

// Set before the base class runs, which may repaint at once and must then find the style's pressed
// look. Release goes the other way round: the flag falls last, and update() brings the kept
// pictures back.
void CViewScrollBar::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    QScrollBar::mousePressEvent(e);
}

void CViewScrollBar::mouseReleaseEvent(QMouseEvent* e) {
    QScrollBar::mouseReleaseEvent(e);
    m_pressed = false;
    update();
}

// Look holds no style, so a change of style would go unnoticed without this.
void CViewScrollBar::changeEvent(QEvent* e) {
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange ||
        e->type() == QEvent::FontChange)
        Forget();
    QScrollBar::changeEvent(e);
}

} // namespace ostra
