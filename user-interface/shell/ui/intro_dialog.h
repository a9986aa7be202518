// IntroDialog: the switchboard, the program's start window. Its load connects the program to
// the automation server, applies the switchboard's look and shows the splash window (logo.h); it
// offers the boot mode of the next login (online or offline), routine mode, expert mode and exit.
// Closing it quits the program; a refused logout keeps it open.
#pragma once

#include <user-interface/shell/splash.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/form.h>

#include <memory>

namespace platform {
class Label;
class PackButton;
class PackFrame;
class PackRadio;
class PictureBox;
} // namespace platform

namespace kyr710 {

class Logo;
class ShellForms;
struct SwitchboardLook;

class IntroDialog : public platform::Form {
    Q_OBJECT
public:
    explicit IntroDialog(ShellForms& forms);
    ~IntroDialog() override;

    // Selects the radio of the boot mode in the shell state.
    void ShowBootMode();

    // The controls, named as the switchboard's design names them.
    platform::ControlArray<platform::PackRadio> LoginMode;
    platform::ControlArray<platform::Label> LLoginMode;
    platform::ControlArray<platform::PackButton> CmdIntroSelect;
    platform::ControlArray<platform::Label> LSelect;
    platform::PackButton* CmdExit;
    platform::PictureBox* PictureIntro;
    platform::Label* LTitle;
    platform::Label* LVersion;

protected:
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void BuildControls();
    void ApplyLook(const SwitchboardLook& look);
    void OnModeButton(int index);
    void OnExit();
    // The splash window's sequence; the thread is blocked while it runs.
    void RunSplash(Splash splash);
    void UnloadLogo();

    ShellForms& m_forms;
    std::unique_ptr<Logo> m_logo;
};

} // namespace kyr710
