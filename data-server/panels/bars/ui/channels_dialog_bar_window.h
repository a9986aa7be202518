// CChannelsDialogBarWindow: the channels bar's window: the title over the channel colour control,
// which the bar's state holds (the window manager makes it once for the document) and this window
// only shows. A colour or mono change in the control goes on to the frame as command 1231; the
// control is handed back, unparented, when the window goes.
#pragma once

#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

#include <QPointer>

namespace ostra {

class CChannelColorSelectCtrl;

class CChannelsDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CChannelsDialogBarWindow(CChannelsDialogBar& bar);
    ~CChannelsDialogBarWindow() override;

    // False also when the bar holds no control window.
    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    CChannelColorSelectCtrl* ControlWindow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CChannelsDialogBar& m_bar;
    // The owner may have freed it first.
    QPointer<CChannelColorSelectCtrl> m_control;
};

} // namespace ostra
