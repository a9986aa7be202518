// The channels bar's window.
#include <data-server/panels/bars/ui/channels_dialog_bar_window.h>

#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/panels/controls/ui/qt_geometry.h>

namespace ostra {

CChannelsDialogBarWindow::CChannelsDialogBarWindow(CChannelsDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

CChannelsDialogBarWindow::~CChannelsDialogBarWindow() {
    m_bar.SetControlMeasure({});
    // The control belongs to the bar's owner, not to this window.
    if (m_control && m_control->parentWidget() == this) {
        m_control->hide();
        m_control->setParent(nullptr);
    }
}

CChannelColorSelectCtrl* CChannelsDialogBarWindow::ControlWindow() const {
    return m_control.data();
}

bool CChannelsDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    m_control = dynamic_cast<CChannelColorSelectCtrl*>(m_bar.Control());
    if (!m_control ||
        !m_control->Create(unsigned(CChannelsDialogBar::kChannelColorsChanged), this, nullptr))
        return false;
    // Measured again at every layout: its rows follow the recording's channels. A control that
    // cannot reach a colour table yet has no size.
    m_bar.SetControlMeasure([this] {
        QRect size;
        return m_control && m_control->CalcSize(size) ? ControlSize{size.width(), size.height()}
                                                      : ControlSize{};
    });
    m_bar.RequestLayout();
    return true;
}

bool CChannelsDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == unsigned(CChannelsDialogBar::kChannelColorsChanged)) {
        m_bar.OnChannelColorsChanged();
        return true;
    }
    return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
}

void CChannelsDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    if (m_control)
        m_control->setGeometry(ToQRect(m_bar.ControlRectangle()));
}

} // namespace ostra
