// AutoBC: "Auto B&C Control", the targets of the automatic brightness-and-contrast run per data
// channel (an upper threshold in percent of the data depth and a gain correction in percent) and
// whether the run may change only the detector high voltage. The values live in the hardware
// program's scan controller (scan_controller_settings.h), which the form reaches at its load and
// writes at every final slider value; "Find" runs the Scan Control form's own "Find". Without a
// scan controller the sliders are disabled and the frame says so; nothing is written.
//
// The form's own settings of its controls write nothing; every write is a person's action.
// User-interface thread only.
#pragma once

#include <user-interface/scan/scan_controller_settings.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <functional>

namespace kyr710 {

class ShellForms;

class AutoBC : public platform::Form {
    Q_OBJECT
public:
    // `find` is the Scan Control form's "Find".
    AutoBC(ShellForms& forms, std::function<void()> find);

    platform::PackFrame* Frame;
    platform::ControlArray<platform::PackRadio> RChannel;
    // 0 the upper threshold, 1 the gain correction.
    platform::ControlArray<platform::PackSlider> BSlider1;
    platform::PackButton* BC;
    platform::CheckBox* CheckGain1;
    platform::PackButton* Default;
    platform::PackButton* CmdAutoBC;
    platform::PackButton* Close;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void BuildControls();
    void Wire();
    // The chosen radio's channel code.
    std::int32_t ChannelCode() const;
    // Slider `k`'s value to the chosen channels.
    void WriteSlider(int k);
    void OnChannel(int radio);
    void ShowChannel(std::int32_t channel);
    void OnDefault();

    ShellForms& m_forms;
    std::function<void()> m_find;
    AutoBcSettings m_settings{nullptr};
    int m_refreshing = 0;
};

} // namespace kyr710
