// The flat slider's repaint of what a value change moved.
#include <data-server/panels/bars/ui/flat_slider.h>

#include <QStyle>
#include <QStyleOptionSlider>

namespace ostra {

// Remembers in m_handle where the handle was painted, so that a value change repaints only the
// band from there to its new place.
QRect FlatSlider::HandleRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void FlatSlider::sliderChange(SliderChange change) {
    // Without a known place the whole slider is repainted, and the next paint sets m_handle again.
    if (change != SliderValueChange || m_handle.isEmpty()) {
        m_handle = QRect();
        QSlider::sliderChange(change);
        return;
    }
    const QRect handle = HandleRect();
    // A handle moving from rows 40-49 to 43-52 gives rows 40-52.
    QRect moved = handle.united(m_handle);
    if (orientation() == Qt::Vertical)
        moved = QRect(0, moved.top(), width(), moved.height());
    else
        moved = QRect(moved.left(), 0, moved.width(), height());
    // Several steps may precede one paint; Qt joins their update regions.
    m_handle = handle;
    update(moved);
}

void FlatSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    m_handle = HandleRect();
}

} // namespace ostra
