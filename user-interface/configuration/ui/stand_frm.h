// StandFrm: what the stand windows share (stand_form_model.h holds their rules): the window's
// face, its stand controls (stand_panel.h), handing the hardware's events to the model, and the
// open flag. Each stand's window lays out its own controls on it. "Close" hides the window, so that
// it stays loaded and keeps following the hardware's events; the title bar's close unloads it.
// States: not loaded --load (parts found, state shown)--> loaded; shown/hidden while loaded.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/configuration/ui/stand_panel.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kyr710 {

class ShellForms;

class StandFrm : public platform::Form {
    Q_OBJECT
public:
    // The window's size and its frame's place, in twips; the controls' places are given relative
    // to `origin` (the window for the upright stand, the frame for the others).
    struct Layout {
        int width, height;
        int frameLeft, frameTop, frameWidth, frameHeight;
        int originLeft, originTop;
        int doneLeft, doneTop;
    };

    // A property event of the hardware.
    void Update(const FullEvent& event);

    const StandFormModel& Model() const { return m_model; }

    platform::PackFrame* Frame;
    platform::PackButton* CmdDone;

protected:
    StandFrm(ShellForms& forms, const StandDescription& stand, bool FormOpenFlags::*open,
             const Layout& layout, std::uint32_t seed);

    // The stand controls, placed relative to the layout's origin.
    StandPanel& Panel() { return *m_panel; }

    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    // Runs a model action and shows its outcome; a failing call ends it silently.
    void Act(const std::function<void()>& action);

    ShellForms& m_forms;
    StandFormModel m_model;
    bool FormOpenFlags::*m_open;
    Layout m_layout;
    std::unique_ptr<StandPanel> m_panel;
};

} // namespace kyr710
