// What a window that hosts bound controls offers them: its control manager, and the routing of
// commands, scrolls and step keys that the controls send it.
#pragma once

class QWidget;

namespace ostra {

class CDialogControlManager;

// Command notifications and system commands the hosts tell apart.
constexpr int BN_CLICKED = 0;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int CBN_SELCHANGE = 1;
constexpr int SC_CLOSE = 0xF060;
constexpr int SC_KEYMENU = 0xF100;
// The selection of a tab control changed (as its notification arrives with the command).
constexpr int kTabSelectionChanged = -551;
// Command ids with a fixed meaning in every host.
constexpr unsigned kIdOk = 1;
constexpr unsigned kIdCancel = 2;
constexpr unsigned kIdApply = 3; // "&Apply" of the operation dialogs
constexpr unsigned kIdClose = 8; // the close command

// Marks a control whose clicks already reach its host's command routing.
inline constexpr const char* kCommandRoutedProperty = "kyrCommandRouted";

class BindingHost {
public:
    virtual ~BindingHost() = default;

    virtual CDialogControlManager& controlManager() = 0;
    virtual QWidget* hostWidget() = 0;
    // True for dialogs (Enter then reaches the default button, focus goes back by tab order).
    virtual bool isDialogHost() const = 0;
    // A command of one of the host's controls; true when something handled it.
    virtual bool routeCommand(unsigned id, int notification, QWidget* control) = 0;
    // A slider or spin of the host moved.
    virtual void onBoundScroll(QWidget* control, bool vertical) = 0;
    // A step key of a numeric edit field (the step codes of numeric_binding.h).
    virtual bool onStepKeyMessage(unsigned editId, int code) = 0;
};

// The nearest host among the control's ancestors; null when none.
BindingHost* findBindingHost(QWidget* control);

} // namespace ostra

namespace ostra {

// A window that receives the commands forwarded from the run-time controls of its bars and
// views (as WM_COMMAND reaches a frame).
class CommandReceiver {
public:
    virtual ~CommandReceiver() = default;
    // Returns the command's result (0 when not handled).
    virtual int onCommand(unsigned id, int notification, QWidget* control) = 0;
};

} // namespace ostra
