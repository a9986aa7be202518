// The stage panel's map: paints the model's map description (the fine z drive's range as dotted
// lines, a circle at every mark, the inverted cross hair) scaled to the widget, and hands the
// mouse buttons pressed and released in it, in map units, to its owner.
#pragma once

#include <user-interface/hardware-admin/stage_panel_model.h>

#include <QFrame>

#include <functional>

namespace kyr710 {

class StageMap final : public QFrame {
public:
    StageMap(QWidget* parent, const StagePanelModel& model);

    std::function<void(StagePanelModel::Button)> pressed;
    std::function<void(StagePanelModel::Button, QPointF mapPoint, QPoint globalPoint)> released;

    // The widget point of a point in map units, and back.
    QPointF ToWidget(QPointF mapPoint) const;
    QPointF ToMap(QPointF widgetPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const StagePanelModel& m_model;
};

} // namespace kyr710
