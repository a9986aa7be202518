/*
 * Paints the light path and lets the user click a part to choose what sits there. A left click
 * finds the part with PartAt, PartMenu asks the callback for the choices, and Choose stores the
 * text and emits partChosen. PartRect gives the positions for both painting and hit testing, so
 * the two agree. The texts in m_texts are what the owner reads back, and the dichroic's text also
 * decides which detectors are lit.
 */
#include <correlation-module/ui/beam_path_drawing.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace fluctor {
namespace {

constexpr int kIconSize = 40;
// Icon centres in the drawing: light enters on the left at the main splitter's height.
constexpr QPoint kMainCentre{110, 50};
constexpr QPoint kDichroicCentre{110, 150};
constexpr QPoint kFilter1Centre{230, 150};
constexpr QPoint kFilter2Centre{110, 250};
constexpr QPoint kChannel1Centre{330, 150};
constexpr QPoint kChannel2Centre{110, 330};

// The enum's numeric value is the index into m_texts and m_offered, so renumbering the parts
// affects both arrays.
std::size_t Slot(BeamPathPart part) {
    return static_cast<std::size_t>(part);
}

// The centre {110, 50} gives a square with its top left corner at (90, 30), 40 pixels on each
// side.
QRect IconAt(QPoint centre) {
    return {centre.x() - kIconSize / 2, centre.y() - kIconSize / 2, kIconSize, kIconSize};
}

} // namespace

CBeamPathDrawing::CBeamPathDrawing(Choices choices, QWidget* parent)
    : QWidget(parent), m_choices(std::move(choices)) {
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on hovering.
    setMouseTracking(true);
    setMinimumSize(sizeHint());
    setAutoFillBackground(false);
}

QSize CBeamPathDrawing::sizeHint() const {
    // Leaves room for the lowest detector, which has a radius of 22: with two channels it ends at
    // 330 + 22 = 352, with one at 150 + 22 = 172.
    return {400, m_channels >= 2 ? 370 : 200};
}

void CBeamPathDrawing::SetChannels(int channels) {
    // Kept to 1 or 2, the two layouts that can be drawn: 0 becomes 1 and 3 becomes 2.
    m_channels = channels >= 2 ? 2 : 1;
    setMinimumSize(sizeHint());
    // Tells the parent layout that the size hint has changed with the channel count.
    updateGeometry();
    update();
}

// Does not emit partChosen, so filling the drawing from code is not taken for a choice by the
// user.
void CBeamPathDrawing::SetPartText(BeamPathPart part, const std::string& text) {
    m_texts[Slot(part)] = text;
    update();
}

const std::string& CBeamPathDrawing::PartText(BeamPathPart part) const {
    return m_texts[Slot(part)];
}

// An empty rectangle means that the part does not exist in the one-channel layout; it contains no
// point, so it cannot be clicked, and paintEvent skips it.
QRect CBeamPathDrawing::PartRect(BeamPathPart part) const {
    const bool two = m_channels >= 2;
    switch (part) {
    case BeamPathPart::MainSplitter:
        return IconAt(kMainCentre);
    case BeamPathPart::Dichroic:
        return two ? IconAt(kDichroicCentre) : QRect();
    case BeamPathPart::Filter1:
        // With one channel the height is 50 + 100 = 150, the same as in kFilter1Centre, so the
        // filter stays in place when the channel count changes. paintEvent uses the same sum for
        // the detector.
        return two ? IconAt(kFilter1Centre) : IconAt({kFilter1Centre.x(), kMainCentre.y() + 100});
    case BeamPathPart::Filter2:
        return two ? IconAt(kFilter2Centre) : QRect();
    case BeamPathPart::None:
        break;
    }
    return {};
}

BeamPathPart CBeamPathDrawing::PartAt(QPoint point) const {
    for (const BeamPathPart part : {BeamPathPart::MainSplitter, BeamPathPart::Dichroic,
                                    BeamPathPart::Filter1, BeamPathPart::Filter2})
        if (PartRect(part).contains(point))
            return part;
    return BeamPathPart::None;
}

// The caller owns the menu. Deleting it before this widget is fine, as a Qt child removes itself
// from its parent.
std::unique_ptr<QMenu> CBeamPathDrawing::PartMenu(BeamPathPart part) {
    auto menu = std::make_unique<QMenu>(this);
    menu->setTitle(tr("Filter"));
    // Has no handler: choosing it just closes the menu and keeps the part's text.
    menu->addAction(tr("Cancel"));
    menu->addSeparator();
    // The list is kept so that Choose looks the command up in what the menu showed, not in a newer
    // answer from the callback.
    m_offered[Slot(part)] = m_choices ? m_choices(part) : std::vector<std::string>();
    const auto& offered = m_offered[Slot(part)];
    for (std::size_t j = 0; j < offered.size() && j < kMaxPartChoices; ++j) {
        QAction* action = menu->addAction(QString::fromStdString(offered[j]));
        // The command is the position in the list plus a fixed base, so the third choice gets
        // kFirstPartCommand + 2.
        action->setData(kFirstPartCommand + static_cast<int>(j));
        connect(action, &QAction::triggered, this,
                [this, part, command = kFirstPartCommand + static_cast<int>(j)] {
                    Choose(part, command);
                });
    }
    return menu;
}

void CBeamPathDrawing::Choose(BeamPathPart part, int command) {
    const auto& offered = m_offered[Slot(part)];
    const int j = command - kFirstPartCommand;
    // Ignores commands that match no offered choice: with three choices, j may be 0 to 2.
    if (j < 0 || static_cast<std::size_t>(j) >= offered.size())
        return;
    // The text is stored before the signal goes out, so a receiver that calls PartText already
    // gets the new choice.
    SetPartText(part, offered[static_cast<std::size_t>(j)]);
    emit partChosen(part);
}

void CBeamPathDrawing::UpdateCursor() {
    setCursor(m_underMouse != BeamPathPart::None ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CBeamPathDrawing::mouseMoveEvent(QMouseEvent* event) {
    m_underMouse = PartAt(event->position().toPoint());
    UpdateCursor();
}

void CBeamPathDrawing::mousePressEvent(QMouseEvent* event) {
    const BeamPathPart part = PartAt(event->position().toPoint());
    // Other buttons, and clicks beside the parts, are left to the base class.
    if (event->button() != Qt::LeftButton || part == BeamPathPart::None) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_underMouse = BeamPathPart::None;
    const auto menu = PartMenu(part);
    // Blocks until the menu closes. A chosen action has run Choose by then, and the menu is
    // deleted when this function ends.
    menu->exec(event->globalPosition().toPoint());
}

void CBeamPathDrawing::mouseReleaseEvent(QMouseEvent* event) {
    m_underMouse = PartAt(event->position().toPoint());
    UpdateCursor();
}

// No move event arrives once the mouse is outside, so the part under it has to be forgotten here.
void CBeamPathDrawing::leaveEvent(QEvent* event) {
    m_underMouse = BeamPathPart::None;
    UpdateCursor();
    QWidget::leaveEvent(event);
}

void CBeamPathDrawing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(250, 250, 246));
    const bool two = m_channels >= 2;
    const DichroicKind kind = KindOfDichroic(PartText(BeamPathPart::Dichroic));
    // A mirror sends all the light to channel 2 and a transparent dichroic all of it to channel 1;
    // other kinds light both. With one channel, channel 1 is lit whatever the dichroic's text
    // says.
    const bool toChannel1 = !two || kind != DichroicKind::Mirror;
    const bool toChannel2 = two && kind != DichroicKind::Transparent;

    QPen light(QColor(40, 150, 60), 3);
    painter.setPen(light);
    // The laser light enters from the left and the main splitter sends the sample's light down.
    painter.drawLine(QPoint(10, kMainCentre.y()), kMainCentre);
    const QPoint channel1 =
        two ? kChannel1Centre : QPoint(kChannel1Centre.x(), kMainCentre.y() + 100);
    const QPoint filter1 = PartRect(BeamPathPart::Filter1).center();
    if (two) {
        painter.drawLine(kMainCentre, kDichroicCentre);
        if (toChannel1)
            painter.drawLine(kDichroicCentre, channel1);
        if (toChannel2)
            painter.drawLine(kDichroicCentre, kChannel2Centre);
    } else {
        painter.drawLine(kMainCentre, QPoint(kMainCentre.x(), filter1.y()));
        painter.drawLine(QPoint(kMainCentre.x(), filter1.y()), channel1);
    }

    // Drawn after the light lines, so that the filled circle covers their ends. An unlit detector
    // is grey.
    const auto detector = [&](QPoint centre, const QString& label, bool lit) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(lit ? QColor(210, 230, 250) : QColor(225, 225, 225));
        painter.drawEllipse(centre, 22, 22);
        painter.drawText(QRect(centre.x() - 22, centre.y() - 22, 44, 44), Qt::AlignCenter, label);
    };
    detector(channel1, tr("Ch1"), toChannel1);
    if (two)
        detector(kChannel2Centre, tr("Ch2"), toChannel2);

    // The icons come last, because their white fill has to cover the light lines that run through
    // them.
    for (const BeamPathPart part : {BeamPathPart::MainSplitter, BeamPathPart::Dichroic,
                                    BeamPathPart::Filter1, BeamPathPart::Filter2}) {
        const QRect icon = PartRect(part);
        if (icon.isEmpty())
            continue;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(icon);
        painter.setPen(QPen(QColor(70, 70, 160), 2));
        // Splitters get a diagonal stroke, filters an upright box of 40 - 24 = 16 by 40 - 12 = 28
        // pixels.
        if (part == BeamPathPart::MainSplitter || part == BeamPathPart::Dichroic)
            painter.drawLine(icon.bottomLeft() + QPoint(6, -6), icon.topRight() + QPoint(-6, 6));
        else
            painter.drawRect(icon.adjusted(12, 6, -12, -6));
        painter.setPen(Qt::black);
        const QString text = QString::fromStdString(PartText(part));
        const QRect label = part == BeamPathPart::Filter2 || part == BeamPathPart::Dichroic
                                ? QRect(icon.right() + 6, icon.top(), 160, icon.height())
                                : QRect(icon.left() - 40, icon.bottom() + 2, 150, 18);
        // The hint is only painted. PartText still returns an empty string for a part that has not
        // been chosen.
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                         text.isEmpty() ? tr("(click to choose)") : text);
    }
}

} // namespace fluctor
