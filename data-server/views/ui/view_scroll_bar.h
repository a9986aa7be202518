// CViewScrollBar: an image view's scroll bar that paints the style's picture of itself from
// images it keeps, so that moving the slider costs two image copies instead of a full paint
// by the style (whose gradients over a tall bar are slow). The bar without its slider and the
// slider are kept apart; where the slider meets the ends the whole picture is kept per
// position. The part under the pointer is tracked as the plain bar tracks it; while a part is
// held the style paints as usual, so pressed looks are the style's own.
//
// User-interface thread only.
#pragma once

#include <QImage>
#include <QRect>
#include <QScrollBar>

#include <cstdint>
#include <vector>

class QStyleOptionSlider;

namespace ostra {

class CViewScrollBar final : public QScrollBar {
public:
    explicit CViewScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // What the picture depends on besides the slider's position.
    struct Look {
        QSize size;
        qreal pixelRatio = 1;
        int state = 0;
        int hovered = 0;
        qint64 palette = 0;
        int minimum = 0;
        int maximum = 0;
        int page = 0;
        bool upsideDown = false;
        int direction = 0;
        bool operator==(const Look&) const = default;
    };
    struct Picture {
        Look look;
        int position = 0;
        QImage image;
    };

    Look LookOf(const QStyleOptionSlider& option) const;
    QImage Render(const QStyleOptionSlider& option, const QRect& area, const QImage* under) const;
    const QImage& WholePicture(const QStyleOptionSlider& option, const Look& look);
    void Forget();

    int m_hovered = 0;            // the part under the pointer (a QStyle::SubControl)
    bool m_pressed = false;       // a mouse button holds a part
    Look m_look;                  // of the kept background and slider
    QImage m_background;          // the bar without its slider
    QRect m_sliderArea;           // the slider with a margin, where it was last drawn
    QImage m_sliderUnder;         // the background under it then
    QImage m_slider;              // the slider drawn over that background
    std::vector<Picture> m_whole; // whole pictures where the slider meets the ends
};

} // namespace ostra
