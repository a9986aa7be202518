// CWindowOverlay: pictures drawn onto a window outside its painting. Qt paints a window only
// from its own paint handler, so what the data server draws into a window's rectangle from
// elsewhere (a progress bar, a 3-D frame) is kept on a transparent child that covers the window
// and shows the pictures above the window's own painting until they are replaced.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

namespace ostra {

class CWindowOverlay : public QWidget {
    Q_OBJECT
public:
    // The window's overlay, made on first use; null without a window.
    static CWindowOverlay* of(QWidget* window);

    // Shows `picture` at `place` (window coordinates), replacing a picture at the same place.
    // Transparent pixels let the window show through.
    void setPicture(const QRect& place, QImage picture);
    int pictureCount() const { return int(m_pictures.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CWindowOverlay(QWidget* window);

    struct Picture {
        QRect place;
        QImage image;
    };
    std::vector<Picture> m_pictures;
};

// A one-pixel 3-D frame just inside `rect` of the window (sunken: shadow at the top and left,
// highlight at the right and bottom; raised: the reverse), kept until another frame is drawn at
// the same place. True without drawing for an empty rectangle; false without a window.
bool DrawWindowFrame3d(QWidget* window, const QRect& rect, bool sunken);

} // namespace ostra
