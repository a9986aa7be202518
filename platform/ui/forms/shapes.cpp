// Drawing of lines and shapes.
#include <platform/ui/forms/shapes.h>

#include <platform/ui/twips.h>

#include <QPainter>

#include <algorithm>

namespace platform {
namespace {

Qt::BrushStyle brushOf(Shape::FillStyle style) {
    switch (style) {
    case Shape::FillStyle::Solid:
        return Qt::SolidPattern;
    case Shape::FillStyle::Transparent:
        return Qt::NoBrush;
    case Shape::FillStyle::HorizontalLine:
        return Qt::HorPattern;
    case Shape::FillStyle::VerticalLine:
        return Qt::VerPattern;
    case Shape::FillStyle::UpwardDiagonal:
        return Qt::BDiagPattern;
    case Shape::FillStyle::DownwardDiagonal:
        return Qt::FDiagPattern;
    case Shape::FillStyle::Cross:
        return Qt::CrossPattern;
    case Shape::FillStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

} // namespace

Line::Line(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setTwipsPoints(int x1, int y1, int x2, int y2) {
    m_from = QPoint(twipsToPixels(x1), twipsToPixels(y1));
    m_to = QPoint(twipsToPixels(x2), twipsToPixels(y2));
    place();
}

void Line::setBorderColor(OleColor color) {
    m_color = color;
    update();
}

void Line::setBorderWidth(int width) {
    m_width = std::max(1, width);
    place();
}

void Line::place() {
    // The widget covers the line and half its width on every side.
    const int margin = (m_width + 1) / 2;
    setGeometry(QRect(m_from, m_to).normalized().adjusted(-margin, -margin, margin, margin));
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(colorFromOle(m_color), m_width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(m_from - pos(), m_to - pos());
}

Shape::Shape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setKind(Kind kind) {
    m_kind = kind;
    update();
}

void Shape::setFillStyle(FillStyle style) {
    m_fillStyle = style;
    update();
}

void Shape::setFillColor(OleColor color) {
    m_fillColor = color;
    update();
}

void Shape::setBorderColor(OleColor color) {
    m_borderColor = color;
    update();
}

void Shape::setBorderWidth(int width) {
    m_borderWidth = std::max(0, width);
    update();
}

void Shape::setBackOpaque(bool opaque) {
    m_backOpaque = opaque;
    update();
}

void Shape::setShapeBackColor(OleColor color) {
    m_backColor = color;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    QRectF area = QRectF(rect()).adjusted(m_borderWidth / 2.0, m_borderWidth / 2.0,
                                          -m_borderWidth / 2.0, -m_borderWidth / 2.0);
    const bool square =
        m_kind == Kind::Square || m_kind == Kind::Circle || m_kind == Kind::RoundedSquare;
    if (square) {
        const double side = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing,
                          m_kind != Kind::Rectangle && m_kind != Kind::Square);
    const QPen pen =
        m_borderWidth > 0 ? QPen(colorFromOle(m_borderColor), m_borderWidth) : QPen(Qt::NoPen);
    auto draw = [&] {
        switch (m_kind) {
        case Kind::Rectangle:
        case Kind::Square:
            painter.drawRect(area);
            break;
        case Kind::Oval:
        case Kind::Circle:
            painter.drawEllipse(area);
            break;
        case Kind::RoundedRectangle:
        case Kind::RoundedSquare: {
            const double radius = std::min(area.width(), area.height()) / 6;
            painter.drawRoundedRect(area, radius, radius);
            break;
        }
        }
    };
    if (m_backOpaque) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorFromOle(m_backColor));
        draw();
    }
    painter.setPen(pen);
    painter.setBrush(QBrush(colorFromOle(m_fillColor), brushOf(m_fillStyle)));
    draw();
}

} // namespace platform
