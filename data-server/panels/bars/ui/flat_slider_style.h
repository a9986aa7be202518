// The sections bars' sliders and fields drawn with plain fills. The application's style still
// places the groove and the handle, hit-tests them and takes the keys and the mouse, and still
// places a field's text, so a control keeps its geometry and behaviour; only its drawing changes:
// the groove, the filled stretch from the smallest value to the handle and the handle itself are
// flat rectangles in the slider's palette, with the style's focus rectangle on the handle, and a
// field's panel is its base colour inside a one-pixel frame (the highlight while it has the
// focus); text, selection and caret are the field's own. Each adopted control paints its whole
// rectangle (a slider fills its background role around the groove) and is marked opaque, so that
// nothing is filled beneath it and the window behind it is not drawn again when it repaints. A
// control that follows a dragged point then repaints in microseconds rather than through the
// style's gradients, rounded antialiased frames and cached images.
#pragma once

#include <QProxyStyle>
#include <QRect>

class QLineEdit;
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
    // The application's style for everything but the drawing of sliders and fields; owned by
    // `owner`.
    explicit FlatSliderStyle(QObject* owner);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Draws the control with this style from now on, opaque, without a filled background; a
    // field shows its selected value without the focus by the flat paint (flat_field_paint.h).
    void Adopt(QSlider& slider);
    void Adopt(QLineEdit& field);

private:
    QObject* m_fieldPaint; // the fields' paint filter, a child of this style
};

} // namespace ostra
