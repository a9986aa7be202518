// NoodleCalib: "Calibrate Spline Scan", the calibration of the scanner position signal that the
// hardware program reads back for spline scans: an amplitude factor and an offset for each of the
// axes x and y on four sliders (scan_controller_settings.h). Every change is sent at once, while
// a slider is dragged and when it comes to rest; the hardware program applies and keeps the
// values. Without a scan controller the sliders are disabled and the title says so.
// User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

#include <map>
#include <string>

namespace kyr710 {

class ShellForms;
struct ReadBackSlider;

class NoodleCalib : public platform::Form {
    Q_OBJECT
public:
    explicit NoodleCalib(ShellForms& forms);

    // The slider of that name ("AmplitudeX", "AmplitudeY", "OffsetX", "OffsetY").
    platform::PackSlider* Slider(const std::string& name) const;
    platform::Label* Title;
    platform::PackButton* Close;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;

private:
    void Send(const ReadBackSlider& design, double value);

    ShellForms& m_forms;
    Object m_scanController;
    std::map<std::string, platform::PackSlider*> m_sliders;
    // The value each slider sent last: a drag's final value is not sent twice.
    std::map<std::string, double> m_sent;
    int m_refreshing = 0;
};

} // namespace kyr710
