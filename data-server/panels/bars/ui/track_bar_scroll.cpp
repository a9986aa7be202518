// Track-bar sliders of the bars.
#include <data-server/panels/bars/ui/track_bar_scroll.h>

#include <data-server/panels/bars/slider_scroll_codes.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

#include <QSlider>

#include <algorithm>

namespace ostra {

namespace {
// Sets a QSlider up as a track bar and turns the user's actions on it into scroll codes for a
// callback. MakeTrackBar derives the page step from the slider's range, so the range must be set
// before it runs. PlaceTrackBar sets orientation and inversion again from the rectangle at each
// placement.
constexpr int kPagesPerRange = 5;
} // namespace

std::int32_t ScrollCodeOfSliderAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SliderScrollCode::kLineUp;
    case QAbstractSlider::SliderSingleStepAdd:
        return SliderScrollCode::kLineDown;
    case QAbstractSlider::SliderPageStepSub:
        return SliderScrollCode::kPageUp;
    case QAbstractSlider::SliderPageStepAdd:
        return SliderScrollCode::kPageDown;
    case QAbstractSlider::SliderMove:
        return SliderScrollCode::kThumbTrack;
    case QAbstractSlider::SliderToMinimum:
        return SliderScrollCode::kTop;
    case QAbstractSlider::SliderToMaximum:
        return SliderScrollCode::kBottom;
    // SliderNoAction ends here; the caller drops negative codes.
    default:
        return -1;
    }
}

void MakeTrackBar(QSlider& slider) {
    slider.setTickPosition(QSlider::TicksBothSides);
    slider.setTickInterval(1);
    slider.setSingleStep(1);
    // A range of 0 to 10 gives a page of 2; a range of 3 would divide to 0, so it is raised to 1.
    slider.setPageStep(std::max(1, (slider.maximum() - slider.minimum()) / kPagesPerRange));
    // Qt draws an upright slider with its minimum at the bottom; inverting the appearance puts it
    // on top, and inverting the controls keeps the keys in step with that.
    slider.setInvertedAppearance(slider.orientation() == Qt::Vertical);
    slider.setInvertedControls(slider.orientation() == Qt::Vertical);
}

void ReportTrackBarScrolls(QSlider& slider,
                           std::function<void(std::int32_t code, std::int32_t position)> report) {
    QSlider* source = &slider;
    // The action comes before the value moves; the slider position already holds its end.
    QObject::connect(source, &QAbstractSlider::actionTriggered, source, [source, report](int a) {
        if (const std::int32_t code = ScrollCodeOfSliderAction(a); code >= 0)
            report(code, source->sliderPosition());
    });
    // The slider is also the context object, so both connections end with it. A second call would
    // report everything twice.
    QObject::connect(source, &QAbstractSlider::sliderReleased, source, [source, report] {
        report(SliderScrollCode::kEndScroll, source->sliderPosition());
    });
}

void PlaceTrackBar(QSlider* slider, const ControlRect& rect) {
    if (!slider)
        return;
    slider->setVisible(!rect.IsEmpty());
    if (rect.IsEmpty())
        return;
    // A square rectangle counts as horizontal; 27 x 100 is upright.
    const bool upright = rect.Height() > rect.Width();
    slider->setOrientation(upright ? Qt::Vertical : Qt::Horizontal);
    slider->setInvertedAppearance(upright);
    slider->setInvertedControls(upright);
    slider->setGeometry(ToQRect(rect));
}

} // namespace ostra
