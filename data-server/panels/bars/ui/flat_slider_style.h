// The sections bars' sliders drawn with plain fills. The application's style still places the
// groove and the handle, hit-tests them and takes the keys and the mouse, so a slider keeps its
// geometry and behaviour; only its drawing changes: the groove, the filled stretch from the
// smallest value to the handle and the handle itself are flat rectangles in the slider's palette,
// with the style's focus rectangle on the handle. A long slider that follows a dragged point then
// repaints in microseconds rather than through the style's gradients and cached images.
#pragma once

#include <QProxyStyle>
#include <QRect>

class QSlider;
class QStyleOptionSlider;

namespace ostra {

// Where a flat slider's parts are drawn: the groove, the filled stretch of it from the smallest
// value's end to the handle's centre, and the handle.
struct FlatSliderParts {
    QRect groove;
    QRect filled;
    QRect handle;
};
FlatSliderParts FlatSliderPartsOf(const QStyle& style, const QStyleOptionSlider& option,
                                  const QWidget* widget);

class FlatSliderStyle final : public QProxyStyle {
public:
    // The application's style for everything but the drawing of sliders; owned by `owner`.
    explicit FlatSliderStyle(QObject* owner);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

    // Draws `slider` with this style from now on.
    void Adopt(QSlider& slider);
};

} // namespace ostra
