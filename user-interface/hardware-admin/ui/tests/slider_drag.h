// A drag of a control-pack slider's thumb with the mouse, as a person drags it: pressed on the
// thumb, moved in steps along the groove, let go.
#pragma once

#include <platform/ui/pack_slider.h>

#include <gtest/gtest.h>

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace kyr710::test_support {

// To `fraction` of the groove (0 its left end, 1 its right end).
inline void DragThumb(platform::PackSlider& pack, double fraction) {
    auto* slider = pack.findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderGroove, slider);
    const QPoint from = handle.center();
    const QPoint to(groove.left() + handle.width() / 2 +
                        static_cast<int>(fraction * (groove.width() - handle.width())),
                    from.y());
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, from + (to - from) * step / 4);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

} // namespace kyr710::test_support
