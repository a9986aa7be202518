// The flat drawing of the sections bars' sliders and fields.
#include <data-server/panels/bars/ui/flat_slider_style.h>

#include <data-server/panels/bars/ui/flat_field_paint.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

namespace ostra {

namespace {

// The rectangle from `from` to `to` along the groove's long side, across its whole width.
QRect FlatGrooveStretch(const QRect& groove, bool vertical, int from, int to) {
    // The start lies past the handle when the slider is upside down, so the ends are put in
    // ascending order. Both ends belong to the rectangle.
    if (to < from)
        std::swap(from, to);
    return vertical ? QRect(QPoint(groove.left(), from), QPoint(groove.right(), to))
                    : QRect(QPoint(from, groove.top()), QPoint(to, groove.bottom()));
}

// A rectangle with a one-pixel frame around a plain fill.
void FlatFramedRect(QPainter& painter, const QRect& rect, const QBrush& frame, const QBrush& fill) {
    // The frame brush fills everything and the inner fill then covers all but the outermost pixel:
    // a 10 by 10 rectangle keeps an 8 by 8 inside.
    painter.fillRect(rect, frame);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

} // namespace

// Asks the style for the groove and handle instead of computing them, so the drawing agrees with
// the places the slider itself uses for the mouse. The filled part runs from the end of the
// smallest value to the handle's centre.
FlatSliderParts FlatSliderPartsOf(const QStyle& style, const QStyleOptionSlider& option,
                                  const QWidget* widget) {
    FlatSliderParts parts;
    parts.groove =
        style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, widget);
    parts.handle =
        style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, widget);
    const bool vertical = option.orientation == Qt::Vertical;
    const int centre = vertical ? parts.handle.center().y() : parts.handle.center().x();
    // Upright without upside-down, the smallest value is at the top; lying, at the left.
    const int start = vertical ? (option.upsideDown ? parts.groove.bottom() : parts.groove.top())
                               : (option.upsideDown ? parts.groove.right() : parts.groove.left());
    // For an upright groove over rows 0 to 99 and a handle centred on row 30, this is rows 0 to
    // 30, or 30 to 99 when upside down.
    parts.filled = FlatGrooveStretch(parts.groove, vertical, start, centre);
    return parts;
}

// The base style is made anew from the application style's name, because a QProxyStyle given a
// style object takes ownership of it.
FlatSliderStyle::FlatSliderStyle(QObject* owner)
    : QProxyStyle(QApplication::style()->name()), m_fieldPaint(new FlatFieldPaintFilter(this)) {
    // The owner deletes the style. Controls do not own a style set on them, so the owner has to
    // keep it as long as they use it.
    setParent(owner);
}

namespace {

// An adopted control paints its whole rectangle itself: nothing is filled beneath it first, and
// the window behind it is not drawn again when it repaints.
void PaintWholeRectOnly(QWidget& control) {
    control.setAutoFillBackground(false);
    // Qt no longer clears the area before a paint, so the drawing below must cover each pixel; one
    // left out would keep its old content.
    control.setAttribute(Qt::WA_OpaquePaintEvent);
}

} // namespace

void FlatSliderStyle::Adopt(QSlider& slider) {
    slider.setStyle(this);
    PaintWholeRectOnly(slider);
}

void FlatSliderStyle::Adopt(QLineEdit& field) {
    field.setStyle(this);
    PaintWholeRectOnly(field);
    // The filter sees paint events first and takes those of an unfocused, fully selected field;
    // the others reach the field and are drawn through this style.
    field.installEventFilter(m_fieldPaint);
}

void FlatSliderStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // Everything but a line edit's panel and frame, and a call without option or painter, goes to
    // the base style.
    if ((element != PE_PanelLineEdit && element != PE_FrameLineEdit) || !option || !painter) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // An option that is not a frame option counts as framed; a line width of 0 leaves the plain
    // fill.
    const bool framed = !frame || frame->lineWidth > 0;
    const QPalette& palette = option->palette;
    const QBrush& edge =
        (option->state & State_HasFocus) != 0 ? palette.highlight() : palette.dark();
    // The frame alone must not cover what is inside it, so it is drawn as four one-pixel strips.
    // right() and bottom() are the last pixels within the rectangle: left 0 and width 20 put the
    // right strip at 19.
    if (element == PE_FrameLineEdit) {
        const QRect& r = option->rect;
        painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), edge);
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), edge);
        painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), edge);
        painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), edge);
    } else if (framed) {
        FlatFramedRect(*painter, option->rect, edge, palette.base());
    } else {
        painter->fillRect(option->rect, palette.base());
    }
}

void FlatSliderStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_Slider || !slider || !painter) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Passing this style gives the same handle rectangle that FlatSlider uses for its partial
    // repaint.
    const FlatSliderParts parts = FlatSliderPartsOf(*this, *slider, widget);
    const QPalette& palette = slider->palette;
    // The slider is opaque: around the groove and the handle it shows its background.
    painter->fillRect(slider->rect,
                      palette.brush(widget ? widget->backgroundRole() : QPalette::Button));
    if ((slider->subControls & SC_SliderGroove) != 0 && parts.groove.isValid()) {
        FlatFramedRect(*painter, parts.groove, palette.dark(), palette.mid());
        // Drawn one pixel in, to leave the groove's frame visible, and before the handle, which
        // then covers the end of the filled part.
        painter->fillRect(parts.filled.adjusted(1, 1, -1, -1), palette.highlight());
    }
    if ((slider->subControls & SC_SliderTickmarks) != 0 &&
        slider->tickPosition != QSlider::NoTicks) {
        // The copy asks for the tick marks alone; with the original option the base style would
        // draw its own groove and handle over the flat ones.
        QStyleOptionSlider ticks(*slider);
        ticks.subControls = SC_SliderTickmarks;
        QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
    }
    // Without a handle there is no place for the focus rectangle either.
    if ((slider->subControls & SC_SliderHandle) == 0 || !parts.handle.isValid())
        return;
    // The slider also counts as sunken when another part of it is pressed, so the handle must be
    // the active part too.
    const bool pressed =
        (slider->activeSubControls & SC_SliderHandle) != 0 && (slider->state & State_Sunken) != 0;
    FlatFramedRect(*painter, parts.handle, palette.dark(),
                   pressed ? palette.button() : palette.midlight());
    if ((slider->state & State_HasFocus) != 0) {
        QStyleOptionFocusRect focus;
        // Copies only the part common to all style options, such as state and palette; the
        // rectangle is replaced next by one inside the handle's frame.
        focus.QStyleOption::operator=(*slider);
        focus.rect = parts.handle.adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette.button().color();
        drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

} // namespace ostra
