// Slider of the control pack on QSlider, which counts in whole positions of one resolution.
#include <platform/ui/pack_slider.h>

#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {
namespace {

// QSlider positions are int; far larger ranges lose resolution instead of overflowing.
constexpr double kMaxPositions = 1e9;

double lowEnd(double a, double b) {
    return std::min(a, b);
}
double highEnd(double a, double b) {
    return std::max(a, b);
}

} // namespace

PackSlider::PackSlider(QWidget* parent) : QWidget(parent), m_slider(new QSlider(Qt::Horizontal)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout gives the slider this widget as its parent, which then deletes it.
    layout->addWidget(m_slider);
    m_slider->setTracking(true);
    connect(m_slider, &QSlider::actionTriggered, this, &PackSlider::onActionTriggered);
    connect(m_slider, &QSlider::sliderMoved, this, &PackSlider::onSliderMoved);
    connect(m_slider, &QSlider::sliderPressed, this, &PackSlider::onSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &PackSlider::onSliderReleased);
    applyRange();
}

// Rounds to the nearest position counted from the low end. With low end 2 and resolution 0.5,
// value 3.3 is 2.6 steps and gives position 3. The clamp comes before the conversion because a
// double outside int's range must not be converted.
int PackSlider::positionOf(double value) const {
    const double steps = (value - lowEnd(m_min, m_max)) / m_resolution;
    return int(std::clamp(std::round(steps), 0.0, kMaxPositions));
}

// The inverse of positionOf(), clamped because the last position can lie past the range: 0 to 10
// at resolution 4 has round(2.5) = 3 as its last position, which would be 12 and is returned as
// 10.
double PackSlider::valueAt(int position) const {
    return std::clamp(lowEnd(m_min, m_max) + position * m_resolution, lowEnd(m_min, m_max),
                      highEnd(m_min, m_max));
}

void PackSlider::syncThumb() {
    // QSlider emits sliderMoved from setValue() if the thumb is held down. The flag makes
    // onSliderMoved() ignore that, so an exact value set from code is not replaced by its rounded
    // position.
    m_syncing = true;
    m_slider->setValue(positionOf(m_value));
    m_syncing = false;
    m_slider->setToolTip(QString::number(m_value * m_displayScale));
}

// Rebuilds the slider's whole-number range and steps from the double settings, then refits the
// value. The range must be set first, as QSlider would otherwise clamp the thumb to the old one.
void PackSlider::applyRange() {
    m_syncing = true;
    m_slider->setRange(0, positionOf(highEnd(m_min, m_max)));
    // A step is at least one position: a step of 0.2 at resolution 1 rounds to 0 and would leave
    // the arrow keys without effect.
    m_slider->setSingleStep(std::max(1, int(std::lround(m_smallStep / m_resolution))));
    m_slider->setPageStep(std::max(1, int(std::lround(m_largeStep / m_resolution))));
    m_syncing = false;
    // Fires valueChanged if the new range cuts the value, for example value 8 after setMax(5)
    // becomes 5.
    changeTo(std::clamp(m_value, lowEnd(m_min, m_max), highEnd(m_min, m_max)));
    // Needed even when the value stays: value 5 moves from position 5 to 3 when the minimum goes
    // from 0 to 2 at resolution 1.
    syncThumb();
}

void PackSlider::changeTo(double value) {
    if (value == m_value)
        return;
    // Stored before the signal goes out, so a handler that sets the same value again returns at
    // the test above.
    m_value = value;
    syncThumb();
    emit valueChanged(m_value);
}

void PackSlider::setValue(double value) {
    // NaN passes through the clamp and equals nothing, itself included, so once stored it would
    // make each later call look like a change.
    if (std::isnan(value))
        return;
    changeTo(std::clamp(value, lowEnd(m_min, m_max), highEnd(m_min, m_max)));
}

void PackSlider::setMin(double min) {
    m_min = min;
    applyRange();
}

void PackSlider::setMax(double max) {
    m_max = max;
    applyRange();
}

void PackSlider::setSmallStep(double step) {
    m_smallStep = std::abs(step);
    applyRange();
}

void PackSlider::setLargeStep(double step) {
    m_largeStep = std::abs(step);
    applyRange();
}

void PackSlider::setResolution(double resolution) {
    // Written as a negation so that NaN is refused too.
    if (!(resolution > 0))
        return;
    // Raises a resolution too fine for the position limit: a range of 0 to 10 allows nothing below
    // 0.00000001.
    m_resolution = std::max(resolution, std::abs(m_max - m_min) / kMaxPositions);
    applyRange();
}

void PackSlider::setDisplayScale(double scale) {
    m_displayScale = scale;
    syncThumb();
}

Qt::Orientation PackSlider::orientation() const {
    return m_slider->orientation();
}
void PackSlider::setOrientation(Qt::Orientation orientation) {
    m_slider->setOrientation(orientation);
}

void PackSlider::onActionTriggered(int action) {
    // Dragging also arrives here as SliderMove, but onSliderMoved() handles it; going on would
    // fire valueChanged during the drag.
    if (m_syncing || action == QAbstractSlider::SliderMove ||
        action == QAbstractSlider::SliderNoAction)
        return;
    // Steps: QSlider has already computed the new position.
    changeTo(valueAt(m_slider->sliderPosition()));
    emit clicked();
}

void PackSlider::onSliderPressed() {
    m_dragStart = m_value;
}

void PackSlider::onSliderMoved(int position) {
    if (m_syncing)
        return;
    const double value = valueAt(position);
    if (value == m_value)
        return;
    // Set directly and not through changeTo(), because valueChanged has to wait for the release.
    m_value = value;
    m_slider->setToolTip(QString::number(m_value * m_displayScale));
    emit scrolled(m_value);
}

void PackSlider::onSliderReleased() {
    // A drag from 3 to 7 and back to 3 fires scrolled on the way but no valueChanged; clicked
    // follows in either case.
    if (m_value != m_dragStart)
        emit valueChanged(m_value);
    emit clicked();
}

// Goes through QSlider's own signals, so the handlers run as in a real drag. Values that round to
// the current position move nothing, and an empty list is a press and release that fires only
// clicked.
void PackSlider::simulateDrag(const std::vector<double>& values) {
    m_slider->setSliderDown(true); // emits sliderPressed
    for (double v : values) {
        const int position = positionOf(std::clamp(v, lowEnd(m_min, m_max), highEnd(m_min, m_max)));
        m_slider->setSliderPosition(position); // emits sliderMoved while down
    }
    m_slider->setSliderDown(false); // emits sliderReleased
}

} // namespace platform
