// ZIntervalDisplay: "Optical Slice", the z-stack page's tool window. For each acquired detection
// channel of the ordinary tracks it shows the optical slice thickness and draws two neighbouring
// slices one interval apart (hatched, in the channel's colour), proposes the optimal interval and
// applies it, and sets all pinholes to their optimal diameters. It draws only while the Scan
// Control form's z option is on.
//
// States: not loaded --show--> loaded (gZIntervalDisplayOpen set) --unload--> not loaded; the
// Scan Control form unloads it when its z option goes off or it closes. User-interface thread
// only.
#pragma once

#include <user-interface/scan/optical_slice_layout.h>
#include <user-interface/shell/event_forms.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/pack_controls.h>

#include <functional>

namespace kyr710 {

class ShellForms;

class ZIntervalDisplay : public platform::Form {
    Q_OBJECT
public:
    // `zMode`: whether the Scan Control form's z option is on.
    ZIntervalDisplay(ShellForms& forms, std::function<bool()> zMode);

    void DisplayAllData();
    void CalculateZDisplay();
    void DisplayOptimalInterval();
    void DisplayScanSize();
    void Update(const FullEvent& event);

    double OptimalInterval() const { return m_layout.optimalInterval; }

    platform::PackFrame* IntervalFrame;
    QWidget* ZDisplayFrame;
    platform::ControlArray<platform::Shape> ShapeTop;
    platform::ControlArray<platform::Shape> ShapeBottom;
    platform::ControlArray<platform::Label> ZResDescription;
    platform::Label* LScanSize;
    platform::Label* LScale;
    platform::PackButton* CmdOptimalIntervall;
    platform::PackButton* CmdOptimalPinholes;

protected:
    void onLoad() override;
    void onUnload(bool& cancel, UnloadMode mode) override;
    void onActivate() override;
    void onDeactivate() override;
    void onLostFocus() override;

private:
    // The acquired detection channels of the ordinary tracks, with their slice thickness.
    std::vector<SliceChannel> Channels();
    void OnOptimalInterval();
    void OnOptimalPinholes();

    ShellForms& m_forms;
    std::function<bool()> m_zMode;
    SliceLayout m_layout;
    std::int32_t m_lastFramesPerStack = 0;
};

} // namespace kyr710
