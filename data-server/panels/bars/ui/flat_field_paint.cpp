// The selected value of an unfocused flat field, painted with fills and one text draw.
#include <data-server/panels/bars/ui/flat_field_paint.h>

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace ostra {

namespace {

// The field's margins around its text line, as the field keeps them.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The panel's option as the field fills it in for its own paint.
QStyleOptionFrame PanelOption(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.contentsRect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

// Where the text goes: the contents less the margins, and the line the text stands on in it.
struct FieldText {
    QRect contents;
    QPointF origin; // the top left of the text line
    qreal width = 0;
    qreal ascent = 0;
    qreal height = 0; // the line's, ascent and descent
};

bool PlaceText(const QLineEdit& field, const QStyleOptionFrame& panel, FieldText& placed) {
    const QRect r = field.style()
                        ->subElementRect(QStyle::SE_LineEditContents, &panel, &field)
                        .marginsRemoved(field.textMargins());
    const QString text = field.text();
    const QFontMetrics metrics = field.fontMetrics();
    const int textHeight = std::max(metrics.boundingRect(text).height(), metrics.height());
    const Qt::Alignment alignment =
        QStyle::visualAlignment(field.layoutDirection(), field.alignment());
    int top = r.y() + (r.height() - textHeight + 1) / 2;
    if ((alignment & Qt::AlignBottom) != 0)
        top = r.y() + r.height() - textHeight - kVerticalMargin;
    else if ((alignment & Qt::AlignTop) != 0)
        top = r.y() + kVerticalMargin;
    const QRect line(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, textHeight);
    const QFontMetricsF exact(field.font());
    placed.width = exact.horizontalAdvance(text);
    placed.ascent = exact.ascent();
    placed.height = placed.ascent + exact.descent();
    const int used = int(std::lround(placed.width)) + 1;
    if (used > line.width())
        return false; // scrolled text: the field's own paint
    int scroll = 0;
    if ((alignment & Qt::AlignRight) != 0)
        scroll = used - line.width() + 1;
    else if ((alignment & Qt::AlignHCenter) != 0)
        scroll = (used - line.width()) / 2;
    placed.contents = r;
    placed.origin = QPointF(line.x() - scroll, line.y());
    return true;
}

} // namespace

bool PaintsFlatSelectedField(const QLineEdit& field) {
    const QString text = field.text();
    return !text.isEmpty() && !field.hasFocus() && field.selectionStart() == 0 &&
           field.selectionLength() == text.size() && field.echoMode() == QLineEdit::Normal &&
           field.inputMask().isEmpty() && field.actions().isEmpty() &&
           field.layoutDirection() == Qt::LeftToRight;
}

bool PaintFlatSelectedField(QLineEdit& field) {
    if (!PaintsFlatSelectedField(field))
        return false;
    const QStyleOptionFrame panel = PanelOption(field);
    FieldText placed;
    if (!PlaceText(field, panel, placed))
        return false;
    QPainter painter(&field);
    field.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &field);
    painter.setClipRect(placed.contents);
    const QPalette& palette = field.palette();
    // The highlight covers every pixel the text's line touches.
    painter.fillRect(QRectF(placed.origin, QSizeF(placed.width, placed.height)).toAlignedRect(),
                     palette.highlight());
    painter.setPen(palette.highlightedText().color());
    painter.setFont(field.font());
    painter.drawText(placed.origin + QPointF(0, placed.ascent), field.text());
    return true;
}

bool FlatFieldPaintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint)
        return false;
    auto* field = qobject_cast<QLineEdit*>(watched);
    return field != nullptr && PaintFlatSelectedField(*field);
}

} // namespace ostra
