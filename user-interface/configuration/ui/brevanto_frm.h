// BrevantoFrm: the window "Brevanto Control" from which the microscopist drives the motorised
// parts of the upright stand (stand_form_model.h holds its rules). Shown by the stand command of
// the expert window and by the stand system event; "Close" hides it, so that it stays loaded and
// keeps following the hardware's events; the title bar's close unloads it.
// States: not loaded --load (parts found, state shown)--> loaded; shown/hidden while loaded.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/stand_form_model.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QLabel>

#include <array>
#include <cstdint>

namespace kyr710 {

class ShellForms;

class BrevantoFrm : public platform::Form {
    Q_OBJECT
public:
    BrevantoFrm(ShellForms& forms, std::uint32_t seed);

    // A property event of the hardware.
    void Update(const FullEvent& event);

    const StandFormModel& Model() const { return m_model; }

    platform::PackFrame* Frame;
    platform::ComboBox* TurretCmb;
    platform::ComboBox* ObjectivesCmb;
    platform::ComboBox* CondensorCmb;
    platform::ComboBox* FilterFrontCmb;
    platform::ComboBox* FilterBackCmb;
    platform::PackSlider* CondApert;
    platform::PackSlider* TransField;
    platform::PackSlider* ReflApert;
    platform::PackSlider* FilterTrans;
    platform::PackSlider* TransIntens;
    QLabel* CondApertDisplay;
    QLabel* ReflApertDisplay;
    QLabel* FilterTransDisplay;
    QLabel* TransIntensDisplay;
    platform::CheckBox* FrontLensSwitch;
    platform::CheckBox* ReflectedSwitch;
    platform::CheckBox* TransmittedSwitch;
    platform::CheckBox* DigitalRemoteSwitch;
    platform::CheckBox* KelvinSwitch;
    platform::PackButton* CmdDone;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    platform::ComboBox* AddList(const char* name, StandControl control, int left, int top,
                                int width);
    platform::PackSlider* AddSlider(const char* name, StandControl control, int left, int top,
                                    int width, QLabel*& label, const char* labelName, int labelLeft,
                                    int labelTop);
    platform::CheckBox* AddSwitch(const char* name, StandControl control, const char* caption,
                                  int left, int top, int width, int height, bool dark);
    // Shows what the model holds, without running any handler.
    void ShowModel();
    // Runs a model action and shows its outcome; a failing call ends it silently.
    template <class Action>
    void Act(const Action& action);

    ShellForms& m_forms;
    StandFormModel m_model;
    std::array<platform::ComboBox*, 5> m_lists{};
    std::array<platform::PackSlider*, 5> m_sliders{};
    std::array<QLabel*, 5> m_labels{};
    std::array<platform::CheckBox*, 5> m_switches{};
};

} // namespace kyr710
