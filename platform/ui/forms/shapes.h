// The forms' drawn decorations: a line between two points and a shape (rectangle, square,
// oval, circle, rounded) filled solid, hatched or not at all. Neither takes the mouse.
#pragma once

#include <platform/ui/ole_color.h>

#include <QWidget>

namespace platform {

// A line from (x1, y1) to (x2, y2) in twips of the parent's client area.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent);
    void setTwipsPoints(int x1, int y1, int x2, int y2);
    OleColor borderColor() const { return m_color; }
    void setBorderColor(OleColor color);
    // In pixels, at least 1.
    int borderWidth() const { return m_width; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QPoint m_from;
    QPoint m_to; // in the parent's pixels
    OleColor m_color = 0x000000;
    int m_width = 1;
};

class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    enum class FillStyle {
        Solid = 0,
        Transparent = 1,
        HorizontalLine = 2,
        VerticalLine = 3,
        UpwardDiagonal = 4,
        DownwardDiagonal = 5,
        Cross = 6,
        DiagonalCross = 7
    };

    explicit Shape(QWidget* parent);
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    FillStyle fillStyle() const { return m_fillStyle; }
    void setFillStyle(FillStyle style);
    OleColor fillColor() const { return m_fillColor; }
    void setFillColor(OleColor color);
    OleColor borderColor() const { return m_borderColor; }
    void setBorderColor(OleColor color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    // An opaque shape fills with its back colour under the fill pattern; a transparent one
    // lets the form show through.
    bool backOpaque() const { return m_backOpaque; }
    void setBackOpaque(bool opaque);
    OleColor shapeBackColor() const { return m_backColor; }
    void setShapeBackColor(OleColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind = Kind::Rectangle;
    FillStyle m_fillStyle = FillStyle::Transparent;
    OleColor m_fillColor = 0x000000;
    OleColor m_borderColor = 0x000000;
    int m_borderWidth = 1;
    bool m_backOpaque = false;
    OleColor m_backColor = 0xFFFFFF;
};

} // namespace platform
