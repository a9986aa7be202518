// The base of every data-server form view: a document view whose controls are made at run
// time through its control manager; their commands reach the view's command target.
#pragma once

#include <data-server/ui/binding_host.h>
#include <data-server/ui/dialog_control_manager.h>

#include <platform/ui/view.h>

#include <QWidget>

namespace ostra {

class CExtendedDialogView : public QWidget, public platform::View, public BindingHost {
    Q_OBJECT
public:
    explicit CExtendedDialogView(QWidget* parent = nullptr);
    ~CExtendedDialogView() override;

    // The view's own command handlers. Default: not handled.
    virtual bool OnCommand(unsigned id, int notification, QWidget* control);
    // Bound edit fields first, then forwarding of run-time controls' commands, then OnCommand.
    bool OnCmdMsg(unsigned id, int notification, QWidget* control);

    CDialogControlManager& controlManager() override { return m_manager; }
    QWidget* hostWidget() override { return this; }
    bool isDialogHost() const override { return false; }
    bool routeCommand(unsigned id, int notification, QWidget* control) override;
    void onBoundScroll(QWidget* control, bool vertical) override;
    bool onStepKeyMessage(unsigned editId, int code) override;

private:
    CDialogControlManager m_manager;
};

} // namespace ostra
