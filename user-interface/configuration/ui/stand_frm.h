// StandFrm: what the stand windows share (stand_form_model.h holds their rules): the window's
// face, building its lists, sliders, check boxes and text fields, showing what the model holds,
// handing the user's actions and the hardware's events to the model, and the open flag. Each
// stand's window lays out its own controls on it. "Close" hides the window, so that it stays
// loaded and keeps following the hardware's events; the title bar's close unloads it.
// States: not loaded --load (parts found, state shown)--> loaded; shown/hidden while loaded.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/shell/event_forms.h>
#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QLabel>

#include <array>
#include <cstdint>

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

    platform::ComboBox* AddList(const char* name, StandControl control, int left, int top,
                                int width);
    // The slider and, when `labelName` is given, the label above it that shows "n.a.".
    platform::PackSlider* AddSlider(const char* name, StandControl control, int left, int top,
                                    int width, const char* labelName = nullptr, int labelLeft = 0,
                                    int labelTop = 0);
    platform::CheckBox* AddSwitch(const char* name, StandControl control, const char* caption,
                                  int left, int top, int width, int height, bool dark);
    // A read-only field: the model writes it, typing changes nothing.
    platform::TextBox* AddText(const char* name, StandText text, int left, int top, int width);
    // A bold white heading on dark grey.
    QLabel* AddHeading(const char* name, const char* caption, int left, int top, int width);
    QLabel* SliderLabel(StandControl slider) const;

    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    void Place(QWidget& control, int left, int top, int width, int height) const;
    // Shows what the model holds, without running any handler.
    void ShowModel();
    // Runs a model action and shows its outcome; a failing call ends it silently.
    template <class Action>
    void Act(const Action& action);

    ShellForms& m_forms;
    StandFormModel m_model;
    bool FormOpenFlags::*m_open;
    Layout m_layout;
    std::array<platform::ComboBox*, 5> m_lists{};
    std::array<platform::PackSlider*, 5> m_sliders{};
    std::array<QLabel*, 5> m_labels{};
    std::array<platform::CheckBox*, 5> m_switches{};
    std::array<platform::TextBox*, 2> m_texts{};
};

} // namespace kyr710
