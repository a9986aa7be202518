// FlatSlider: a slider drawn by the flat slider style that, when its value changes, repaints only
// the stretch between the handle's old and new places (across the slider's whole width), where
// the handle and the filled part of the groove changed; any other change repaints it whole. A
// long slider that follows a dragged point a step at a time then repaints a few rows, not all
// of them.
#pragma once

#include <QRect>
#include <QSlider>

namespace ostra {

class FlatSlider final : public QSlider {
public:
    FlatSlider() = default;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect HandleRect() const;

    QRect m_handle; // where the handle is drawn by the paint asked for last; empty: unknown
};

} // namespace ostra
