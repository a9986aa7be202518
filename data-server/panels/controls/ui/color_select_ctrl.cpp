// Single colour control.
#include <data-server/panels/controls/ui/color_select_ctrl.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ole_color.h>

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

// Shows one colour as a push button and lets the user replace it from a drop-down list. A left
// press opens a CColorListPopup fed by the control's own colour pipe; when the popup ends it sends
// kColorListClosed back, and onCommand takes its colour and notifies the parent bar. m_pressed
// drives the sunken look and is cleared by a move outside, a release or the popup's command. Qt
// does not erase the background here, so paintEvent has to cover the whole client area.
CColorSelectCtrl::CColorSelectCtrl() {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CColorSelectCtrl::~CColorSelectCtrl() {
    // The popup belongs to the owner's top-level window, not to this control, so it would outlive
    // the control unless deleted here.
    delete m_popup.data();
}

bool CColorSelectCtrl::Create(unsigned id, QWidget* bar, const QRect* rect) {
    return CreateBarControlWindow(*this, id, bar, rect);
}

void CColorSelectCtrl::SetColor(std::int32_t color) {
    m_color = color;
    update();
}

void CColorSelectCtrl::SetLabel(std::string label) {
    m_label = std::move(label);
    update();
}

QSize CColorSelectCtrl::LabelSize() const {
    if (m_label.empty())
        return QSize(0, 0);
    return platform::MeasureTextExtent(ButtonLabelFont(), m_label.c_str());
}

bool CColorSelectCtrl::CalcSize(QRect& size) const {
    const QSize label = LabelSize();
    // Without a label this gives 33 x 28; a label of 40 x 13 gives 48 x 41.
    size = QRect(0, 0, std::max(label.width(), 25) + 8, kSwatchHeight + label.height() + 8);
    return true;
}

QRect CColorSelectCtrl::SwatchRect() const {
    QRect natural;
    CalcSize(natural);
    // A window lower than its natural height takes it from the swatch, down to 4 pixels.
    const int shortBy = std::max(0, natural.height() - height());
    // With a label 13 high the natural height is 41; a window 31 high is 10 short, so swatchHeight
    // is 10 and the bottom edge passed below is 12.
    const int swatchHeight = std::max(4, kSwatchHeight - shortBy);
    return platform::rectFromEdges(4, 4, width() - 4, swatchHeight + 2);
}

QWidget* CColorSelectCtrl::GetOpenPopupWindow() const {
    return m_popup && m_popup->IsOpen() ? m_popup.data() : nullptr;
}

void CColorSelectCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QImage face(size(), QImage::Format_RGB32);
    // An empty size or a failed allocation gives a null image, which cannot be painted on.
    if (face.isNull()) {
        painter.fillRect(rect(), platform::GetSysColor(platform::SysColor::BtnFace));
        return;
    }
    {
        QPainter p(&face);
        platform::DrawPushButtonFrame(p, rect(), m_pressed, false, true);
        const QRect swatch = SwatchRect();
        if (!swatch.isEmpty()) {
            // The mask drops the top byte, so a colour of -1 is painted white.
            p.fillRect(swatch, platform::colorFromOle(std::uint32_t(m_color) & 0xFFFFFF));
            platform::FrameRectColor(p, swatch, Qt::black);
        }
        if (!m_label.empty())
            platform::DrawTextInRect(p, nullptr, m_label.c_str(),
                                     platform::rectFromEdges(1, platform::rectBottom(swatch) + 1,
                                                             width() - 1, height() - 2),
                                     &ButtonLabelFont(),
                                     platform::DT_CENTER | platform::DT_SINGLELINE,
                                     QColor(Qt::black), std::nullopt, platform::TRANSPARENT);
    }
    painter.drawImage(0, 0, face);
}

void CColorSelectCtrl::Notify() {
    // Queued, so the bar reads Color() after the current handler has returned.
    PostCommandTo(parentWidget(), unsigned(platform::controlId(this)), 0, this);
}

void CColorSelectCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
    delete m_popup.data();
    auto* popup = new CColorListPopup(this);
    popup->SetOffForBlack(true);
    // Stored before Create; if Create fails, the delete below also clears this guarded pointer.
    m_popup = popup;
    if (!popup->Create(this, unsigned(platform::controlId(this)), m_color, m_colorListPipe,
                       QRect(mapToGlobal(QPoint(0, 0)), size())))
        delete popup;
}

void CColorSelectCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_pressed && !rect().contains(event->position().toPoint())) {
        // Cleared here so that a release after leaving the button does nothing.
        m_pressed = false;
        update();
    }
}

void CColorSelectCtrl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // If the list could not open, a press and release inside still notify the bar, with the colour
    // unchanged.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    update();
    Notify();
    m_pressed = false;
}

int CColorSelectCtrl::onCommand(unsigned id, int, QWidget*) {
    if (id != kColorListClosed)
        return 0;
    // The popup sends this command before it is destroyed, so its colour can still be read.
    // Without a choice that is the colour it was opened with, and the bar is notified all the
    // same.
    if (m_popup)
        m_color = m_popup->Color();
    Notify();
    m_pressed = false;
    update();
    return 1;
}

} // namespace ostra
