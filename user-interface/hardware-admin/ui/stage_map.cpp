// The stage map's painting and mouse handling.
#include <user-interface/hardware-admin/ui/stage_map.h>

#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace kyr710 {
namespace {

// Paints the model's map scaled to the widget and reports mouse buttons to the owner. The map is
// read from the model at each paint and each conversion, so nothing is cached here and a repaint
// is enough to show a change. ToWidget serves the painting, and ToMap turns a release point back
// into map units. Mouse buttons other than left, right and middle give no value and are dropped by
// both mouse handlers.
std::optional<StagePanelModel::Button> ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return StagePanelModel::Button::Left;
    case Qt::RightButton:
        return StagePanelModel::Button::Right;
    case Qt::MiddleButton:
        return StagePanelModel::Button::Middle;
    default:
        return std::nullopt;
    }
}

// Takes red from the high byte, so 0xFF8000 gives (255, 128, 0). This is the reverse of the
// 0x00BBGGRR order of the panels' field colours.
QColor Rgb(std::uint32_t rgb) {
    return {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
            static_cast<int>(rgb & 0xFF)};
}

} // namespace

StageMap::StageMap(QWidget* parent, const StagePanelModel& model) : QFrame(parent), m_model(model) {
    setCursor(Qt::CrossCursor);
    // The white Window colour shows only because the widget fills its own background; Qt does this
    // before paintEvent runs.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

// Each axis is scaled on its own, so the map fills the widget even when the proportions differ.
// With a map 2900 wide in a widget of 145 pixels, x = 1450 lands at 72.5. The map's width and
// height must not be zero.
QPointF StageMap::ToWidget(QPointF mapPoint) const {
    const StagePanelModel::Map& map = m_model.Shown().map;
    return {mapPoint.x() * width() / map.width, mapPoint.y() * height() / map.height};
}

QPointF StageMap::ToMap(QPointF widgetPoint) const {
    const StagePanelModel::Map& map = m_model.Shown().map;
    return {widgetPoint.x() * map.width / width(), widgetPoint.y() * map.height / height()};
}

void StageMap::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const StagePanelModel::Map& map = m_model.Shown().map;
    QPainter painter(this);
    for (const StagePanelModel::MapLine& line : map.zdrLines) {
        painter.setPen(QPen(Rgb(line.rgb), 1, Qt::DotLine));
        painter.drawLine(ToWidget({line.x, 0}), ToWidget({line.x, map.crossBottom}));
    }
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const double sx = width() / map.width;
    const double sy = height() / map.height;
    // The radius is scaled per axis like the positions, with a floor of one pixel so that a small
    // mark stays visible.
    for (const StagePanelModel::MapCircle& mark : map.marks)
        painter.drawEllipse(ToWidget({mark.x, mark.y}), std::max(mark.radius * sx, 1.0),
                            std::max(mark.radius * sy, 1.0));
    // The cross hair in the complement of what lies beneath.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawLine(ToWidget({map.crossX, 0}), ToWidget({map.crossX, map.crossBottom}));
    painter.drawLine(ToWidget({0, map.crossY}), ToWidget({map.crossRight, map.crossY}));
}

void StageMap::mousePressEvent(QMouseEvent* event) {
    if (const auto button = ButtonOf(event->button()); button && pressed)
        pressed(*button);
}

// Qt keeps sending the mouse to the widget where the button went down, so a release outside it
// gives map coordinates beyond the map's edges. They are passed on unclamped. The global point
// lets the owner open a menu there.
void StageMap::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = ButtonOf(event->button()); button && released)
        released(*button, ToMap(event->position()), event->globalPosition().toPoint());
}

} // namespace kyr710
