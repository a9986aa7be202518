// CCutDisplayWindow: the cut bar's small picture of how the cut plane lies in the recorded
// volume, drawn anew on a software canvas at each paint on the button-face colour.
#pragma once

#include <data-server/panels/controls/cut_scene.h>

#include <QImage>
#include <QRect>
#include <QWidget>

namespace ostra {

class CCutDisplayWindow final : public QWidget {
public:
    CCutDisplayWindow() = default;

    // The natural size: 130 x 120.
    bool CalcSize(QRect& size) const;
    // The volume box; the caller updates the window.
    void SetBox(float x0, float x1, float y0, float y1, float z0, float z1);
    void SetCentreX(double x);
    void SetCentreY(double y);
    void SetCentreZ(double z);
    // Degrees.
    void SetTilt(double angle);
    void SetRotation(double angle);
    const CutScene& Scene() const { return m_scene; }
    // The picture a paint at the current size shows; a null image when no canvas can be made.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Change(double& value, double to);
    CutScene m_scene;
};

// The canvas's bottom-up rows as a top-down image.
QImage CanvasImage(const CPolygonCanvas3D& canvas);

} // namespace ostra
