// ChPinhole: the channel page's pinhole control: the pinhole diameter of the selected detection
// channel as a number and a slider, the buttons "1" (one Airy unit) and "Max", and below them
// the optical slice and the diameter in Airy units. Its rules are ChPinholeModel's; the scan form
// hands it the track and the channel with Init and calls Update when the objective, the
// channel's filters or its pinhole diameter change. It logs what the form asks of it.
// User-interface thread only.
#pragma once

#include <user-interface/configuration/ch_pinhole_model.h>
#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <QFrame>

#include <string>
#include <vector>

namespace kyr710 {

class Tools;

class ChPinhole : public QFrame {
    Q_OBJECT
public:
    ChPinhole(QWidget* parent, ShellState& state, Tools& tools);

    // Keeps the track and the detection channel and shows the pinhole.
    void Init(Object& track, Object& detectionChannel);
    // Shows the kept channel's pinhole again.
    void Update();
    void CalculateAiryAndZResolution();

    // "Init", "Update": the calls, in order.
    const std::vector<std::string>& Calls() const { return m_calls; }
    const ChPinholeModel& Model() const { return m_model; }

    platform::Label* LPinhole;
    platform::TextBox* EdPinhole;
    platform::PackSlider* SlPinhole;
    platform::PackButton* Cmd1Airy;
    platform::PackButton* CmdMax;
    platform::Label* LZRes1;
    platform::Label* LZRes;
    platform::Label* LAiry1;
    platform::Label* LAiry;

private:
    // Puts the model's view on the controls; the slider's notifications meanwhile are not a
    // person's.
    void Show();
    void CommitEdit();

    ChPinholeModel m_model;
    std::vector<std::string> m_calls;
    int m_showing = 0;
};

} // namespace kyr710
