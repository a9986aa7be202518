// User_MavikAOM: the laser-line panel of a track on the form kit, over its model
// (scan/mavik_aom_model.h): under the headings "Line Active", "Transmission [%]" and "Laser
// Power", six rows of a check box with the line's wavelength, a transmission slider in percent
// and the picture of its laser's state. A person's tick and a slider let go write the line; the
// rows follow the recording through the host's events. The hosts (the scan, bleach and
// configuration windows) bind it to a track with Init, switch its events with SetVisible and
// hand it every property event through Update. It logs what its host asks of it, so that the
// hosts' tests see the calls.
#pragma once

#include <user-interface/scan/mavik_aom_model.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_slider.h>

#include <QFrame>

#include <string>
#include <vector>

namespace kyr710 {

class User_MavikAOM : public QFrame,
                      public ILaserLinePanel { // NOLINT(readability-identifier-naming)
    Q_OBJECT
public:
    User_MavikAOM(QWidget* parent, ShellState& state);

    void Init(const Object& track) override;
    void SetVisible(bool visible) override;
    void Update(const FullEvent& event) override;
    void DisplayAll();

    const MavikAomModel& Model() const { return m_model; }
    // "Init", "SetVisible(1)", "Update(7)": the calls, in order; an Update only when it refreshed.
    const std::vector<std::string>& Calls() const { return m_calls; }

    // The controls, named as the panel's design names them.
    platform::Label* L1;
    platform::Label* Label1;
    platform::Label* LLaserPower;
    platform::ControlArray<platform::CheckBox> CbWaveLength;
    platform::ControlArray<platform::PackSlider> SlAomPower;
    // The transmission each slider stands at, beside it (also while it is dragged).
    platform::ControlArray<platform::Label> LbAomPower;
    platform::ControlArray<platform::Label> PicLaser;

private:
    void Arrange();
    // The controls from the model; their change events are not a person's meanwhile.
    void Render();

    MavikAomModel m_model;
    int m_rendering = 0;
    std::vector<std::string> m_calls;
};

} // namespace kyr710
