// A push button whose face its owner paints: with a painter callback while Qt paints it, or
// with a face image composed outside painting that the button shows until it is replaced.
#pragma once

#include <QImage>
#include <QPushButton>

#include <functional>

namespace platform {

class OwnerDrawButton : public QPushButton {
    Q_OBJECT
public:
    // What the owner needs to paint the face; `pressed` is the button's down state.
    struct DrawItem {
        QPainter* painter;
        QRect rect;
        bool focused;
        bool pressed;
    };
    using Painter = std::function<void(OwnerDrawButton&, const DrawItem&)>;

    explicit OwnerDrawButton(QWidget* parent = nullptr);

    void setPainter(Painter painter);
    // Shows `face` at the top left until another face or a painter replaces it; a null image
    // returns to the painter (or Qt's own look without one).
    void setFace(const QImage& face);
    const QImage& face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter m_painter;
    QImage m_face;
};

} // namespace platform
